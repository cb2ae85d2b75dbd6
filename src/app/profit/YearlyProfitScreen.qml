import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Crumbwise.Common
import Crumbwise.Profit

// The Profit tab: settings bar, notes, summary cards, chart, the "Details" section with the top
// products and the product breakdown table, and the two exports. With no sale events at all it
// shows only the empty state.
Page {
    id: page
    objectName: "yearlyProfitScreen"
    required property YearlyProfitViewModel viewModel

    title: page.viewModel.title
    background: Rectangle { color: Theme.background }

    header: AppBar {
        objectName: "profitAppBar"
        title: page.title
    }

    Connections {
        target: page.viewModel
        function onPageRequested(url, pageViewModel) { page.StackView.view.push(url, { viewModel: pageViewModel }) }
    }

    EmptyState {
        objectName: "profitEmptyState"
        visible: page.viewModel.showsEmptyState
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * Theme.pagePadding, 420)
        iconName: "insights"
        message: page.viewModel.emptyTitle
        detail: page.viewModel.emptyBody
    }

    ResponsivePage {
        anchors.fill: parent
        visible: !page.viewModel.showsEmptyState

        ScrollView {
            id: scroll
            objectName: "profitScroll"
            anchors.fill: parent
            contentWidth: availableWidth
            clip: true

            ColumnLayout {
                id: content
                x: Theme.pagePadding
                width: scroll.availableWidth - 2 * Theme.pagePadding
                spacing: 12

                Item { implicitHeight: 4 }

                ProfitSettingsBar {
                    objectName: "profitSettingsBar"
                    Layout.fillWidth: true
                    viewModel: page.viewModel
                    onAnchorButtonClicked: {
                        anchorPicker.openAt(page.viewModel.anchorIso, page.viewModel.firstPickableIso,
                                            page.viewModel.lastPickableIso)
                    }
                }

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    Label {
                        Layout.fillWidth: true
                        text: page.viewModel.aggregatedNote
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.pixelSize: Theme.fontCaption
                        color: Theme.mutedText
                    }
                    Label {
                        Layout.fillWidth: true
                        text: page.viewModel.retrospectiveNote
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.pixelSize: Theme.fontCaption
                        color: Theme.mutedText
                    }
                }

                RowLayout {
                    objectName: "summaryCards"
                    Layout.fillWidth: true
                    spacing: 10
                    SummaryCard {
                        objectName: "revenueCard"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        label: page.viewModel.revenueCardLabel
                        value: page.viewModel.revenueCardValue
                    }
                    SummaryCard {
                        objectName: "costCard"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        label: page.viewModel.costCardLabel
                        value: page.viewModel.costCardValue
                    }
                    SummaryCard {
                        objectName: "profitCard"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        label: page.viewModel.profitCardLabel
                        value: page.viewModel.profitCardValue
                    }
                }

                Pane {
                    objectName: "chartCard"
                    Layout.fillWidth: true
                    padding: 12
                    background: CardFrame { }
                    ProfitChart {
                        id: chart
                        objectName: "profitChart"
                        anchors.left: parent.left
                        anchors.right: parent.right
                        viewModel: page.viewModel
                    }
                }

                Pane {
                    objectName: "detailsSection"
                    Layout.fillWidth: true
                    padding: 0
                    background: CardFrame { }

                    ColumnLayout {
                        anchors.left: parent.left
                        anchors.right: parent.right
                        spacing: 0

                        ItemDelegate {
                            id: detailsToggle
                            objectName: "detailsToggle"
                            Layout.fillWidth: true
                            text: page.viewModel.detailsTitle
                            Accessible.name: page.viewModel.detailsTitle
                            onClicked: page.viewModel.detailsExpanded = !page.viewModel.detailsExpanded
                            contentItem: RowLayout {
                                Label {
                                    Layout.fillWidth: true
                                    text: detailsToggle.text
                                    textFormat: Text.PlainText
                                    font.pixelSize: Theme.fontHeading
                                    font.weight: Font.Medium
                                    color: Theme.text
                                }
                                Icon {
                                    name: page.viewModel.detailsExpanded ? "expand_less" : "expand_more"
                                    color: Theme.mutedText
                                }
                            }
                        }

                        ColumnLayout {
                            objectName: "detailsContent"
                            visible: page.viewModel.detailsExpanded
                            Layout.fillWidth: true
                            Layout.leftMargin: 16
                            Layout.rightMargin: 16
                            Layout.bottomMargin: 16
                            spacing: 8

                            Label {
                                Layout.fillWidth: true
                                text: page.viewModel.detailsNote
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                font.pixelSize: Theme.fontCaption
                                color: Theme.mutedText
                            }
                            Label {
                                Layout.topMargin: 4
                                text: page.viewModel.topProfitHeading
                                textFormat: Text.PlainText
                                font.pixelSize: Theme.fontBody
                                font.bold: true
                                color: Theme.text
                            }
                            Repeater {
                                model: page.viewModel.topProfitLines
                                delegate: Label {
                                    required property string modelData
                                    Layout.fillWidth: true
                                    text: modelData
                                    textFormat: Text.PlainText
                                    wrapMode: Text.Wrap
                                    font.pixelSize: Theme.fontBody
                                    color: Theme.text
                                }
                            }
                            Label {
                                Layout.topMargin: 6
                                text: page.viewModel.topUnitsHeading
                                textFormat: Text.PlainText
                                font.pixelSize: Theme.fontBody
                                font.bold: true
                                color: Theme.text
                            }
                            Repeater {
                                model: page.viewModel.topUnitsLines
                                delegate: Label {
                                    required property string modelData
                                    Layout.fillWidth: true
                                    text: modelData
                                    textFormat: Text.PlainText
                                    wrapMode: Text.Wrap
                                    font.pixelSize: Theme.fontBody
                                    color: Theme.text
                                }
                            }
                            ProductBreakdownTable {
                                objectName: "productBreakdownTable"
                                Layout.topMargin: 8
                                Layout.fillWidth: true
                                viewModel: page.viewModel
                            }
                        }
                    }
                }

                Flow {
                    Layout.fillWidth: true
                    spacing: 12
                    RaisedButton {
                        objectName: "shareReportButton"
                        text: page.viewModel.shareButtonText
                        iconName: "share"
                        onClicked: page.viewModel.shareReport()
                    }
                    RaisedButton {
                        objectName: "exportPdfButton"
                        text: page.viewModel.exportButtonText
                        iconName: "picture_as_pdf"
                        onClicked: page.viewModel.exportPdf(chart.chartArea)
                    }
                }

                Label {
                    objectName: "profitFooter"
                    Layout.fillWidth: true
                    Layout.bottomMargin: 16
                    text: page.viewModel.footerText
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignHCenter
                    font.pixelSize: Theme.fontCaption
                    color: Theme.mutedText
                }
            }
        }
    }

    DatePickerDialog {
        id: anchorPicker
        objectName: "anchorDatePicker"
        onPicked: (iso) => page.viewModel.anchorIso = iso
    }
}
