import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Crumbwise.Common
import Crumbwise.Recipes

// "Move to folder": an existing folder from the drop-down or a new one typed below. It opens and
// closes with its form; Enter and Ctrl+S save, Escape and a click outside cancel.
Dialog {
    id: dialog
    required property MoveToFolderForm form

    title: dialog.form.title
    modal: true
    anchors.centerIn: Overlay.overlay
    width: Math.min(420, (parent ? parent.width : 420) - 32)
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    Material.background: Theme.card
    Material.accent: Theme.primary

    Connections {
        target: dialog.form
        function onOpenChanged() {
            if (dialog.form.open) dialog.open()
            else dialog.close()
        }
    }
    onOpened: folderCombo.forceActiveFocus()
    onRejected: dialog.form.cancel()
    onAccepted: dialog.form.save()

    ColumnLayout {
        anchors.left: parent.left
        anchors.right: parent.right
        spacing: 12

        Shortcut {
            sequence: "Ctrl+S"
            enabled: dialog.opened
            onActivated: dialog.accept()
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Label {
                text: dialog.form.existingLabel
                textFormat: Text.PlainText
                font.pixelSize: Theme.fontLabel
                font.weight: Font.Medium
                color: Theme.mutedText
            }
            ComboBox {
                id: folderCombo
                objectName: "moveFolderCombo"
                Layout.fillWidth: true
                model: dialog.form.choices
                currentIndex: dialog.form.chosenIndex
                font.pixelSize: Theme.fontInput
                Accessible.name: dialog.form.existingLabel
                onActivated: (index) => dialog.form.chosenIndex = index
                // With its list open, Enter picks the entry; else it moves the recipe.
                Keys.onReturnPressed: (event) => { if (folderCombo.popup.visible) event.accepted = false; else dialog.accept() }
                Keys.onEnterPressed: (event) => { if (folderCombo.popup.visible) event.accepted = false; else dialog.accept() }
            }
        }
        FormField {
            objectName: "newFolderField"
            Layout.fillWidth: true
            label: dialog.form.newFolderLabel
            hint: dialog.form.newFolderHint
            text: dialog.form.newFolderText
            onEdited: (text) => dialog.form.newFolderText = text
            input.onAccepted: dialog.accept()
        }
    }

    footer: DialogButtonBox {
        Material.background: Theme.card
        TextButton {
            objectName: "moveCancelButton"
            text: dialog.form.cancelText
            DialogButtonBox.buttonRole: Dialog.RejectRole
        }
        TextButton {
            objectName: "moveSaveButton"
            text: dialog.form.saveText
            font.weight: Font.DemiBold
            DialogButtonBox.buttonRole: Dialog.AcceptRole
        }
    }
}
