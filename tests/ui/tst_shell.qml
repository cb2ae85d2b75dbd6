// UI tests of the home shell, driving the real pages through the real controller.
//
// How to write a UI test for a page (copy this):
// - ui_test_main.cpp gives each tst_*.qml file a fresh temporary data folder and exposes the same
//   context properties as the app: `app` (AppController, with the tab view-models such as
//   app.pantry), `startup`, `platform`, plus `uiTest` (uiTest.freshData() starts over on a new
//   empty folder; uiTest.outboxText("links.txt") reads what the outbox platform received).
// - Pages come from the app's resources: import "qrc:/qml" gives HomeScreen; a screen in a
//   folder is imported the same way (import "qrc:/qml/pantry").
// - TestCase is invisible: put it inside a plain Item (root) and build the home screen there
//   with createTemporaryObject(homeComponent, root); it loads the data on creation like the app. Reach a tab with app.selectTab(N) or by clicking
//   findChild(home, "navButton" + N); reach a tab's page with findChild(home, "tabStack" + N)
//   (its currentItem), or any named item with findChild(home, "<objectName>").
// - Popups (menus, dialogs, sheets) are found the same way by objectName; check `opened`, and
//   wait for it with tryCompare(popup, "opened", true) because they animate.
import QtQuick
import QtQuick.Controls
import QtTest
import "qrc:/qml"

// TestCase itself is invisible, so pages are built in this item.
Item {
    id: root
    width: 1280
    height: 800

    TestCase {
        id: testCase
        name: "Shell"
        when: windowShown

        Component { id: homeComponent; HomeScreen { anchors.fill: parent } }

        function init() {
            uiTest.freshData()
        }

        function createHome() {
            const home = createTemporaryObject(homeComponent, root)
            verify(home, "the home screen loads")
            return home
        }

        function clickTab(home, index) {
            const button = findChild(home, "navButton" + index)
            verify(button, "tab button " + index)
            mouseClick(button)
        }

        function test_bottomBarShowsSevenLabelledTabsAndSelects() {
            const home = createHome()
            const tabsShown = [
                { label: "Home", icon: "home" },
                { label: "Starter", icon: "calculate" },
                { label: "Recipes", icon: "menu_book" },
                { label: "Pantry", icon: "dining" },
                { label: "Bulk Calc", icon: "scale" },
                { label: "Sales", icon: "shopping_cart" },
                { label: "Profit", icon: "money" },
            ]
            const tabs = findChild(home, "tabs")
            for (let i = 0; i < tabsShown.length; ++i) {
                const button = findChild(home, "navButton" + i)
                compare(button.Accessible.name, tabsShown[i].label)
                const icon = findChild(button, "navIcon")
                compare(icon.name, tabsShown[i].icon)
                // A name the icon font lacks would be drawn as a word, far wider than one glyph.
                compare(icon.implicitWidth, icon.size, tabsShown[i].icon + " is a glyph of the icon font")
                clickTab(home, i)
                compare(app.selectedIndex, i)
                compare(tabs.currentIndex, i)
                compare(button.selected, true)
                verify(findChild(home, "bottomNavBar").visible, "the bottom bar stays visible")
            }
        }

        function test_appBarOnlyOnTheHomeTab() {
            const home = createHome()
            const bar = findChild(home, "homeAppBar")
            verify(bar.visible)
            compare(findChild(bar, "appBarTitle").text, "Crumbwise")
            for (let i = 1; i < 7; ++i) {
                clickTab(home, i)
                verify(!bar.visible, "no home app bar on tab " + i)
            }
            clickTab(home, 0)
            verify(bar.visible)
        }

        function test_pantryTabHasItsOwnAppBar() {
            const home = createHome()
            clickTab(home, 3)
            const page = findChild(home, "tabStack3").currentItem
            compare(page.appBar.title, "My Pantry")
            verify(page.appBar.visible)
        }

        function test_tabKeepsItsPagesWhileAnotherIsShown() {
            const home = createHome()
            clickTab(home, 2)
            const stack = findChild(home, "tabStack2")
            const firstPage = stack.currentItem
            const pushed = stack.push(Qt.createComponent("qrc:/qml/components/TitledPage.qml"), { title: "Pushed" })
            compare(stack.depth, 2)
            verify(pushed.appBar.showBack, "a pushed page offers the way back")

            const starterPage = findChild(home, "tabStack1").currentItem
            clickTab(home, 4)
            clickTab(home, 1)
            compare(findChild(home, "tabStack1").currentItem, starterPage, "the starter page was not rebuilt")
            clickTab(home, 2)
            compare(stack.depth, 2)
            compare(stack.currentItem, pushed)
            compare(stack.get(0), firstPage)
        }

        function test_profitTabIsBuiltOnFirstSelectionAndKept() {
            const home = createHome()
            const loader = findChild(home, "profitLoader")
            compare(loader.item, null)
            clickTab(home, 2)
            clickTab(home, 5)
            compare(loader.item, null, "other tabs do not build it")

            clickTab(home, 6)
            compare(app.selectedIndex, 6)
            verify(loader.item !== null)
            const profitStack = loader.item
            verify(profitStack.visible)
            compare(profitStack.currentItem.appBar.title, "Profit Analytics")

            clickTab(home, 0)
            verify(!profitStack.visible)
            clickTab(home, 6)
            compare(loader.item, profitStack, "the same screen comes back")
        }

        function test_overflowMenuOpensAboutDialog() {
            const home = createHome()
            mouseClick(findChild(home, "overflowButton"))
            const menu = findChild(home, "overflowMenu")
            tryCompare(menu, "opened", true)
            const entries = [findChild(home, "menuPrivacyPolicy"), findChild(home, "menuSupport"), findChild(home, "menuAbout")]
            compare(entries.map(e => e.text), ["Privacy Policy", "Support", "About"])

            mouseClick(entries[2])
            const about = findChild(home, "aboutDialog")
            tryCompare(about, "opened", true)
            compare(about.title, "Crumbwise")
            verify(/^Version \S+ \(\S+\)$/.test(findChild(home, "aboutText").text), findChild(home, "aboutText").text)

            mouseClick(findChild(home, "aboutClose"))
            tryCompare(about, "visible", false)
        }

        function test_menuLinksGoToThePlatform() {
            const home = createHome()
            mouseClick(findChild(home, "overflowButton"))
            tryCompare(findChild(home, "overflowMenu"), "opened", true)
            mouseClick(findChild(home, "menuSupport"))
            const links = uiTest.outboxText("links.txt")
            verify(links.startsWith("mailto:"), links)
            verify(links.indexOf("subject=Crumbwise%20Support") >= 0, links)
        }

        function test_noticeAppearsAtTheFoot() {
            const home = createHome()
            const bar = findChild(home, "noticeBar")
            verify(!bar.visible)
            app.showNotice("Sale event deleted!")
            tryCompare(bar, "visible", true)
            compare(findChild(bar, "noticeText").text, "Sale event deleted!")
            const nav = findChild(home, "bottomNavBar")
            const barBottom = bar.mapToItem(home, 0, bar.height).y
            verify(barBottom <= nav.mapToItem(home, 0, 0).y, "the notice sits above the bottom bar")
        }
    }
}
