import QtQuick
import QtQuick.Controls
import "../components"

// A small rounded choice chip.
AbstractButton {
    id: chip
    implicitHeight: 32
    implicitWidth: chipLabel.implicitWidth + 24
    hoverEnabled: true
    focusPolicy: Qt.NoFocus

    contentItem: Label {
        id: chipLabel
        text: chip.text
        textFormat: Text.PlainText
        font.pixelSize: 13
        font.weight: Font.Medium
        color: Theme.primary
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    background: Rectangle {
        radius: height / 2
        color: chip.down ? Qt.darker(Theme.primaryContainer, 1.1)
             : chip.hovered ? Qt.darker(Theme.primaryContainer, 1.04) : Theme.primaryContainer
        border.color: Qt.rgba(0.5, 0.33, 0.22, 0.35)
        border.width: 1
    }
}
