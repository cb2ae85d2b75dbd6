import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

// Picks one day. openAt() starts it at a day within first..last ("yyyy-MM-dd"); "OK" or Enter
// gives picked(day); "Cancel" or Escape gives nothing.
Dialog {
    id: picker
    signal picked(string iso)

    function openAt(iso, first, last) {
        calendar.model.startAt(iso, first, last)
        open()
    }

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 32 : 360, 360)
    modal: true
    focus: true
    title: qsTr("Select date")
    padding: 16

    header: Label {
        text: picker.title
        textFormat: Text.PlainText
        padding: 20
        bottomPadding: 4
        font.pixelSize: Theme.fontTitle
        font.bold: true
        color: Theme.text
    }

    CalendarGrid {
        anchors.fill: parent
        id: calendar
        objectName: "datePickerCalendar"
        focus: true
        onActivated: picker.accept()
    }

    onOpened: calendar.forceActiveFocus()
    onAccepted: picker.picked(calendar.model.cursorIso)

    footer: DialogButtonBox {
        padding: 12
        TextButton {
            objectName: "datePickerCancel"
            text: qsTr("Cancel")
            DialogButtonBox.buttonRole: Dialog.RejectRole
        }
        TextButton {
            objectName: "datePickerOk"
            text: qsTr("OK")
            DialogButtonBox.buttonRole: Dialog.AcceptRole
        }
    }
}
