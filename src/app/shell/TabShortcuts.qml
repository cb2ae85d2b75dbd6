pragma ComponentBehavior: Bound
// Ctrl+1, Ctrl+2, … open the tabs in their order on the bottom bar.
import QtQml
import QtQuick
import Crumbwise.Shell

QtObject {
    id: shortcuts
    required property AppController controller

    property Instantiator keys: Instantiator {
        model: shortcuts.controller.tabs
        delegate: Shortcut {
            required property int index
            sequence: "Ctrl+" + (index + 1)
            context: Qt.ApplicationShortcut
            onActivated: shortcuts.controller.selectTab(index)
        }
    }
}
