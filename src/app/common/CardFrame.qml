import QtQuick

// The look of a card: white, rounded, a thin border and a faint shadow under its lower edge.
// Children are drawn on it as on any item.
Rectangle {
    radius: Theme.cardRadius
    color: Theme.card
    border.color: Theme.divider
    border.width: 1

    Rectangle {
        z: -1
        anchors.fill: parent
        anchors.topMargin: 2
        anchors.bottomMargin: -2
        radius: parent.radius
        color: Theme.cardShadow
    }
}
