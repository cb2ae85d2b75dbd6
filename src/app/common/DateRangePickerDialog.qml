import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

// Picks a range of days: the first click (or Space) sets the start, the second the end.
// "Save" or Enter gives pickedRange(start, end) (one day when only a start was chosen; Enter
// with none chosen takes the day under the cursor); "Cancel" or Escape gives cancelled().
Dialog {
    id: picker
    readonly property string startIso: calendar.model.rangeStartIso
    readonly property string endIso: calendar.model.rangeEndIso
    signal pickedRange(string startIso, string endIso)
    signal cancelled()

    function openAt(start, end, first, last, todayIso) {
        calendar.model.startRangeAt(start, end, first, last, todayIso)
        open()
    }

    function saveFromKeyboard() {
        calendar.model.takeCursorIfNoStart()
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
            text: calendar.model.rangeSummary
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
        // Enter is the Save button here; Space picks the days.
        Keys.onReturnPressed: picker.saveFromKeyboard()
        Keys.onEnterPressed: picker.saveFromKeyboard()
        onDayClicked: (iso) => calendar.model.pickRangeDay(iso)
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
            enabled: calendar.model.hasRangeStart
            DialogButtonBox.buttonRole: Dialog.AcceptRole
        }
    }
}
