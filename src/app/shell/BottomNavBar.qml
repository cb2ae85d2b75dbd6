pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Crumbwise.Common
import Crumbwise.Shell

// The home screen's bottom navigation: one button per tab of the tab model, the selected one in
// the primary colour. Buttons are named navButton_<tab name> for tests.
Rectangle {
    id: nav
    required property TabModel tabs
    property int currentIndex: 0
    signal tabSelected(int index)

    implicitHeight: Theme.navBarHeight
    color: Theme.card

    // A soft shadow line above the bar.
    Rectangle {
        anchors.bottom: parent.top
        width: parent.width
        height: 3
        gradient: Gradient {
            GradientStop { position: 0; color: "transparent" }
            GradientStop { position: 1; color: Theme.barShadow }
        }
    }

    RowLayout {
        anchors.fill: parent
        spacing: 0

        Repeater {
            model: nav.tabs
            delegate: ItemDelegate {
                id: navButton
                required property int index
                required property string name
                required property string label
                required property string iconName
                readonly property bool selected: index === nav.currentIndex
                readonly property color tint: selected ? Theme.primary : Theme.mutedText

                objectName: "navButton_" + name
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredWidth: 1
                padding: 0
                Accessible.name: label
                Accessible.role: Accessible.PageTab
                onClicked: nav.tabSelected(index)

                contentItem: Column {
                    topPadding: 8
                    spacing: 4

                    Rectangle {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: Math.min(56, navButton.width - 8)
                        height: 30
                        radius: 15
                        color: navButton.selected ? Theme.primaryContainer : "transparent"
                        Behavior on color { ColorAnimation { duration: 150 } }
                        Icon {
                            objectName: "navIcon"
                            anchors.centerIn: parent
                            name: navButton.iconName
                            color: navButton.tint
                        }
                    }
                    Label {
                        width: navButton.availableWidth
                        horizontalAlignment: Text.AlignHCenter
                        text: navButton.label
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font.pixelSize: Theme.fontCaption
                        font.weight: navButton.selected ? Font.Bold : Font.Medium
                        color: navButton.tint
                    }
                }
            }
        }
    }
}
