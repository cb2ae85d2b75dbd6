import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Crumbwise.Common
import Crumbwise.Sales

// The plan dialog: title, day, all-day or a time, location and notes. "Save" (or Enter outside
// the notes, or Ctrl+S) keeps the dialog open while the title is empty; "Cancel" or Escape closes it.
Dialog {
    id: dialog
    required property PlanDialogForm form

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 32 : 440, 440)
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape
    title: dialog.form.title
    padding: 20

    Connections {
        target: dialog.form
        function onOpenChanged() {
            if (dialog.form.open) dialog.open()
            else dialog.close()
        }
    }
    onOpened: titleField.input.forceActiveFocus()
    onRejected: dialog.form.cancel()

    header: Label {
        objectName: "planDialogTitle"
        text: dialog.title
        textFormat: Text.PlainText
        padding: 20
        bottomPadding: 4
        font.pixelSize: Theme.fontTitle
        font.bold: true
        color: Theme.text
    }

    DatePickerDialog {
        id: datePicker
        onPicked: (iso) => dialog.form.pickDate(iso)
    }
    TimePickerDialog {
        id: timePicker
        onPicked: (hour, minute) => dialog.form.pickTime(hour, minute)
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 10
        Keys.onReturnPressed: dialog.form.save()
        Keys.onEnterPressed: dialog.form.save()

        Shortcut {
            sequence: "Ctrl+S"
            enabled: dialog.opened
            onActivated: dialog.form.save()
        }

        FormField {
            id: titleField
            objectName: "planTitleField"
            Layout.fillWidth: true
            label: qsTr("Title")
            text: dialog.form.titleText
            onEdited: (text) => dialog.form.titleText = text
        }
        Button {
            id: dateButton
            objectName: "planDateButton"
            Layout.fillWidth: true
            font.capitalization: Font.MixedCase
            text: dialog.form.dateButtonText
            Accessible.name: qsTr("Date ") + dialog.form.dateButtonText
            onClicked: datePicker.openAt(dialog.form.dateIso, dialog.form.datePickerFirstIso, dialog.form.datePickerLastIso)
            contentItem: Row {
                spacing: 8
                Icon { anchors.verticalCenter: parent.verticalCenter; name: "calendar_today"; color: Theme.primary }
                Label { anchors.verticalCenter: parent.verticalCenter; text: dateButton.text; textFormat: Text.PlainText; font.pixelSize: Theme.fontInput; color: Theme.text }
            }
        }
        Switch {
            objectName: "planAllDaySwitch"
            text: qsTr("All-day")
            checked: dialog.form.allDay
            onToggled: dialog.form.allDay = checked
        }
        Button {
            id: timeButton
            objectName: "planTimeButton"
            Layout.fillWidth: true
            visible: !dialog.form.allDay
            font.capitalization: Font.MixedCase
            text: dialog.form.timeButtonText
            Accessible.name: qsTr("Time ") + dialog.form.timeButtonText
            onClicked: timePicker.openAt(dialog.form.timePickerHour, dialog.form.timePickerMinute)
            contentItem: Row {
                spacing: 8
                Icon { anchors.verticalCenter: parent.verticalCenter; name: "schedule"; color: Theme.primary }
                Label { anchors.verticalCenter: parent.verticalCenter; text: timeButton.text; textFormat: Text.PlainText; font.pixelSize: Theme.fontInput; color: Theme.text }
            }
        }
        FormField {
            objectName: "planLocationField"
            Layout.fillWidth: true
            label: qsTr("Location")
            text: dialog.form.locationText
            onEdited: (text) => dialog.form.locationText = text
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Label { text: qsTr("Notes"); textFormat: Text.PlainText; font.pixelSize: Theme.fontLabel; color: Theme.mutedText }
            TextArea {
                objectName: "planNotesField"
                Layout.fillWidth: true
                Layout.minimumHeight: 56
                Layout.maximumHeight: 110
                wrapMode: TextEdit.Wrap
                textFormat: TextEdit.PlainText
                text: dialog.form.notesText
                font.pixelSize: Theme.fontInput
                color: Theme.text
                Accessible.name: qsTr("Notes")
                onTextChanged: if (text !== dialog.form.notesText) dialog.form.notesText = text
                Keys.onReturnPressed: (event) => event.accepted = false
                Keys.onEnterPressed: (event) => event.accepted = false
            }
        }
    }

    footer: DialogButtonBox {
        padding: 12
        TextButton {
            objectName: "planCancelButton"
            text: qsTr("Cancel")
            onClicked: { dialog.forceActiveFocus(); dialog.form.cancel() }
        }
        Button {
            objectName: "planSaveButton"
            text: qsTr("Save")
            highlighted: true
            font.capitalization: Font.MixedCase
            Material.accent: Theme.primary
            onClicked: { dialog.forceActiveFocus(); dialog.form.save() }
        }
    }
}
