pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

// A month of days with previous/next buttons, for the date and date-range pickers. Days are
// "yyyy-MM-dd" texts; days outside firstIso..lastIso cannot be chosen. The arrow keys move the
// cursor day (a week up and down), Page Up/Down move a month.
FocusScope {
    id: calendar
    property string cursorIso
    // A range to shade, when the owner picks one; empty otherwise.
    property string rangeStartIso
    property string rangeEndIso
    property string firstIso: "2000-01-01"
    property string lastIso: "2100-01-01"
    property int shownYear: 2025
    property int shownMonth: 0  // 0..11, as MonthGrid counts
    signal dayClicked(string iso)
    signal activated()

    implicitWidth: 320
    implicitHeight: column.implicitHeight

    function pad(n) { return n < 10 ? "0" + n : "" + n }
    function isoOf(d) { return d.getFullYear() + "-" + pad(d.getMonth() + 1) + "-" + pad(d.getDate()) }
    function dateOf(iso) {
        const p = iso.split("-")
        return new Date(Number(p[0]), Number(p[1]) - 1, Number(p[2]))
    }
    function allowed(iso) { return iso >= firstIso && iso <= lastIso }
    function showMonthOf(iso) {
        const d = dateOf(iso)
        shownYear = d.getFullYear()
        shownMonth = d.getMonth()
    }
    function moveMonth(delta) {
        const d = new Date(shownYear, shownMonth + delta, 1)
        shownYear = d.getFullYear()
        shownMonth = d.getMonth()
    }
    function moveCursor(days) {
        const d = dateOf(cursorIso)
        d.setDate(d.getDate() + days)
        const iso = isoOf(d)
        if (!allowed(iso)) return
        cursorIso = iso
        showMonthOf(iso)
    }

    Keys.onLeftPressed: moveCursor(-1)
    Keys.onRightPressed: moveCursor(1)
    Keys.onUpPressed: moveCursor(-7)
    Keys.onDownPressed: moveCursor(7)
    Keys.onPressed: (event) => {
        if (event.key === Qt.Key_PageUp) { moveMonth(-1); event.accepted = true }
        else if (event.key === Qt.Key_PageDown) { moveMonth(1); event.accepted = true }
        else if (event.key === Qt.Key_Space) { calendar.dayClicked(calendar.cursorIso); event.accepted = true }
        else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
            calendar.dayClicked(calendar.cursorIso)
            calendar.activated()
            event.accepted = true
        }
    }

    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        spacing: 4

        RowLayout {
            Layout.fillWidth: true
            IconButton {
                objectName: "calendarPrevious"
                iconName: "chevron_left"
                toolTip: qsTr("Previous month")
                focusPolicy: Qt.NoFocus
                onClicked: calendar.moveMonth(-1)
            }
            Label {
                objectName: "calendarMonthTitle"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: grid.title
                textFormat: Text.PlainText
                font.pixelSize: Theme.fontHeading
                font.bold: true
                color: Theme.text
            }
            IconButton {
                objectName: "calendarNext"
                iconName: "chevron_right"
                toolTip: qsTr("Next month")
                focusPolicy: Qt.NoFocus
                onClicked: calendar.moveMonth(1)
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
            objectName: "calendarMonthGrid"
            Layout.fillWidth: true
            year: calendar.shownYear
            month: calendar.shownMonth
            delegate: Rectangle {
                id: cell
                required property date date
                required property int day
                required property int month
                readonly property string iso: calendar.isoOf(date)
                readonly property bool chosen: iso === calendar.cursorIso
                    || iso === calendar.rangeStartIso || iso === calendar.rangeEndIso
                readonly property bool inRange: calendar.rangeStartIso.length > 0 && calendar.rangeEndIso.length > 0
                    && iso > calendar.rangeStartIso && iso < calendar.rangeEndIso
                objectName: "calendarDay_" + iso
                implicitHeight: 36
                radius: 18
                color: chosen ? Theme.primary : inRange ? Theme.primaryContainer : "transparent"
                border.width: calendar.activeFocus && iso === calendar.cursorIso ? 2 : 0
                border.color: Theme.secondary
                opacity: calendar.allowed(iso) ? 1 : 0.3
                Label {
                    anchors.centerIn: parent
                    text: cell.day
                    textFormat: Text.PlainText
                    font.pixelSize: Theme.fontBody
                    color: cell.chosen ? Theme.textOnPrimary : Theme.text
                    opacity: cell.month === grid.month ? 1 : 0.4
                }
            }
            onClicked: (date) => {
                const iso = calendar.isoOf(date)
                if (!calendar.allowed(iso)) return
                calendar.cursorIso = iso
                calendar.forceActiveFocus()
                calendar.dayClicked(iso)
            }
        }
    }
}
