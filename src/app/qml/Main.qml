// The window: the splash until the start-up controller says the home screen may replace it.
// Shared components are imported by relative path, see the note at the top of HomeScreen.qml.
import QtQuick
import QtQuick.Controls
import "components"

ApplicationWindow {
    id: window
    objectName: "mainWindow"
    title: "Crumbwise"
    width: 1280
    height: 800
    minimumWidth: 360
    minimumHeight: 560
    visible: true
    color: Theme.background

    Loader {
        id: screen
        objectName: "screenLoader"
        anchors.fill: parent
        // The splash is dropped when the home screen comes, so there is no way back to it.
        source: startup.homeShown ? "HomeScreen.qml" : "SplashScreen.qml"
    }
}
