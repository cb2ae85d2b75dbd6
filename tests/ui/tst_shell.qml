// UI tests of the home shell, driving the real pages through the real controller.
// How to write a UI test: see UiTestCase.qml.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtTest
import Crumbwise.Common

Item {
    id: root
    width: 1280
    height: 800

    UiTestCase {
        name: "Shell"
        stage: root

        Component { id: pushedPage; TitledPage { title: "Pushed" } }

        function init() {
            uiTest.freshData()
        }

        function test_bottomBarShowsSevenLabelledTabsAndSelects() {
            const home = createHome()
            const tabsShown = [
                { name: "home", label: "Home", icon: "home" },
                { name: "starter", label: "Starter", icon: "calculate" },
                { name: "recipes", label: "Recipes", icon: "menu_book" },
                { name: "pantry", label: "Pantry", icon: "dining" },
                { name: "bulk", label: "Bulk Calc", icon: "scale" },
                { name: "sales", label: "Sales", icon: "shopping_cart" },
                { name: "profit", label: "Profit", icon: "money" },
            ]
            compare(app.tabs.count, tabsShown.length)
            const tabs = find(home, "tabs")
            for (let i = 0; i < tabsShown.length; ++i) {
                const tab = tabsShown[i]
                compare(app.tabs.indexOf(tab.name), i, tab.name + " in bar order")
                const button = find(home, "navButton_" + tab.name)
                compare(button.Accessible.name, tab.label)
                const icon = find(button, "navIcon")
                compare(icon.name, tab.icon)
                // A name the icon font lacks would be drawn as a word, far wider than one glyph.
                compare(icon.implicitWidth, icon.size, tab.icon + " is a glyph of the icon font")
                openTab(home, tab.name)
                compare(tabs.currentIndex, i)
                compare(button.selected, true)
                verify(find(home, "bottomNavBar").visible, "the bottom bar stays visible")
            }
        }

        function test_ctrlAndANumberOpensThatTab() {
            const home = createHome()
            const tabs = find(home, "tabs")
            for (const name of ["pantry", "starter", "profit", "home"]) {
                const index = app.tabs.indexOf(name)
                keyClick(Qt.Key_1 + index, Qt.ControlModifier)
                tryCompare(tabs, "currentIndex", index, 2000, name)
            }
        }

        function test_appBarOnlyOnTheHomeTab() {
            const home = createHome()
            const bar = find(home, "homeAppBar")
            verify(bar.visible)
            compare(find(bar, "appBarTitle").text, "Crumbwise")
            for (const name of ["starter", "recipes", "pantry", "bulk", "sales", "profit"]) {
                openTab(home, name)
                verify(!bar.visible, "no home app bar on " + name)
            }
            openTab(home, "home")
            verify(bar.visible)
        }

        function test_pantryTabHasItsOwnAppBar() {
            const home = createHome()
            const page = openTab(home, "pantry")
            compare(page.appBar.title, "My Pantry")
            verify(page.appBar.visible)
        }

        function test_tabKeepsItsPagesWhileAnotherIsShown() {
            const home = createHome()
            openTab(home, "recipes")
            const stack = find(home, "tabStack_recipes")
            const firstPage = stack.currentItem
            const pushed = stack.push(pushedPage)
            compare(stack.depth, 2)
            verify(pushed.appBar.showBack, "a pushed page offers the way back")

            const starterPage = tabPage(home, "starter")
            openTab(home, "bulk")
            openTab(home, "starter")
            compare(tabPage(home, "starter"), starterPage, "the starter page was not rebuilt")
            openTab(home, "recipes")
            compare(stack.depth, 2)
            compare(stack.currentItem, pushed)
            compare(stack.get(0), firstPage)
        }

        function test_profitTabIsBuiltOnFirstSelectionAndKept() {
            const home = createHome()
            const loader = find(home, "tabLoader_profit")
            compare(loader.item, null)
            openTab(home, "recipes")
            openTab(home, "sales")
            compare(loader.item, null, "other tabs do not build it")

            openTab(home, "profit")
            verify(loader.item !== null)
            const profitStack = loader.item
            verify(profitStack.visible)
            compare(profitStack.currentItem.title, "Profit Analytics")

            openTab(home, "home")
            verify(!profitStack.visible)
            openTab(home, "profit")
            compare(loader.item, profitStack, "the same screen comes back")
        }

        function test_overflowMenuOpensAboutDialog() {
            const home = createHome()
            mouseClick(find(home, "overflowButton"))
            const menu = find(home, "overflowMenu")
            tryCompare(menu, "opened", true)
            const entries = [find(home, "menuPrivacyPolicy"), find(home, "menuSupport"), find(home, "menuAbout")]
            compare(entries.map(e => e.text), ["Privacy Policy", "Support", "About"])

            mouseClick(entries[2])
            const about = find(home, "aboutDialog")
            tryCompare(about, "opened", true)
            compare(about.title, "Crumbwise")
            verify(/^Version \S+ \(\S+\)$/.test(find(home, "aboutText").text), find(home, "aboutText").text)

            // The button reads as written, like every other button.
            const close = find(home, "aboutClose")
            compare(close.text, "Close")
            compare(close.font.capitalization, Font.MixedCase)
            mouseClick(close)
            tryCompare(about, "visible", false)
        }

        function test_keyboardShortcutsDialogListsEveryShortcut() {
            const home = createHome()
            mouseClick(find(home, "overflowButton"))
            tryCompare(find(home, "overflowMenu"), "opened", true)
            const entry = find(home, "menuKeyboardShortcuts")
            compare(entry.text, "Keyboard shortcuts")
            mouseClick(entry)
            const dialog = find(home, "shortcutsDialog")
            tryCompare(dialog, "opened", true)
            compare(find(dialog, "shortcutsDialogTitle").text, "Keyboard shortcuts")

            const rows = find(dialog, "shortcutRows")
            const shown = []
            for (let i = 0; i < rows.count; ++i) {
                const row = rows.itemAt(i)
                shown.push(find(row, "shortcutKeys").text + " " + find(row, "shortcutAction").text)
            }
            // The tabs in bottom-bar order, with the labels of the tab model.
            compare(shown.slice(0, 7), ["Ctrl+1 Open the Home tab", "Ctrl+2 Open the Starter tab",
                                        "Ctrl+3 Open the Recipes tab", "Ctrl+4 Open the Pantry tab",
                                        "Ctrl+5 Open the Bulk Calc tab", "Ctrl+6 Open the Sales tab",
                                        "Ctrl+7 Open the Profit tab"])
            compare(shown.slice(7).map(line => line.split(" ")[0]),
                    ["Ctrl+N", "Ctrl+F", "Ctrl+P", "Ctrl+S", "Esc", "Enter", "Ctrl+Q"])

            keyClick(Qt.Key_Return)
            tryCompare(dialog, "visible", false)
            mouseClick(find(home, "overflowButton"))
            tryCompare(find(home, "overflowMenu"), "opened", true)
            mouseClick(find(home, "menuKeyboardShortcuts"))
            tryCompare(dialog, "opened", true)
            keyClick(Qt.Key_Escape)
            tryCompare(dialog, "visible", false)
        }

        // What Material draws dialogs on in each theme, to hold Theme.dialog to it.
        Item { id: lightProbe; Material.theme: Material.Light }
        Item { id: darkProbe; Material.theme: Material.Dark }

        function test_themeMenuSwitchesTheWholeLook() {
            const home = createHome()
            // As text: a colour read from a property follows the property.
            const lightBackground = Theme.background.toString()
            verify(!Theme.dark, "the test desktop is light")
            verify(Qt.colorEqual(Theme.dialog, lightProbe.Material.dialogColor), "light dialogs")

            mouseClick(find(home, "overflowButton"))
            const menu = find(home, "overflowMenu")
            tryCompare(menu, "opened", true)
            const themeMenu = find(home, "menuTheme")
            let entry = null
            for (let i = 0; i < menu.count; ++i) {
                if (menu.itemAt(i).subMenu === themeMenu)
                    entry = menu.itemAt(i)
            }
            verify(entry, "the menu has an entry for the theme")
            compare(entry.text, "Theme: System")
            mouseClick(entry)
            tryCompare(themeMenu, "opened", true)
            const choices = [find(home, "menuThemeSystem"), find(home, "menuThemeLight"), find(home, "menuThemeDark")]
            compare(choices.map(c => c.text), ["System", "Light", "Dark"])
            compare(choices.map(c => c.checked), [true, false, false])

            mouseClick(choices[2])
            tryCompare(Theme, "dark", true)
            compare(app.theme.title, "Theme: Dark")
            verify(!Qt.colorEqual(Theme.background, lightBackground))
            verify(Qt.colorEqual(home.background.color, Theme.background), "the page follows")
            verify(Qt.colorEqual(Theme.dialog, darkProbe.Material.dialogColor), "dark dialogs")

            tryCompare(menu, "visible", false)
            mouseClick(find(home, "overflowButton"))
            tryCompare(menu, "opened", true)
            compare(entry.text, "Theme: Dark")
            mouseClick(entry)
            tryCompare(themeMenu, "opened", true)
            compare(choices.map(c => c.checked), [false, false, true])
            mouseClick(choices[1])
            tryCompare(Theme, "dark", false)
            verify(Qt.colorEqual(home.background.color, lightBackground))
            compare(app.theme.title, "Theme: Light")
        }

        function test_menuLinksGoToThePlatform() {
            const home = createHome()
            mouseClick(find(home, "overflowButton"))
            tryCompare(find(home, "overflowMenu"), "opened", true)
            mouseClick(find(home, "menuSupport"))
            const links = uiTest.outboxText("links.txt")
            verify(links.startsWith("mailto:"), links)
            verify(links.indexOf("subject=Crumbwise%20Support") >= 0, links)
        }

        function test_noticeAppearsAtTheFootAndGoesAfterItsInterval() {
            const home = createHome()
            const bar = find(home, "noticeBar")
            verify(!bar.visible)
            app.showNotice("Sale event deleted!")
            tryCompare(bar, "visible", true)
            compare(find(bar, "noticeText").text, "Sale event deleted!")
            const nav = find(home, "bottomNavBar")
            const barBottom = bar.mapToItem(home, 0, bar.height).y
            verify(barBottom <= nav.mapToItem(home, 0, 0).y, "the notice sits above the bottom bar")
            // The session shortens the notice interval, so this takes no seconds.
            tryCompare(bar, "visible", false)
        }
    }
}
