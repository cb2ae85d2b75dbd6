import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Crumbwise.Common

// One feeding of the build-up plan (a row of StarterPlanStepListModel): its number in a circle
// and the amounts beside it.
Card {
    id: card
    required property int stepNumber
    required property string targetLine
    required property string seedLine
    required property string waterLine
    required property string flourLine
    required property string restLine

    RowLayout {
        anchors.fill: parent
        spacing: 16

        Rectangle {
            objectName: "stepNumberCircle"
            Layout.alignment: Qt.AlignTop
            implicitWidth: 32
            implicitHeight: 32
            radius: 16
            color: Theme.primary

            Text {
                anchors.centerIn: parent
                text: card.stepNumber
                textFormat: Text.PlainText
                color: Theme.textOnPrimary
                font.pixelSize: Theme.fontBody
                font.bold: true
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4

            Label {
                objectName: "stepTarget"
                Layout.fillWidth: true
                text: card.targetLine
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: Theme.fontBodyLarge
                font.weight: Font.Medium
                color: Theme.text
            }
            Repeater {
                model: [card.seedLine, card.waterLine, card.flourLine]
                Label {
                    required property string modelData
                    Layout.fillWidth: true
                    text: modelData
                    textFormat: Text.PlainText
                    font.pixelSize: Theme.fontBody
                    color: Theme.text
                }
            }
            Label {
                objectName: "stepRest"
                Layout.fillWidth: true
                visible: card.restLine.length > 0
                text: card.restLine
                textFormat: Text.PlainText
                font.pixelSize: Theme.fontBody
                color: Theme.mutedText
            }
        }
    }
}
