// UI tests of the Sales tab, driving the real pages through the real controller and storage.
import QtQuick
import QtQuick.Controls
import QtTest
import Crumbwise.Sales

Item {
    id: root
    width: 1280
    height: 800

    UiTestCase {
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
    }
}
