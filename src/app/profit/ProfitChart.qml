import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtCharts
import Crumbwise.Common
import Crumbwise.Profit

// The revenue, cost and profit chart: grouped bars or three lines over the periods, as wide as
// the view-model says and scrolling sideways when wider than the page, with its legend and
// caption. `chartArea` is the part captured into the PDF.
ColumnLayout {
    id: section
    required property YearlyProfitViewModel viewModel
    readonly property Item chartArea: area
    // The value under the pointer, shown in the tooltip box; empty when none.
    property string tip

    spacing: 10

    Flickable {
        id: scroller
        objectName: "chartScroller"
        Layout.fillWidth: true
        // Room under the chart for the scroll bar when it scrolls.
        Layout.preferredHeight: section.viewModel.chartHeight + (area.width > width ? 14 : 0)
        contentWidth: Math.max(width, area.width)
        contentHeight: section.viewModel.chartHeight
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.horizontal: ScrollBar {
            objectName: "chartScrollBar"
            policy: area.width > scroller.width ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
        }

        Item {
            id: area
            objectName: "chartArea"
            x: Math.max(0, (scroller.width - width) / 2)
            width: section.viewModel.chartWidth
            height: section.viewModel.chartHeight

            ChartView {
                id: barsChart
                objectName: "barsChart"
                anchors.fill: parent
                visible: !section.viewModel.chartShowsLines
                legend.visible: false
                antialiasing: true
                backgroundColor: Theme.card
                backgroundRoundness: 0
                dropShadowEnabled: false
                margins { left: 12; top: 8; right: 20; bottom: 8 }
                animationOptions: ChartView.NoAnimation
                animationDuration: 150

                BarSeries {
                    id: bars
                    // Three bars of about 10 in each period's slot, with room between them.
                    barWidth: Math.min(0.9, 42 / Math.max(1, barsChart.plotArea.width / Math.max(1, section.viewModel.periodLabels.length)))
                    axisX: BarCategoryAxis {
                        categories: section.viewModel.periodLabels
                        labelsAngle: section.viewModel.periodLabelAngle
                        labelsFont.pixelSize: 10
                        labelsColor: Theme.mutedText
                        gridVisible: false
                        lineVisible: false
                    }
                    // Qt 6.4's QtCharts type file lists QValueAxis twice (ValueAxis and ValuesAxis),
                    // which leaves qmllint unable to resolve ValueAxis; the type loads and works.
                    // qmllint disable
                    axisY: ValueAxis {
                        min: section.viewModel.axisBottom
                        max: section.viewModel.axisTop
                        labelFormat: section.viewModel.valueLabelFormat
                        labelsFont.pixelSize: 10
                        labelsColor: Theme.mutedText
                        gridLineColor: Theme.divider
                        lineVisible: false
                    }
                    // qmllint enable
                    BarSet {
                        label: section.viewModel.revenueLegend
                        values: section.viewModel.revenueValues
                        color: Theme.chartRevenue
                        borderWidth: 0
                    }
                    BarSet {
                        label: section.viewModel.costLegend
                        values: section.viewModel.costValues
                        color: Theme.chartCost
                        borderWidth: 0
                    }
                    BarSet {
                        label: section.viewModel.profitLegend
                        values: section.viewModel.profitValues
                        color: Theme.chartProfit
                        borderWidth: 0
                    }
                    onHovered: (status, index, barset) => section.tip = status ? section.viewModel.tooltipText(barset.at(index)) : ""
                }
            }

            ChartView {
                id: linesChart
                objectName: "linesChart"
                anchors.fill: parent
                visible: section.viewModel.chartShowsLines
                legend.visible: false
                antialiasing: true
                backgroundColor: Theme.card
                backgroundRoundness: 0
                dropShadowEnabled: false
                margins { left: 12; top: 8; right: 20; bottom: 8 }
                animationOptions: ChartView.NoAnimation
                animationDuration: 150

                BarCategoryAxis {
                    id: lineX
                    categories: section.viewModel.periodLabels
                    labelsAngle: section.viewModel.periodLabelAngle
                    labelsFont.pixelSize: 10
                    labelsColor: Theme.mutedText
                    gridLineColor: Theme.divider
                    lineVisible: false
                }
                // See the bar chart's axis: a type qmllint cannot resolve in Qt 6.4.
                // qmllint disable
                ValueAxis {
                    id: lineY
                    min: 0
                    max: section.viewModel.axisTop
                    labelFormat: section.viewModel.valueLabelFormat
                    labelsFont.pixelSize: 10
                    labelsColor: Theme.mutedText
                    gridLineColor: Theme.divider
                    lineVisible: false
                }
                LineSeries {
                    id: revenueLine
                    axisX: lineX
                    axisY: lineY
                    name: section.viewModel.revenueLegend
                    color: Theme.chartRevenue
                    width: 3
                    onHovered: (point, state) => section.tip = state ? section.viewModel.pointTooltip(0, point.x) : ""
                }
                LineSeries {
                    id: costLine
                    axisX: lineX
                    axisY: lineY
                    name: section.viewModel.costLegend
                    color: Theme.chartCost
                    width: 3
                    onHovered: (point, state) => section.tip = state ? section.viewModel.pointTooltip(1, point.x) : ""
                }
                LineSeries {
                    id: profitLine
                    axisX: lineX
                    axisY: lineY
                    name: section.viewModel.profitLegend
                    color: Theme.chartProfit
                    width: 3
                    onHovered: (point, state) => section.tip = state ? section.viewModel.pointTooltip(2, point.x) : ""
                }
                // qmllint enable
                VXYModelMapper { model: section.viewModel.chartPoints; series: revenueLine; xColumn: 0; yColumn: 1 }
                VXYModelMapper { model: section.viewModel.chartPoints; series: costLine; xColumn: 0; yColumn: 2 }
                VXYModelMapper { model: section.viewModel.chartPoints; series: profitLine; xColumn: 0; yColumn: 3 }
            }

            HoverHandler { id: pointer }

            Rectangle {
                objectName: "chartTooltip"
                visible: section.tip.length > 0 && pointer.hovered
                x: Math.min(area.width - width, pointer.point.position.x + 12)
                y: Math.max(0, pointer.point.position.y - height - 8)
                width: tipLabel.implicitWidth + 16
                height: tipLabel.implicitHeight + 8
                radius: 4
                color: Theme.chartTooltip
                Label {
                    id: tipLabel
                    anchors.centerIn: parent
                    text: section.tip
                    textFormat: Text.PlainText
                    font.pixelSize: Theme.fontBody
                    color: Theme.textOnChartTooltip
                }
            }
        }
    }

    RowLayout {
        objectName: "chartLegend"
        Layout.fillWidth: true
        Item { Layout.fillWidth: true }
        LegendChip { colour: Theme.chartRevenue; label: section.viewModel.revenueLegend }
        Item { Layout.fillWidth: true }
        LegendChip { colour: Theme.chartCost; label: section.viewModel.costLegend }
        Item { Layout.fillWidth: true }
        LegendChip { colour: Theme.chartProfit; label: section.viewModel.profitLegend }
        Item { Layout.fillWidth: true }
    }

    Label {
        objectName: "chartCaption"
        Layout.fillWidth: true
        text: section.viewModel.chartCaption
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: Theme.fontCaption
        color: Theme.mutedText
    }
}
