pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtCharts
import Crumbwise.Common
import Crumbwise.Pantry

// One item's price history: its cost per unit over time as a line, then every recorded price,
// newest first, with its change against the one before.
TitledPage {
    id: page
    objectName: "priceHistoryPage"
    required property PriceHistoryViewModel viewModel

    title: page.viewModel.title
    focus: true

    ResponsivePage {
        anchors.fill: parent
        maxContentWidth: 900
        breakpoint: 700

        Flickable {
            id: scroller
            objectName: "priceHistoryScroller"
            anchors.fill: parent
            contentWidth: width
            contentHeight: content.implicitHeight + 40
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            ScrollBar.vertical: ScrollBar { }

            ColumnLayout {
                id: content
                x: Theme.pagePadding
                y: 16
                width: scroller.width - 2 * Theme.pagePadding
                spacing: 6

                Label {
                    objectName: "priceHistoryItemName"
                    Layout.fillWidth: true
                    text: page.viewModel.itemName
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: Theme.fontTitle
                    font.weight: Font.DemiBold
                    color: Theme.text
                }
                Label {
                    objectName: "priceHistoryCurrent"
                    Layout.fillWidth: true
                    text: page.viewModel.currentText
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: Theme.fontBody
                    color: Theme.mutedText
                }
                Label {
                    objectName: "priceHistoryError"
                    Layout.fillWidth: true
                    visible: page.viewModel.error.length > 0
                    text: page.viewModel.error
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: Theme.fontBody
                    color: Theme.error
                }

                CardFrame {
                    objectName: "priceHistoryChartCard"
                    Layout.fillWidth: true
                    Layout.topMargin: 8
                    Layout.bottomMargin: 8
                    Layout.preferredHeight: 240
                    visible: page.viewModel.showsChart

                    ChartView {
                        objectName: "priceHistoryChart"
                        anchors.fill: parent
                        anchors.margins: 4
                        legend.visible: false
                        antialiasing: true
                        backgroundColor: Theme.card
                        backgroundRoundness: 0
                        dropShadowEnabled: false
                        margins { left: 8; top: 8; right: 16; bottom: 4 }
                        animationOptions: ChartView.NoAnimation

                        DateTimeAxis {
                            id: dateAxis
                            min: page.viewModel.axisStart
                            max: page.viewModel.axisEnd
                            format: page.viewModel.dateLabelFormat
                            tickCount: 5
                            labelsFont.pixelSize: 10
                            labelsColor: Theme.mutedText
                            gridLineColor: Theme.divider
                            lineVisible: false
                        }
                        // Qt 6.4's QtCharts type file lists QValueAxis twice, which leaves qmllint
                        // unable to resolve ValueAxis; the type loads and works.
                        // qmllint disable
                        ValueAxis {
                            id: costAxis
                            min: page.viewModel.axisBottom
                            max: page.viewModel.axisTop
                            tickCount: 5
                            labelFormat: page.viewModel.valueLabelFormat
                            labelsFont.pixelSize: 10
                            labelsColor: Theme.mutedText
                            gridLineColor: Theme.divider
                            lineVisible: false
                        }
                        LineSeries {
                            id: costLine
                            axisX: dateAxis
                            axisY: costAxis
                            color: Theme.primary
                            width: 3
                        }
                        // qmllint enable
                        VXYModelMapper { model: page.viewModel.points; series: costLine; xColumn: 0; yColumn: 1 }
                    }
                }

                Label {
                    objectName: "priceHistoryEmpty"
                    Layout.fillWidth: true
                    Layout.topMargin: 24
                    visible: page.viewModel.rows.count === 0 && page.viewModel.error.length === 0
                    text: page.viewModel.emptyText
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignHCenter
                    font.pixelSize: Theme.fontButton
                    color: Theme.mutedText
                }
                            Repeater {
                    model: page.viewModel.rows
                    delegate: CardFrame {
                        id: entry
                        required property int index
                        required property string dateText
                        required property string termsText
                        required property string costPerUnitText
                        required property string changeText
                        required property bool rise
                        required property bool fall

                        objectName: "priceHistoryRow" + index
                        Layout.fillWidth: true
                        Layout.topMargin: 2
                        implicitHeight: entryRow.implicitHeight + 20

                        RowLayout {
                            id: entryRow
                            anchors.fill: parent
                            anchors.leftMargin: 16
                            anchors.rightMargin: 16
                            spacing: 12

                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 2
                                Label {
                                    Layout.fillWidth: true
                                    text: entry.dateText
                                    textFormat: Text.PlainText
                                    elide: Text.ElideRight
                                    font.pixelSize: Theme.fontBody
                                    font.weight: Font.DemiBold
                                    color: Theme.text
                                }
                                Label {
                                    Layout.fillWidth: true
                                    visible: entry.termsText.length > 0
                                    text: entry.termsText
                                    textFormat: Text.PlainText
                                    elide: Text.ElideRight
                                    font.pixelSize: Theme.fontBody
                                    color: Theme.mutedText
                                }
                            }
                            ColumnLayout {
                                Layout.alignment: Qt.AlignVCenter
                                spacing: 2
                                Label {
                                    objectName: "costPerUnitText"
                                    Layout.alignment: Qt.AlignRight
                                    text: entry.costPerUnitText
                                    textFormat: Text.PlainText
                                    font.pixelSize: Theme.fontBody
                                    color: Theme.text
                                }
                                Label {
                                    objectName: "changeText"
                                    Layout.alignment: Qt.AlignRight
                                    visible: entry.changeText.length > 0
                                    text: entry.changeText
                                    textFormat: Text.PlainText
                                    font.pixelSize: Theme.fontBody
                                    font.weight: Font.DemiBold
                                    color: entry.rise ? Theme.lossDark : entry.fall ? Theme.profitDark : Theme.mutedText
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
