import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

// The top bar of a page: primary background, white centred title, an optional back button
// and action buttons (children of the bar go to its right end).
ToolBar {
    id: bar
    property string title
    property bool showBack: false
    default property alias actions: actionRow.data
    signal backClicked()

    implicitHeight: Theme.appBarHeight
    leftPadding: 4
    rightPadding: 4
    Material.background: Theme.primary
    Material.foreground: Theme.textOnPrimary
    Material.elevation: 2

    IconButton {
        id: backButton
        objectName: "appBarBack"
        visible: bar.showBack
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        iconName: "arrow_back"
        iconColor: Theme.textOnPrimary
        toolTip: qsTr("Back")
        onClicked: bar.backClicked()
    }

    Label {
        objectName: "appBarTitle"
        readonly property real sideSpace: Math.max(backButton.visible ? backButton.width : 0, actionRow.width) + 8
        anchors.centerIn: parent
        width: Math.max(0, parent.width - 2 * sideSpace)
        text: bar.title
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        color: Theme.textOnPrimary
        font.pixelSize: Theme.fontTitle
        font.bold: true
    }

    // Esc goes back like the back button (through the page's own handler). A modal dialog or sheet
    // that is open takes Esc first: Qt blocks shortcuts beneath it. A bar left without a parent (a
    // page that sets its own header) must not take the key too: two matches run neither.
    Shortcut {
        sequence: "Esc"
        enabled: bar.showBack && bar.visible && bar.parent !== null
        onActivated: bar.backClicked()
    }

    Row {
        id: actionRow
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
    }
}
