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
            // Wrapped, so "Total Cost (COGS + Fees)" reads whole on a narrow window.
            wrapMode: Text.Wrap
            font.pixelSize: Theme.fontCaption
            color: Theme.mutedText
        }
        Label {
            objectName: "summaryCardValue"
            Layout.fillWidth: true
            text: card.value
            textFormat: Text.PlainText
            // A large figure shrinks to fit its card rather than losing digits.
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: Theme.fontCaption
            font.pixelSize: Theme.fontHeading
            font.weight: Font.DemiBold
            color: Theme.text
        }
    }
}
