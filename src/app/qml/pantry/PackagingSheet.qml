import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import "../components"

// The packaging form (PantryPackagingForm), opened and closed with the form.
BottomSheet {
    id: sheet
    required property var form

    title: form.title

    Connections {
        target: sheet.form
        function onOpenChanged() {
            if (sheet.form.open) sheet.open()
            else sheet.close()
        }
    }
    onAboutToHide: form.close()
    onOpened: nameField.input.forceActiveFocus()

    PantryFormField {
        id: nameField
        objectName: "packagingNameField"
        Layout.fillWidth: true
        label: qsTr("Packaging Name (e.g., Small Pouch)")
        text: sheet.form.name
        errorText: sheet.form.nameError
        onEdited: (text) => sheet.form.name = text
    }
    PantryFormField {
        objectName: "packagingCostField"
        Layout.fillWidth: true
        label: qsTr("Cost per unit")
        hint: qsTr("e.g. 0.25")
        prefix: "$"
        numeric: true
        text: sheet.form.cost
        errorText: sheet.form.costError
        onEdited: (text) => sheet.form.cost = text
    }

    RowLayout {
        Layout.fillWidth: true
        Layout.topMargin: 8
        spacing: 8
        Item { Layout.fillWidth: true }
        Button {
            objectName: "packagingCancelButton"
            text: qsTr("Cancel")
            flat: true
            font.pixelSize: 16
            font.capitalization: Font.MixedCase
            Material.foreground: Theme.primary
            onClicked: sheet.form.close()
        }
        PantryRaisedButton {
            objectName: "packagingSaveButton"
            text: sheet.form.saveButtonText
            onClicked: sheet.form.save()
        }
    }
}
