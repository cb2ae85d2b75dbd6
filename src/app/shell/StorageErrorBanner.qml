import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Crumbwise.Common

// Shown above every tab while the data folder cannot be read: what went wrong, in plain words,
// and a way to try again once the cause is gone. Until then nothing is saved over stored data.
Rectangle {
    id: banner
    property string message
    signal retryClicked()

    visible: message.length > 0
    implicitHeight: visible ? row.implicitHeight + 24 : 0
    color: Theme.errorContainer
    Accessible.role: Accessible.AlertMessage
    Accessible.name: message

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: 12
        spacing: 12

        Icon {
            name: "error_outline"
            color: Theme.error
            Layout.alignment: Qt.AlignTop
        }
        Label {
            objectName: "storageErrorText"
            Layout.fillWidth: true
            text: banner.message
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: Theme.text
            font.pixelSize: Theme.fontBodyLarge
        }
        TextButton {
            objectName: "storageRetryButton"
            text: qsTr("Try again")
            Material.foreground: Theme.error
            Layout.alignment: Qt.AlignVCenter
            onClicked: banner.retryClicked()
        }
    }
}
