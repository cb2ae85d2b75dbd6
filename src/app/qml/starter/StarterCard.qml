import QtQuick
import QtQuick.Controls
import "../components"

// A white rounded card with a faint shadow under its lower edge; children fill its padding.
Pane {
    padding: 16
    background: Rectangle {
        radius: 12
        color: Theme.card
        border.color: Theme.divider
        border.width: 1

        Rectangle {
            z: -1
            anchors.fill: parent
            anchors.topMargin: 2
            anchors.bottomMargin: -2
            radius: parent.radius
            color: "#10000000"
        }
    }
}
