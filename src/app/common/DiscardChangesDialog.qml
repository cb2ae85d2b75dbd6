import QtQuick

// Asked when a form with typed changes is left by Esc or Back: "Discard" leaves (discarded()),
// "Keep editing" stays.
ConfirmDialog {
    id: dialog
    signal discarded()

    objectName: "discardChangesDialog"
    title: qsTr("Discard changes?")
    message: qsTr("What you typed here has not been saved.")
    confirmText: qsTr("Discard")
    cancelText: qsTr("Keep editing")
    onAccepted: dialog.discarded()
}
