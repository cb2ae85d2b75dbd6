pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Crumbwise.Common
import Crumbwise.Production

// "Bulk Calculation Summary": the estimated cost, the combined list and the per-recipe breakdown
// of the last calculation, with "Calculate Starter", "Print", "Share" and "Close".
Dialog {
    id: dialog
    required property BulkCalculatorViewModel viewModel
    // "Calculate Starter": the screen pushes the starter calculator once this dialog is closed.
    signal starterCalculatorRequested()

    title: dialog.viewModel.texts.resultsTitle
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 32 : 600, 600)
    height: Math.min(parent ? parent.height - 48 : 700, implicitHeight)
    modal: true
    focus: true
    padding: 0
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    // Enter confirms the dialog, and "Close" is what confirming means here.
    Shortcut {
        sequences: ["Return", "Enter"]
        enabled: dialog.opened
        onActivated: dialog.close()
    }
    // Ctrl+P prints as the "Print" button does.
    Shortcut {
        sequence: "Ctrl+P"
        enabled: dialog.opened
        onActivated: printButton.clicked()
    }

    component DialogText: Label {
        Layout.fillWidth: true
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: Theme.fontBody
        color: Theme.text
    }

    component ActionButton: TextButton {
        id: action
        property string iconName
        // Four actions share one row down to the narrow window.
        leftPadding: 8
        rightPadding: 8
        Accessible.name: action.text
        contentItem: Row {
            spacing: 6
            Icon {
                anchors.verticalCenter: parent.verticalCenter
                name: action.iconName
                visible: action.iconName.length > 0
                size: Theme.iconSmall + 2
                color: Theme.primary
            }
            Label {
                anchors.verticalCenter: parent.verticalCenter
                text: action.text
                textFormat: Text.PlainText
                font: action.font
                color: Theme.primary
            }
        }
    }

    header: Label {
        objectName: "bulkResultsTitle"
        text: dialog.title
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        padding: 24
        bottomPadding: 8
        font.pixelSize: Theme.fontTitle
        font.bold: true
        color: Theme.text
    }

    // The only child: the dialog takes its implicit height, up to the window's.
    ScrollView {
        objectName: "bulkResultsScroll"
        anchors.fill: parent
        contentWidth: availableWidth
        clip: true

        ColumnLayout {
            x: 24
            width: dialog.availableWidth - 48
            spacing: 6

            DialogText {
                text: dialog.viewModel.texts.overallTotals
                font.bold: true
                font.pixelSize: Theme.fontBodyLarge
            }
            DialogText {
                objectName: "bulkEstimatedCost"
                text: dialog.viewModel.estimatedCostLine
            }
            CostSummary {
                objectName: "bulkCostNote"
                Layout.fillWidth: true
                visible: dialog.viewModel.unpricedNote.length > 0
                note: dialog.viewModel.unpricedNote
            }
            DialogText {
                Layout.topMargin: 8
                text: dialog.viewModel.texts.combinedHeading
                font.bold: true
                font.pixelSize: Theme.fontBodyLarge
            }
            DialogText {
                objectName: "bulkNoIngredients"
                visible: dialog.viewModel.combinedLines.length === 0
                text: dialog.viewModel.texts.noIngredients
                font.italic: true
                color: Theme.mutedText
            }
            Repeater {
                model: dialog.viewModel.combinedLines
                delegate: DialogText {
                    required property string modelData
                    required property int index
                    objectName: "bulkCombinedLine" + index
                    text: modelData
                }
            }

            Rectangle {
                Layout.fillWidth: true
                Layout.topMargin: 8
                Layout.bottomMargin: 8
                implicitHeight: 1
                color: Theme.divider
            }

            DialogText {
                text: dialog.viewModel.texts.breakdownHeading
                font.bold: true
                font.pixelSize: Theme.fontBodyLarge
            }
            DialogText {
                objectName: "bulkNoBreakdown"
                visible: dialog.viewModel.noBreakdown
                text: dialog.viewModel.texts.noBreakdown
                font.italic: true
                color: Theme.mutedText
            }
            Repeater {
                model: dialog.viewModel.breakdown
                delegate: ColumnLayout {
                    id: entry
                    required property int index
                    required property string label
                    required property var lines
                    required property bool expanded
                    objectName: "bulkBreakdown" + index
                    Layout.fillWidth: true
                    spacing: 2

                    ItemDelegate {
                        objectName: "breakdownHeader"
                        Layout.fillWidth: true
                        leftPadding: 0
                        rightPadding: 0
                        Accessible.name: entry.label
                        onClicked: dialog.viewModel.breakdown.toggleExpanded(entry.index)
                        contentItem: RowLayout {
                            spacing: 8
                            Label {
                                objectName: "breakdownLabel"
                                Layout.fillWidth: true
                                text: entry.label
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                font.pixelSize: Theme.fontBodyLarge
                                font.bold: true
                                color: Theme.primary
                            }
                            Icon {
                                name: entry.expanded ? "expand_less" : "expand_more"
                                color: Theme.mutedText
                            }
                        }
                    }

                    ColumnLayout {
                        objectName: "breakdownLines"
                        Layout.fillWidth: true
                        Layout.leftMargin: 12
                        Layout.bottomMargin: 6
                        visible: entry.expanded
                        spacing: 2

                        DialogText {
                            visible: entry.lines.length === 0
                            text: dialog.viewModel.texts.noIngredients
                            font.italic: true
                            color: Theme.mutedText
                        }
                        Repeater {
                            model: entry.lines
                            delegate: DialogText {
                                required property var modelData
                                required property int index
                                objectName: "breakdownLine" + index
                                // A small gap before every section heading but the first.
                                Layout.topMargin: modelData.sectionHeading && index > 0 ? 8 : 0
                                text: modelData.text
                                font.bold: modelData.sectionHeading
                            }
                        }
                    }
                }
            }
            Item { implicitHeight: 8 }
        }
    }

    footer: Flow {
        objectName: "bulkResultsActions"
        padding: 8
        spacing: 0

        ActionButton {
            objectName: "bulkStarterButton"
            visible: dialog.viewModel.canCalculateStarter
            iconName: "science"
            text: dialog.viewModel.texts.calculateStarter
            onClicked: {
                dialog.close()
                dialog.starterCalculatorRequested()
            }
        }
        ActionButton {
            id: printButton
            objectName: "bulkPrintButton"
            iconName: "print"
            text: dialog.viewModel.texts.print
            onClicked: {
                dialog.close()
                dialog.viewModel.printResults()
            }
        }
        ActionButton {
            objectName: "bulkShareButton"
            iconName: "share"
            text: dialog.viewModel.texts.share
            onClicked: dialog.viewModel.shareResults()
        }
        ActionButton {
            objectName: "bulkCloseButton"
            text: dialog.viewModel.texts.close
            onClicked: dialog.close()
        }
    }
}
