// UI tests of the Sales tab, driving the real pages through the real controller and storage.
import QtQuick
import QtQuick.Controls
import QtTest
import Crumbwise.Sales

Item {
    id: root
    width: 1280
    height: 800

    KeyboardTestCase {
        name: "Sales"
        stage: root

        function init() {
            uiTest.freshData()
        }

        function salesStack(home) {
            openTab(home, "sales")
            return find(home, "tabStack_sales")
        }

        function pushedPage(stack, objectName) {
            tryVerify(() => stack.currentItem && stack.currentItem.objectName === objectName, 3000, objectName)
            // Clicks land where the page is once it has slid in.
            tryCompare(stack, "busy", false)
            waitForRendering(stack.currentItem)
            return stack.currentItem
        }

        function test_emptyListAddsThroughTheEditorWithItsMessages() {
            const home = createHome()
            const stack = salesStack(home)
            const tab = stack.currentItem
            verify(find(tab, "salesEmptyState").visible)

            mouseClick(find(tab, "addSaleEventButton"))
            const editor = pushedPage(stack, "saleEventEditorPage")
            const nameField = find(editor, "eventNameField")
            tryVerify(() => nameField.input.activeFocus, 2000, "focus starts in the name")
            compare(find(editor, "appBarTitle").text, "Add Sales Event")

            mouseClick(find(editor, "editorSaveButton"))
            tryCompare(find(editor, "eventNameFieldError"), "text", "Please enter an event name.")
            const card = find(editor, "productCard0")
            tryCompare(find(card, "recipeError"), "visible", true)
            compare(find(card, "recipeError").text, "Please select a recipe.")

            // Enter in a one-line field saves (and fails the same way); Escape leaves the page.
            typeInto(nameField, "Saturday market")
            keyClick(Qt.Key_Return)
            tryCompare(find(editor, "eventNameFieldError"), "visible", false)
            keyClick(Qt.Key_Escape)
            answerDiscard(editor, true)
            tryCompare(stack, "depth", 1)
        }

        function test_datePickerWorksFromTheKeyboard() {
            const home = createHome()
            const stack = salesStack(home)
            mouseClick(find(stack.currentItem, "addSaleEventButton"))
            const editor = pushedPage(stack, "saleEventEditorPage")
            const before = editor.viewModel.dateIso
            mouseClick(find(editor, "eventDateRow"))
            const picker = find(editor, "editorDatePicker")
            tryCompare(picker, "opened", true)
            keyClick(Qt.Key_Right)
            keyClick(Qt.Key_Return)
            tryCompare(picker, "visible", false)
            verify(editor.viewModel.dateIso !== before, "the next day was picked")
            verify(editor.viewModel.dateText.length > 0)
        }

        function test_plannerAddsAndDeletesAPlan() {
            const home = createHome()
            const stack = salesStack(home)
            mouseClick(find(stack.currentItem, "openPlannerButton"))
            const planner = pushedPage(stack, "eventPlannerPage")
            compare(find(planner, "appBarTitle").text, "Event Planner")
            verify(find(planner, "plannerNoPlans").text.startsWith("No plans on "))

            mouseClick(find(planner, "plannerAddButton"))
            const dialog = find(planner, "planDialog")
            tryCompare(dialog, "opened", true)
            compare(find(dialog, "planDialogTitle").text, "New Planned Event")
            // An empty title keeps the dialog open.
            mouseClick(find(dialog, "planSaveButton"))
            verify(dialog.visible)
            typeInto(find(dialog, "planTitleField"), "Harvest fair")
            keyClick(Qt.Key_Return)
            tryCompare(dialog, "visible", false)

            const cardItem = find(planner, "planCard0")
            tryCompare(find(cardItem, "planTimeLine"), "text", "All day")
            verify(!find(planner, "plannerNoPlans").visible)
            mouseClick(find(cardItem, "planActionsButton"))
            const menu = find(cardItem, "planActionsMenu")
            tryCompare(menu, "opened", true)
            mouseClick(find(cardItem, "planDeleteAction"))
            tryCompare(find(planner, "plannerNoPlans"), "visible", true)
            mouseClick(find(planner, "appBarBack"))
            tryCompare(stack, "depth", 1)
        }

        // The number of stored events and the first card's title, reloaded through the controller.
        function storedEvents(tab) {
            app.loadAllData()
            const list = find(tab, "salesEventList")
            tryVerify(() => list.count === 0 || list.itemAtIndex(0) !== null)
            return { count: list.count, first: list.count > 0 ? find(list.itemAtIndex(0), "eventTitle").text : "" }
        }

        // Picks the next entry of a drop-down from the keyboard.
        function stepCombo(combo) {
            combo.forceActiveFocus()
            keyClick(Qt.Key_Down)
        }

        function test_editorFromTheKeyboard() {
            uiTest.seedSampleData()
            const home = createHome()
            const stack = salesStack(home)
            const tab = stack.currentItem
            const before = storedEvents(tab)

            // Ctrl+F goes to the search field.
            keySequence("Ctrl+F")
            verify(find(tab, "salesSearchField").activeFocus, "Ctrl+F focuses the search")

            // Ctrl+N adds: Tab walks the form, Enter saves.
            keySequence("Ctrl+N")
            let editor = pushedPage(stack, "saleEventEditorPage")
            tryVerify(() => find(editor, "eventNameFieldInput").activeFocus, 2000, "focus starts in the name")
            const card = find(editor, "productCard0")
            tabWalk([find(editor, "eventNameFieldInput"), find(editor, "eventDateRow"),
                     find(editor, "eventChannelCombo"), find(editor, "eventLocationFieldInput"),
                     find(editor, "eventSellerFieldInput"), find(editor, "eventNotesField"),
                     find(editor, "eventDiscountFieldInput"), find(editor, "eventMiscFeesFieldInput"),
                     find(card, "recipeCombo"), find(card, "packagingCombo"), find(card, "quantityFieldInput"),
                     find(card, "soldFieldInput"), find(card, "priceFieldInput"), find(editor, "addProductButton")])
            typeInto(find(editor, "eventNameField"), "Harvest fair")
            stepCombo(find(editor, "eventChannelCombo"))
            stepCombo(find(card, "recipeCombo"))
            // The recipe's one label: the box shows none until it is picked (Space opens, Enter picks).
            const label = find(card, "saleLabelCombo")
            compare(label.displayText, "")
            label.forceActiveFocus()
            keyClick(Qt.Key_Space)
            tryCompare(label.popup, "opened", true)
            keyClick(Qt.Key_Return)
            tryCompare(label.popup, "visible", false)
            verify(label.displayText.length > 0, "the label is picked")
            typeInto(find(card, "quantityField"), "12")
            typeInto(find(card, "priceField"), "5")
            keyClick(Qt.Key_Return)
            tryCompare(stack, "depth", 1)
            compare(storedEvents(tab).count, before.count + 1, "the event is stored")

            // Esc leaves another without saving.
            keySequence("Ctrl+N")
            editor = pushedPage(stack, "saleEventEditorPage")
            typeInto(find(editor, "eventNameField"), "Never saved")
            keyClick(Qt.Key_Escape)
            answerDiscard(editor, true)
            tryCompare(stack, "depth", 1)
            compare(storedEvents(tab).count, before.count + 1, "nothing more stored")

            // Ctrl+S saves an edit.
            const title = storedEvents(tab).first
            // A card opens on Enter.
            find(tab, "salesEventList").itemAtIndex(0).forceActiveFocus()
            keyClick(Qt.Key_Return)
            const details = pushedPage(stack, "saleEventDetailsPage")
            mouseClick(find(details, "detailsEditButton"))
            editor = pushedPage(stack, "saleEventEditorPage")
            typeInto(find(editor, "eventNameField"), " (edited)", true)
            keySequence("Ctrl+S")
            // The bulk calculator pushed over the details closes on Esc, and so do the details.
            const bulkButton = find(pushedPage(stack, "saleEventDetailsPage"), "bulkCalculatorButton")
            bulkButton.forceActiveFocus()
            keyClick(Qt.Key_Space)
            pushedPage(stack, "bulkCalculatorScreen")
            keyClick(Qt.Key_Escape)
            pushedPage(stack, "saleEventDetailsPage")
            keyClick(Qt.Key_Escape)
            tryCompare(stack, "depth", 1)
            compare(storedEvents(tab).first, title + " (edited)")
        }

        function test_planDialogFromTheKeyboard() {
            const home = createHome()
            const stack = salesStack(home)
            mouseClick(find(stack.currentItem, "openPlannerButton"))
            const planner = pushedPage(stack, "eventPlannerPage")
            const dialog = find(planner, "planDialog")
            // Ctrl+N adds a plan; Tab walks the dialog, Esc cancels.
            keySequence("Ctrl+N")
            tryCompare(dialog, "opened", true)
            verify(find(dialog, "planTitleFieldInput").activeFocus, "focus starts in the title")
            verify(dialog.form.allDay, "all day at first, so no time to pick")
            tabWalk([find(dialog, "planTitleFieldInput"), find(dialog, "planDateButton"),
                     find(dialog, "planAllDaySwitch"), find(dialog, "planLocationFieldInput"),
                     find(dialog, "planNotesField")])
            typeInto(find(dialog, "planTitleField"), "Never planned")
            keyClick(Qt.Key_Escape)
            tryCompare(dialog, "visible", false)
            verify(find(planner, "plannerNoPlans").visible, "nothing planned")

            // Ctrl+S saves it.
            keySequence("Ctrl+N")
            tryCompare(dialog, "opened", true)
            typeInto(find(dialog, "planTitleField"), "Harvest fair")
            keySequence("Ctrl+S")
            tryCompare(dialog, "visible", false)
            verify(!find(planner, "plannerNoPlans").visible)
            verify(find(planner, "planCard0"))
        }

        // A draft typed on the Sales tab survives a sale event opened from Home's recent events and
        // the Profit tab's drill-down: each opens over its own tab, Back returns there, and back on
        // Sales the draft still saves with what was typed.
        function test_openingFromOtherTabsLeavesTheSalesPagesWorking() {
            uiTest.seedSampleData()
            const home = createHome()
            const stack = salesStack(home)
            const tab = stack.currentItem
            const before = storedEvents(tab)
            keySequence("Ctrl+N")
            const editor = pushedPage(stack, "saleEventEditorPage")
            typeInto(find(editor, "eventNameField"), "Fresh draft")
            const card = find(editor, "productCard0")
            stepCombo(find(card, "recipeCombo"))
            const label = find(card, "saleLabelCombo")
            label.forceActiveFocus()
            keyClick(Qt.Key_Space)
            tryCompare(label.popup, "opened", true)
            keyClick(Qt.Key_Return)
            tryCompare(label.popup, "visible", false)
            typeInto(find(card, "quantityField"), "6")

            // Home: a recent event opens over Home; Esc goes back there.
            keySequence("Ctrl+1")
            const homeStack = find(home, "tabStack_home")
            const recent = find(homeStack.currentItem, "recentEvent_0")
            recent.forceActiveFocus()
            keyClick(Qt.Key_Return)
            const details = pushedPage(homeStack, "saleEventDetailsPage")
            verify(details.viewModel.name.length > 0)
            keyClick(Qt.Key_Escape)
            tryCompare(homeStack, "depth", 1)

            // Profit: the drill-down opens a filtered list over Profit.
            const profit = openTab(home, "profit")
            const vm = tabViewModel("profit")
            vm.anchorDate = new Date(2025, 4, 20)
            vm.detailsExpanded = true
            const row = find(profit, "breakdownRow_0")
            tryVerify(() => row.visible)
            find(row, "productLink").clicked()
            const profitStack = find(home, "tabStack_profit")
            const drill = pushedPage(profitStack, "salesTab")
            verify(drill.viewModel !== tab.viewModel, "the Sales tab keeps its own list and filters")
            compare(tab.viewModel.searchText, "")
            keyClick(Qt.Key_Escape)
            tryCompare(profitStack, "depth", 1)

            // Back on Sales the draft is there and saves.
            openTab(home, "sales")
            compare(stack.currentItem, editor)
            compare(find(editor, "eventNameFieldInput").text, "Fresh draft")
            keySequence("Ctrl+S")
            tryCompare(stack, "depth", 1)
            const after = storedEvents(tab)
            compare(after.count, before.count + 1, "the draft is stored")
            compare(after.first, "Fresh draft", "with its typed name")
        }
    }
}
