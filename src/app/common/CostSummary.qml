pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// A cost and what it leaves out: the figures (when given), and under them, in the warning colours,
// the note naming the ingredients that could not be priced with a button per pantry item to open.
// A cost with nothing left out shows only its figures.
ColumnLayout {
    id: summary
    property string totalText
    property string detailText
    property string note
    property var itemNames: []
    signal openItem(int index)

    spacing: 4

    Label {
        objectName: "costSummaryTotal"
        Layout.fillWidth: true
        visible: summary.totalText.length > 0
        text: summary.totalText
        textFormat: Text.PlainText
        font.pixelSize: Theme.fontHeading
        font.weight: Font.DemiBold
        color: Theme.text
    }
    Label {
        objectName: "costSummaryDetail"
        Layout.fillWidth: true
        visible: summary.detailText.length > 0
        text: summary.detailText
        textFormat: Text.PlainText
        font.pixelSize: Theme.fontBody
        color: Theme.mutedText
    }
    Rectangle {
        objectName: "unpricedNoteBox"
        Layout.fillWidth: true
        visible: summary.note.length > 0
        implicitHeight: noteColumn.implicitHeight + 16
        radius: Theme.cornerRadius
        color: Theme.warningContainer

        ColumnLayout {
            id: noteColumn
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: 8
            spacing: 2
            RowLayout {
                Layout.fillWidth: true
                spacing: 6
                Icon {
                    Layout.alignment: Qt.AlignTop
                    name: "warning_amber"
                    color: Theme.warning
                    size: Theme.iconSmall
                }
                Label {
                    objectName: "unpricedNote"
                    Layout.fillWidth: true
                    text: summary.note
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: Theme.fontBody
                    color: Theme.warning
                }
            }
            Flow {
                Layout.fillWidth: true
                visible: summary.itemNames.length > 0
                spacing: 4
                Repeater {
                    model: summary.itemNames
                    delegate: TextButton {
                        required property int index
                        required property string modelData
                        objectName: "openUnpricedItem" + index
                        text: qsTr("Open %1 in the Pantry").arg(modelData)
                        font.pixelSize: Theme.fontBody
                        onClicked: summary.openItem(index)
                    }
                }
            }
        }
    }
}
