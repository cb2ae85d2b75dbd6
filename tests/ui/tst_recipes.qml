// UI tests of the Recipes tab, driving the real pages through the real controller and storage.
import QtQuick
import QtQuick.Controls
import QtTest
import Crumbwise.Recipes

Item {
    id: root
    width: 1280
    height: 800

    UiTestCase {
        name: "Recipes"
        stage: root

        function init() {
            uiTest.freshData()
        }

        // Flour bought as 1000 g for $5.00, through the Pantry tab's form.
        function addFlour() {
            const pantry = tabViewModel("pantry")
            pantry.add()
            pantry.pantryForm.name = "Flour"
            pantry.pantryForm.quantity = "1000"
            pantry.pantryForm.price = "5"
            verify(pantry.pantryForm.save())
        }

        function topPage(home, objectName) {
            const stack = find(home, "tabStack_recipes")
            tryVerify(() => stack.currentItem && stack.currentItem.objectName === objectName && !stack.busy, 3000,
                      objectName + " is on top")
            return stack.currentItem
        }

        function choose(combo, text) {
            mouseClick(combo)
            tryCompare(combo.popup, "opened", true)
            const index = combo.find(text)
            verify(index >= 0, text)
            mouseClick(combo.popup.contentItem.itemAtIndex(index))
            tryCompare(combo.popup, "visible", false)
        }

        function test_addFileShowAndDeleteARecipe() {
            // Before the home screen exists, so no pantry sheet opens over the page.
            addFlour()
            const home = createHome()
            let list = openTab(home, "recipes")
            compare(list.objectName, "recipesTab")
            const empty = find(list, "recipesEmptyState")
            verify(empty.visible)
            compare(find(empty, "emptyMessage").text, "No recipes yet.")
            compare(find(empty, "emptyDetail").text, "Tap + to add your first recipe.")
            verify(!find(list, "folderChipBar").visible, "no chips without recipes")

            mouseClick(find(list, "recipesAddButton"))
            let editor = topPage(home, "addRecipeScreen")
            compare(editor.title, "Add New Recipe")
            verify(find(editor, "recipeNameFieldInput").activeFocus, "typing starts in the name")
            compare(find(editor, "saveRecipeButton").text, "Save Recipe")
            keyClick(Qt.Key_Return)
            tryCompare(find(editor, "recipeNameFieldError"), "visible", true)
            compare(find(editor, "recipeNameFieldError").text, "Please enter a recipe name")
            compare(find(editor, "yieldFieldError").text, "Enter a number")

            typeInto(find(editor, "recipeNameField"), "Rye Loaf")
            typeInto(find(editor, "yieldField"), "12")
            const line = find(editor, "ingredientRow0")
            choose(find(line, "ingredientPicker").combo, "Flour")
            typeInto(find(line, "quantityField"), "500")
            const option = find(editor, "saleOptionRow0")
            typeInto(find(option, "saleLabelField"), "Loaf")
            typeInto(find(option, "itemsPerPackageField"), "1")
            typeInto(find(option, "salePriceField"), "6")
            // Enter in a field saves, as the button does.
            keyClick(Qt.Key_Return)
            list = topPage(home, "recipesTab")
            tryCompare(find(list, "recipeList"), "count", 1)
            const card = find(list, "recipeCard0")
            compare(find(card, "cardTitle").text, "Rye Loaf")

            // File it into a new folder through the card's menu.
            mouseClick(find(card, "moreButton"))
            const menu = find(list, "recipeCardMenu")
            tryCompare(menu, "opened", true)
            compare(menu.count, 4, "scale, clone, divider and move")
            let move = null
            for (let i = 0; i < menu.count; ++i)
                if (menu.itemAt(i).objectName === "menuEntry1") move = menu.itemAt(i)
            verify(move, "the move entry")
            compare(move.text, "Move to folder…")
            mouseClick(move)
            const dialog = find(list, "moveToFolderDialog")
            tryCompare(dialog, "opened", true)
            typeInto(find(dialog, "newFolderField"), " Breads ")
            mouseClick(find(dialog, "moveSaveButton"))
            tryCompare(dialog, "visible", false)
            tryCompare(find(card, "folderLine"), "text", "Folder: Breads")
            compare(find(list, "folderChip1").text, "Breads")

            // The details: the cost of 500 g at $5.00 a kilogram and the loaf's profit.
            mouseClick(find(card, "cardTitle"))
            const details = topPage(home, "recipeDetailsScreen")
            compare(find(details, "detailsYield").text, "Yield: 12.0 Servings")
            compare(find(details, "detailsTotal").text, "$2.50")
            const profit = find(details, "profitBlock0")
            compare(find(profit, "unitProfit").text, "$5.79")

            mouseClick(find(details, "detailsDeleteButton"))
            const confirm = find(details, "recipeDeleteDialog")
            tryCompare(confirm, "opened", true)
            compare(find(confirm, "confirmDialogMessage").text, "Are you sure you want to delete \"Rye Loaf\"?")
            mouseClick(find(confirm, "confirmDialogConfirm"))
            list = topPage(home, "recipesTab")
            tryCompare(find(list, "recipesEmptyState"), "visible", true)
            app.loadAllData()
            verify(find(list, "recipesEmptyState").visible, "gone from storage too")
        }

        function test_escapeLeavesTheEditorWithoutSaving() {
            const home = createHome()
            const list = openTab(home, "recipes")
            mouseClick(find(list, "recipesAddButton"))
            const editor = topPage(home, "addRecipeScreen")
            typeInto(find(editor, "recipeNameField"), "Never saved")
            keyClick(Qt.Key_Escape)
            topPage(home, "recipesTab")
            verify(find(list, "recipesEmptyState").visible)
        }
    }
}
