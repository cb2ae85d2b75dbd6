import QtQuick
import Crumbwise.Common

// The start-up picture with a spinner, on the page background with 24-point side margins;
// the column is divided 2 : 5 (picture) : 1 : spinner : 2.
Rectangle {
    id: splash
    objectName: "splashScreen"
    color: Theme.background

    readonly property real spinnerHeight: 32
    readonly property real unit: Math.max(0, height - spinnerHeight) / 10

    Item {
        id: pictureArea
        x: 24
        y: splash.unit * 2
        width: splash.width - 48
        height: splash.unit * 5

        Image {
            objectName: "splashImage"
            anchors.centerIn: parent
            readonly property real side: Math.min(parent.width, parent.height)
            width: side
            height: side
            sourceSize.width: 2 * side
            sourceSize.height: 2 * side
            fillMode: Image.PreserveAspectFit
            smooth: true
            source: "images/splash_image.svg"
        }
    }

    ProgressSpinner {
        objectName: "splashSpinner"
        anchors.horizontalCenter: parent.horizontalCenter
        y: pictureArea.y + pictureArea.height + splash.unit
        width: splash.spinnerHeight
        height: splash.spinnerHeight
        stroke: 2.5
        color: Theme.primary
    }
}
