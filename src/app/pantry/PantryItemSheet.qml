import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Crumbwise.Common
import Crumbwise.Pantry

// The pantry item form (PantryItemForm): add, edit, or change only the price of the protected
// starter item. It opens and closes with the form; a dismissal closes the form, which clears it.
BottomSheet {
    id: sheet
    required property PantryItemForm form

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
    // Start typing in the first field that can change.
    initialFocusItem: (sheet.form.locked ? priceField : brandField).input
    // Enter in a field and Ctrl+S save, as the save button does.
    onSubmitted: sheet.form.save()

    FormField {
        id: brandField
        objectName: "pantryBrandField"
        Layout.fillWidth: true
        label: qsTr("Brand Name (Optional)")
        text: sheet.form.brand
        readOnly: sheet.form.locked
        onEdited: (text) => sheet.form.brand = text
    }
    FormField {
        objectName: "pantryNameField"
        Layout.fillWidth: true
        label: qsTr("Item Name")
        text: sheet.form.name
        readOnly: sheet.form.locked
        errorText: sheet.form.nameError
        onEdited: (text) => sheet.form.name = text
    }
    FormField {
        objectName: "pantryQuantityField"
        Layout.fillWidth: true
        label: qsTr("Quantity/Weight")
        hint: qsTr("e.g. 1000")
        inputMethodHints: Qt.ImhFormattedNumbersOnly
        text: sheet.form.quantity
        readOnly: sheet.form.locked
        errorText: sheet.form.quantityError
        onEdited: (text) => sheet.form.quantity = text
    }

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 2
        Label {
            text: qsTr("Unit")
            textFormat: Text.PlainText
            font.pixelSize: Theme.fontLabel
            font.weight: Font.Medium
            color: Theme.mutedText
        }
        ComboBox {
            id: unitCombo
            objectName: "pantryUnitCombo"
            Layout.fillWidth: true
            flat: true
            leftPadding: 0
            font.pixelSize: Theme.fontInput
            model: sheet.form.units
            currentIndex: sheet.form.unitIndex
            enabled: !sheet.form.locked
            Accessible.name: qsTr("Unit")
            onActivated: (index) => sheet.form.unitIndex = index
            // Lined up with the text of the fields above and below.
            contentItem: Label {
                text: unitCombo.displayText
                textFormat: Text.PlainText
                font: unitCombo.font
                verticalAlignment: Text.AlignVCenter
                color: unitCombo.enabled ? Theme.text : Theme.mutedText
            }

            // Underlined like the text fields around it.
            Rectangle {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 6
                height: unitCombo.activeFocus ? 2 : 1
                color: unitCombo.activeFocus ? Theme.primary : Theme.mutedText
                opacity: unitCombo.enabled ? 1 : 0.4
            }
        }
        Label {
            objectName: "pantryUnitHelp"
            Layout.fillWidth: true
            text: qsTr("Tip: For the most accurate recipe costs, enter pantry weights in grams (g). You can use other units; the app may rely on estimates for some conversions.")
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 3
            elide: Text.ElideRight
            font.pixelSize: Theme.fontCaption
            color: Theme.mutedText
        }
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 16
        visible: !sheet.form.locked
        FormField {
            objectName: "pantryGramsPerCupField"
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            label: qsTr("Weight of 1 cup (g)")
            hint: qsTr("e.g. 227")
            inputMethodHints: Qt.ImhFormattedNumbersOnly
            text: sheet.form.gramsPerCup
            errorText: sheet.form.gramsPerCupError
            onEdited: (text) => sheet.form.gramsPerCup = text
        }
        FormField {
            objectName: "pantryGramsPerPieceField"
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            label: qsTr("Weight of 1 piece (g)")
            hint: qsTr("e.g. 50")
            inputMethodHints: Qt.ImhFormattedNumbersOnly
            text: sheet.form.gramsPerPiece
            errorText: sheet.form.gramsPerPieceError
            onEdited: (text) => sheet.form.gramsPerPiece = text
        }
    }
    Label {
        objectName: "pantryWeightsHint"
        Layout.fillWidth: true
        Layout.topMargin: -6
        visible: !sheet.form.locked
        text: sheet.form.weightsHint
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: Theme.fontCaption
        color: Theme.mutedText
    }

    FormField {
        id: priceField
        objectName: "pantryPriceField"
        Layout.fillWidth: true
        label: qsTr("Purchase Price ($)")
        hint: qsTr("e.g. 12.99")
        prefix: "$"
        inputMethodHints: Qt.ImhFormattedNumbersOnly
        text: sheet.form.price
        errorText: sheet.form.priceError
        onEdited: (text) => sheet.form.price = text
    }

    ConfirmDialog {
        id: duplicateDialog
        objectName: "pantryDuplicateDialog"
        title: qsTr("Same name")
        message: sheet.form.duplicateQuestion
        confirmText: qsTr("Keep both")
        destructive: false
        onAccepted: sheet.form.keepBoth()
        onRejected: sheet.form.dontKeepBoth()
    }
    Connections {
        target: sheet.form
        function onDuplicateQuestionChanged() {
            if (sheet.form.duplicateQuestion.length > 0) duplicateDialog.open()
        }
    }

    RowLayout {
        Layout.fillWidth: true
        Layout.topMargin: 8
        spacing: 8
        Item { Layout.fillWidth: true }
        TextButton {
            objectName: "pantryCancelButton"
            text: qsTr("Cancel")
            font.pixelSize: Theme.fontInput
            onClicked: sheet.form.close()
        }
        RaisedButton {
            objectName: "pantrySaveButton"
            text: sheet.form.saveButtonText
            onClicked: sheet.form.save()
        }
    }
}
