pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Crumbwise.Common
import Crumbwise.Pantry
import Crumbwise.Recipes

// The recipe editor (add, edit, clone). The form, its rows, the messages and saving are
// RecipeEditorViewModel's; the page closes when the view-model asks. Enter and Ctrl+S save (Enter
// not in the description); Escape leaves without saving through the app bar's back.
TitledPage {
    id: page
    objectName: "addRecipeScreen"
    required property RecipeEditorViewModel viewModel

    title: page.viewModel.title
    hasUnsavedChanges: page.viewModel.hasUnsavedChanges
    // A row just added takes the keyboard, so Space and Enter on the add button do not add more.
    signal focusIngredientRow(int row)
    signal focusSaleOptionRow(int row)

    Connections {
        target: page.viewModel
        function onCloseRequested() { page.StackView.view.pop() }
    }
    Shortcut {
        objectName: "recipeSaveShortcut"
        sequence: "Ctrl+S"
        enabled: page.visible
        onActivated: page.viewModel.save()
    }
    Component.onCompleted: nameField.input.forceActiveFocus()

    // A pantry item named by the cost note, edited over this page.
    PantryItemSheet {
        objectName: "pantryItemSheet"
        form: page.viewModel.pantryForm
    }

    ResponsivePage {
        anchors.fill: parent

        ScrollView {
            id: scroll
            objectName: "editorScroll"
            anchors.fill: parent
            contentWidth: availableWidth
            clip: true

            ColumnLayout {
                id: content
                x: Theme.pagePadding
                width: scroll.availableWidth - 2 * Theme.pagePadding
                spacing: 12

                Item { implicitHeight: 4 }

                FormField {
                    id: nameField
                    objectName: "recipeNameField"
                    Layout.fillWidth: true
                    label: qsTr("Recipe Name")
                    text: page.viewModel.name
                    errorText: page.viewModel.nameError
                    onEdited: (text) => page.viewModel.name = text
                    input.onAccepted: page.viewModel.save()
                }

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    Label {
                        text: qsTr("Description")
                        textFormat: Text.PlainText
                        font.pixelSize: Theme.fontLabel
                        font.weight: Font.Medium
                        color: descriptionArea.activeFocus ? Theme.primary : Theme.mutedText
                    }
                    TextArea {
                        id: descriptionArea
                        objectName: "recipeDescriptionField"
                        Layout.fillWidth: true
                        wrapMode: TextEdit.Wrap
                        font.pixelSize: Theme.fontInput
                        color: Theme.text
                        textFormat: TextEdit.PlainText
                        selectByMouse: true
                        Material.accent: Theme.primary
                        Accessible.name: qsTr("Description")
                        text: page.viewModel.description
                        onTextChanged: page.viewModel.description = text
                        KeyNavigation.priority: KeyNavigation.BeforeItem
                        KeyNavigation.tab: yieldField.input
                    }
                }

                RowLayout {
                    Layout.fillWidth: true
                    spacing: 16
                    FormField {
                        id: yieldField
                        objectName: "yieldField"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 2
                        Layout.alignment: Qt.AlignTop
                        label: page.viewModel.yieldLabel
                        hint: page.viewModel.yieldHint
                        inputMethodHints: Qt.ImhFormattedNumbersOnly
                        text: page.viewModel.yieldText
                        errorText: page.viewModel.yieldError
                        onEdited: (text) => page.viewModel.yieldText = text
                        input.onAccepted: page.viewModel.save()
                    }
                    // Fixed on this screen: shown as text, not as a field that looks typeable.
                    ColumnLayout {
                        objectName: "yieldUnitField"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        Layout.alignment: Qt.AlignTop
                        spacing: 6
                        Label {
                            text: page.viewModel.yieldUnitLabel
                            textFormat: Text.PlainText
                            font.pixelSize: Theme.fontLabel
                            font.weight: Font.Medium
                            color: Theme.mutedText
                        }
                        Label {
                            objectName: "yieldUnitText"
                            Layout.fillWidth: true
                            text: page.viewModel.yieldUnitText
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font.pixelSize: Theme.fontInput
                            color: Theme.text
                        }
                    }
                }
                Label {
                    objectName: "yieldHelp"
                    Layout.fillWidth: true
                    Layout.topMargin: -8
                    visible: page.viewModel.yieldHelp.length > 0
                    text: page.viewModel.yieldHelp
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: Theme.fontCaption
                    color: Theme.mutedText
                }

                Label {
                    Layout.topMargin: 8
                    text: qsTr("Ingredients")
                    textFormat: Text.PlainText
                    font.pixelSize: Theme.fontHeading
                    font.weight: Font.DemiBold
                    color: Theme.text
                }
                Repeater {
                    id: ingredientRepeater
                    objectName: "ingredientRows"
                    model: page.viewModel.ingredientRows
                    delegate: IngredientRowEditor {
                        id: ingredientRow
                        required property int index
                        required unitChoices
                        required pickerIndex
                        required sectionIndex
                        required quantityText
                        required unitIndex
                        required ingredientError
                        required quantityError
                        required unitError
                        required costText
                        required priced

                        objectName: "ingredientRow" + index
                        Layout.fillWidth: true
                        pickerNames: page.viewModel.pickerNames
                        pickerDetails: page.viewModel.pickerDetails
                        sections: page.viewModel.sections
                        onIngredientChosen: (choice) => page.viewModel.chooseIngredient(index, choice)
                        onSectionChosen: (choice) => page.viewModel.chooseSection(index, choice)
                        onQuantityEdited: (text) => page.viewModel.setIngredientQuantity(index, text)
                        onUnitChosen: (choice) => page.viewModel.chooseUnit(index, choice)
                        onRemoveClicked: page.viewModel.removeIngredient(index)
                        onSubmitted: page.viewModel.save()
                        Connections {
                            target: page
                            function onFocusIngredientRow(row) { if (row === ingredientRow.index) ingredientRow.focusFirstField() }
                        }
                    }
                }
                TextButton {
                    objectName: "addIngredientButton"
                    text: qsTr("Add Ingredient")
                    leftPadding: 8
                    font.pixelSize: Theme.fontInput
                    onClicked: {
                        page.viewModel.addIngredient()
                        page.focusIngredientRow(ingredientRepeater.count - 1)
                    }
                    contentItem: Row {
                        spacing: 6
                        Icon { name: "add"; color: Theme.primary; anchors.verticalCenter: parent.verticalCenter }
                        Label {
                            anchors.verticalCenter: parent.verticalCenter
                            text: qsTr("Add Ingredient")
                            textFormat: Text.PlainText
                            font.pixelSize: Theme.fontInput
                            color: Theme.primary
                        }
                    }
                }

                CostSummary {
                    objectName: "editorCostSummary"
                    Layout.fillWidth: true
                    totalText: page.viewModel.batchCostText
                    detailText: page.viewModel.perUnitCostText
                    note: page.viewModel.unpricedNote
                    itemNames: page.viewModel.unpricedItemNames
                    onOpenItem: (index) => page.viewModel.openUnpricedItem(index)
                }

                Label {
                    Layout.topMargin: 8
                    text: qsTr("How You Sell This Recipe")
                    textFormat: Text.PlainText
                    font.pixelSize: Theme.fontHeading
                    font.weight: Font.DemiBold
                    color: Theme.text
                }
                Label {
                    Layout.fillWidth: true
                    text: qsTr("Add each way you package and sell this recipe (single, 6-pack, etc.)")
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: Theme.fontBody
                    color: Theme.mutedText
                }
                Repeater {
                    id: saleOptionRepeater
                    objectName: "saleOptionRows"
                    model: page.viewModel.saleOptionRows
                    delegate: SaleOptionRowEditor {
                        id: saleOptionRow
                        required property int index
                        required name
                        required itemsPerPackage
                        required price
                        required nameError
                        required itemsPerPackageError
                        required priceError
                        required costText
                        required loss

                        objectName: "saleOptionRow" + index
                        Layout.fillWidth: true
                        onNameEdited: (text) => page.viewModel.setSaleOptionName(index, text)
                        onItemsPerPackageEdited: (text) => page.viewModel.setSaleOptionItemsPerPackage(index, text)
                        onPriceEdited: (text) => page.viewModel.setSaleOptionPrice(index, text)
                        onRemoveClicked: page.viewModel.removeSaleOption(index)
                        onSubmitted: page.viewModel.save()
                        Connections {
                            target: page
                            function onFocusSaleOptionRow(row) { if (row === saleOptionRow.index) saleOptionRow.focusFirstField() }
                        }
                    }
                }
                TextButton {
                    objectName: "addSaleOptionButton"
                    leftPadding: 8
                    text: qsTr("Add Another Sale Option")
                    onClicked: {
                        page.viewModel.addSaleOption()
                        page.focusSaleOptionRow(saleOptionRepeater.count - 1)
                    }
                    contentItem: Row {
                        spacing: 6
                        Icon { name: "add"; color: Theme.primary; anchors.verticalCenter: parent.verticalCenter }
                        Label {
                            anchors.verticalCenter: parent.verticalCenter
                            text: qsTr("Add Another Sale Option")
                            textFormat: Text.PlainText
                            font.pixelSize: Theme.fontInput
                            color: Theme.primary
                        }
                    }
                }

                RaisedButton {
                    objectName: "saveRecipeButton"
                    Layout.fillWidth: true
                    Layout.topMargin: 8
                    text: page.viewModel.saveButtonText
                    onClicked: page.viewModel.save()
                }
                Item { implicitHeight: 16 }
            }
        }
    }
}
