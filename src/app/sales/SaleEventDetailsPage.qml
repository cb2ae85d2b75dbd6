pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Crumbwise.Common
import Crumbwise.Sales

// One sale event: header, estimated and actual summaries, product cards, share and PDF export,
// and the way into the bulk calculator. Edit and delete are in the title bar.
// A Page rather than a TitledPage: a TitledPage's own bar would linger beside this one and
// make Esc ambiguous.
Page {
    id: page
    objectName: "saleEventDetailsPage"
    required property SaleEventDetailsViewModel viewModel

    title: page.viewModel.title
    background: Rectangle { color: Theme.background }
    focus: true

    // Pops this page when it is on top (a page below may close right after it).
    function close() {
        const view = page.StackView.view
        if (view && view.currentItem === page) view.pop()
    }

    header: AppBar {
        objectName: "salesAppBar"
        title: page.title
        showBack: page.StackView.index > 0
        onBackClicked: page.StackView.view.pop()
        IconButton {
            objectName: "detailsEditButton"
            iconName: "edit"
            iconColor: Theme.textOnPrimary
            toolTip: qsTr("Edit")
            onClicked: page.viewModel.edit()
        }
        IconButton {
            objectName: "detailsDeleteButton"
            iconName: "delete"
            iconColor: Theme.textOnPrimary
            toolTip: qsTr("Delete")
            onClicked: page.viewModel.requestDelete()
        }
    }

    Connections {
        target: page.viewModel
        function onPageRequested(url, viewModel) { page.StackView.view.push(url, { viewModel: viewModel }) }
        function onCloseRequested() { page.close() }
        function onDeleteDialogChanged() {
            if (page.viewModel.deleteDialogOpen) deleteDialog.open()
            else deleteDialog.close()
        }
    }

    component AmountRow: RowLayout {
        property string label
        property string amount
        property color tint: Theme.text
        property int size: Theme.fontBody
        property bool strong: false
        Layout.fillWidth: true
        visible: label.length > 0
        // The label's width does not follow its own wrapping (which would move the amount after
        // the first layout); the amount stays on the label's first line.
        Label {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.alignment: Qt.AlignTop
            text: parent.label
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: parent.size
            font.bold: parent.strong
            color: Theme.text
        }
        Label {
            Layout.alignment: Qt.AlignTop | Qt.AlignRight
            text: parent.amount
            textFormat: Text.PlainText
            font.pixelSize: parent.size
            font.bold: true
            color: parent.tint
        }
    }
    component Heading: Label {
        Layout.fillWidth: true
        Layout.topMargin: 6
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: Theme.fontHeading
        font.bold: true
        color: Theme.text
    }
    component Divider: Rectangle {
        Layout.fillWidth: true
        Layout.topMargin: 6
        implicitHeight: 1
        color: Theme.divider
    }

    ResponsivePage {
        anchors.fill: parent
        maxContentWidth: 1100
        breakpoint: 900

        ScrollView {
            id: scroll
            objectName: "detailsScroll"
            anchors.fill: parent
            contentWidth: availableWidth

            ColumnLayout {
                width: scroll.availableWidth - 2 * Theme.pagePadding
                x: Theme.pagePadding
                spacing: 6

                Item { implicitHeight: 8 }
                Label {
                    objectName: "detailsName"
                    Layout.fillWidth: true
                    text: page.viewModel.name
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: Theme.fontTitle + 4
                    font.bold: true
                    color: Theme.text
                }
                Label { objectName: "detailsDate"; text: page.viewModel.dateLine; textFormat: Text.PlainText; font.pixelSize: Theme.fontBody; color: Theme.mutedText }
                Label { objectName: "detailsChannel"; text: page.viewModel.channelLine; textFormat: Text.PlainText; font.pixelSize: Theme.fontBody; color: Theme.mutedText }
                Label {
                    objectName: "detailsNotes"
                    Layout.fillWidth: true
                    visible: page.viewModel.notesLine.length > 0
                    text: page.viewModel.notesLine
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: Theme.fontBody
                    color: Theme.mutedText
                }

                Divider { }
                Heading { text: qsTr("Financial Summary (Prepared Quantities):") }
                AmountRow { objectName: "estimatedCogsRow"; label: page.viewModel.estimatedLabels[0] ?? ""; amount: page.viewModel.estimatedAmounts[0] ?? ""; tint: Theme.cost }
                AmountRow { objectName: "estimatedRevenueRow"; label: page.viewModel.estimatedLabels[1] ?? ""; amount: page.viewModel.estimatedAmounts[1] ?? ""; tint: Theme.revenue }
                AmountRow {
                    objectName: "estimatedProfitRow"
                    label: page.viewModel.estimatedLabels[2] ?? ""
                    amount: page.viewModel.estimatedAmounts[2] ?? ""
                    size: Theme.fontHeading
                    tint: page.viewModel.estimatedProfitIsLoss ? Theme.cost : Theme.profit
                }

                Divider { }
                Heading { text: qsTr("Actual Financial Summary (Sold Quantities):") }
                AmountRow { objectName: "actualRevenueRow"; label: page.viewModel.actualLabels[0] ?? ""; amount: page.viewModel.actualAmounts[0] ?? ""; tint: Theme.actualRevenue }
                AmountRow { objectName: "miscFeesRow"; label: page.viewModel.actualLabels[1] ?? ""; amount: page.viewModel.actualAmounts[1] ?? ""; tint: Theme.fees }
                AmountRow {
                    objectName: "actualProfitRow"
                    label: page.viewModel.actualLabels[2] ?? ""
                    amount: page.viewModel.actualAmounts[2] ?? ""
                    strong: true
                    tint: page.viewModel.actualProfitIsLoss ? Theme.lossDark : Theme.profitDark
                }

                Divider { }
                Heading { text: qsTr("Products Prepared:") }
                Label {
                    objectName: "detailsNoProducts"
                    visible: page.viewModel.products.count === 0
                    text: qsTr("No products prepared for this event.")
                    textFormat: Text.PlainText
                    font.pixelSize: Theme.fontBody
                    color: Theme.mutedText
                }
                GridLayout {
                    Layout.fillWidth: true
                    columns: scroll.availableWidth >= 760 ? 2 : 1
                    columnSpacing: 10
                    rowSpacing: 10
                    Repeater {
                        model: page.viewModel.products
                        delegate: CardFrame {
                            id: productCard
                            required property int index
                            required property string productName
                            required property string quantityLine
                            required property bool unsoldLeft
                            required property string priceLine
                            required property string estimatedCogsLine
                            required property string estimatedRevenueLine
                            required property string estimatedProfitLine
                            required property bool estimatedProfitIsLoss
                            required property string actualRevenueLine
                            required property string actualProfitLine
                            required property bool actualProfitIsLoss
                            objectName: "detailsProduct" + index
                            Layout.fillWidth: true
                            Layout.alignment: Qt.AlignTop
                            implicitHeight: lines.implicitHeight + 24
                            ColumnLayout {
                                id: lines
                                anchors.left: parent.left
                                anchors.right: parent.right
                                anchors.top: parent.top
                                anchors.margins: 12
                                spacing: 2
                                Label { Layout.fillWidth: true; text: productCard.productName; textFormat: Text.PlainText; elide: Text.ElideRight; font.pixelSize: Theme.fontHeading; font.bold: true; color: Theme.text }
                                Label {
                                    objectName: "quantityLine"
                                    Layout.fillWidth: true
                                    text: productCard.quantityLine
                                    textFormat: Text.PlainText
                                    wrapMode: Text.Wrap
                                    font.pixelSize: Theme.fontBody
                                    font.italic: productCard.unsoldLeft
                                    color: productCard.unsoldLeft ? Theme.fees : Theme.text
                                }
                                Label { text: productCard.priceLine; textFormat: Text.PlainText; font.pixelSize: Theme.fontBody; color: Theme.text }
                                Label { text: productCard.estimatedCogsLine; textFormat: Text.PlainText; font.pixelSize: Theme.fontBody; color: Theme.cost }
                                Label { text: productCard.estimatedRevenueLine; textFormat: Text.PlainText; font.pixelSize: Theme.fontBody; color: Theme.revenue }
                                Label { text: productCard.estimatedProfitLine; textFormat: Text.PlainText; font.pixelSize: Theme.fontBody; color: productCard.estimatedProfitIsLoss ? Theme.cost : Theme.profit }
                                Rectangle { Layout.fillWidth: true; Layout.topMargin: 4; Layout.bottomMargin: 4; implicitHeight: 1; color: Theme.divider }
                                Label { text: productCard.actualRevenueLine; textFormat: Text.PlainText; font.pixelSize: Theme.fontBody; color: Theme.actualRevenue }
                                Label {
                                    text: productCard.actualProfitLine
                                    textFormat: Text.PlainText
                                    font.pixelSize: Theme.fontBody
                                    font.weight: Font.DemiBold
                                    color: productCard.actualProfitIsLoss ? Theme.cost : Theme.actualRevenue
                                }
                            }
                        }
                    }
                }

                RowLayout {
                    Layout.fillWidth: true
                    Layout.topMargin: 12
                    spacing: 12
                    RaisedButton {
                        objectName: "shareReportButton"
                        Layout.fillWidth: true
                        iconName: "share"
                        text: qsTr("Share Report")
                        onClicked: page.viewModel.shareReport()
                    }
                    RaisedButton {
                        objectName: "exportPdfButton"
                        Layout.fillWidth: true
                        iconName: "picture_as_pdf"
                        text: qsTr("Export PDF")
                        onClicked: page.viewModel.exportPdf()
                    }
                }
                RaisedButton {
                    objectName: "bulkCalculatorButton"
                    Layout.alignment: Qt.AlignHCenter
                    Layout.topMargin: 4
                    iconName: "calculate"
                    text: qsTr("Bulk Calculator")
                    onClicked: page.viewModel.openBulkCalculator()
                }
                Item { implicitHeight: 24 }
            }
        }
    }

    ConfirmDialog {
        id: deleteDialog
        objectName: "detailsDeleteDialog"
        title: qsTr("Delete Sale Event")
        message: page.viewModel.deleteDialogMessage
        onAccepted: page.viewModel.answerDelete(true)
        onRejected: page.viewModel.answerDelete(false)
    }
}
