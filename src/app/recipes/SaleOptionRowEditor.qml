import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Crumbwise.Common

// One sale option of the recipe editor, in a bordered, rounded box: "Sale Label", "Items per
// Package", "Price" and a remove button; on a narrow page the label has a line of its own.
Rectangle {
    id: box
    property string name
    property string itemsPerPackage
    property string price
    property string nameError
    property string itemsPerPackageError
    property string priceError
    // Cost per package and margin at the running cost; empty when unknown.
    property string costText
    property bool loss: false
    readonly property bool wide: width >= 560
    signal nameEdited(string text)
    signal itemsPerPackageEdited(string text)
    signal priceEdited(string text)
    signal removeClicked()
    signal submitted()

    function focusFirstField() { labelField.input.forceActiveFocus() }

    implicitHeight: grid.implicitHeight + 24
    radius: Theme.cornerRadius
    color: Theme.card
    border.color: Theme.divider
    border.width: 1

    GridLayout {
        id: grid
        readonly property real share: (width - 48 - 3 * columnSpacing) / 5
        anchors.fill: parent
        anchors.margins: 12
        anchors.rightMargin: 4
        columns: 4
        columnSpacing: 10
        rowSpacing: 4

        FormField {
            id: labelField
            objectName: "saleLabelField"
            Layout.row: 0
            Layout.column: 0
            Layout.columnSpan: box.wide ? 1 : 2
            Layout.alignment: Qt.AlignTop
            Layout.preferredWidth: box.wide ? 2 * grid.share : grid.width - 48 - grid.columnSpacing
            label: qsTr("Sale Label")
            text: box.name
            errorText: box.nameError
            onEdited: (text) => box.nameEdited(text)
            input.onAccepted: box.submitted()
        }
        FormField {
            objectName: "itemsPerPackageField"
            Layout.row: box.wide ? 0 : 1
            Layout.column: box.wide ? 1 : 0
            Layout.alignment: Qt.AlignTop
            Layout.preferredWidth: box.wide ? 1.5 * grid.share : (grid.width - grid.columnSpacing) / 2
            label: qsTr("Items per Package")
            hint: qsTr("e.g. 6")
            inputMethodHints: Qt.ImhDigitsOnly
            text: box.itemsPerPackage
            errorText: box.itemsPerPackageError
            onEdited: (text) => box.itemsPerPackageEdited(text)
            input.onAccepted: box.submitted()
        }
        FormField {
            objectName: "salePriceField"
            Layout.row: box.wide ? 0 : 1
            Layout.column: box.wide ? 2 : 1
            Layout.columnSpan: box.wide ? 1 : 2
            Layout.alignment: Qt.AlignTop
            Layout.preferredWidth: box.wide ? 1.5 * grid.share : (grid.width - grid.columnSpacing) / 2
            label: qsTr("Price")
            hint: qsTr("e.g. 5.00")
            prefix: "$"
            inputMethodHints: Qt.ImhFormattedNumbersOnly
            text: box.price
            errorText: box.priceError
            onEdited: (text) => box.priceEdited(text)
            input.onAccepted: box.submitted()
        }
        Label {
            objectName: "saleOptionCostLabel"
            Layout.row: box.wide ? 1 : 2
            Layout.column: 0
            Layout.columnSpan: box.wide ? 3 : 2
            Layout.fillWidth: true
            visible: box.costText.length > 0
            text: box.costText
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: Theme.fontCaption
            color: box.loss ? Theme.lossDark : Theme.mutedText
        }
        IconButton {
            objectName: "removeSaleOptionButton"
            Layout.row: 0
            Layout.column: box.wide ? 3 : 2
            Layout.alignment: Qt.AlignVCenter
            iconName: "remove_circle_outline"
            iconColor: Theme.error
            toolTip: qsTr("Remove Sale Product")
            onClicked: box.removeClicked()
        }
    }
}
