import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Crumbwise.Common

// One recent sale event: its name over its date and product count, tapped for its details.
AbstractButton {
    id: card
    required property string title
    required property string subtitle

    padding: 16
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    Accessible.name: card.title
    Keys.onReturnPressed: card.clicked()
    Keys.onEnterPressed: card.clicked()

    background: CardFrame {
        color: card.down ? Theme.primaryContainer : Theme.card
        border.color: card.hovered || card.visualFocus ? Theme.secondary : Theme.divider
    }

    contentItem: RowLayout {
        spacing: 12
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4
            Label {
                Layout.fillWidth: true
                text: card.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: Theme.fontHeading
                font.bold: true
                color: Theme.text
            }
            Label {
                Layout.fillWidth: true
                text: card.subtitle
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: Theme.fontBody
                color: Theme.mutedText
            }
        }
        Icon {
            name: "arrow_forward_ios"
            size: Theme.iconSmall
            color: Theme.mutedText
        }
    }
}
