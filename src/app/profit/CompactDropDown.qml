import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Crumbwise.Common

// A compact drop-down of texts, 170 wide, with a menu at most 280 high. `chosen(index)` reports
// the user's pick; the shown item follows `currentIndex` from the view-model.
ComboBox {
    id: box
    signal chosen(int index)

    implicitWidth: 170
    font.pixelSize: Theme.fontBody
    Material.foreground: Theme.text
    Material.background: Theme.card
    onActivated: (index) => box.chosen(index)
    Accessible.name: box.displayText

    contentItem: Label {
        leftPadding: 12
        rightPadding: box.indicator.width + 4
        text: box.displayText
        textFormat: Text.PlainText
        font: box.font
        color: Theme.text
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
    indicator: Icon {
        x: box.width - width - 8
        y: (box.height - height) / 2
        name: "arrow_drop_down"
        color: Theme.mutedText
    }
    background: Rectangle {
        implicitHeight: 40
        radius: 8
        color: Theme.card
        border.color: box.visualFocus ? Theme.primary : Theme.divider
        border.width: box.visualFocus ? 2 : 1
    }
    popup.height: Math.min(280, box.popup.contentItem.implicitHeight + box.popup.topPadding + box.popup.bottomPadding)
}
