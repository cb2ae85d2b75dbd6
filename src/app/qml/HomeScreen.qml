// The home screen: seven tabs under a bottom navigation bar, all alive side by side so each keeps
// its state, and a StackView per tab for pages pushed on top of it.
//
// How pages are put together (copy this):
// - Shared components live in qml/components/ and are imported by relative path:
//       import "components"        (from qml/)
//       import "../components"     (from qml/<screen>/, e.g. qml/pantry/)
//   They include Theme (colours), AppBar, TitledPage, ResponsivePage, BottomSheet, ConfirmDialog,
//   Icon, IconButton, NoticeBar and ProgressSpinner.
// - Every page sees three context properties: `app` (AppController: lists, callbacks, notices,
//   and each tab's view-model as a property such as app.pantry), `startup` and `platform`
//   (PlatformBridge).
// - A tab's page is pushed with its tab's StackView (objectName "tabStack<N>") so it stays on
//   that tab; TitledPage shows a back button when it is not the first page.
// - Every Text or Label showing user data sets textFormat: Text.PlainText.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import "components"
import "starter"
import "pantry"

Page {
    id: home
    objectName: "homeScreen"

    background: Rectangle { color: Theme.background }

    // The home screen runs its first load as soon as it exists.
    Component.onCompleted: app._loadAllData()

    // Only the Home tab has this bar; every other tab brings its own.
    header: AppBar {
        objectName: "homeAppBar"
        visible: app.selectedIndex === 0
        title: "Crumbwise"

        IconButton {
            id: overflowButton
            objectName: "overflowButton"
            iconName: "more_vert"
            iconColor: Theme.textOnPrimary
            toolTip: qsTr("More options")
            onClicked: overflowMenu.open()

            Menu {
                id: overflowMenu
                objectName: "overflowMenu"
                x: overflowButton.width - width
                y: overflowButton.height
                Material.foreground: Theme.text
                Material.background: Theme.card

                MenuItem {
                    objectName: "menuPrivacyPolicy"
                    text: qsTr("Privacy Policy")
                    onTriggered: app._onMenuSelected("privacy_policy")
                }
                MenuItem {
                    objectName: "menuSupport"
                    text: qsTr("Support")
                    onTriggered: app._onMenuSelected("support")
                }
                MenuItem {
                    objectName: "menuAbout"
                    text: qsTr("About")
                    onTriggered: app._onMenuSelected("about")
                }
            }
        }
    }

    StorageErrorBanner {
        id: storageErrorBanner
        objectName: "storageErrorBanner"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        z: 50
        message: app.loadError
        onRetryClicked: app.retryLoad()
    }

    StackLayout {
        id: tabs
        objectName: "tabs"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: storageErrorBanner.bottom
        anchors.bottom: parent.bottom
        currentIndex: app.selectedIndex

        StackView { objectName: "tabStack0"; initialItem: homeTab }
        StackView { objectName: "tabStack1"; initialItem: starterTab }
        StackView { objectName: "tabStack2"; initialItem: recipesTab }
        StackView { objectName: "tabStack3"; initialItem: pantryTab }
        StackView { objectName: "tabStack4"; initialItem: bulkTab }
        StackView { objectName: "tabStack5"; initialItem: salesTab }
        // Built the first time the tab is selected, then kept.
        Loader {
            objectName: "profitLoader"
            active: app.profitTabOpened
            sourceComponent: StackView { objectName: "tabStack6"; initialItem: profitTab }
        }
    }

    // ---- Tab contents, one Component per tab. A tab still waiting for its screen shows a
    // ---- page with its title only; replace its one marked line with the real screen.

    // The Home tab's body; its app bar is the header above.
    Component { id: homeTab; Item { objectName: "homeTab" } }
    Component { id: starterTab; StarterCalculatorScreen { objectName: "starterTab"; viewModel: app.starter } }
    // PLACEHOLDER recipes: RecipesListScreen { }
    Component { id: recipesTab; TitledPage { objectName: "recipesTab"; title: qsTr("My Recipes") } }
    Component {
        id: pantryTab
        TitledPage {
            objectName: "pantryTab"
            title: qsTr("My Pantry")
            MyPantryScreen { anchors.fill: parent; viewModel: app.pantry }
        }
    }
    // PLACEHOLDER bulk: BulkCalculatorScreen { }
    Component { id: bulkTab; TitledPage { objectName: "bulkTab"; title: qsTr("Bulk Calculator") } }
    // PLACEHOLDER sales: MySalesEventsScreen { }
    Component { id: salesTab; TitledPage { objectName: "salesTab"; title: qsTr("My Sales Events") } }
    // PLACEHOLDER profit: YearlyProfitScreen { }
    Component { id: profitTab; TitledPage { objectName: "profitTab"; title: qsTr("Profit Analytics") } }

    footer: BottomNavBar {
        objectName: "bottomNavBar"
        currentIndex: app.selectedIndex
        onTabSelected: (index) => app.selectTab(index)
    }

    NoticeBar {
        objectName: "noticeBar"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 12
        z: 100
        text: app.notice
    }

    Dialog {
        id: aboutDialog
        objectName: "aboutDialog"
        parent: Overlay.overlay
        anchors.centerIn: parent
        width: Math.min(parent ? parent.width - 48 : 360, 360)
        modal: true
        title: app.aboutTitle
        padding: 24
        topPadding: 8

        header: Label {
            text: aboutDialog.title
            textFormat: Text.PlainText
            padding: 24
            bottomPadding: 8
            font.pixelSize: 20
            font.bold: true
            color: Theme.text
        }
        contentItem: Label {
            objectName: "aboutText"
            text: app.aboutText
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: Theme.text
            font.pixelSize: 15
        }
        footer: DialogButtonBox {
            padding: 12
            Button {
                objectName: "aboutClose"
                text: qsTr("Close")
                flat: true
                Material.foreground: Theme.primary
                DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
            }
        }
    }

    Connections {
        target: app
        function onAboutDialogRequested() { aboutDialog.open() }
    }
}
