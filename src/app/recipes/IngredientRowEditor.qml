pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Crumbwise.Common

// One ingredient line of the recipe editor: "Ingredient", "Section", "Qty" and "Unit" in the
// ratio 3 : 2 : 2 : 2 and a remove button; on a narrow page the last three go on a second line.
// Every choice and keystroke goes to the view-model through the signals.
GridLayout {
    id: row
    property var pickerNames: []
    // Beside each picker name: the item's brand and unit.
    property var pickerDetails: []
    property var sections: []
    property var unitChoices: []
    property int pickerIndex: -1
    property int sectionIndex: 0
    property int unitIndex: -1
    property string quantityText
    property string ingredientError
    property string quantityError
    property string unitError
    // The line's own cost as the baker types: "$0.45", "not priced", or empty.
    property string costText
    property bool priced: true
    property bool wide: width >= 560
    signal ingredientChosen(int index)
    signal sectionChosen(int index)
    signal quantityEdited(string text)
    signal unitChosen(int index)
    signal removeClicked()
    signal submitted()

    readonly property real removeWidth: 48

    function focusFirstField() { picker.combo.forceActiveFocus() }
    // The width of one share of the 3 : 2 : 2 : 2 row.
    readonly property real share: (width - removeWidth - 4 * columnSpacing) / 9
    readonly property real narrowThird: (width - 2 * columnSpacing) / 3

    columns: 5
    rowSpacing: 4
    columnSpacing: 10

    component LabeledCombo: ColumnLayout {
        id: labeled
        property string label
        property string errorText
        property alias model: combo.model
        property alias currentIndex: combo.currentIndex
        // A second, muted text beside each entry of the open list (none when empty).
        property var details: []
        readonly property alias combo: combo
        signal chosen(int index)
        signal submitted()
        spacing: 0
        Label {
            Layout.fillWidth: true
            text: labeled.label
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.pixelSize: Theme.fontLabel
            font.weight: Font.Medium
            color: labeled.errorText.length > 0 ? Theme.error : combo.activeFocus ? Theme.primary : Theme.mutedText
        }
        ComboBox {
            id: combo
            Layout.fillWidth: true
            font.pixelSize: Theme.fontInput
            Material.accent: Theme.primary
            Accessible.name: labeled.label
            onActivated: (index) => labeled.chosen(index)
            // With its list open, Enter picks the entry (the combo's own key handling); else it saves.
            Keys.onReturnPressed: (event) => { if (combo.popup.visible) event.accepted = false; else labeled.submitted() }
            Keys.onEnterPressed: (event) => { if (combo.popup.visible) event.accepted = false; else labeled.submitted() }
            contentItem: Label {
                leftPadding: 8
                text: combo.currentIndex >= 0 ? combo.displayText : ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: combo.font
                verticalAlignment: Text.AlignVCenter
                color: Theme.text
            }
            delegate: MenuItem {
                id: choice
                required property int index
                required property string modelData
                width: ListView.view ? ListView.view.width : implicitWidth
                text: modelData
                highlighted: combo.highlightedIndex === choice.index
                contentItem: RowLayout {
                    spacing: 8
                    Label {
                        Layout.fillWidth: true
                        text: choice.modelData
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font.pixelSize: Theme.fontInput
                        color: Theme.text
                    }
                    Label {
                        objectName: "choiceDetail"
                        visible: text.length > 0
                        text: choice.index < labeled.details.length ? labeled.details[choice.index] : ""
                        textFormat: Text.PlainText
                        font.pixelSize: Theme.fontCaption
                        color: Theme.mutedText
                    }
                }
            }
        }
        Label {
            Layout.fillWidth: true
            visible: labeled.errorText.length > 0
            text: labeled.errorText
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: Theme.fontCaption
            color: Theme.error
        }
    }

    LabeledCombo {
        id: picker
        objectName: "ingredientPicker"
        Layout.row: 0
        Layout.column: 0
        Layout.columnSpan: row.wide ? 1 : 3
        Layout.alignment: Qt.AlignTop
        Layout.preferredWidth: row.wide ? 3 * row.share : row.width - row.removeWidth - row.columnSpacing
        label: qsTr("Ingredient")
        model: row.pickerNames
        details: row.pickerDetails
        currentIndex: row.pickerIndex
        errorText: row.ingredientError
        onChosen: (index) => row.ingredientChosen(index)
        onSubmitted: row.submitted()
    }
    LabeledCombo {
        objectName: "sectionPicker"
        Layout.row: row.wide ? 0 : 1
        Layout.column: row.wide ? 1 : 0
        Layout.alignment: Qt.AlignTop
        Layout.preferredWidth: row.wide ? 2 * row.share : row.narrowThird
        label: qsTr("Section")
        model: row.sections
        currentIndex: row.sectionIndex
        onChosen: (index) => row.sectionChosen(index)
        onSubmitted: row.submitted()
    }
    FormField {
        objectName: "quantityField"
        Layout.row: row.wide ? 0 : 1
        Layout.column: row.wide ? 2 : 1
        Layout.alignment: Qt.AlignTop
        Layout.preferredWidth: row.wide ? 2 * row.share : row.narrowThird
        label: qsTr("Qty")
        hint: qsTr("e.g. 500")
        inputMethodHints: Qt.ImhFormattedNumbersOnly
        text: row.quantityText
        errorText: row.quantityError
        onEdited: (text) => row.quantityEdited(text)
        input.onAccepted: row.submitted()
    }
    LabeledCombo {
        objectName: "unitPicker"
        Layout.row: row.wide ? 0 : 1
        Layout.column: row.wide ? 3 : 2
        Layout.columnSpan: row.wide ? 1 : 2
        Layout.alignment: Qt.AlignTop
        Layout.preferredWidth: row.wide ? 2 * row.share : row.narrowThird
        label: qsTr("Unit")
        model: row.unitChoices
        currentIndex: row.unitIndex
        errorText: row.unitError
        onChosen: (index) => row.unitChosen(index)
        onSubmitted: row.submitted()
    }
    Label {
        objectName: "ingredientCostLabel"
        Layout.row: row.wide ? 1 : 2
        Layout.column: 0
        Layout.columnSpan: row.wide ? 4 : 3
        Layout.fillWidth: true
        Layout.topMargin: -2
        visible: row.costText.length > 0
        horizontalAlignment: Text.AlignRight
        text: row.costText
        textFormat: Text.PlainText
        font.pixelSize: Theme.fontCaption
        font.weight: row.priced ? Font.Normal : Font.Medium
        color: row.priced ? Theme.mutedText : Theme.warning
    }
    IconButton {
        objectName: "removeIngredientButton"
        Layout.row: 0
        Layout.column: row.wide ? 4 : 3
        Layout.alignment: Qt.AlignVCenter
        Layout.preferredWidth: row.removeWidth
        iconName: "remove_circle_outline"
        iconColor: Theme.error
        toolTip: qsTr("Remove")
        onClicked: row.removeClicked()
    }
}
