import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Crumbwise.Common

// One event of the sales list: its header lines, estimated and actual figures, a delete button
// and a chevron; a click (or Enter when focused) opens the details.
CardFrame {
    id: card
    required property string eventId
    required property string title
    required property string dateLine
    required property string channelLine
    required property string locationLine
    required property string sellerLine
    required property string estimatedHeading
    required property string estimatedRevenueLine
    required property string estimatedCogsLine
    required property string estimatedProfitLine
    required property string actualHeading
    required property string discountLine
    required property string actualRevenueLine
    required property string actualProfitLine
    required property bool actualProfitIsLoss
    signal opened()
    signal deleteClicked()

    implicitHeight: content.implicitHeight + 24
    activeFocusOnTab: true
    border.color: activeFocus ? Theme.primary : Theme.divider
    Accessible.role: Accessible.Button
    Accessible.name: card.title
    Accessible.onPressAction: card.opened()
    Keys.onReturnPressed: card.opened()
    Keys.onEnterPressed: card.opened()
    Keys.onDeletePressed: card.deleteClicked()

    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: card.opened()
    }

    RowLayout {
        id: content
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 12
        anchors.leftMargin: 16
        spacing: 8

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Label {
                objectName: "eventTitle"
                Layout.fillWidth: true
                text: card.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: Theme.fontHeading
                font.weight: Font.DemiBold
                color: Theme.text
            }
            Label {
                Layout.fillWidth: true
                text: card.dateLine
                textFormat: Text.PlainText
                font.pixelSize: Theme.fontBody
                color: Theme.mutedText
            }
            Label {
                Layout.fillWidth: true
                text: card.channelLine
                textFormat: Text.PlainText
                font.pixelSize: Theme.fontBody
                color: Theme.mutedText
            }
            Label {
                Layout.fillWidth: true
                visible: card.locationLine.length > 0
                text: card.locationLine
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: Theme.fontBody
                color: Theme.mutedText
            }
            Label {
                Layout.fillWidth: true
                visible: card.sellerLine.length > 0
                text: card.sellerLine
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: Theme.fontBody
                color: Theme.mutedText
            }
            GridLayout {
                Layout.fillWidth: true
                Layout.topMargin: 6
                columns: card.width > 520 ? 2 : 1
                columnSpacing: 24
                rowSpacing: 6
                ColumnLayout {
                    Layout.alignment: Qt.AlignTop
                    spacing: 1
                    Label { text: card.estimatedHeading; textFormat: Text.PlainText; font.pixelSize: Theme.fontBody; font.bold: true; color: Theme.text }
                    Label { text: card.estimatedRevenueLine; textFormat: Text.PlainText; font.pixelSize: Theme.fontBody; font.family: "monospace"; color: Theme.text }
                    Label { text: card.estimatedCogsLine; textFormat: Text.PlainText; font.pixelSize: Theme.fontBody; font.family: "monospace"; color: Theme.text }
                    Label { text: card.estimatedProfitLine; textFormat: Text.PlainText; font.pixelSize: Theme.fontBody; font.family: "monospace"; color: Theme.text }
                }
                ColumnLayout {
                    Layout.alignment: Qt.AlignTop
                    spacing: 1
                    Label { text: card.actualHeading; textFormat: Text.PlainText; font.pixelSize: Theme.fontBody; font.bold: true; color: Theme.text }
                    Label {
                        objectName: "discountLine"
                        visible: card.discountLine.length > 0
                        text: card.discountLine
                        textFormat: Text.PlainText
                        font.pixelSize: Theme.fontBody
                        font.bold: true
                        font.family: "monospace"
                        color: Theme.text
                    }
                    Label { text: card.actualRevenueLine; textFormat: Text.PlainText; font.pixelSize: Theme.fontBody; font.family: "monospace"; color: Theme.text }
                    Label {
                        objectName: "actualProfitLine"
                        text: card.actualProfitLine
                        textFormat: Text.PlainText
                        font.pixelSize: Theme.fontBody
                        font.family: "monospace"
                        font.weight: Font.DemiBold
                        color: card.actualProfitIsLoss ? Theme.lossDark : Theme.profitDark
                    }
                }
            }
        }
        IconButton {
            objectName: "eventDeleteButton"
            Layout.alignment: Qt.AlignTop
            iconName: "delete"
            iconColor: Theme.error
            toolTip: qsTr("Delete")
            focusPolicy: Qt.NoFocus
            onClicked: card.deleteClicked()
        }
        Icon {
            Layout.alignment: Qt.AlignVCenter
            name: "chevron_right"
            color: Theme.mutedText
        }
    }
}
