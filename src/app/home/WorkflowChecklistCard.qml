pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Crumbwise.Common
import Crumbwise.Home

// "Getting started": the six steps in their recommended order, each row showing whether it is
// done, next up or still waiting on earlier steps. Every row opens its tab.
Card {
    id: card
    required property HomeViewModel viewModel

    ColumnLayout {
        width: card.availableWidth
        spacing: 6
        RowLayout {
            Layout.fillWidth: true
            Label {
                Layout.fillWidth: true
                text: card.viewModel.checklistTitle
                textFormat: Text.PlainText
                font.pixelSize: Theme.fontHeading
                font.bold: true
                color: Theme.text
            }
            TextButton {
                objectName: "checklistHide"
                text: card.viewModel.checklistHide
                Accessible.name: card.viewModel.checklistHide
                onClicked: card.viewModel.hideChecklist()
            }
        }
        Label {
            Layout.fillWidth: true
            text: card.viewModel.checklistIntro
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: Theme.fontCaption
            color: Theme.mutedText
        }
        Repeater {
            model: card.viewModel.checklist
            delegate: ItemDelegate {
                id: row
                required property int index
                required property string label
                required property string rowState
                required property real rowOpacity

                objectName: "checklistRow_" + index
                Layout.fillWidth: true
                opacity: rowOpacity
                leftPadding: 4
                topPadding: 6
                bottomPadding: 6
                Accessible.name: label
                onClicked: card.viewModel.openStep(index)

                contentItem: RowLayout {
                    spacing: 12
                    Icon {
                        objectName: "checklistIcon_" + row.index
                        name: row.rowState === "complete" ? "check_circle"
                            : row.rowState === "ready" ? "radio_button_unchecked" : "lock_outline"
                        color: row.rowState === "complete" ? Theme.primary
                             : row.rowState === "ready" ? Theme.mutedText : Theme.secondary
                    }
                    Label {
                        Layout.fillWidth: true
                        text: row.label
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.pixelSize: Theme.fontBody
                        color: Theme.text
                    }
                }
            }
        }
    }
}
