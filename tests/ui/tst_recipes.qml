// UI tests of the Recipes tab, driving the real pages through the real controller and storage.
import QtQuick
import QtQuick.Controls
import QtTest
import Crumbwise.Recipes

Item {
    id: root
    width: 1280
    height: 800

    KeyboardTestCase {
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

        // Opens the card's menu and picks the entry of `action` (0 scale, 1 move to folder).
        function pickMenuEntry(list, card, action) {
            mouseClick(find(card, "moreButton"))
            const menu = find(list, "recipeCardMenu")
            tryCompare(menu, "opened", true)
            let entry = null
            for (let i = 0; i < menu.count; ++i)
                if (menu.itemAt(i).objectName === "menuEntry" + action) entry = menu.itemAt(i)
            verify(entry, "the menu entry " + action)
            mouseClick(entry)
            tryCompare(menu, "visible", false)
            return entry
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

            // Ctrl+N adds a recipe as the add button does.
            keySequence("Ctrl+N")
            let editor = topPage(home, "addRecipeScreen")
            compare(editor.title, "Add New Recipe")
            verify(find(editor, "recipeNameFieldInput").activeFocus, "typing starts in the name")
            const line = find(editor, "ingredientRow0")
            const option = find(editor, "saleOptionRow0")
            tabWalk([find(editor, "recipeNameFieldInput"), find(editor, "recipeDescriptionField"),
                     find(editor, "yieldFieldInput"), find(line, "ingredientPicker").combo,
                     find(line, "sectionPicker").combo, find(line, "quantityFieldInput"),
                     find(line, "unitPicker").combo, find(line, "removeIngredientButton"),
                     find(editor, "addIngredientButton"), find(option, "saleLabelFieldInput"),
                     find(option, "itemsPerPackageFieldInput"), find(option, "salePriceFieldInput"),
                     find(option, "removeSaleOptionButton"), find(editor, "addSaleOptionButton"),
                     find(editor, "saveRecipeButton")])
            find(editor, "recipeNameFieldInput").forceActiveFocus()
            compare(find(editor, "saveRecipeButton").text, "Save Recipe")
            keyClick(Qt.Key_Return)
            tryCompare(find(editor, "recipeNameFieldError"), "visible", true)
            compare(find(editor, "recipeNameFieldError").text, "Please enter a recipe name")
            compare(find(editor, "yieldFieldError").text, "Enter a number")

            typeInto(find(editor, "recipeNameField"), "Rye Loaf")
            typeInto(find(editor, "yieldField"), "12")
            choose(find(line, "ingredientPicker").combo, "Flour")
            typeInto(find(line, "quantityField"), "500")
            typeInto(find(option, "saleLabelField"), "Loaf")
            typeInto(find(option, "itemsPerPackageField"), "1")
            typeInto(find(option, "salePriceField"), "6")
            // Enter in a field saves, as the button does.
            keyClick(Qt.Key_Return)
            list = topPage(home, "recipesTab")
            tryCompare(find(list, "recipeList"), "count", 1)
            app.loadAllData()
            tryCompare(find(list, "recipeList"), "count", 1)
            const card = find(list, "recipeCard0")
            compare(find(card, "cardTitle").text, "Rye Loaf", "stored through the controller")

            // File it into a new folder through the card's menu: Tab from the drop-down to the new
            // folder's field, Enter saves.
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
            verify(find(dialog, "moveFolderCombo").activeFocus, "focus starts in the drop-down")
            tabWalk([find(dialog, "moveFolderCombo"), find(dialog, "newFolderFieldInput")])
            typeInto(find(dialog, "newFolderField"), " Breads ")
            keyClick(Qt.Key_Return)
            tryCompare(dialog, "visible", false)
            tryCompare(find(card, "folderLine"), "text", "Folder: Breads")
            compare(find(list, "folderChip1").text, "Breads")
            // Esc cancels the dialog; Ctrl+S saves it like Enter.
            pickMenuEntry(list, card, 1)
            tryCompare(dialog, "opened", true)
            typeInto(find(dialog, "newFolderField"), "Cakes")
            keyClick(Qt.Key_Escape)
            tryCompare(dialog, "visible", false)
            compare(find(card, "folderLine").text, "Folder: Breads")
            pickMenuEntry(list, card, 1)
            tryCompare(dialog, "opened", true)
            typeInto(find(dialog, "newFolderField"), "Cakes")
            keySequence("Ctrl+S")
            tryCompare(dialog, "visible", false)
            tryCompare(find(card, "folderLine"), "text", "Folder: Cakes")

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

        // The titles of the recipe cards, as stored (reloaded through the controller).
        function storedTitles(list) {
            app.loadAllData()
            const view = find(list, "recipeList")
            tryVerify(() => view.count === 0 || findChild(view, "recipeCard" + (view.count - 1)) !== null)
            const titles = []
            for (let i = 0; i < view.count; ++i)
                titles.push(find(find(view, "recipeCard" + i), "cardTitle").text)
            return titles
        }

        function test_escapeLeavesTheEditorWithoutSavingAndCtrlSSaves() {
            uiTest.seedSampleData()
            const home = createHome()
            const list = openTab(home, "recipes")
            const before = storedTitles(list)
            const first = before[0]
            mouseClick(find(find(list, "recipeCard0"), "editButton"))
            let editor = topPage(home, "addRecipeScreen")
            verify(find(editor, "recipeNameFieldInput").activeFocus, "typing starts in the name")
            typeInto(find(editor, "recipeNameField"), "Never saved")
            // Typed changes are not thrown away at once: "Keep editing" stays, "Discard" leaves.
            keyClick(Qt.Key_Escape)
            answerDiscard(editor, false)
            compare(topPage(home, "addRecipeScreen"), editor)
            compare(find(editor, "recipeNameFieldInput").text, "Never saved")
            mouseClick(find(editor, "appBarBack"))
            answerDiscard(editor, true)
            topPage(home, "recipesTab")
            compare(storedTitles(list), before, "nothing changed")
            // Without changes Esc leaves at once.
            mouseClick(find(find(list, "recipeCard0"), "editButton"))
            editor = topPage(home, "addRecipeScreen")
            keyClick(Qt.Key_Escape)
            topPage(home, "recipesTab")

            mouseClick(find(find(list, "recipeCard0"), "editButton"))
            editor = topPage(home, "addRecipeScreen")
            typeInto(find(editor, "recipeNameField"), " (large)", true)
            keySequence("Ctrl+S")
            topPage(home, "recipesTab")
            verify(storedTitles(list).indexOf(first + " (large)") >= 0, "saved under the new name")

            // The details close on Esc too.
            mouseClick(find(find(list, "recipeCard0"), "cardTitle"))
            topPage(home, "recipeDetailsScreen")
            keyClick(Qt.Key_Escape)
            topPage(home, "recipesTab")
        }

        function test_scalerSavesOnEnterAndEscapeCancels() {
            uiTest.seedSampleData()
            const home = createHome()
            const list = openTab(home, "recipes")
            const count = storedTitles(list).length
            pickMenuEntry(list, find(list, "recipeCard0"), 0)
            let scaler = topPage(home, "recipeScalerScreen")
            verify(find(scaler, "targetFieldInput").activeFocus, "typing starts in the target")
            typeInto(find(scaler, "targetField"), "24")
            // The save button takes the focus once it is enabled.
            tabWalk([find(scaler, "weightModeButton"), find(scaler, "servingsModeButton"),
                     find(scaler, "targetFieldInput"), find(scaler, "saveScaledButton")])
            find(scaler, "targetFieldInput").forceActiveFocus()
            keyClick(Qt.Key_Return)
            topPage(home, "recipesTab")
            compare(storedTitles(list).length, count + 1, "the scaled copy is stored")

            pickMenuEntry(list, find(list, "recipeCard0"), 0)
            scaler = topPage(home, "recipeScalerScreen")
            typeInto(find(scaler, "targetField"), "48")
            keyClick(Qt.Key_Escape)
            answerDiscard(scaler, true)
            topPage(home, "recipesTab")
            compare(storedTitles(list).length, count + 1, "nothing more stored")
        }

        // A tablespoon of butter without a weight per cup is not priced and says so; the pantry item
        // opened from the note gets its cup weight, and the editor and the details price the line.
        function test_aLineNotPricedIsNamedAndMendedFromTheNote() {
            const pantry = tabViewModel("pantry")
            pantry.add()
            pantry.pantryForm.name = "Butter"
            pantry.pantryForm.quantity = "454"
            pantry.pantryForm.price = "4.99"
            verify(pantry.pantryForm.save())
            const home = createHome()
            const list = openTab(home, "recipes")
            keySequence("Ctrl+N")
            const editor = topPage(home, "addRecipeScreen")
            typeInto(find(editor, "recipeNameField"), "Shortbread")
            typeInto(find(editor, "yieldField"), "12")
            const line = find(editor, "ingredientRow0")
            choose(find(line, "ingredientPicker").combo, "Butter")
            typeInto(find(line, "quantityField"), "4")
            choose(find(line, "unitPicker").combo, "tbsp")

            const rowCost = find(line, "ingredientCostLabel")
            tryCompare(rowCost, "text", "not priced")
            const summary = find(editor, "editorCostSummary")
            compare(find(summary, "costSummaryTotal").text, "Batch cost: $0.00")
            const note = find(summary, "unpricedNote")
            verify(find(summary, "unpricedNoteBox").visible, "the note shows under the total")
            compare(note.text, "1 ingredient not priced: Butter (tbsp). Add a weight per cup in the Pantry.")

            mouseClick(find(summary, "openUnpricedItem0"))
            const form = editor.viewModel.pantryForm
            tryCompare(form, "open", true)
            compare(form.name, "Butter")
            // Typing starts once the sheet is up (it takes the keyboard when it has opened).
            tryCompare(find(editor, "pantryItemSheet"), "opened", true)
            typeInto(find(editor, "pantryGramsPerCupField"), "227")
            mouseClick(find(editor, "pantrySaveButton"))
            tryCompare(form, "open", false)

            // 4 tbsp at 227 g a cup is 56.75 g of a 454 g pack at $4.99.
            tryCompare(rowCost, "text", "$0.62")
            compare(find(summary, "costSummaryTotal").text, "Batch cost: $0.62")
            compare(find(summary, "costSummaryDetail").text, "Cost per serving: $0.05")
            verify(!find(summary, "unpricedNoteBox").visible, "nothing is left out")

            const option = find(editor, "saleOptionRow0")
            typeInto(find(option, "saleLabelField"), "Tin of 12")
            typeInto(find(option, "itemsPerPackageField"), "12")
            typeInto(find(option, "salePriceField"), "9")
            compare(find(option, "saleOptionCostLabel").text, "Cost per package: $0.62 \u00b7 Margin: 93.1% at $9.00")
            verify(editor.viewModel.save(), "saved")
            topPage(home, "recipesTab")
            tryCompare(find(list, "recipeList"), "count", 1)
            mouseClick(find(find(list, "recipeCard0"), "cardTitle"))
            const details = topPage(home, "recipeDetailsScreen")
            compare(find(details, "detailsTotal").text, "$0.62")
            verify(!find(details, "detailsCostNote").visible)
        }

        // Enter on an open drop-down picks its entry and never saves the form; "Add Ingredient"
        // moves the keyboard into the new row.
        function test_enterOnAnOpenDropDownPicksAndDoesNotSave() {
            addFlour()
            const home = createHome()
            openTab(home, "recipes")
            keySequence("Ctrl+N")
            const editor = topPage(home, "addRecipeScreen")
            const unit = find(find(editor, "ingredientRow0"), "unitPicker").combo
            unit.forceActiveFocus()
            keyClick(Qt.Key_Space)
            tryCompare(unit.popup, "opened", true)
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Return)
            tryCompare(unit.popup, "visible", false)
            compare(unit.displayText, "kg")
            compare(topPage(home, "addRecipeScreen"), editor, "still editing")
            compare(editor.viewModel.nameError, "", "no save was tried")

            const add = find(editor, "addIngredientButton")
            add.forceActiveFocus()
            keyClick(Qt.Key_Space)
            tryVerify(() => findChild(editor, "ingredientRow1") !== null, 5000, "a row was added")
            tryVerify(() => find(find(editor, "ingredientRow1"), "ingredientPicker").combo.activeFocus, 5000,
                      "the new row has the keyboard")
            verify(!add.activeFocus, "so Space does not add another row")
            const addOption = find(editor, "addSaleOptionButton")
            addOption.forceActiveFocus()
            keyClick(Qt.Key_Space)
            tryVerify(() => findChild(editor, "saleOptionRow1") !== null, 5000, "a sale option was added")
            tryVerify(() => find(find(editor, "saleOptionRow1"), "saleLabelField").input.activeFocus, 5000,
                      "the new sale option has the keyboard")

            // A message goes once its field is right.
            verify(!editor.viewModel.save())
            compare(editor.viewModel.nameError, "Please enter a recipe name")
            typeInto(find(editor, "recipeNameField"), "Rolls")
            compare(editor.viewModel.nameError, "")
        }
    }
}
