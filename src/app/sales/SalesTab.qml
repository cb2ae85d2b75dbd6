pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Crumbwise.Common
import Crumbwise.Sales

// The Sales tab: filter bar, totals card and event cards, the add button, the planner button and
// the delete confirmation (Ctrl+N adds, Ctrl+F goes to the search). Pages the view-model opens are
// pushed on this tab's stack.
// A Page rather than a TitledPage: a TitledPage's own bar would linger beside this one and
// make Esc ambiguous.
Page {
    id: page
    objectName: "salesTab"
    required property SalesListViewModel viewModel

    title: page.viewModel.title
    background: Rectangle { color: Theme.background }

    header: AppBar {
        objectName: "salesAppBar"
        title: page.title
        showBack: page.StackView.index > 0
        onBackClicked: page.StackView.view.pop()
        IconButton {
            objectName: "openPlannerButton"
            iconName: "calendar_month"
            iconColor: Theme.textOnPrimary
            toolTip: qsTr("Open Event Planner")
            onClicked: page.viewModel.openPlanner()
        }
    }

    Shortcut {
        sequence: "Ctrl+N"
        enabled: page.visible
        onActivated: page.viewModel.addEvent()
    }
    Shortcut {
        sequence: "Ctrl+F"
        enabled: page.visible && filterBar.searchField.visible
        onActivated: {
            filterBar.searchField.forceActiveFocus()
            filterBar.searchField.selectAll()
        }
    }

    Connections {
        target: page.viewModel
        function onPageRequested(url, viewModel) {
            page.StackView.view.push(url, { viewModel: viewModel })
        }
        function onDeleteDialogChanged() {
            if (page.viewModel.deleteDialogOpen) deleteDialog.open()
            else deleteDialog.close()
        }
    }

    EmptyState {
        objectName: "salesEmptyState"
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 420)
        visible: page.viewModel.bodyState === 0
        iconName: "storefront"
        message: qsTr("No sales events yet.")
        detail: qsTr("Record an event to track revenue, cost, and profit.")
    }

    ResponsivePage {
        anchors.fill: parent
        visible: page.viewModel.bodyState !== 0
        maxContentWidth: 1100
        breakpoint: 900

        ColumnLayout {
            anchors.fill: parent
            anchors.topMargin: 12
            spacing: 10

            SalesFilterBar {
                id: filterBar
                objectName: "salesFilterBar"
                Layout.fillWidth: true
                Layout.leftMargin: Theme.pagePadding
                Layout.rightMargin: Theme.pagePadding
                viewModel: page.viewModel
            }

            Label {
                objectName: "salesNoMatches"
                Layout.fillWidth: true
                Layout.fillHeight: true
                visible: page.viewModel.bodyState === 1
                text: qsTr("No matching sales events.")
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                font.pixelSize: Theme.fontButton
                color: Theme.mutedText
            }

            SalesTotalsCard {
                objectName: "salesTotalsCard"
                Layout.fillWidth: true
                Layout.leftMargin: Theme.pagePadding
                Layout.rightMargin: Theme.pagePadding
                visible: page.viewModel.bodyState === 2
                headings: page.viewModel.totalsHeadings
                estimated: page.viewModel.totalsEstimated
                actual: page.viewModel.totalsActual
            }

            ListView {
                id: list
                objectName: "salesEventList"
                Layout.fillWidth: true
                Layout.fillHeight: true
                visible: page.viewModel.bodyState === 2
                clip: true
                spacing: 10
                bottomMargin: 96  // room for the add button
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar { }
                model: page.viewModel.events
                delegate: SaleEventCard {
                    required property int index
                    objectName: "saleEventCard" + index
                    x: Theme.pagePadding
                    width: ListView.view.width - 2 * Theme.pagePadding
                    onOpened: page.viewModel.openDetails(eventId)
                    onDeleteClicked: page.viewModel.requestDelete(eventId)
                }
            }
        }
    }

    RoundButton {
        objectName: "addSaleEventButton"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 20
        highlighted: true
        Material.accent: Theme.primary
        Material.elevation: 6
        leftPadding: 18
        rightPadding: 22
        implicitHeight: 56
        Accessible.name: qsTr("Add Sale Event")
        onClicked: page.viewModel.addEvent()
        contentItem: Row {
            spacing: 8
            Icon {
                anchors.verticalCenter: parent.verticalCenter
                name: "add"
                color: Theme.textOnPrimary
            }
            Label {
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Add Sale Event")
                textFormat: Text.PlainText
                font.pixelSize: Theme.fontInput
                font.weight: Font.DemiBold
                color: Theme.textOnPrimary
            }
        }
    }

    ConfirmDialog {
        id: deleteDialog
        objectName: "salesDeleteDialog"
        title: qsTr("Delete Sale Event")
        message: page.viewModel.deleteDialogMessage
        onAccepted: page.viewModel.answerDelete(true)
        onRejected: page.viewModel.answerDelete(false)
    }
}
