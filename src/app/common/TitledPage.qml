import QtQuick
import QtQuick.Controls

// A page under an app bar with its title. Pushed on a tab's StackView it shows a back button.
// A form sets hasUnsavedChanges: Back and Esc then ask before its typing is thrown away.
Page {
    id: page
    property alias appBar: bar
    property bool hasUnsavedChanges: false

    // Back and Esc: at once without changes, else after "Discard".
    function leave() {
        if (page.hasUnsavedChanges) discardDialog.open()
        else page.StackView.view.pop()
    }

    background: Rectangle { color: Theme.background }
    header: AppBar {
        id: bar
        title: page.title
        showBack: page.StackView.index > 0
        onBackClicked: page.leave()
    }

    DiscardChangesDialog {
        id: discardDialog
        onDiscarded: page.StackView.view.pop()
    }
}
