import QtQuick
import QtQuick.Controls

// A page under an app bar with its title. Pushed on a tab's StackView it shows a back button.
Page {
    id: page
    property alias appBar: bar

    background: Rectangle { color: Theme.background }
    header: AppBar {
        id: bar
        title: page.title
        showBack: page.StackView.index > 0
        onBackClicked: page.StackView.view.pop()
    }
}
