import QtQuick
import QtQuick.Controls

// The main button of a form or page: primary background, white bold text in the letter case it
// is given, rounded corners, and an optional leading icon.
Button {
    id: button
    property string iconName
    // The height of the coloured shape when its text needs less.
    property real minimumBarHeight: 44

    font.pixelSize: Theme.fontButton
    font.bold: true
    font.capitalization: Font.MixedCase
    leftPadding: 20
    rightPadding: 20
    topPadding: 15
    bottomPadding: 15
    // Enter presses the focused button, as Space does, rather than reaching the form around it.
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    // The icon and text are drawn by the row below; the content item only tells the button how
    // much room they need. Text alone is centred in the room the button gives it; with an icon
    // the row starts at the left padding.
    contentItem: Item {
        implicitWidth: content.implicitWidth
        implicitHeight: content.implicitHeight
    }
    Row {
        id: content
        x: button.leftPadding + (button.iconName.length > 0 ? 0 : (button.availableWidth - width) / 2)
        y: button.topPadding + (button.availableHeight - height) / 2
        spacing: 8
        Icon {
            anchors.verticalCenter: parent.verticalCenter
            visible: button.iconName.length > 0
            name: button.iconName
            color: Theme.textOnPrimary
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: button.text
            textFormat: Text.PlainText
            font: button.font
            color: Theme.textOnPrimary
        }
    }
    background: Rectangle {
        implicitWidth: 96
        implicitHeight: button.minimumBarHeight
        radius: Theme.cornerRadius
        color: button.down ? Qt.darker(Theme.primary, 1.2)
             : button.hovered || button.visualFocus ? Qt.darker(Theme.primary, 1.08) : Theme.primary
    }
}
