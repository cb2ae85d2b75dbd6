pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

// A short notice at the foot of the screen. It shows while `text` is not empty; whoever sets
// the text also clears it (the home screen does after its notice interval). With `actionText`
// it has a button ("Undo") that says so through actionClicked().
Rectangle {
    id: bar
    property string text
    property string actionText
    // Kept while fading out, so the old notice does not blank before it disappears.
    property string shownText
    property string shownActionText
    signal actionClicked()

    onTextChanged: if (text.length > 0) { shownText = text; shownActionText = actionText }
    onActionTextChanged: if (text.length > 0) shownActionText = actionText
    opacity: text.length > 0 ? 1 : 0
    visible: opacity > 0
    Behavior on opacity { NumberAnimation { duration: 150 } }

    width: Math.min(parent ? parent.width - 24 : 600, 640)
    // The button's own padding stands in for most of the bar's.
    height: Math.max(noticeLabel.implicitHeight + 28, row.implicitHeight + 8)
    radius: 6
    color: Theme.noticeBackground

    // Centred rather than filling the bar: the bar's height follows the row's, never the reverse.
    RowLayout {
        id: row
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.leftMargin: 16
        anchors.rightMargin: 8
        spacing: 8

        Label {
            id: noticeLabel
            objectName: "noticeText"
            Layout.fillWidth: true
            Layout.rightMargin: bar.shownActionText.length > 0 ? 0 : 8
            verticalAlignment: Text.AlignVCenter
            text: bar.shownText
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: Theme.textOnNotice
            font.pixelSize: Theme.fontBody
        }

        // Made only for a notice with a button, so no nameless button lies in wait.
        Repeater {
            model: bar.shownActionText.length > 0 ? [bar.shownActionText] : []
            delegate: TextButton {
                required property string modelData
                objectName: "noticeAction"
                Layout.alignment: Qt.AlignVCenter
                // Only while the notice shows: a fading notice's button does nothing any more.
                enabled: bar.actionText.length > 0
                text: modelData
                Accessible.name: text
                font.bold: true
                Material.foreground: Theme.textOnNotice
                onClicked: bar.actionClicked()
            }
        }
    }
}
