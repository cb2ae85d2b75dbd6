import QtQuick
import QtQuick.Controls
import Crumbwise.Common

// "About": the app's name, its version and build number, and "Close".
MessageDialog {
    maxWidth: 360
    messageObjectName: "aboutText"

    TextButton {
        objectName: "aboutClose"
        text: qsTr("Close")
        DialogButtonBox.buttonRole: Dialog.RejectRole
    }
}
