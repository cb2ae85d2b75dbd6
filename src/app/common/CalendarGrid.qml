pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Crumbwise.Common

// A month of days with previous/next buttons, for the date and date-range pickers. The days, the
// cursor, the shown month and what may be chosen are the CalendarModel's; this only draws them and
// passes on keys and clicks. The arrow keys move the cursor (a week up and down), Page Up/Down
// move a month, Space picks the cursor's day and Enter picks it and activates.
FocusScope {
    id: calendar
    readonly property CalendarModel model: calendarModel
    signal dayClicked(string iso)
    signal activated()

    implicitWidth: 320
    implicitHeight: column.implicitHeight

    CalendarModel { id: calendarModel }

    Keys.onLeftPressed: calendarModel.moveCursor(-1)
    Keys.onRightPressed: calendarModel.moveCursor(1)
    Keys.onUpPressed: calendarModel.moveCursor(-7)
    Keys.onDownPressed: calendarModel.moveCursor(7)
    Keys.onPressed: (event) => {
        if (event.key === Qt.Key_PageUp) { calendarModel.moveMonth(-1); event.accepted = true }
        else if (event.key === Qt.Key_PageDown) { calendarModel.moveMonth(1); event.accepted = true }
        else if (event.key === Qt.Key_Space) { calendar.dayClicked(calendarModel.cursorIso); event.accepted = true }
        else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
            calendar.dayClicked(calendarModel.cursorIso)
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
                onClicked: calendarModel.moveMonth(-1)
            }
            Label {
                objectName: "calendarMonthTitle"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: calendarModel.title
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
                onClicked: calendarModel.moveMonth(1)
            }
        }

        GridLayout {
            objectName: "calendarMonthGrid"
            Layout.fillWidth: true
            columns: 7
            columnSpacing: 0
            rowSpacing: 0

            Repeater {
                model: calendarModel.weekdayNames
                delegate: Label {
                    required property string modelData
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    text: modelData
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignHCenter
                    font.pixelSize: Theme.fontCaption
                    color: Theme.mutedText
                }
            }
            Repeater {
                model: calendarModel.cells
                delegate: AbstractButton {
                    id: cell
                    required property string iso
                    required property int day
                    required property bool inMonth
                    required property bool allowed
                    required property bool chosen
                    required property bool inRange
                    required property bool cursor
                    required property string accessibleName
                    objectName: "calendarDay_" + iso
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    implicitHeight: 36
                    focusPolicy: Qt.NoFocus
                    enabled: allowed
                    Accessible.name: accessibleName
                    background: Rectangle {
                        radius: 18
                        color: cell.chosen ? Theme.primary : cell.inRange ? Theme.primaryContainer : "transparent"
                        border.width: calendar.activeFocus && cell.cursor ? 2 : 0
                        border.color: Theme.secondary
                        opacity: cell.allowed ? 1 : 0.3
                    }
                    contentItem: Label {
                        text: cell.day
                        textFormat: Text.PlainText
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        font.pixelSize: Theme.fontBody
                        color: cell.chosen ? Theme.textOnPrimary : Theme.text
                        opacity: !cell.allowed ? 0.3 : cell.inMonth ? 1 : 0.4
                    }
                    onClicked: {
                        if (!calendarModel.clickDay(cell.iso)) return
                        calendar.forceActiveFocus()
                        calendar.dayClicked(cell.iso)
                    }
                }
            }
        }
    }
}
