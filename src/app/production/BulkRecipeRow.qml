import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Crumbwise.Common

// One recipe of the bulk calculator: its name and yield, and at its right end the Qty field
// (or, in event mode, the fixed batch count).
CardFrame {
    id: row
    required property string recipeId
    required property string name
    required property string yieldText
    required property string batchesText
    required property string quantityText
    required property string quantityError
    property bool eventMode: false
    property string qtyLabel
    property string qtyHint
    signal quantityEdited(string recipeId, string text)

    implicitHeight: layout.implicitHeight + 24

    RowLayout {
        id: layout
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        anchors.topMargin: 12
        anchors.bottomMargin: 12
        spacing: 16

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Label {
                objectName: "rowName"
                Layout.fillWidth: true
                text: row.name
                textFormat: Text.PlainText
                // Wrapped, not cut: a scaled copy differs from its original only at the end.
                wrapMode: Text.Wrap
                font.pixelSize: Theme.fontHeading
                font.weight: Font.DemiBold
                color: Theme.text
            }
            Label {
                objectName: "rowYield"
                Layout.fillWidth: true
                text: row.yieldText
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: Theme.fontBody
                color: Theme.mutedText
            }
        }

        FormField {
            objectName: "qtyField"
            visible: !row.eventMode
            // A nested layout fills the row by default; the Qty field stays narrow.
            Layout.fillWidth: false
            Layout.preferredWidth: 110
            label: row.qtyLabel
            hint: row.qtyHint
            inputMethodHints: Qt.ImhFormattedNumbersOnly
            text: row.quantityText
            errorText: row.quantityError
            onEdited: (text) => row.quantityEdited(row.recipeId, text)
        }
        Label {
            objectName: "rowBatches"
            visible: row.eventMode
            text: row.batchesText
            textFormat: Text.PlainText
            font.pixelSize: Theme.fontBodyLarge
            font.weight: Font.Medium
            color: Theme.primary
        }
    }
}
