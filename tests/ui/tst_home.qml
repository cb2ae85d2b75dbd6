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

        // Import through the Home tab, then "Undo" on the notice: the lists are back. The ⋮ menu
        // then offers the restore, which asks first (Esc keeps everything, Enter restores).
        function test_importThenUndoFromTheNotice() {
            uiTest.freshData()
            uiTest.setNoticeInterval(30000)
            uiTest.pickFile(uiTest.writeSampleBackup())
            const home = createHome()
            const page = homeTab(home)
            const events = tabViewModel("home").recentEvents
            verify(find(page, "noSalesEvents").visible)
            mouseClick(find(home, "overflowButton"))
            tryCompare(find(home, "overflowMenu"), "opened", true)
            verify(!find(home, "menuRestoreBeforeImport").visible, "nothing imported yet")
            keyClick(Qt.Key_Escape)
            tryCompare(find(home, "overflowMenu"), "visible", false)

            // The backup buttons are at the foot of the page.
            const scroll = find(page, "homeScroll")
            scroll.contentY = Math.max(0, scroll.contentHeight - scroll.height)
            waitForRendering(page)
            mouseClick(find(page, "importDataButton"))
            const confirm = find(page, "importConfirmDialog")
            tryCompare(confirm, "opened", true)
            mouseClick(find(confirm, "confirmDialogConfirm"))
            // Gone with its modal shade, which would take the click on "Undo".
            tryCompare(confirm, "visible", false)
            const notice = find(home, "noticeText")
            tryVerify(() => notice.text.startsWith("✅ Import complete"), 10000, "the import is done")
            compare(events.count, 2)
            verify(!find(page, "noSalesEvents").visible)

            const undo = find(home, "noticeAction")
            compare(undo.text, "Undo")
            // Clicked once the bar has faded in and laid its button out.
            const bar = find(home, "noticeBar")
            tryCompare(bar, "opacity", 1)
            waitForRendering(bar)
            tryVerify(() => undo.visible && undo.width > 0 && undo.enabled)
            mouseClick(undo)
            // The restore names the copy it put back.
            tryVerify(() => notice.text.startsWith("✅") && notice.text.indexOf("before-import-") >= 0, 10000,
                      "the undo is done")
            compare(events.count, 0)
            verify(find(page, "noSalesEvents").visible)
            tryVerify(() => findChild(home, "noticeAction") === null, 3000, "the restore's notice has no button")

            mouseClick(find(home, "overflowButton"))
            tryCompare(find(home, "overflowMenu"), "opened", true)
            const entry = find(home, "menuRestoreBeforeImport")
            verify(entry.visible)
            compare(entry.text, "Restore data from before the last import")
            mouseClick(entry)
            const restore = find(page, "restoreConfirmDialog")
            tryCompare(restore, "opened", true)
            compare(find(restore, "confirmDialogTitle").text, "Restore Data")
            const finished = createTemporaryQmlObject("import QtTest; SignalSpy {}", root)
            finished.target = tabViewModel("home")
            finished.signalName = "backupFinished"
            keyClick(Qt.Key_Escape)
            tryCompare(restore, "visible", false)
            verify(!tabViewModel("home").restoreConfirmOpen)
            verify(!tabViewModel("home").busy, "Esc restores nothing")

            mouseClick(find(home, "overflowButton"))
            tryCompare(find(home, "overflowMenu"), "opened", true)
            mouseClick(find(home, "menuRestoreBeforeImport"))
            tryCompare(restore, "opened", true)
            keyClick(Qt.Key_Return)
            tryCompare(finished, "count", 1, 10000, "Enter restores")
            compare(events.count, 0)
            uiTest.pickFile("")
        }

        function test_noEventsSaysSo() {
            uiTest.freshData()
            const page = homeTab(createHome())
            verify(find(page, "noSalesEvents").visible)
            verify(!find(page, "sampleBanner").visible, "dismissed long ago")
        }
    }
}
