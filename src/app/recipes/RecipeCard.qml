import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Crumbwise.Common

// One recipe card: the name (two lines at most), its folder, an edit button and a menu button on
// the right, and the description below. A click elsewhere on the card opens the details.
ItemDelegate {
    id: card
    property string title
    property string folderLine
    property string description
    property string editTooltip
    property string moreTooltip
    // Where the menu opens, under the "More" button.
    readonly property alias menuAnchor: moreButton
    signal editClicked()
    signal moreClicked()

    padding: 0
    implicitHeight: content.implicitHeight + 24
    Accessible.name: card.title
    background: CardFrame { }

    // The texts and buttons lie over the card rather than in its content item, whose
    // creation is deferred.
    contentItem: Item { }

    ColumnLayout {
        id: content
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.leftMargin: 16
        anchors.rightMargin: 4
        anchors.topMargin: 12
        spacing: 4

        RowLayout {
            Layout.fillWidth: true
            spacing: 4
            ColumnLayout {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignVCenter
                spacing: 2
                Label {
                    objectName: "cardTitle"
                    Layout.fillWidth: true
                    text: card.title
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    font.pixelSize: Theme.fontTitle
                    font.weight: Font.Bold
                    color: Theme.text
                }
                Label {
                    objectName: "folderLine"
                    Layout.fillWidth: true
                    visible: card.folderLine.length > 0
                    text: card.folderLine
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font.pixelSize: Theme.fontBody
                    color: Theme.primary
                }
            }
            IconButton {
                objectName: "editButton"
                Layout.alignment: Qt.AlignTop
                iconName: "edit"
                iconColor: Theme.primary
                toolTip: card.editTooltip
                onClicked: card.editClicked()
            }
            IconButton {
                id: moreButton
                objectName: "moreButton"
                Layout.alignment: Qt.AlignTop
                iconName: "more_vert"
                iconColor: Theme.mutedText
                toolTip: card.moreTooltip
                onClicked: card.moreClicked()
            }
        }
        Label {
            objectName: "descriptionLine"
            Layout.fillWidth: true
            Layout.rightMargin: 12
            visible: card.description.length > 0
            text: card.description
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            font.pixelSize: Theme.fontBody
            color: Theme.mutedText
        }
    }
}
