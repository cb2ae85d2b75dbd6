import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Crumbwise.Common

// The card of one pantry or packaging item: a leading badge icon, lines of text on the left
// (children), and price history, edit and delete buttons on the right.
CardFrame {
    id: card
    property string badgeIcon
    property bool deletable: true
    property string historyToolTip
    default property alias lines: textColumn.data
    signal historyClicked()
    signal editClicked()
    signal deleteClicked()

    implicitHeight: Math.max(row.implicitHeight, 48) + 24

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
                size: Theme.iconBadge
                color: Theme.primary
            }
        }

        ColumnLayout {
            id: textColumn
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            spacing: 2
        }

        // Side by side without gaps of their own: each button's padding already parts them, and
        // a narrow window keeps more of the name.
        RowLayout {
            Layout.alignment: Qt.AlignVCenter
            spacing: 0
            IconButton {
                objectName: "historyButton"
                iconName: "show_chart"
                iconColor: Theme.primary
                toolTip: card.historyToolTip
                onClicked: card.historyClicked()
            }
            IconButton {
                objectName: "editButton"
                iconName: "edit"
                iconColor: Theme.primary
                toolTip: qsTr("Edit")
                onClicked: card.editClicked()
            }
            IconButton {
                objectName: "deleteButton"
                visible: card.deletable
                iconName: "delete"
                iconColor: Theme.error
                toolTip: qsTr("Delete")
                onClicked: card.deleteClicked()
            }
        }
    }
}
