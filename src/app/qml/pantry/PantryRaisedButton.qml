import QtQuick
import QtQuick.Controls
import "../components"

// The sheets' main button: primary background, white bold 18-point text, rounded corners.
Button {
    id: button
    font.pixelSize: 18
    font.bold: true
    font.capitalization: Font.MixedCase
    leftPadding: 20
    rightPadding: 20
    topPadding: 15
    bottomPadding: 15

    contentItem: Text {
        text: button.text
        textFormat: Text.PlainText
        font: button.font
        color: Theme.textOnPrimary
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    background: Rectangle {
        implicitWidth: 96
        implicitHeight: 44
        radius: Theme.cornerRadius
        color: button.down ? Qt.darker(Theme.primary, 1.2)
             : button.hovered || button.visualFocus ? Qt.darker(Theme.primary, 1.08) : Theme.primary
    }
}
