import QtQuick
import QtQuick.Controls

// A short notice at the foot of the screen. It shows while `text` is not empty; whoever sets
// the text also clears it (the home screen does after its notice interval).
Rectangle {
    id: bar
    property string text
    // Kept while fading out, so the old notice does not blank before it disappears.
    property string shownText

    onTextChanged: if (text.length > 0) shownText = text
    opacity: text.length > 0 ? 1 : 0
    visible: opacity > 0
    Behavior on opacity { NumberAnimation { duration: 150 } }

    width: Math.min(parent ? parent.width - 24 : 600, 640)
    height: noticeLabel.implicitHeight + 28
    radius: 6
    color: Theme.noticeBackground

    Label {
        id: noticeLabel
        objectName: "noticeText"
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        verticalAlignment: Text.AlignVCenter
        text: bar.shownText
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: Theme.textOnNotice
        font.pixelSize: Theme.fontBody
    }
}
