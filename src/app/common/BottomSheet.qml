import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// A modal form sliding up from the bottom edge; its content scrolls when taller than the
// window allows. Children are laid out in a column (use Layout.fillWidth on them); put the
// form's buttons there too.
//
// Keyboard: typing starts in initialFocusItem, else in the first item of the Tab order. Enter in
// any child that does not take Enter itself (a one-line field, a closed combo box; not a
// multi-line field, not a focused button, which presses itself) and Ctrl+S give submitted():
// connect the form's main action to it (`onSubmitted: form.save()`). Esc closes the sheet.
Popup {
    id: sheet
    property string title
    property Item initialFocusItem
    // A form with typed changes: Esc asks before closing, and a tap outside does not close it.
    property bool hasUnsavedChanges: false
    default property alias content: body.data
    signal submitted()
    // 1 while hidden below the edge, 0 when fully shown; animated on open and close.
    property real slide: 0

    parent: Overlay.overlay
    modal: true
    focus: true
    closePolicy: sheet.hasUnsavedChanges ? Popup.NoAutoClose : Popup.CloseOnEscape | Popup.CloseOnPressOutside
    padding: 0

    width: Math.min(parent ? parent.width : 640, 640)
    height: Math.min(column.implicitHeight, parent ? parent.height * 0.9 : column.implicitHeight)
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? parent.height - height + slide * height : 0

    enter: Transition { NumberAnimation { property: "slide"; from: 1; to: 0; duration: 220; easing.type: Easing.OutCubic } }
    exit: Transition { NumberAnimation { property: "slide"; from: 0; to: 1; duration: 180; easing.type: Easing.InCubic } }

    onOpened: (sheet.initialFocusItem ?? body.nextItemInFocusChain(true))?.forceActiveFocus()



    background: Rectangle {
        color: Theme.card
        radius: 16
        // Square off the bottom corners, which sit on the window edge.
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: parent.radius
            color: parent.color
        }
    }

    ColumnLayout {
        id: column
        anchors.fill: parent
        spacing: 0
        Keys.onReturnPressed: sheet.submitted()
        Keys.onEnterPressed: sheet.submitted()

        // Declared inside the sheet: Qt blocks shortcuts beneath an open modal popup.
        Shortcut {
            sequence: "Ctrl+S"
            enabled: sheet.visible
            onActivated: sheet.submitted()
        }
        Shortcut {
            sequence: "Esc"
            enabled: sheet.visible && sheet.hasUnsavedChanges && !discardDialog.visible
            onActivated: discardDialog.open()
        }
        DiscardChangesDialog {
            id: discardDialog
            onDiscarded: sheet.close()
        }

        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 10
            implicitWidth: 36
            implicitHeight: 4
            radius: 2
            color: Theme.divider
        }
        Label {
            objectName: "bottomSheetTitle"
            Layout.fillWidth: true
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            Layout.topMargin: 14
            Layout.bottomMargin: 8
            visible: sheet.title.length > 0
            text: sheet.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: Theme.fontTitle
            font.bold: true
            color: Theme.text
        }
        Flickable {
            id: scroller
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredHeight: body.implicitHeight + 32
            contentHeight: body.implicitHeight + 32
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar { }

            ColumnLayout {
                id: body
                x: 24
                y: 8
                width: scroller.width - 48
                spacing: 12
            }
        }
    }
}
