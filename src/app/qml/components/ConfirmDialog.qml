import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

// A confirmation with "Cancel" and a confirming button ("Delete" by default) in the error
// colours. accepted() means the user confirmed; rejected() covers Cancel, Escape and clicks
// outside.
Dialog {
    id: dialog
    property string message
    property string confirmText: qsTr("Delete")

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 48 : 400, 420)
    modal: true
    focus: true
    padding: 24
    topPadding: 8

    header: Label {
        objectName: "confirmDialogTitle"
        text: dialog.title
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        padding: 24
        bottomPadding: 8
        font.pixelSize: 20
        font.bold: true
        color: Theme.text
    }

    contentItem: Label {
        objectName: "confirmDialogMessage"
        text: dialog.message
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: Theme.text
        font.pixelSize: 15
    }

    footer: DialogButtonBox {
        padding: 12
        spacing: 8
        Button {
            objectName: "confirmDialogCancel"
            text: qsTr("Cancel")
            flat: true
            font.capitalization: Font.MixedCase
            Material.foreground: Theme.primary
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }
        Button {
            objectName: "confirmDialogConfirm"
            text: dialog.confirmText
            highlighted: true
            font.capitalization: Font.MixedCase
            Material.accent: Theme.error
            // Material draws highlighted text in its own colour; the error colours want white.
            contentItem: Label {
                text: parent.text
                textFormat: Text.PlainText
                font: parent.font
                color: Theme.textOnError
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
            DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
        }
    }
}
