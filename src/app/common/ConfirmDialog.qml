import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

// A confirmation with "Cancel" and a confirming button ("Delete" by default) in the error
// colours. accepted() means the user confirmed; rejected() covers Cancel, Escape and clicks
// outside. Enter confirms, unless the focus is on "Cancel".
MessageDialog {
    id: dialog
    property string confirmText: qsTr("Delete")

    titleObjectName: "confirmDialogTitle"
    messageObjectName: "confirmDialogMessage"

    TextButton {
        objectName: "confirmDialogCancel"
        text: qsTr("Cancel")
        DialogButtonBox.buttonRole: Dialog.RejectRole
    }
    Button {
        id: confirmButton
        objectName: "confirmDialogConfirm"
        text: dialog.confirmText
        highlighted: true
        font.capitalization: Font.MixedCase
        Material.accent: Theme.error
        // Material draws highlighted text in its own colour; the error colours want white.
        contentItem: Label {
            text: confirmButton.text
            textFormat: Text.PlainText
            font: confirmButton.font
            color: Theme.textOnError
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
        DialogButtonBox.buttonRole: Dialog.AcceptRole
        Keys.onReturnPressed: confirmButton.clicked()
        Keys.onEnterPressed: confirmButton.clicked()
    }
}
