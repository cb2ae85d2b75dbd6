import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// The centred message shown instead of an empty list.
ColumnLayout {
    id: empty
    property string iconName
    property string message
    property string detail

    spacing: 6

    Icon {
        Layout.alignment: Qt.AlignHCenter
        Layout.bottomMargin: 6
        name: empty.iconName
        size: Theme.iconLarge
        color: Theme.secondary
    }
    Label {
        objectName: "emptyMessage"
        Layout.alignment: Qt.AlignHCenter
        Layout.maximumWidth: empty.width
        text: empty.message
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        font.pixelSize: Theme.fontButton
        font.weight: Font.Medium
        color: Theme.text
    }
    Label {
        objectName: "emptyDetail"
        Layout.alignment: Qt.AlignHCenter
        Layout.maximumWidth: empty.width
        visible: empty.detail.length > 0
        text: empty.detail
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        font.pixelSize: Theme.fontBody
        color: Theme.mutedText
    }
}
