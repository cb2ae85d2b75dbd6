pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Crumbwise.Common
import Crumbwise.Profit

// The product breakdown of the anchor period on a card: title and copy button, the table with
// sortable headers (scrolling sideways when too wide) and the totals footer. A product name
// opens that product's sale events.
Pane {
    id: table
    required property YearlyProfitViewModel viewModel
    // Column widths: the product column takes what the four figures leave, at least 200.
    // Narrower on a narrow window, where the table scrolls sideways.
    readonly property bool narrow: table.availableWidth < 560
    readonly property real figureWidth: narrow ? 104 : 130
    readonly property real productWidth: Math.max(narrow ? 150 : 200, table.availableWidth - 4 * figureWidth)

    padding: 16
    background: CardFrame { }

    ColumnLayout {
        anchors.left: parent.left
        anchors.right: parent.right
        spacing: 8

        RowLayout {
            Layout.fillWidth: true
            Label {
                objectName: "breakdownTitle"
                Layout.fillWidth: true
                text: table.viewModel.breakdownTitle
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: Theme.fontHeading
                font.weight: Font.DemiBold
                color: Theme.text
            }
            IconButton {
                objectName: "copyCsvButton"
                iconName: "content_copy"
                iconColor: Theme.primary
                toolTip: table.viewModel.copyCsvToolTip
                onClicked: table.viewModel.copyCsv()
            }
        }

        Flickable {
            id: scroller
            objectName: "breakdownScroller"
            Layout.fillWidth: true
            // The scroll bar gets its own strip under the last row rather than covering it.
            readonly property bool scrolls: grid.implicitWidth > scroller.width
            Layout.preferredHeight: grid.implicitHeight + (scrolls ? sideways.height + 4 : 0)
            contentWidth: grid.implicitWidth
            contentHeight: grid.implicitHeight
            flickableDirection: Flickable.HorizontalFlick
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            ScrollBar.horizontal: ScrollBar {
                id: sideways
                objectName: "breakdownScrollBar"
                policy: scroller.scrolls ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
            }

            Column {
                id: grid
                Row {
                    objectName: "breakdownHeader"
                    Repeater {
                        model: table.viewModel.breakdownHeaders
                        delegate: AbstractButton {
                            id: header
                            required property string modelData
                            required property int index
                            readonly property bool sortable: index > 0
                            readonly property bool sorted: index === table.viewModel.sortColumn
                            objectName: "breakdownHeader_" + index
                            width: index === 0 ? table.productWidth : table.figureWidth
                            height: 44
                            enabled: sortable
                            hoverEnabled: sortable
                            Accessible.name: modelData
                            onClicked: table.viewModel.tapHeader(index)
                            contentItem: Row {
                                layoutDirection: header.index === 0 ? Qt.LeftToRight : Qt.RightToLeft
                                spacing: 2
                                Label {
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: header.modelData
                                    textFormat: Text.PlainText
                                    font.pixelSize: Theme.fontLabel
                                    font.weight: Font.DemiBold
                                    color: header.hovered ? Theme.primary : Theme.text
                                }
                                Icon {
                                    anchors.verticalCenter: parent.verticalCenter
                                    visible: header.sorted
                                    name: table.viewModel.sortAscending ? "arrow_upward" : "arrow_downward"
                                    size: Theme.iconSmall
                                    color: Theme.text
                                }
                            }
                            leftPadding: 8
                            rightPadding: 8
                        }
                    }
                }
                Rectangle {
                    width: grid.width
                    height: 1
                    color: Theme.divider
                }
                Repeater {
                    model: table.viewModel.breakdownRows
                    delegate: Item {
                        id: row
                        required property int index
                        required property string productName
                        required property string unitsText
                        required property string cogsText
                        required property string revenueText
                        required property string profitText
                        required property bool isLoss
                        objectName: "breakdownRow_" + index
                        width: cells.width
                        height: 40

                        Row {
                            id: cells
                            height: parent.height
                            AbstractButton {
                                id: productLink
                                objectName: "productLink"
                                width: table.productWidth
                                height: parent.height
                                leftPadding: 8
                                rightPadding: 8
                                hoverEnabled: true
                                Accessible.name: row.productName
                                ToolTip.visible: hovered
                                ToolTip.delay: 600
                                ToolTip.text: qsTr("Show its sale events")
                                onClicked: table.viewModel.drillDown(row.index)
                                contentItem: Label {
                                    text: row.productName
                                    textFormat: Text.PlainText
                                    verticalAlignment: Text.AlignVCenter
                                    elide: Text.ElideRight
                                    font.pixelSize: Theme.fontBody
                                    font.underline: productLink.hovered
                                    color: Theme.primary
                                }
                            }
                            Repeater {
                                model: [row.unitsText, row.cogsText, row.revenueText]
                                delegate: Label {
                                    required property string modelData
                                    width: table.figureWidth
                                    height: cells.height
                                    rightPadding: 8
                                    text: modelData
                                    textFormat: Text.PlainText
                                    horizontalAlignment: Text.AlignRight
                                    verticalAlignment: Text.AlignVCenter
                                    font.pixelSize: Theme.fontBody
                                    color: Theme.text
                                }
                            }
                            Label {
                                objectName: "profitCell"
                                width: table.figureWidth
                                height: cells.height
                                rightPadding: 8
                                text: row.profitText
                                textFormat: Text.PlainText
                                horizontalAlignment: Text.AlignRight
                                verticalAlignment: Text.AlignVCenter
                                font.pixelSize: Theme.fontBody
                                font.weight: Font.DemiBold
                                color: row.isLoss ? Theme.cost : Theme.profit
                            }
                        }
                        Rectangle {
                            anchors.bottom: parent.bottom
                            width: parent.width
                            height: 1
                            color: Theme.divider
                        }
                    }
                }
            }
        }

        Label {
            objectName: "breakdownFooter"
            Layout.fillWidth: true
            text: table.viewModel.breakdownFooter
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignRight
            opacity: 0.7
            font.pixelSize: Theme.fontLabel
            color: Theme.text
        }
    }
}
