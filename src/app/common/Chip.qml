import QtQuick
import QtQuick.Controls

// A small rounded choice chip; a checked chip (a selected choice) is filled with the primary colour.
AbstractButton {
    id: chip
    implicitHeight: 32
    implicitWidth: implicitContentWidth + 24
    hoverEnabled: true
    focusPolicy: Qt.NoFocus

    contentItem: Label {
        text: chip.text
        textFormat: Text.PlainText
        font.pixelSize: Theme.fontLabel
        font.weight: Font.Medium
        color: chip.checked ? Theme.textOnPrimary : Theme.primary
        elide: Text.ElideRight
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    background: Rectangle {
        radius: height / 2
        color: chip.checked ? Theme.primary
             : chip.down ? Qt.darker(Theme.primaryContainer, 1.1)
             : chip.hovered ? Qt.darker(Theme.primaryContainer, 1.04) : Theme.primaryContainer
        border.color: Theme.chipBorder
        border.width: 1
    }
}
