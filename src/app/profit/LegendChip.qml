import QtQuick
import QtQuick.Controls
import Crumbwise.Common

// A legend entry: a 12 × 12 filled circle of the series colour and its label.
Row {
    id: chip
    property color colour
    property string label

    spacing: 6
    Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        width: 12
        height: 12
        radius: 6
        color: chip.colour
    }
    Label {
        anchors.verticalCenter: parent.verticalCenter
        text: chip.label
        textFormat: Text.PlainText
        font.pixelSize: Theme.fontLabel
        color: Theme.text
    }
}
