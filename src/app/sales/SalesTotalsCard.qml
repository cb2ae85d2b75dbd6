pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Crumbwise.Common

// The totals over the shown events: three columns of "Est:" and "Act:" amounts.
CardFrame {
    id: card
    property var headings: []
    property var estimated: []
    property var actual: []

    implicitHeight: row.implicitHeight + 24

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: 12
        spacing: 8
        Repeater {
            model: card.headings.length
            delegate: ColumnLayout {
                id: column
                required property int index
                objectName: "totalsColumn" + index
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                spacing: 2
                Label {
                    Layout.fillWidth: true
                    text: card.headings[column.index]
                    textFormat: Text.PlainText
                    font.pixelSize: Theme.fontBody
                    font.bold: true
                    color: Theme.text
                }
                Label {
                    objectName: "totalsEstimated" + column.index
                    Layout.fillWidth: true
                    text: card.estimated[column.index]
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.pixelSize: Theme.fontLabel
                    color: Theme.mutedText
                }
                Label {
                    objectName: "totalsActual" + column.index
                    Layout.fillWidth: true
                    text: card.actual[column.index]
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.pixelSize: Theme.fontLabel
                    color: Theme.text
                }
            }
        }
    }
}
