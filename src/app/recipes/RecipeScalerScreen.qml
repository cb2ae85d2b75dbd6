pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Crumbwise.Common
import Crumbwise.Recipes

// The recipe scaler: the base from the recipe, the mode and its target, the factor, the scaled
// ingredients and "Save as New Recipe" (also Enter in the target and Ctrl+S). Everything it shows
// is RecipeScalerViewModel's.
TitledPage {
    id: page
    objectName: "recipeScalerScreen"
    required property RecipeScalerViewModel viewModel

    title: page.viewModel.title
    hasUnsavedChanges: page.viewModel.hasUnsavedChanges

    Connections {
        target: page.viewModel
        function onCloseRequested() { page.StackView.view.pop() }
    }
    Shortcut {
        sequence: "Ctrl+S"
        enabled: page.visible && page.viewModel.canSave
        onActivated: page.viewModel.save()
    }
    Component.onCompleted: targetField.input.forceActiveFocus()

    component Heading: Label {
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: Theme.fontHeading
        font.weight: Font.DemiBold
        color: Theme.text
    }

    ResponsivePage {
        anchors.fill: parent

        ScrollView {
            id: scroll
            objectName: "scalerScroll"
            anchors.fill: parent
            contentWidth: availableWidth
            clip: true

            ColumnLayout {
                x: Theme.pagePadding
                width: scroll.availableWidth - 2 * Theme.pagePadding
                spacing: 10

                Item { implicitHeight: 6 }

                Heading { text: qsTr("Base (from recipe)") }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 16
                    FormField {
                        objectName: "baseWeightField"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        label: qsTr("Base Dough Weight (g)")
                        text: page.viewModel.baseDoughWeightText
                        readOnly: true
                        input.activeFocusOnTab: false
                    }
                    FormField {
                        objectName: "baseServingsField"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        label: qsTr("Base Servings")
                        text: page.viewModel.baseServingsText
                        readOnly: true
                        input.activeFocusOnTab: false
                    }
                }

                Heading {
                    Layout.topMargin: 8
                    text: qsTr("Choose scaling mode & target")
                }
                Flow {
                    Layout.fillWidth: true
                    spacing: 16
                    RadioButton {
                        objectName: "weightModeButton"
                        text: page.viewModel.weightModeLabel
                        checked: page.viewModel.byWeight
                        font.pixelSize: Theme.fontBody
                        Material.accent: Theme.primary
                        onClicked: page.viewModel.mode = 0
                    }
                    RadioButton {
                        objectName: "servingsModeButton"
                        text: page.viewModel.servingsModeLabel
                        checked: !page.viewModel.byWeight
                        font.pixelSize: Theme.fontBody
                        Material.accent: Theme.primary
                        onClicked: page.viewModel.mode = 1
                    }
                }
                FormField {
                    id: targetField
                    objectName: "targetField"
                    Layout.fillWidth: true
                    label: page.viewModel.byWeight ? qsTr("Target Dough Weight (g)") : qsTr("Target Servings")
                    hint: page.viewModel.byWeight ? qsTr("e.g. 1500") : qsTr("e.g. 24")
                    inputMethodHints: Qt.ImhFormattedNumbersOnly
                    text: page.viewModel.byWeight ? page.viewModel.targetWeightText : page.viewModel.targetServingsText
                    errorText: page.viewModel.targetError
                    onEdited: (text) => {
                        if (page.viewModel.byWeight) page.viewModel.targetWeightText = text
                        else page.viewModel.targetServingsText = text
                    }
                    input.onAccepted: page.viewModel.save()
                }
                Label {
                    objectName: "factorLabel"
                    text: page.viewModel.factorText
                    textFormat: Text.PlainText
                    font.pixelSize: Theme.fontBodyLarge
                    font.weight: Font.Medium
                    color: Theme.primary
                }

                Heading {
                    Layout.topMargin: 8
                    Layout.fillWidth: true
                    text: qsTr("Scaled Ingredients (grams rounded to nearest g)")
                }
                Card {
                    Layout.fillWidth: true
                    visible: page.viewModel.scaledRows.count > 0
                    ColumnLayout {
                        anchors.left: parent.left
                        anchors.right: parent.right
                        spacing: 6
                        Repeater {
                            objectName: "scaledRows"
                            model: page.viewModel.scaledRows
                            delegate: RowLayout {
                                id: scaledRow
                                required property int index
                                required property string name
                                required property string amountText
                                objectName: "scaledRow" + index
                                Layout.fillWidth: true
                                spacing: 12
                                Label {
                                    Layout.fillWidth: true
                                    text: scaledRow.name
                                    textFormat: Text.PlainText
                                    elide: Text.ElideRight
                                    font.pixelSize: Theme.fontBody
                                    color: Theme.text
                                }
                                Label {
                                    objectName: "scaledAmount"
                                    text: scaledRow.amountText
                                    textFormat: Text.PlainText
                                    font.pixelSize: Theme.fontBody
                                    font.weight: Font.DemiBold
                                    color: Theme.text
                                }
                            }
                        }
                    }
                }

                CostSummary {
                    objectName: "scaledCostSummary"
                    Layout.fillWidth: true
                    visible: page.viewModel.costText.length > 0
                    totalText: page.viewModel.costText
                    note: page.viewModel.unpricedNote
                }

                RaisedButton {
                    objectName: "saveScaledButton"
                    Layout.fillWidth: true
                    Layout.topMargin: 8
                    iconName: "save"
                    text: qsTr("Save as New Recipe")
                    enabled: page.viewModel.canSave
                    onClicked: page.viewModel.save()
                }
                Item { implicitHeight: 16 }
            }
        }
    }
}
