import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

// Picks a range of days: the first click (or Space) sets the start, the second the end.
// "Save" or Enter gives pickedRange(start, end) (one day when only a start was chosen; Enter
// with none chosen takes the day under the cursor); "Cancel" or Escape gives cancelled().
Dialog {
    id: picker
    property string startIso
    property string endIso
    signal pickedRange(string startIso, string endIso)
    signal cancelled()

    function openAt(start, end, first, last, todayIso) {
        calendar.firstIso = first
        calendar.lastIso = last
        startIso = start
        endIso = end
        calendar.cursorIso = start.length > 0 ? start : todayIso
        calendar.showMonthOf(calendar.cursorIso)
        open()
    }

    function saveFromKeyboard() {
        if (startIso.length === 0) startIso = calendar.cursorIso
        accept()
    }

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 32 : 360, 360)
    modal: true
    focus: true
    title: qsTr("Select date range")
    padding: 16

    header: ColumnLayout {
        spacing: 2
        Label {
            Layout.leftMargin: 20
            Layout.topMargin: 20
            text: picker.title
            textFormat: Text.PlainText
            font.pixelSize: Theme.fontTitle
            font.bold: true
            color: Theme.text
        }
        Label {
            objectName: "rangePickerSummary"
            Layout.leftMargin: 20
            text: (picker.startIso.length > 0 ? picker.startIso : "…") + "  →  "
                  + (picker.endIso.length > 0 ? picker.endIso : "…")
            textFormat: Text.PlainText
            font.pixelSize: Theme.fontBody
            color: Theme.mutedText
        }
    }

    CalendarGrid {
        anchors.fill: parent
        id: calendar
        objectName: "rangePickerCalendar"
        focus: true
        rangeStartIso: picker.startIso
        rangeEndIso: picker.endIso
        // Enter is the Save button here; Space picks the days.
        Keys.onReturnPressed: picker.saveFromKeyboard()
        Keys.onEnterPressed: picker.saveFromKeyboard()
        onDayClicked: (iso) => {
            if (picker.startIso.length === 0 || picker.endIso.length > 0) {
                picker.startIso = iso
                picker.endIso = ""
            } else if (iso < picker.startIso) {
                picker.endIso = picker.startIso
                picker.startIso = iso
            } else {
                picker.endIso = iso
            }
        }
    }

    onOpened: calendar.forceActiveFocus()
    onAccepted: {
        if (startIso.length > 0) pickedRange(startIso, endIso.length > 0 ? endIso : startIso)
        else cancelled()
    }
    onRejected: cancelled()

    footer: DialogButtonBox {
        padding: 12
        TextButton {
            objectName: "rangePickerCancel"
            text: qsTr("Cancel")
            DialogButtonBox.buttonRole: Dialog.RejectRole
        }
        TextButton {
            objectName: "rangePickerSave"
            text: qsTr("Save")
            enabled: picker.startIso.length > 0
            DialogButtonBox.buttonRole: Dialog.AcceptRole
        }
    }
}
