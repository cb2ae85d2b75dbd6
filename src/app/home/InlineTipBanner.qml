import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Crumbwise.Common

// A light banner with a title, a message and a right-aligned dismiss button.
Pane {
    id: banner
    property string title
    property string message
    property string dismissText
    property string iconName: "lightbulb_outline"
    signal dismissed()

    padding: 16
    background: Rectangle {
        radius: Theme.cardRadius
        color: Theme.primaryContainer
    }

    contentItem: ColumnLayout {
        spacing: 4
        RowLayout {
            Layout.fillWidth: true
            spacing: 10
            visible: banner.title.length > 0
            Icon {
                name: banner.iconName
                color: Theme.primary
            }
            Label {
                Layout.fillWidth: true
                text: banner.title
                textFormat: Text.PlainText
                font.pixelSize: Theme.fontBodyLarge
                font.bold: true
                color: Theme.text
            }
        }
        Label {
            Layout.fillWidth: true
            text: banner.message
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: Theme.fontBody
            color: Theme.text
        }
        TextButton {
            objectName: banner.objectName + "Dismiss"
            Layout.alignment: Qt.AlignRight
            text: banner.dismissText
            Accessible.name: banner.dismissText
            onClicked: banner.dismissed()
        }
    }
}
