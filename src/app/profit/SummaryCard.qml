import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Crumbwise.Common

// One of the three summary cards: a small grey label over a larger semi-bold value.
Pane {
    id: card
    property string label
    property string value

    padding: 14
    background: CardFrame { }

    ColumnLayout {
        anchors.left: parent.left
        anchors.right: parent.right
        spacing: 6
        Label {
            objectName: "summaryCardLabel"
            Layout.fillWidth: true
            text: card.label
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.pixelSize: Theme.fontCaption
            color: Theme.mutedText
        }
        Label {
            objectName: "summaryCardValue"
            Layout.fillWidth: true
            text: card.value
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.pixelSize: Theme.fontHeading
            font.weight: Font.DemiBold
            color: Theme.text
        }
    }
}
