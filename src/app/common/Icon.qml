import QtQuick

// A Material icon by its ligature name ("home", "shopping_cart").
Text {
    id: icon
    property string name
    property real size: Theme.iconNormal

    text: name
    textFormat: Text.PlainText
    font.family: Theme.iconFont
    font.pixelSize: size
    color: Theme.text
    width: size
    height: size
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    Accessible.ignored: true
}
