pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

// Picks a time of day on two tumblers (hours 0-23, minutes 0-59). Mouse wheel, drag, or the
// Up/Down keys turn the focused tumbler, Tab moves between them; "OK" or Enter gives picked().
Dialog {
    id: picker
    signal picked(int hour, int minute)

    function openAt(hour, minute) {
        hours.currentIndex = hour
        minutes.currentIndex = minute
        open()
    }

    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    focus: true
    title: qsTr("Select time")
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

    component TimeTumbler: Tumbler {
        id: tumbler
        implicitWidth: 72
        implicitHeight: 180
        visibleItemCount: 5
        activeFocusOnTab: true
        Keys.onUpPressed: currentIndex = (currentIndex + count - 1) % count
        Keys.onDownPressed: currentIndex = (currentIndex + 1) % count
        Keys.onReturnPressed: picker.accept()
        Keys.onEnterPressed: picker.accept()
        delegate: Component {
            Label {
                required property int modelData
                required property int index
                text: modelData < 10 ? "0" + modelData : modelData
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                font.pixelSize: Theme.fontTitle
                color: index === tumbler.currentIndex ? Theme.primary : Theme.mutedText
            }
        }
        Rectangle {
            anchors.fill: parent
            color: "transparent"
            radius: Theme.cornerRadius
            border.width: tumbler.activeFocus ? 2 : 0
            border.color: Theme.secondary
        }
    }

    RowLayout {
        anchors.fill: parent
        spacing: 8
        TimeTumbler {
            id: hours
            objectName: "timePickerHours"
            Layout.alignment: Qt.AlignHCenter
            focus: true
            model: 24
            Accessible.name: qsTr("Hour")
        }
            Label {
            text: ":"
            textFormat: Text.PlainText
            font.pixelSize: Theme.fontTitle
            color: Theme.text
        }
        TimeTumbler {
            id: minutes
            objectName: "timePickerMinutes"
            model: 60
            Accessible.name: qsTr("Minute")
        }
    }

    onOpened: hours.forceActiveFocus()
    onAccepted: picker.picked(hours.currentIndex, minutes.currentIndex)

    footer: DialogButtonBox {
        padding: 12
        TextButton {
            objectName: "timePickerCancel"
            text: qsTr("Cancel")
            DialogButtonBox.buttonRole: Dialog.RejectRole
        }
        TextButton {
            objectName: "timePickerOk"
            text: qsTr("OK")
            DialogButtonBox.buttonRole: Dialog.AcceptRole
        }
    }
}
