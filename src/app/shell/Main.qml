// The window: the splash until the start-up controller says the home screen may replace it.
// The app root hands it the home screen's controller and the start-up controller.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Crumbwise.Common
import Crumbwise.Shell

ApplicationWindow {
    id: window
    objectName: "mainWindow"
    required property AppController controller
    required property StartupController startup

    title: "Crumbwise"
    width: 1280
    height: 800
    minimumWidth: 360
    minimumHeight: 560
    visible: true
    color: Theme.background
    // Material's own controls (fields, switches, menus, dialogs) in the theme shown; popups take
    // these from the window.
    Material.theme: Theme.dark ? Material.Dark : Material.Light
    Material.primary: Theme.primary
    Material.accent: Theme.primary
    Material.foreground: Theme.text

    // The splash is dropped when the home screen comes, so there is no way back to it.
    function showScreen() {
        if (window.startup.homeShown)
            screen.setSource("HomeScreen.qml", { controller: window.controller })
        else
            screen.setSource("SplashScreen.qml")
    }

    Loader {
        id: screen
        objectName: "screenLoader"
        anchors.fill: parent
    }

    // Ctrl+Q quits with the same on-quit work as closing the window.
    Shortcut {
        sequence: "Ctrl+Q"
        context: Qt.ApplicationShortcut
        onActivated: Qt.quit()
    }

    Component.onCompleted: window.showScreen()
    Connections {
        target: window.startup
        function onHomeShownChanged() { window.showScreen() }
    }
}
