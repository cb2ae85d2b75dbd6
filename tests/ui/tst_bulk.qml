// UI tests of the Bulk Calc tab: the real page over the real controller and the sample bakery.
import QtQuick
import QtQuick.Controls
import QtTest

Item {
    id: root
    width: 1280
    height: 800

    KeyboardTestCase {
        name: "Bulk"
        stage: root

        function init() {
            uiTest.freshData()
            uiTest.seedSampleData()
        }

        function openBulkTab() {
            const home = createHome()
            const page = openTab(home, "bulk")
            compare(page.title, "Bulk Calculator")
            tryCompare(find(page, "bulkRecipeList"), "count", 6)
            // The list makes its rows when it lays out.
            tryVerify(() => findChild(page, "bulkRow5") !== null)
            return { home: home, page: page }
        }

        // Rows are sorted by name: brown butter cookies, Cinnamon Rolls, Country Sourdough, Honey Wheat
        // Sandwich Loaf, Shortbread, Tart with Crème Fraîche.
        function qtyField(page, row) {
            return find(find(page, "bulkRow" + row), "qtyField")
        }

        // Rows of the dialog that its Repeaters make are found through its content item.
        function calculate(page) {
            mouseClick(find(page, "bulkCalculateButton"))
            const dialog = find(page, "bulkResultsDialog")
            tryCompare(dialog, "opened", true)
            return dialog
        }

        function test_quantitiesGiveResultsAndTheStarterCalculator() {
            const opened = openBulkTab()
            const page = opened.page
            compare(find(find(page, "bulkRow2"), "rowName").text, "Country Sourdough")
            compare(find(find(page, "bulkRow2"), "rowYield").text, "Yield: 2.0 loaf")
            typeInto(qtyField(page, 2), "1.5")
            typeInto(qtyField(page, 1), "1")
            const dialog = calculate(page)

            compare(find(dialog, "bulkResultsTitle").text, "Bulk Calculation Summary")
            compare(find(dialog.contentItem, "bulkCombinedLine0").text, "• Bread flour: 2300.00 g")
            compare(find(dialog.contentItem, "bulkCombinedLine0").textFormat, Text.PlainText)
            const entry = find(dialog.contentItem, "bulkBreakdown1")
            compare(find(entry, "breakdownLabel").text, "Country Sourdough (2 batches)")
            const lines = find(entry, "breakdownLines")
            verify(!lines.visible)
            mouseClick(find(entry, "breakdownHeader"))
            tryCompare(lines, "visible", true)
            compare(find(lines, "breakdownLine0").text, "Main")
            compare(find(lines, "breakdownLine1").text, "• Bread Flour: 1800.00 g")

            mouseClick(find(dialog, "bulkShareButton"))
            verify(uiTest.outboxText("share-001.txt").startsWith(
                       "Subject: Crumbwise Bulk Calculation\n\nCrumbwise Bulk Calculation Summary\n"))
            verify(dialog.opened, "the dialog stays open after sharing")

            mouseClick(find(dialog, "bulkStarterButton"))
            // Until its closing fade ends, the modal dialog's overlay still takes the clicks.
            tryCompare(dialog, "visible", false)
            const stack = find(opened.home, "tabStack_bulk")
            tryCompare(stack, "depth", 2)
            tryCompare(stack, "busy", false)
            compare(stack.currentItem.objectName, "starterCalculatorScreen")
            compare(find(stack.currentItem, "amountField").text, "400")
            mouseClick(find(stack.currentItem, "appBarBack"))
            tryCompare(stack, "depth", 1)
            compare(qtyField(page, 2).text, "1.5", "the typed quantities stay")
        }

        function test_searchNarrowsTheRows() {
            const page = openBulkTab().page
            const count = find(page, "bulkCountLine")
            compare(count.text, "6 recipes")
            const search = find(page, "bulkSearchField")
            typeInto(search, "ROLL")
            compare(count.text, "1 of 6 recipes")
            compare(find(find(page, "bulkRow0"), "rowName").text, "Cinnamon Rolls")
            typeInto(search, "zz")
            verify(find(page, "bulkNoRecipesFound").visible)
            mouseClick(find(page, "bulkSearchClear"))
            compare(search.text, "")
            compare(count.text, "6 recipes")
        }

        function test_enterCalculatesAndEscapeCloses() {
            const page = openBulkTab().page
            typeInto(qtyField(page, 3), "2")
            keyClick(Qt.Key_Return)
            const dialog = find(page, "bulkResultsDialog")
            tryCompare(dialog, "opened", true)
            compare(find(find(dialog.contentItem, "bulkBreakdown0"), "breakdownLabel").text, "Honey Wheat Sandwich Loaf (2 batches)")
            keyClick(Qt.Key_Escape)
            tryCompare(dialog, "opened", false)
        }

        function test_emptyResultsAndPrintWithoutResults() {
            const page = openBulkTab().page
            const dialog = calculate(page)
            verify(find(dialog, "bulkNoIngredients").visible)
            verify(find(dialog, "bulkNoBreakdown").visible)
            compare(find(dialog, "bulkStarterButton").visible, false)
            compare(find(dialog, "bulkEstimatedCost").text, "Estimated Total Cost: $0.00")
            mouseClick(find(dialog, "bulkPrintButton"))
            tryCompare(dialog, "opened", false)
            compare(app.notice, "No results to print yet.")
        }

        function test_printSendsTheChecklist() {
            const page = openBulkTab().page
            typeInto(qtyField(page, 0), "1")
            const dialog = calculate(page)
            mouseClick(find(dialog, "bulkPrintButton"))
            tryCompare(dialog, "opened", false)
            tryVerify(() => uiTest.outboxText("log.txt").indexOf("print\t") >= 0)
        }

        function test_keyboardWalkEnterAndShortcuts() {
            const page = openBulkTab().page
            const search = find(page, "bulkSearchField")
            keySequence("Ctrl+F")
            verify(search.activeFocus, "Ctrl+F focuses the search")
            tabWalk([search, find(qtyField(page, 0), "qtyFieldInput"), find(qtyField(page, 1), "qtyFieldInput"),
                     find(qtyField(page, 2), "qtyFieldInput"), find(qtyField(page, 3), "qtyFieldInput"),
                     find(qtyField(page, 4), "qtyFieldInput"), find(qtyField(page, 5), "qtyFieldInput"),
                     find(page, "bulkCalculateButton")])
            typeInto(qtyField(page, 0), "1")
            keyClick(Qt.Key_Return)
            const dialog = find(page, "bulkResultsDialog")
            tryCompare(dialog, "opened", true)
            // Enter confirms the dialog ("Close").
            keyClick(Qt.Key_Return)
            tryCompare(dialog, "visible", false)
            // Ctrl+P prints as "Print" does.
            qtyField(page, 0).input.forceActiveFocus()
            keyClick(Qt.Key_Return)
            tryCompare(dialog, "opened", true)
            keySequence("Ctrl+P")
            tryCompare(dialog, "opened", false)
            tryVerify(() => uiTest.outboxText("log.txt").indexOf("print\t") >= 0)
        }
    }
}
