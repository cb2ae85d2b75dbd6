import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

// A modal dialog with a title and a plain-text message; its buttons are its children, placed in
// the button row at its foot. It opens with the focus on its message, where Enter accepts it (the
// primary button's answer); a focused button takes Enter itself. Esc rejects it.
Dialog {
    id: dialog
    property string message
    property real maxWidth: 420
    default property alias buttons: buttonRow.contentData
    // The object names of the title and message labels, for tests.
    property string titleObjectName
    property string messageObjectName

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 48 : maxWidth, maxWidth)
    modal: true
    focus: true
    padding: 24
    topPadding: 8

    // The title wraps inside an item of the dialog's width: a wrapping label as the header itself
    // made Qt 6.4 loop over the dialog's implicit height at some window widths.
    header: Item {
        implicitHeight: titleLabel.implicitHeight
        Label {
            id: titleLabel
            objectName: dialog.titleObjectName
            width: parent.width
            text: dialog.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            padding: 24
            bottomPadding: 8
            font.pixelSize: Theme.fontTitle
            font.bold: true
            color: Theme.text
        }
    }

    contentItem: Label {
        objectName: dialog.messageObjectName
        focus: true
        Keys.onReturnPressed: dialog.accept()
        Keys.onEnterPressed: dialog.accept()
        text: dialog.message
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: Theme.text
        font.pixelSize: Theme.fontBodyLarge
    }

    footer: DialogButtonBox {
        id: buttonRow
        padding: 12
        spacing: 8
    }
}
