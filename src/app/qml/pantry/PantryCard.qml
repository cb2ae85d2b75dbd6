import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import "../components"

// A white rounded card for one list entry: a leading badge icon, lines of text on the left
// (children), and edit and delete buttons on the right.
Rectangle {
    id: card
    property string badgeIcon
    property bool deletable: true
    default property alias lines: textColumn.data
    signal editClicked()
    signal deleteClicked()

    implicitHeight: Math.max(row.implicitHeight, 48) + 24
    radius: 12
    color: Theme.card
    border.color: Theme.divider
    border.width: 1

    // A faint shadow under the card's lower edge.
    Rectangle {
        z: -1
        anchors.fill: parent
        anchors.topMargin: 2
        anchors.bottomMargin: -2
        radius: parent.radius
        color: "#10000000"
    }

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 8
        anchors.topMargin: 12
        anchors.bottomMargin: 12
        spacing: 14

        Rectangle {
            Layout.alignment: Qt.AlignTop
            implicitWidth: 40
            implicitHeight: 40
            radius: 20
            color: Theme.primaryContainer
            Icon {
                anchors.centerIn: parent
                name: card.badgeIcon
                size: 22
                color: Theme.primary
            }
        }

        ColumnLayout {
            id: textColumn
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            spacing: 2
        }

        IconButton {
            objectName: "editButton"
            Layout.alignment: Qt.AlignVCenter
            iconName: "edit"
            iconColor: Theme.primary
            toolTip: qsTr("Edit")
            onClicked: card.editClicked()
        }
        IconButton {
            objectName: "deleteButton"
            Layout.alignment: Qt.AlignVCenter
            visible: card.deletable
            iconName: "delete"
            iconColor: Theme.error
            toolTip: qsTr("Delete")
            onClicked: card.deleteClicked()
        }
    }
}
