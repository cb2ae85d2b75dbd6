// UI tests of the Profit tab, driving the real page through the real controller and storage.
import QtQuick
import QtQuick.Controls
import QtTest

Item {
    id: root
    width: 1280
    height: 800

    KeyboardTestCase {
        name: "Profit"
        stage: root

        function init() {
            uiTest.freshData()
        }

        function openProfit(seeded) {
            const home = createHome()
            if (seeded) {
                uiTest.seedSampleData()
                app.loadAllData()
            }
            const screen = openTab(home, "profit")
            compare(screen.objectName, "yearlyProfitScreen")
            waitForRendering(screen)
            return screen
        }

        // Scrolls the page until `item` is in view, as a user would before clicking it.
        function reveal(screen, item) {
            const flick = find(screen, "profitScroll").contentItem
            const y = item.mapToItem(flick.contentItem, 0, 0).y
            flick.contentY = Math.max(0, Math.min(y - 100, flick.contentHeight - flick.height))
            waitForRendering(screen)
        }

        // Picks `text` in the drop-down called `objectName` like a user.
        function choose(screen, objectName, text) {
            const box = find(screen, objectName)
            mouseClick(box)
            tryCompare(box.popup, "opened", true)
            const index = box.find(text)
            verify(index >= 0, text + " is offered")
            const item = box.popup.contentItem.itemAtIndex(index)
            verify(item, text + " is shown")
            mouseClick(item)
            tryCompare(box.popup, "visible", false)
        }

        function test_without_sale_events_only_the_empty_state_shows() {
            const screen = openProfit(false)
            const empty = find(screen, "profitEmptyState")
            verify(empty.visible)
            compare(find(empty, "emptyMessage").text, "No sale events yet.")
            compare(find(empty, "emptyDetail").text, "Record a sale event in Sales to see profit trends here.")
            verify(!find(screen, "profitScroll").visible)
        }

        function test_mode_and_chart_style_follow_the_drop_downs() {
            const screen = openProfit(true)
            verify(!find(screen, "profitEmptyState").visible)
            compare(find(find(screen, "revenueCard"), "summaryCardLabel").text, "Revenue (Gross)")
            compare(find(find(screen, "revenueCard"), "summaryCardValue").text, "$342.00")
            verify(find(screen, "barsChart").visible)

            choose(screen, "modeDropDown", "Net")
            tryCompare(find(find(screen, "revenueCard"), "summaryCardLabel"), "text", "Revenue (Net)")
            compare(find(find(screen, "costCard"), "summaryCardLabel").text, "Total Cost (COGS + Fees)")
            choose(screen, "chartStyleDropDown", "Chart: Lines")
            tryVerify(() => find(screen, "linesChart").visible)
            verify(!find(screen, "barsChart").visible)
            compare(tabViewModel("profit").chartStyle, "Lines")
        }

        function test_details_table_sorts_copies_and_exports() {
            const screen = openProfit(true)
            const vm = tabViewModel("profit")
            vm.anchorDate = new Date(2025, 4, 20)
            verify(!find(screen, "detailsContent").visible)
            mouseClick(find(screen, "detailsToggle"))
            tryVerify(() => find(screen, "detailsContent").visible)
            compare(find(screen, "breakdownTitle").text, "Product Breakdown • 2025")
            const header = find(screen, "breakdownHeader_1")
            reveal(screen, header)
            // A mouse click on the header does not register under the test runner (open issue);
            // the header's handler is driven directly.
            header.clicked()
            compare(vm.sortColumn, 1)
            verify(vm.sortAscending)

            find(screen, "copyCsvButton").clicked()
            tryVerify(() => uiTest.outboxText("clipboard-001.txt").length > 0)
            tryVerify(() => uiTest.outboxText("clipboard-001.txt").startsWith("Product,Units Sold,COGS,Revenue (Gross),Profit (Gross)\n"))
            tryCompare(find(root, "noticeBar"), "text", "Product breakdown copied as CSV")

            reveal(screen, find(screen, "exportPdfButton"))
            mouseClick(find(screen, "exportPdfButton"))
            tryVerify(() => uiTest.outboxText("log.txt").indexOf("profit_report.pdf") >= 0, 5000)
            verify(uiTest.outboxText("share-001-profit_report.pdf").length > 0)
        }

        function test_a_product_name_asks_for_its_sale_events() {
            const screen = openProfit(true)
            const vm = tabViewModel("profit")
            vm.anchorDate = new Date(2025, 4, 20)
            vm.detailsExpanded = true
            const spy = createTemporaryQmlObject("import QtTest; SignalSpy {}", root)
            spy.target = vm
            spy.signalName = "productDrillDownRequested"
            const row = find(screen, "breakdownRow_0")
            tryVerify(() => row.visible)
            reveal(screen, row)
            find(row, "productLink").clicked()
            compare(spy.count, 1)
            compare(spy.signalArguments[0][0], "Whole loaf")
        }

        function test_settings_walk_with_tab_and_the_date_picker_cancels_on_escape() {
            const screen = openProfit(true)
            const anchorButton = find(screen, "anchorDateButton")
            tabWalk([find(screen, "timeframeDropDown"), anchorButton, find(screen, "channelDropDown"),
                     find(screen, "modeDropDown"), find(screen, "chartStyleDropDown")])
            const vm = tabViewModel("profit")
            const anchor = vm.anchorIso
            const picker = find(screen, "anchorDatePicker")
            anchorButton.forceActiveFocus()
            keyClick(Qt.Key_Space)
            tryCompare(picker, "opened", true)
            keyClick(Qt.Key_Left)
            keyClick(Qt.Key_Escape)
            tryCompare(picker, "visible", false)
            compare(vm.anchorIso, anchor, "Esc picks nothing")
            anchorButton.forceActiveFocus()
            keyClick(Qt.Key_Space)
            tryCompare(picker, "opened", true)
            keyClick(Qt.Key_Left)
            keyClick(Qt.Key_Return)
            tryCompare(picker, "visible", false)
            verify(vm.anchorIso !== anchor, "Enter picks the day before")
        }
    }
}
