import QtQuick
import QtQuick.Controls
import Crumbwise.Common

// A dashboard shortcut: a big icon over its label, the whole card one tap target.
AbstractButton {
    id: card
    required property string iconName

    implicitHeight: 136
    padding: 16
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    Accessible.name: card.text
    Keys.onReturnPressed: card.clicked()
    Keys.onEnterPressed: card.clicked()

    background: CardFrame {
        color: card.down ? Theme.primaryContainer : Theme.card
        border.color: card.hovered || card.visualFocus ? Theme.secondary : Theme.divider
    }

    contentItem: Column {
        spacing: 10
        Icon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: card.iconName
            size: 48
            color: Theme.mutedText
        }
        Text {
            width: parent.width
            text: card.text
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font.pixelSize: Theme.fontInput
            font.weight: Font.Medium
            color: Theme.mutedText
        }
    }
}
