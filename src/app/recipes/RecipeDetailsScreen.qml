pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Crumbwise.Common
import Crumbwise.Pantry
import Crumbwise.Recipes

// The details of one recipe: yield, the ingredients by section with their costs and subtotals,
// the total, a profit estimate per sale option and the numbered instructions. Edit opens the
// editor over this page; delete asks first and then closes the page.
Page {
    id: page
    objectName: "recipeDetailsScreen"
    required property RecipeDetailsViewModel viewModel

    title: page.viewModel.name
    background: Rectangle { color: Theme.background }

    // A pantry item named by the cost note, edited over this page.
    PantryItemSheet {
        objectName: "pantryItemSheet"
        form: page.viewModel.pantryForm
    }

    header: AppBar {
        objectName: "detailsAppBar"
        title: page.title
        showBack: page.StackView.index > 0
        onBackClicked: page.StackView.view.pop()

        IconButton {
            objectName: "detailsEditButton"
            iconName: "edit"
            iconColor: Theme.textOnPrimary
            toolTip: qsTr("Edit")
            onClicked: page.viewModel.edit()
        }
        IconButton {
            objectName: "detailsDeleteButton"
            iconName: "delete"
            iconColor: Theme.textOnPrimary
            toolTip: qsTr("Delete")
            onClicked: page.viewModel.confirmDelete()
        }
    }

    Connections {
        target: page.viewModel
        function onPushPage(url, pageViewModel) {
            page.StackView.view.push(url, { viewModel: pageViewModel })
        }
        function onCloseRequested() { page.StackView.view.pop() }
        function onDeleteDialogChanged() {
            if (page.viewModel.deleteDialogOpen) deleteDialog.open()
            else deleteDialog.close()
        }
    }

    component DetailText: Label {
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: Theme.fontBody
        color: Theme.text
    }
    component Divider: Rectangle {
        Layout.fillWidth: true
        Layout.topMargin: 4
        Layout.bottomMargin: 4
        implicitHeight: 1
        color: Theme.divider
    }

    ResponsivePage {
        anchors.fill: parent

        ScrollView {
            id: scroll
            objectName: "detailsScroll"
            anchors.fill: parent
            contentWidth: availableWidth
            clip: true

            ColumnLayout {
                x: Theme.pagePadding
                width: scroll.availableWidth - 2 * Theme.pagePadding
                spacing: 8

                Item { implicitHeight: 8 }

                DetailText {
                    objectName: "detailsName"
                    Layout.fillWidth: true
                    text: page.viewModel.name
                    font.pixelSize: Theme.fontTitle + 4
                    font.weight: Font.Bold
                }
                DetailText {
                    objectName: "detailsDescription"
                    Layout.fillWidth: true
                    text: page.viewModel.description
                    color: Theme.mutedText
                }
                DetailText {
                    objectName: "detailsYield"
                    Layout.fillWidth: true
                    text: page.viewModel.yieldLine
                    font.pixelSize: Theme.fontBodyLarge
                    font.weight: Font.Medium
                }

                DetailText {
                    Layout.topMargin: 8
                    text: qsTr("Ingredients:")
                    font.pixelSize: Theme.fontHeading
                    font.weight: Font.DemiBold
                }
                Repeater {
                    objectName: "detailRows"
                    model: page.viewModel.ingredientRows
                    delegate: RowLayout {
                        id: detailRow
                        required property int index
                        required property int kind
                        required property string text
                        required property string note
                        required property bool noteLinked
                        required property string costText
                        required property bool priced

                        objectName: "detailRow" + index
                        Layout.fillWidth: true
                        Layout.topMargin: kind === IngredientDetailListModel.Heading && index > 0 ? 10 : 0
                        spacing: 12

                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 0
                            DetailText {
                                objectName: "detailRowText"
                                Layout.fillWidth: true
                                text: detailRow.text
                                horizontalAlignment: detailRow.kind === IngredientDetailListModel.Subtotal ? Text.AlignRight : Text.AlignLeft
                                font.weight: detailRow.kind === IngredientDetailListModel.Ingredient ? Font.Normal : Font.Bold
                                font.pixelSize: detailRow.kind === IngredientDetailListModel.Heading ? Theme.fontBodyLarge : Theme.fontBody
                                color: detailRow.kind === IngredientDetailListModel.Heading ? Theme.primary : Theme.text
                            }
                            DetailText {
                                objectName: "detailRowNote"
                                Layout.fillWidth: true
                                visible: detailRow.kind === IngredientDetailListModel.Ingredient
                                text: detailRow.note
                                font.pixelSize: Theme.fontCaption
                                font.italic: true
                                color: detailRow.noteLinked ? Theme.mutedText : Theme.notLinked
                            }
                        }
                        ColumnLayout {
                            Layout.alignment: Qt.AlignTop
                            visible: detailRow.kind === IngredientDetailListModel.Ingredient
                            spacing: 0
                            DetailText {
                                objectName: "detailRowCost"
                                Layout.alignment: Qt.AlignRight
                                wrapMode: Text.NoWrap
                                text: detailRow.costText
                                font.weight: Font.Bold
                            }
                            DetailText {
                                objectName: "detailRowNotPriced"
                                Layout.alignment: Qt.AlignRight
                                visible: !detailRow.priced
                                wrapMode: Text.NoWrap
                                text: qsTr("not priced")
                                font.pixelSize: Theme.fontCaption
                                font.weight: Font.Medium
                                color: Theme.warning
                            }
                        }
                    }
                }

                Divider { }
                RowLayout {
                    Layout.fillWidth: true
                    DetailText {
                        Layout.fillWidth: true
                        Layout.alignment: Qt.AlignVCenter
                        text: qsTr("Total Ingredient Cost:")
                        font.pixelSize: Theme.fontHeading
                        font.weight: Font.DemiBold
                    }
                    DetailText {
                        objectName: "detailsTotal"
                        Layout.alignment: Qt.AlignVCenter
                        wrapMode: Text.NoWrap
                        text: page.viewModel.totalText
                        font.pixelSize: Theme.fontHeading
                        font.weight: Font.Bold
                        color: Theme.primary
                    }
                }
                CostSummary {
                    objectName: "detailsCostNote"
                    Layout.fillWidth: true
                    visible: page.viewModel.unpricedNote.length > 0
                    note: page.viewModel.unpricedNote
                    itemNames: page.viewModel.unpricedItemNames
                    onOpenItem: (index) => page.viewModel.openUnpricedItem(index)
                }

                DetailText {
                    objectName: "profitHeading"
                    Layout.topMargin: 8
                    visible: page.viewModel.hasProfitEstimates
                    text: qsTr("Profit Estimates:")
                    font.pixelSize: Theme.fontHeading
                    font.weight: Font.DemiBold
                }
                Repeater {
                    objectName: "profitBlocks"
                    model: page.viewModel.profitEstimates
                    delegate: Card {
                        id: block
                        required property int index
                        required property string heading
                        required property string usageText
                        required property string batchText
                        required property string unitText
                        required property bool batchLoss
                        required property bool unitLoss

                        objectName: "profitBlock" + index
                        Layout.fillWidth: true

                        ColumnLayout {
                            anchors.left: parent.left
                            anchors.right: parent.right
                            spacing: 4
                            DetailText {
                                Layout.fillWidth: true
                                text: block.heading
                                font.pixelSize: Theme.fontBodyLarge
                                font.weight: Font.DemiBold
                            }
                            DetailText {
                                Layout.fillWidth: true
                                text: block.usageText
                                font.pixelSize: Theme.fontCaption
                                color: Theme.mutedText
                            }
                            // Label and amount side by side, one pair per line.
                            GridLayout {
                                Layout.fillWidth: true
                                columns: 2
                                columnSpacing: 12
                                rowSpacing: 4
                                DetailText {
                                    Layout.fillWidth: true
                                    text: qsTr("Est. Profit per Recipe Batch:")
                                }
                                DetailText {
                                    objectName: "batchProfit"
                                    Layout.alignment: Qt.AlignRight | Qt.AlignTop
                                    wrapMode: Text.NoWrap
                                    text: block.batchText
                                    font.weight: Font.Bold
                                    color: block.batchLoss ? Theme.lossDark : Theme.profitDark
                                }
                                DetailText {
                                    Layout.fillWidth: true
                                    text: qsTr("Est. Profit per Unit Sold:")
                                }
                                DetailText {
                                    objectName: "unitProfit"
                                    Layout.alignment: Qt.AlignRight | Qt.AlignTop
                                    wrapMode: Text.NoWrap
                                    text: block.unitText
                                    font.weight: Font.Bold
                                    color: block.unitLoss ? Theme.lossDark : Theme.profitDark
                                }
                            }
                        }
                    }
                }

                Divider { visible: page.viewModel.instructions.length > 0 }
                DetailText {
                    visible: page.viewModel.instructions.length > 0
                    text: qsTr("Instructions:")
                    font.pixelSize: Theme.fontHeading
                    font.weight: Font.DemiBold
                }
                Repeater {
                    objectName: "instructionLines"
                    model: page.viewModel.instructions
                    delegate: DetailText {
                        required property string modelData
                        Layout.fillWidth: true
                        text: modelData
                    }
                }
                Item { implicitHeight: 16 }
            }
        }
    }

    ConfirmDialog {
        id: deleteDialog
        objectName: "recipeDeleteDialog"
        title: page.viewModel.deleteDialogTitle
        message: page.viewModel.deleteDialogMessage
        onAccepted: page.viewModel.answerDelete(true)
        onRejected: page.viewModel.answerDelete(false)
    }
}
