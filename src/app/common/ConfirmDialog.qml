import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

// A confirmation with "Cancel" and a confirming button ("Delete" by default) in the error
// colours. accepted() means the user confirmed; rejected() covers Cancel, Escape and clicks
// outside. Enter confirms, unless the focus is on "Cancel".
MessageDialog {
    id: dialog
    property string confirmText: qsTr("Delete")
    property string cancelText: qsTr("Cancel")
    // A confirmation that destroys nothing (keep both, replace after a copy) uses the primary colours.
    property bool destructive: true

    titleObjectName: "confirmDialogTitle"
    messageObjectName: "confirmDialogMessage"

    TextButton {
        objectName: "confirmDialogCancel"
        text: dialog.cancelText
        DialogButtonBox.buttonRole: Dialog.RejectRole
    }
    Button {
        id: confirmButton
        objectName: "confirmDialogConfirm"
        text: dialog.confirmText
        highlighted: true
        font.capitalization: Font.MixedCase
        Material.accent: dialog.destructive ? Theme.error : Theme.primary
        // Material draws highlighted text in its own colour; the error colours want white.
        contentItem: Label {
            text: confirmButton.text
            textFormat: Text.PlainText
            font: confirmButton.font
            color: dialog.destructive ? Theme.textOnError : Theme.textOnPrimary
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
        DialogButtonBox.buttonRole: Dialog.AcceptRole
        Keys.onReturnPressed: confirmButton.clicked()
        Keys.onEnterPressed: confirmButton.clicked()
    }
}
