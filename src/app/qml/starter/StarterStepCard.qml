import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import "../components"

// One feeding of the build-up plan: its number in a circle and the amounts beside it.
StarterCard {
    id: card
    required property var step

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
                text: card.step.stepNumber
                textFormat: Text.PlainText
                color: Theme.textOnPrimary
                font.pixelSize: 14
                font.bold: true
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4

            Label {
                objectName: "stepTarget"
                Layout.fillWidth: true
                text: card.step.targetLine
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 15
                font.weight: Font.Medium
                color: Theme.text
            }
            Repeater {
                model: [card.step.seedLine, card.step.waterLine, card.step.flourLine]
                Label {
                    required property string modelData
                    Layout.fillWidth: true
                    text: modelData
                    textFormat: Text.PlainText
                    font.pixelSize: 14
                    color: Theme.text
                }
            }
            Label {
                objectName: "stepRest"
                Layout.fillWidth: true
                visible: card.step.restLine.length > 0
                text: card.step.restLine
                textFormat: Text.PlainText
                font.pixelSize: 14
                color: Theme.mutedText
            }
        }
    }
}
