pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Crumbwise.Common
import Crumbwise.Sales

// One prepared product of the editor: recipe, sale label, packaging, quantities, price and the
// live estimates. Its row of the editor's card model gives every text; edits go to the editor.
CardFrame {
    id: card
    required property SaleEventEditorViewModel viewModel
    required property int cardIndex
    required property string heading
    required property bool canRemove
    required property int recipeIndex
    required property var saleLabelChoices
    required property int saleLabelIndex
    required property int packagingIndex
    required property string quantityText
    required property string soldText
    required property string priceText
    required property string quantitySuffix
    required property string priceLabel
    required property bool hasEstimate
    required property string cogsLine
    required property string revenueLine
    required property string profitLine
    required property bool profitIsLoss
    required property string recipeError
    required property string saleLabelError
    required property string quantityError
    required property string soldError
    required property string priceError
    required property string unpricedNote

    implicitHeight: column.implicitHeight + 28

    component ErrorLine: Label {
        property string message
        Layout.fillWidth: true
        visible: message.length > 0
        text: message
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: Theme.fontCaption
        color: Theme.error
    }
    component FieldLabel: Label {
        Layout.fillWidth: true
        textFormat: Text.PlainText
        font.pixelSize: Theme.fontLabel
        color: Theme.mutedText
    }

    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 14
        spacing: 8

        RowLayout {
            Layout.fillWidth: true
            Label {
                objectName: "productHeading"
                Layout.fillWidth: true
                text: card.heading
                textFormat: Text.PlainText
                font.pixelSize: Theme.fontHeading
                font.bold: true
                color: Theme.text
            }
            IconButton {
                objectName: "removeProductButton"
                visible: card.canRemove
                iconName: "delete"
                iconColor: Theme.error
                toolTip: qsTr("Remove product")
                onClicked: card.viewModel.removeCard(card.cardIndex)
            }
        }

        FieldLabel { text: qsTr("Select Recipe"); color: card.recipeError.length > 0 ? Theme.error : Theme.mutedText }
        ComboBox {
            objectName: "recipeCombo"
            Layout.fillWidth: true
            model: card.viewModel.recipeChoices
            currentIndex: card.recipeIndex
            displayText: currentIndex < 0 ? "" : currentText
            Accessible.name: qsTr("Select Recipe")
            onActivated: (index) => card.viewModel.chooseRecipe(card.cardIndex, index)
        }
        ErrorLine { objectName: "recipeError"; message: card.recipeError }

        FieldLabel { visible: card.saleLabelChoices.length > 0; text: qsTr("Sale Label"); color: card.saleLabelError.length > 0 ? Theme.error : Theme.mutedText }
        ComboBox {
            objectName: "saleLabelCombo"
            Layout.fillWidth: true
            visible: card.saleLabelChoices.length > 0
            model: card.saleLabelChoices
            currentIndex: card.saleLabelIndex
            // A new list of labels moves the box to its first entry by itself; show only what the
            // view-model holds.
            displayText: card.saleLabelIndex < 0 ? "" : currentText
            Accessible.name: qsTr("Sale Label")
            onActivated: (index) => card.viewModel.chooseSaleLabel(card.cardIndex, index)
        }
        ErrorLine { objectName: "saleLabelError"; message: card.saleLabelChoices.length > 0 ? card.saleLabelError : "" }

        FieldLabel { text: qsTr("Packaging (optional)") }
        ComboBox {
            objectName: "packagingCombo"
            Layout.fillWidth: true
            model: card.viewModel.packagingChoices
            currentIndex: card.packagingIndex
            displayText: currentIndex < 0 ? "" : currentText
            Accessible.name: qsTr("Packaging (optional)")
            onActivated: (index) => card.viewModel.choosePackaging(card.cardIndex, index)
        }

        GridLayout {
            Layout.fillWidth: true
            columns: card.width >= 600 ? 3 : 1
            columnSpacing: 16
            rowSpacing: 8
            FormField {
                id: quantityField
                objectName: "quantityField"
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                label: qsTr("Quantity Prepared")
                suffix: card.quantitySuffix
                hint: qsTr("e.g. 12")
                inputMethodHints: Qt.ImhFormattedNumbersOnly
                text: card.quantityText
                errorText: card.quantityError
                onEdited: (text) => card.viewModel.setQuantityText(card.cardIndex, text)
            }
            FormField {
                objectName: "soldField"
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                label: qsTr("Actual Quantity Sold")
                suffix: card.quantitySuffix
                hint: qsTr("e.g. 10")
                inputMethodHints: Qt.ImhFormattedNumbersOnly
                text: card.soldText
                errorText: card.soldError
                onEdited: (text) => card.viewModel.setSoldText(card.cardIndex, text)
            }
            FormField {
                objectName: "priceField"
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                label: card.priceLabel
                hint: qsTr("e.g. 5.00")
                prefix: "$"
                inputMethodHints: Qt.ImhFormattedNumbersOnly
                text: card.priceText
                errorText: card.priceError
                onEdited: (text) => card.viewModel.setPriceText(card.cardIndex, text)
            }
        }

        ColumnLayout {
            objectName: "estimateLines"
            Layout.fillWidth: true
            visible: card.hasEstimate
            spacing: 2
            Label { objectName: "cogsLine"; text: card.cogsLine; textFormat: Text.PlainText; font.pixelSize: Theme.fontBody; color: Theme.cost }
            Label { objectName: "revenueLine"; text: card.revenueLine; textFormat: Text.PlainText; font.pixelSize: Theme.fontBody; color: Theme.revenue }
            Label {
                objectName: "profitLine"
                text: card.profitLine
                textFormat: Text.PlainText
                font.pixelSize: Theme.fontBody
                font.weight: Font.DemiBold
                color: card.profitIsLoss ? Theme.cost : Theme.profit
            }
            CostSummary {
                objectName: "productCostNote"
                Layout.fillWidth: true
                Layout.topMargin: 4
                visible: card.unpricedNote.length > 0
                note: card.unpricedNote
            }
        }
    }
}
