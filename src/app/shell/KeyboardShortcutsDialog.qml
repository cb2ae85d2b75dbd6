pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Crumbwise.Common
import Crumbwise.Shell

// "Keyboard shortcuts": every shortcut of the app, keys on the left and what they do on the right,
// as KeyboardShortcutListModel lists them for the home screen's tabs. Enter, Esc or "Close"
// close it.
Dialog {
    id: dialog
    required property TabModel tabs

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 48 : 480, 480)
    height: Math.min(implicitHeight, parent ? parent.height - 48 : implicitHeight)
    modal: true
    focus: true
    padding: 24
    topPadding: 8
    title: qsTr("Keyboard shortcuts")

    header: Label {
        objectName: "shortcutsDialogTitle"
        text: dialog.title
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        padding: 24
        bottomPadding: 8
        font.pixelSize: Theme.fontTitle
        font.bold: true
        color: Theme.text
    }

    Flickable {
        id: scroller
        objectName: "shortcutsScroll"
        anchors.fill: parent
        implicitWidth: rows.implicitWidth
        implicitHeight: rows.implicitHeight
        contentHeight: rows.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar { }
        focus: true
        Keys.onReturnPressed: dialog.accept()
        Keys.onEnterPressed: dialog.accept()

        ColumnLayout {
            id: rows
            width: scroller.width
            spacing: 10

            Repeater {
                objectName: "shortcutRows"
                model: KeyboardShortcutListModel { tabs: dialog.tabs }
                delegate: RowLayout {
                    id: row
                    required property int index
                    required property string keys
                    required property string action
                    objectName: "shortcutRow" + index
                    Layout.fillWidth: true
                    spacing: 16
                    Label {
                        objectName: "shortcutKeys"
                        Layout.preferredWidth: 72
                        Layout.alignment: Qt.AlignTop
                        text: row.keys
                        textFormat: Text.PlainText
                        font.pixelSize: Theme.fontBody
                        font.weight: Font.DemiBold
                        color: Theme.primary
                    }
                    Label {
                        objectName: "shortcutAction"
                        Layout.fillWidth: true
                        text: row.action
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.pixelSize: Theme.fontBody
                        color: Theme.text
                    }
                }
            }
        }
    }

    footer: DialogButtonBox {
        padding: 12
        TextButton {
            objectName: "shortcutsDialogClose"
            text: qsTr("Close")
            DialogButtonBox.buttonRole: Dialog.RejectRole
        }
    }
}
