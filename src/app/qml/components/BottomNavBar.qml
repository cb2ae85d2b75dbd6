import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// The home screen's bottom navigation: seven tabs, the selected one in the primary colour.
// Buttons are named navButton0 .. navButton6 for tests.
Rectangle {
    id: nav
    property int currentIndex: 0
    signal tabSelected(int index)

    readonly property var entries: [
        { label: qsTr("Home"), icon: "home" },
        { label: qsTr("Starter"), icon: "calculate" },
        { label: qsTr("Recipes"), icon: "menu_book" },
        { label: qsTr("Pantry"), icon: "dining" },
        { label: qsTr("Bulk Calc"), icon: "scale" },
        { label: qsTr("Sales"), icon: "shopping_cart" },
        { label: qsTr("Profit"), icon: "money" }
    ]

    implicitHeight: Theme.navBarHeight
    color: Theme.card

    // A soft shadow line above the bar.
    Rectangle {
        anchors.bottom: parent.top
        width: parent.width
        height: 3
        gradient: Gradient {
            GradientStop { position: 0; color: "transparent" }
            GradientStop { position: 1; color: "#14000000" }
        }
    }

    RowLayout {
        anchors.fill: parent
        spacing: 0

        Repeater {
            model: nav.entries
            delegate: ItemDelegate {
                id: navButton
                required property var modelData
                required property int index
                readonly property bool selected: index === nav.currentIndex
                readonly property color tint: selected ? Theme.primary : Theme.mutedText

                objectName: "navButton" + index
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredWidth: 1
                padding: 0
                Accessible.name: modelData.label
                Accessible.role: Accessible.PageTab
                onClicked: nav.tabSelected(index)

                contentItem: Item {
                    Rectangle {
                        id: pill
                        anchors.horizontalCenter: parent.horizontalCenter
                        y: 8
                        width: Math.min(56, navButton.width - 8)
                        height: 30
                        radius: 15
                        color: navButton.selected ? Theme.primaryContainer : "transparent"
                        Behavior on color { ColorAnimation { duration: 150 } }
                        Icon {
                            objectName: "navIcon"
                            anchors.centerIn: parent
                            name: navButton.modelData.icon
                            color: navButton.tint
                        }
                    }
                    Label {
                        anchors.top: pill.bottom
                        anchors.topMargin: 4
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: navButton.modelData.label
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font.pixelSize: 12
                        font.weight: navButton.selected ? Font.Bold : Font.Medium
                        color: navButton.tint
                    }
                }
            }
        }
    }
}
