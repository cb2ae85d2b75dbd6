import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Crumbwise.Common
import Crumbwise.Pantry

// The packaging form (PantryPackagingForm), opened and closed with the form.
BottomSheet {
    id: sheet
    required property PantryPackagingForm form

    title: sheet.form.title
    hasUnsavedChanges: sheet.form.hasUnsavedChanges

    Connections {
        target: sheet.form
        function onOpenChanged() {
            if (sheet.form.open) sheet.open()
            else sheet.close()
        }
    }
    onAboutToHide: sheet.form.close()
    initialFocusItem: nameField.input
    // Enter in a field and Ctrl+S save, as the save button does.
    onSubmitted: sheet.form.save()

    FormField {
        id: nameField
        objectName: "packagingNameField"
        Layout.fillWidth: true
        label: qsTr("Packaging Name (e.g., Small Pouch)")
        text: sheet.form.name
        errorText: sheet.form.nameError
        onEdited: (text) => sheet.form.name = text
    }
    FormField {
        objectName: "packagingCostField"
        Layout.fillWidth: true
        label: qsTr("Cost per unit")
        hint: qsTr("e.g. 0.25")
        prefix: "$"
        inputMethodHints: Qt.ImhFormattedNumbersOnly
        text: sheet.form.cost
        errorText: sheet.form.costError
        onEdited: (text) => sheet.form.cost = text
    }

    RowLayout {
        Layout.fillWidth: true
        Layout.topMargin: 8
        spacing: 8
        Item { Layout.fillWidth: true }
        TextButton {
            objectName: "packagingCancelButton"
            text: qsTr("Cancel")
            font.pixelSize: Theme.fontInput
            onClicked: sheet.form.close()
        }
        RaisedButton {
            objectName: "packagingSaveButton"
            text: sheet.form.saveButtonText
            onClicked: sheet.form.save()
        }
    }
}
