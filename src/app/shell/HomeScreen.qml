// The home screen: a tab per row of the controller's tab model under a bottom navigation bar, all
// alive side by side so each keeps its state, and a StackView per tab for pages pushed on top of
// it. How to add a screen (a tab, or a page over one) is written at the top of app_tabs.cpp.
//
// - A tab's stack is named "tabStack_<tab name>"; a page pushed on it stays on that tab, and
//   TitledPage shows a back button when it is not the first page.
// - Every Text or Label showing user data sets textFormat: Text.PlainText.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Crumbwise.Common
import Crumbwise.Home
import Crumbwise.Shell

Page {
    id: home
    objectName: "homeScreen"
    required property AppController controller
    // The Home tab's view-model: its app bar menu is this screen's.
    readonly property HomeViewModel homeTab: home.controller.homeTab

    background: Rectangle { color: Theme.background }

    // The home screen runs its first load as soon as it exists.
    Component.onCompleted: home.controller.loadAllData()

    TabShortcuts { controller: home.controller }

    // Only the Home tab has this bar; every other tab brings its own.
    header: AppBar {
        objectName: "homeAppBar"
        visible: home.controller.selectedIndex === home.controller.tabs.indexOf("home")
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
                // Wide enough for the restore entry's words, which Material's menu width would cut off.
                width: Math.max(implicitWidth, restoreEntry.visible ? restoreEntry.implicitWidth : 0)
                Material.foreground: Theme.text
                Material.background: Theme.card

                // Only while backups/ holds a copy from before an import; it asks before replacing anything.
                MenuItem {
                    id: restoreEntry
                    objectName: "menuRestoreBeforeImport"
                    visible: home.homeTab.canRestoreBeforeImport
                    height: visible ? implicitHeight : 0
                    text: home.homeTab.restoreBeforeImportText
                    onTriggered: home.homeTab.restoreBeforeImport()
                }
                MenuItem {
                    objectName: "menuReplayOnboarding"
                    text: qsTr("Replay getting started")
                    onTriggered: home.controller.selectMenuEntry("replay_onboarding")
                }
                MenuItem {
                    objectName: "menuPrivacyPolicy"
                    text: qsTr("Privacy Policy")
                    onTriggered: home.controller.selectMenuEntry("privacy_policy")
                }
                MenuItem {
                    objectName: "menuSupport"
                    text: qsTr("Support")
                    onTriggered: home.controller.selectMenuEntry("support")
                }
                MenuItem {
                    objectName: "menuKeyboardShortcuts"
                    text: qsTr("Keyboard shortcuts")
                    onTriggered: shortcutsDialog.open()
                }
                // The three choices, the one shown checked; the title says which.
                Menu {
                    id: themeMenu
                    objectName: "menuTheme"
                    title: home.controller.theme.title
                    Material.foreground: Theme.text
                    Material.background: Theme.card

                    MenuItem {
                        objectName: "menuThemeSystem"
                        text: home.controller.theme.choices[0]
                        checkable: true
                        autoExclusive: true
                        checked: home.controller.theme.currentIndex === 0
                        onTriggered: home.controller.theme.choose(0)
                    }
                    MenuItem {
                        objectName: "menuThemeLight"
                        text: home.controller.theme.choices[1]
                        checkable: true
                        autoExclusive: true
                        checked: home.controller.theme.currentIndex === 1
                        onTriggered: home.controller.theme.choose(1)
                    }
                    MenuItem {
                        objectName: "menuThemeDark"
                        text: home.controller.theme.choices[2]
                        checkable: true
                        autoExclusive: true
                        checked: home.controller.theme.currentIndex === 2
                        onTriggered: home.controller.theme.choose(2)
                    }
                }
                MenuItem {
                    objectName: "menuAbout"
                    text: qsTr("About")
                    onTriggered: home.controller.selectMenuEntry("about")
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
        message: home.controller.loadError
        onRetryClicked: home.controller.retryLoad()
    }

    StackLayout {
        id: tabs
        objectName: "tabs"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: storageErrorBanner.bottom
        anchors.bottom: parent.bottom
        currentIndex: home.controller.selectedIndex

        Repeater {
            model: home.controller.tabs
            delegate: Loader {
                required property string name
                required property string page
                required property string title
                required property QtObject viewModel
                required property bool built

                objectName: "tabLoader_" + name
                // A tab built on its first visit has nothing until then.
                active: built
                sourceComponent: StackView { }
                onLoaded: {
                    const stack = item as StackView
                    stack.objectName = "tabStack_" + name
                    if (page.length > 0)
                        stack.push(page, { viewModel: viewModel }, StackView.Immediate)
                    else
                        stack.push(Qt.resolvedUrl("TabStandIn.qml"), { title: title, objectName: name + "Tab" },
                                   StackView.Immediate)
                }
            }
        }
    }

    footer: BottomNavBar {
        objectName: "bottomNavBar"
        tabs: home.controller.tabs
        currentIndex: home.controller.selectedIndex
        onTabSelected: (index) => home.controller.selectTab(index)
    }

    // Long storage work (thousands of sale events) keeps the window painting; this shows it is under way.
    ProgressBar {
        objectName: "storageProgress"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        z: 60
        indeterminate: true
        visible: home.controller.storageBusy
        Accessible.name: qsTr("Working on your data…")
    }

    NoticeBar {
        objectName: "noticeBar"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 12
        z: 100
        text: home.controller.notice
        actionText: home.controller.noticeAction
        onActionClicked: home.controller.triggerNoticeAction()
    }

    AboutDialog {
        id: aboutDialog
        objectName: "aboutDialog"
        title: home.controller.aboutTitle
        message: home.controller.aboutText
    }

    KeyboardShortcutsDialog {
        id: shortcutsDialog
        objectName: "shortcutsDialog"
        tabs: home.controller.tabs
    }

    Connections {
        target: home.controller
        function onAboutDialogRequested() { aboutDialog.open() }
    }
}
