import QtQuick
import QtQuick.Controls
import Crumbwise.Common
import Crumbwise.Pantry

// The Pantry tab: its app bar, with the way to the Cost Changes page, over the pantry screen.
// Pages the view-model opens (price history, cost changes) are pushed on this tab's stack.
// A Page rather than a TitledPage, so the bar with its button is the only one (Esc stays single).
Page {
    id: page
    objectName: "pantryTab"
    required property PantryViewModel viewModel
    property alias appBar: bar

    title: qsTr("My Pantry")
    background: Rectangle { color: Theme.background }

    header: AppBar {
        id: bar
        objectName: "pantryAppBar"
        title: page.title
        showBack: page.StackView.index > 0
        onBackClicked: page.StackView.view.pop()
        IconButton {
            objectName: "costChangesButton"
            iconName: "trending_up"
            iconColor: Theme.textOnPrimary
            toolTip: page.viewModel.costChangesToolTip
            onClicked: page.viewModel.showCostChanges()
        }
    }

    Connections {
        target: page.viewModel
        function onPageRequested(url, viewModel) { page.StackView.view.push(url, { viewModel: viewModel }) }
    }

    MyPantryScreen {
        anchors.fill: parent
        viewModel: page.viewModel
    }
}
