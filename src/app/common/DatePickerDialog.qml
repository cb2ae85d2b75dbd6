pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

// A month calendar for picking one day between `from` and `to`. open() starts on the month of
// `selectedDate`; "OK" (or Enter) emits picked(date), "Cancel" and Escape change nothing.
Dialog {
    id: dialog
    property date selectedDate: new Date()
    property date from: new Date(2000, 0, 1)
    property date to: new Date(2100, 0, 1)
    signal picked(date date)

    // The month shown and the day chosen while the dialog is open.
    property int shownMonth: 0
    property int shownYear: 2000
    property date chosen: selectedDate

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 48 : 360, 360)
    modal: true
    focus: true
    padding: 16
    title: qsTr("Select date")

    onAboutToShow: {
        chosen = selectedDate
        shownMonth = selectedDate.getMonth()
        shownYear = selectedDate.getFullYear()
    }
    onAccepted: picked(chosen)

    function showMonth(offset) {
        const next = new Date(shownYear, shownMonth + offset, 1)
        if (next < new Date(from.getFullYear(), from.getMonth(), 1) || next > to)
            return
        shownMonth = next.getMonth()
        shownYear = next.getFullYear()
    }

    header: Label {
        text: dialog.title
        textFormat: Text.PlainText
        padding: 24
        bottomPadding: 8
        font.pixelSize: Theme.fontTitle
        font.bold: true
        color: Theme.text
    }

    // Enter confirms, as "OK" does.
    Shortcut {
        sequences: ["Return", "Enter"]
        enabled: dialog.opened
        onActivated: dialog.accept()
    }

    ColumnLayout {
        anchors.left: parent.left
        anchors.right: parent.right
        spacing: 4

        RowLayout {
            Layout.fillWidth: true
            IconButton {
                objectName: "datePickerPreviousMonth"
                iconName: "chevron_left"
                toolTip: qsTr("Previous month")
                onClicked: dialog.showMonth(-1)
            }
            Label {
                objectName: "datePickerMonth"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: Qt.locale("en_US").standaloneMonthName(dialog.shownMonth) + " " + dialog.shownYear
                textFormat: Text.PlainText
                font.pixelSize: Theme.fontHeading
                font.weight: Font.Medium
                color: Theme.text
            }
            IconButton {
                objectName: "datePickerNextMonth"
                iconName: "chevron_right"
                toolTip: qsTr("Next month")
                onClicked: dialog.showMonth(1)
            }
        }
        DayOfWeekRow {
            Layout.fillWidth: true
            delegate: Label {
                required property string shortName
                text: shortName
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                font.pixelSize: Theme.fontCaption
                color: Theme.mutedText
            }
        }
        MonthGrid {
            id: grid
            objectName: "datePickerGrid"
            Layout.fillWidth: true
            month: dialog.shownMonth
            year: dialog.shownYear
            delegate: Item {
                id: cell
                required property var model
                readonly property bool inMonth: cell.model.month === grid.month
                readonly property bool selectable: cell.inMonth && cell.model.date >= dialog.from
                                                   && cell.model.date <= dialog.to
                readonly property bool isChosen: cell.model.day === dialog.chosen.getDate()
                                                 && cell.model.month === dialog.chosen.getMonth()
                                                 && cell.model.year === dialog.chosen.getFullYear()
                implicitWidth: 40
                implicitHeight: 36
                Rectangle {
                    anchors.centerIn: parent
                    width: 34
                    height: 34
                    radius: 17
                    color: cell.isChosen ? Theme.primary : "transparent"
                }
                Label {
                    anchors.centerIn: parent
                    text: cell.model.day
                    textFormat: Text.PlainText
                    font.pixelSize: Theme.fontBody
                    opacity: cell.selectable ? 1 : Theme.disabledOpacity
                    color: cell.isChosen ? Theme.textOnPrimary : Theme.text
                }
            }
            onClicked: (date) => {
                if (date >= dialog.from && date <= dialog.to && date.getMonth() === grid.month)
                    dialog.chosen = date
            }
        }
    }

    footer: DialogButtonBox {
        padding: 12
        spacing: 8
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
