// UI tests of the Home tab: the first start with its getting-started aids, the shortcut grid and
// the recent events, through the real controller and storage.
import QtQuick
import QtQuick.Controls
import QtTest

Item {
    id: root
    width: 1280
    height: 800

    UiTestCase {
        name: "Home"
        stage: root

        function init() {
            root.width = 1280
        }

        function homeTab(home) {
            const page = tabPage(home, "home")
            waitForRendering(page)
            return page
        }

        function test_firstStartWelcomesOnceThenReplayBringsItAllBack() {
            uiTest.freshData(true)
            const home = createHome()
            const page = homeTab(home)
            const dialog = find(page, "welcomeDialog")
            tryCompare(dialog, "opened", true)
            verify(find(page, "sampleBanner").visible)
            verify(find(page, "checklistCard").visible)
            verify(find(page, "tipBanner").visible)
            compare(find(page, "checklistIcon_0").name, "radio_button_unchecked")
            compare(find(page, "checklistIcon_1").name, "lock_outline")
            compare(find(page, "checklistRow_1").opacity, 0.55)

            // A tap outside closes it, and it counts as seen.
            mouseClick(home, 10, home.height - 10)
            tryCompare(dialog, "visible", false)
            tabViewModel("home").showOnboardingWelcomeDialog()
            verify(!tabViewModel("home").welcomeDialogOpen && !dialog.visible, "not offered again")

            mouseClick(find(page, "checklistHide"))
            tryCompare(find(page, "checklistCard"), "visible", false)
            verify(!find(page, "tipBanner").visible, "the tip goes with the card")
            waitForRendering(page)

            mouseClick(find(page, "showGettingStartedAgain"))
            tryCompare(dialog, "opened", true)
            verify(find(page, "checklistCard").visible)
            verify(find(page, "tipBanner").visible)
            mouseClick(find(page, "welcomeGotIt"))
            tryCompare(dialog, "visible", false)
        }

        function test_overflowMenuReplaysGettingStarted() {
            uiTest.freshData()
            const home = createHome()
            const page = homeTab(home)
            tabViewModel("home").hideChecklist()
            tryCompare(find(page, "checklistCard"), "visible", false)
            mouseClick(find(home, "overflowButton"))
            tryCompare(find(home, "overflowMenu"), "opened", true)
            const entry = find(home, "menuReplayOnboarding")
            compare(entry.text, "Replay getting started")
            mouseClick(entry)
            const dialog = find(page, "welcomeDialog")
            tryCompare(dialog, "opened", true)
            verify(find(page, "checklistCard").visible)
            keyClick(Qt.Key_Escape)
            tryCompare(dialog, "visible", false)
        }

        function test_shortcutCardsOpenTheirTabs() {
            uiTest.freshData()
            const home = createHome()
            const page = homeTab(home)
            tabViewModel("home").hideChecklist()
            tryCompare(find(page, "checklistCard"), "visible", false)
            waitForRendering(page)
            mouseClick(find(page, "shortcut_2"))
            compare(app.selectedIndex, app.tabs.indexOf("pantry"))
            mouseClick(find(home, "navButton_home"))
            compare(find(page, "shortcutGrid").columns, 3)
            verify(!find(page, "shortcutGridScroll").interactive)
        }

        function test_tabWalksTheShortcutsAndEnterOpensOne() {
            uiTest.freshData()
            const home = createHome()
            const page = homeTab(home)
            tabViewModel("home").hideChecklist()
            tryCompare(find(page, "checklistCard"), "visible", false)
            find(page, "shortcut_0").forceActiveFocus()
            keyClick(Qt.Key_Tab)
            verify(find(page, "shortcut_1").activeFocus)
            keyClick(Qt.Key_Tab)
            verify(find(page, "shortcut_2").activeFocus)
            keyClick(Qt.Key_Return)
            compare(app.selectedIndex, app.tabs.indexOf("pantry"))
        }

        function test_narrowWindowScrollsTheGridSideways() {
            uiTest.freshData()
            root.width = 400
            const home = createHome()
            const page = homeTab(home)
            const grid = find(page, "shortcutGrid")
            const scroller = find(page, "shortcutGridScroll")
            tryCompare(grid, "columns", 2)
            verify(scroller.interactive)
            compare(grid.width, 440)
            verify(scroller.width < 440)
        }

        function test_noEventsSaysSo() {
            uiTest.freshData()
            const page = homeTab(createHome())
            verify(find(page, "noSalesEvents").visible)
            verify(!find(page, "sampleBanner").visible, "dismissed long ago")
        }
    }
}
