import QtQuick
import Crumbwise.Common
import Crumbwise.Pantry

// The Pantry tab: its app bar over the pantry screen.
TitledPage {
    id: page
    objectName: "pantryTab"
    required property PantryViewModel viewModel

    title: qsTr("My Pantry")

    MyPantryScreen {
        anchors.fill: parent
        viewModel: page.viewModel
    }
}
