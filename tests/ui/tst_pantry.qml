// UI tests of the Pantry tab, driving the real page through the real controller and storage.
import QtQuick
import QtQuick.Controls
import QtTest
import Crumbwise.Pantry

Item {
    id: root
    width: 1280
    height: 800

    UiTestCase {
        name: "Pantry"
        stage: root

        // The page on a view-model of its own that was never given any items.
        Component { id: bareScreenComponent; MyPantryScreen { anchors.fill: parent; viewModel: PantryViewModel { } } }

        function init() {
            uiTest.freshData()
        }

        function openPantryTab() {
            const screen = find(openTab(createHome(), "pantry"), "myPantryScreen")
            waitForRendering(screen)
            return screen
        }

        function pantry() {
            return tabViewModel("pantry")
        }

        // The card whose title is `name`, scrolled into view; null when there is none.
        function card(screen, listName, name) {
            const list = find(screen, listName)
            for (let i = 0; i < list.count; ++i) {
                list.positionViewAtIndex(i, ListView.Contain)
                tryVerify(() => list.itemAtIndex(i) !== null, 2000, "card " + i + " is built")
                const item = list.itemAtIndex(i)
                if (find(item, "cardTitle").text === name)
                    return item
            }
            return null
        }

        function cardsNamed(screen, listName, name) {
            const list = find(screen, listName)
            let found = 0
            for (let i = 0; i < list.count; ++i) {
                list.positionViewAtIndex(i, ListView.Contain)
                tryVerify(() => list.itemAtIndex(i) !== null, 2000, "card " + i + " is built")
                if (find(list.itemAtIndex(i), "cardTitle").text === name)
                    ++found
            }
            return found
        }

        function lineOf(cardItem, lineName) {
            return find(cardItem, lineName).text
        }

        function openedSheet(screen, sheetName) {
            const sheet = find(screen, sheetName)
            tryCompare(sheet, "opened", true)
            return sheet
        }

        function chooseUnit(screen, unit) {
            const combo = find(screen, "pantryUnitCombo")
            mouseClick(combo)
            tryCompare(combo.popup, "opened", true)
            const index = combo.find(unit)
            verify(index >= 0, unit)
            mouseClick(combo.popup.contentItem.itemAtIndex(index))
            tryCompare(combo.popup, "visible", false)
            compare(combo.currentText, unit)
        }

        function addPantryItem(screen, brand, name, quantity, unit, price) {
            mouseClick(find(screen, "pantryAddButton"))
            const sheet = openedSheet(screen, "pantryItemSheet")
            typeInto(find(screen, "pantryBrandField"), brand)
            typeInto(find(screen, "pantryNameField"), name)
            typeInto(find(screen, "pantryQuantityField"), quantity)
            chooseUnit(screen, unit)
            typeInto(find(screen, "pantryPriceField"), price)
            mouseClick(find(screen, "pantrySaveButton"))
            tryCompare(sheet, "visible", false)
        }

        function answerDeleteDialog(screen, buttonName) {
            const dialog = find(screen, "pantryDeleteDialog")
            tryCompare(dialog, "opened", true)
            mouseClick(find(dialog, buttonName))
            tryCompare(dialog, "visible", false)
            return dialog
        }

        function test_emptyListsShowTheirMessages() {
            const screen = createTemporaryObject(bareScreenComponent, root)
            const pantryEmpty = find(screen, "pantryEmptyState")
            verify(pantryEmpty.visible)
            verify(!find(screen, "pantryList").visible)
            compare(find(pantryEmpty, "emptyMessage").text, "No pantry items yet.")
            compare(find(pantryEmpty, "emptyDetail").text, "Add ingredients to start costing recipes.")
            verify(find(pantryEmpty, "emptyDetail").font.pixelSize < find(pantryEmpty, "emptyMessage").font.pixelSize)

            mouseClick(find(screen, "packagingTabButton"))
            const packagingEmpty = find(screen, "packagingEmptyState")
            tryCompare(packagingEmpty, "visible", true)
            compare(find(packagingEmpty, "emptyMessage").text, "No packaging yet. Add some!")
            verify(!pantryEmpty.visible, "only the selected tab is shown")
        }

        function test_addEditAndDeleteAPantryItem() {
            const screen = openPantryTab()
            addPantryItem(screen, "  Miller's Hollow ", "Dark Rye Flour", "2.5", "kg", "3")

            let rye = card(screen, "pantryList", "Dark Rye Flour")
            verify(rye, "the new item is listed")
            compare(lineOf(rye, "brandLine"), "Brand: Miller's Hollow")
            compare(lineOf(rye, "quantityLine"), "Quantity: 2.5 kg")
            compare(lineOf(rye, "priceLine"), "Price: $3.00")

            // Stored, not just shown: a fresh load from storage brings it back.
            app.loadAllData()
            rye = card(screen, "pantryList", "Dark Rye Flour")
            verify(rye, "the item survives a reload")
            compare(lineOf(rye, "quantityLine"), "Quantity: 2.5 kg")

            mouseClick(find(rye, "editButton"))
            const sheet = openedSheet(screen, "pantryItemSheet")
            compare(find(sheet, "bottomSheetTitle").text, "Edit Pantry Item")
            compare(find(screen, "pantrySaveButton").text, "Update Item")
            compare(find(screen, "pantryNameFieldInput").text, "Dark Rye Flour")
            compare(find(screen, "pantryBrandFieldInput").text, "Miller's Hollow")
            compare(find(screen, "pantryQuantityFieldInput").text, "2.5")
            compare(find(screen, "pantryPriceFieldInput").text, "3.00")
            compare(find(screen, "pantryUnitCombo").currentText, "kg")
            typeInto(find(screen, "pantryPriceField"), "4.5")
            mouseClick(find(screen, "pantrySaveButton"))
            tryCompare(sheet, "visible", false)

            app.loadAllData()
            compare(cardsNamed(screen, "pantryList", "Dark Rye Flour"), 1, "edited in place, not added again")
            rye = card(screen, "pantryList", "Dark Rye Flour")
            compare(lineOf(rye, "priceLine"), "Price: $4.50")

            // Dismissing the question deletes nothing; "Delete" does.
            mouseClick(find(rye, "deleteButton"))
            const dialog = answerDeleteDialog(screen, "confirmDialogCancel")
            compare(dialog.title, "Delete Pantry Item?")
            compare(find(dialog, "confirmDialogMessage").text, "Delete \"Dark Rye Flour\"? This cannot be undone.")
            verify(card(screen, "pantryList", "Dark Rye Flour"), "kept after Cancel")

            mouseClick(find(card(screen, "pantryList", "Dark Rye Flour"), "deleteButton"))
            tryCompare(dialog, "opened", true)
            keyClick(Qt.Key_Escape)
            tryCompare(dialog, "visible", false)
            verify(!pantry().deleteDialogOpen, "Escape answers the question")
            verify(card(screen, "pantryList", "Dark Rye Flour"), "kept after Escape")

            mouseClick(find(card(screen, "pantryList", "Dark Rye Flour"), "deleteButton"))
            answerDeleteDialog(screen, "confirmDialogConfirm")
            compare(card(screen, "pantryList", "Dark Rye Flour"), null)
            app.loadAllData()
            compare(card(screen, "pantryList", "Dark Rye Flour"), null, "gone from storage too")
        }

        function test_invalidInputShowsMessagesAndKeepsTheSheetOpen() {
            const screen = openPantryTab()
            const before = find(screen, "pantryList").count
            mouseClick(find(screen, "pantryAddButton"))
            const sheet = openedSheet(screen, "pantryItemSheet")
            compare(find(sheet, "bottomSheetTitle").text, "Add New Pantry Item")
            compare(find(screen, "pantrySaveButton").text, "Add Item")
            compare(find(screen, "pantryUnitCombo").currentText, "g")
            verify(!find(screen, "pantryNameFieldError").visible, "no message before saving")

            typeInto(find(screen, "pantryQuantityField"), "0")
            typeInto(find(screen, "pantryPriceField"), "-1")
            chooseUnit(screen, "cup")
            mouseClick(find(screen, "pantrySaveButton"))
            tryCompare(find(screen, "pantryNameFieldError"), "visible", true)
            verify(sheet.opened, "invalid input never closes the form")
            compare(find(screen, "pantryNameFieldError").text, "Please enter an item name.")
            compare(find(screen, "pantryQuantityFieldError").text, "Please enter a valid positive quantity/weight.")
            compare(find(screen, "pantryPriceFieldError").text, "Please enter a valid non-negative price.")
            verify(find(screen, "pantryPriceFieldError").visible)

            // A tap outside does not throw the typing away; Esc asks, and "Discard" closes the sheet
            // and clears everything for the next opening.
            mouseClick(root, 20, 20)
            verify(sheet.opened, "still open")
            keyClick(Qt.Key_Escape)
            answerDiscard(sheet, true)
            tryCompare(sheet, "visible", false)
            verify(!pantry().pantryForm.open)
            compare(find(screen, "pantryList").count, before)
            mouseClick(find(screen, "pantryAddButton"))
            openedSheet(screen, "pantryItemSheet")
            compare(find(screen, "pantryQuantityFieldInput").text, "")
            compare(find(screen, "pantryPriceFieldInput").text, "")
            compare(find(screen, "pantryUnitCombo").currentText, "g")
            verify(!find(screen, "pantryQuantityFieldError").visible)
        }

        function test_protectedStarterItemOnlyChangesItsPrice() {
            const screen = openPantryTab()
            let starter = card(screen, "pantryList", "Sourdough Starter")
            verify(starter, "the starter item is always there")
            verify(find(starter, "lockIcon").visible)
            verify(!find(starter, "deleteButton").visible, "no delete button")
            const quantityBefore = lineOf(starter, "quantityLine")

            mouseClick(find(starter, "editButton"))
            const sheet = openedSheet(screen, "pantryItemSheet")
            compare(find(sheet, "bottomSheetTitle").text, "Edit Sourdough Starter Price")
            verify(hasFocus(screen, "pantryPriceFieldInput"), "typing starts in the one field that can change")
            for (const name of ["pantryBrandField", "pantryNameField", "pantryQuantityField"])
                verify(find(screen, name + "Input").readOnly, name + " is read-only")
            verify(!find(screen, "pantryUnitCombo").enabled)
            verify(!find(screen, "pantryPriceFieldInput").readOnly)

            typeInto(find(screen, "pantryPriceField"), "4.5")
            mouseClick(find(screen, "pantrySaveButton"))
            tryCompare(sheet, "visible", false)

            app.loadAllData()
            compare(cardsNamed(screen, "pantryList", "Sourdough Starter"), 1)
            starter = card(screen, "pantryList", "Sourdough Starter")
            compare(lineOf(starter, "priceLine"), "Price: $4.50")
            compare(lineOf(starter, "quantityLine"), quantityBefore)
            verify(find(starter, "lockIcon").visible, "still protected")

            // Other items have no lock.
            addPantryItem(screen, "", "Honey", "340", "g", "6")
            const honey = card(screen, "pantryList", "Honey")
            verify(!find(honey, "lockIcon").visible)
            verify(find(honey, "deleteButton").visible)
        }

        function test_savingKeepsTheListScrolledWhereItWas() {
            const screen = openPantryTab()
            const form = pantry().pantryForm
            for (let i = 0; i < 9; ++i) {
                pantry().add()
                form.name = "Item " + i
                form.quantity = "1"
                form.price = "1"
                verify(form.save())
            }
            const list = find(screen, "pantryList")
            tryCompare(list, "count", 10)
            tryCompare(find(screen, "pantryItemSheet"), "visible", false)
            waitForRendering(list)
            // Scrolled right to the bottom, as far as the user can.
            list.contentY = list.originY + list.contentHeight + list.bottomMargin - list.height
            waitForRendering(list)
            const scrolled = list.contentY
            verify(scrolled > 0, "the list is long enough to scroll")

            const last = list.itemAtIndex(list.count - 1)
            mouseClick(find(last, "editButton"))
            openedSheet(screen, "pantryItemSheet")
            typeInto(find(screen, "pantryPriceField"), "2")
            mouseClick(find(screen, "pantrySaveButton"))
            tryCompare(find(screen, "pantryItemSheet"), "visible", false)
            compare(list.contentY, scrolled)
            compare(lineOf(list.itemAtIndex(list.count - 1), "priceLine"), "Price: $2.00")
        }

        // Whether the item called `name` has the keyboard focus.
        function hasFocus(screen, name) {
            return find(screen, name).activeFocus
        }

        function test_keyboardAddsAPantryItemAndEscapeCancels() {
            const screen = openPantryTab()
            const before = find(screen, "pantryList").count
            keySequence("Ctrl+N")
            const sheet = openedSheet(screen, "pantryItemSheet")
            verify(hasFocus(screen, "pantryBrandFieldInput"), "typing starts in the first field")
            typeInto(find(screen, "pantryBrandField"), "Mill Co")
            const order = ["pantryNameFieldInput", "pantryQuantityFieldInput", "pantryUnitCombo",
                           "pantryGramsPerCupFieldInput", "pantryGramsPerPieceFieldInput", "pantryPriceFieldInput"]
            const typed = { pantryNameFieldInput: "Spelt Flour", pantryQuantityFieldInput: "1000", pantryPriceFieldInput: "4.2" }
            for (const name of order) {
                keyClick(Qt.Key_Tab)
                verify(hasFocus(screen, name), "Tab reaches " + name)
                if (typed[name] !== undefined)
                    typeInto(find(screen, name), typed[name])
            }
            keyClick(Qt.Key_Return)
            tryCompare(sheet, "visible", false)
            app.loadAllData()
            const spelt = card(screen, "pantryList", "Spelt Flour")
            verify(spelt, "Enter saved it through the controller")
            compare(lineOf(spelt, "priceLine"), "Price: $4.20")
            compare(lineOf(spelt, "brandLine"), "Brand: Mill Co")

            keySequence("Ctrl+N")
            openedSheet(screen, "pantryItemSheet")
            typeInto(find(screen, "pantryNameField"), "Not Kept")
            keyClick(Qt.Key_Escape)
            answerDiscard(sheet, true)
            tryCompare(sheet, "visible", false)
            verify(!pantry().pantryForm.open)
            app.loadAllData()
            compare(find(screen, "pantryList").count, before + 1, "Escape added nothing")
            compare(card(screen, "pantryList", "Not Kept"), null)
        }

        function test_keyboardEditsPackagingAndSavesWithCtrlS() {
            const screen = openPantryTab()
            mouseClick(find(screen, "packagingTabButton"))
            keySequence("Ctrl+N")
            const sheet = openedSheet(screen, "packagingSheet")
            verify(!find(screen, "pantryItemSheet").visible, "Ctrl+N follows the list shown")
            verify(hasFocus(screen, "packagingNameFieldInput"))
            typeInto(find(screen, "packagingNameField"), "Bread Bag")
            keyClick(Qt.Key_Tab)
            verify(hasFocus(screen, "packagingCostFieldInput"))
            typeInto(find(screen, "packagingCostField"), "0.3")
            keyClick(Qt.Key_Return)
            tryCompare(sheet, "visible", false)
            app.loadAllData()
            const bag = card(screen, "packagingList", "Bread Bag")
            verify(bag, "Enter saved it")

            mouseClick(find(bag, "editButton"))
            openedSheet(screen, "packagingSheet")
            typeInto(find(screen, "packagingCostField"), "0.35")
            keySequence("Ctrl+S")
            tryCompare(sheet, "visible", false)
            app.loadAllData()
            compare(lineOf(card(screen, "packagingList", "Bread Bag"), "costLine"), "Cost: $0.35 each")

            mouseClick(find(card(screen, "packagingList", "Bread Bag"), "editButton"))
            openedSheet(screen, "packagingSheet")
            typeInto(find(screen, "packagingCostField"), "9")
            keyClick(Qt.Key_Escape)
            answerDiscard(sheet, true)
            tryCompare(sheet, "visible", false)
            app.loadAllData()
            compare(lineOf(card(screen, "packagingList", "Bread Bag"), "costLine"), "Cost: $0.35 each", "Escape kept it")
        }

        function test_ctrlNOnlyOnThePantryTab() {
            const home = createHome()
            const screen = find(openTab(home, "pantry"), "myPantryScreen")
            openTab(home, "starter")
            keySequence("Ctrl+N")
            verify(!pantry().pantryForm.open, "the hidden pantry tab does not react")
            openTab(home, "pantry")
            keySequence("Ctrl+N")
            tryCompare(find(screen, "pantryItemSheet"), "opened", true)
        }

        function test_raisedButtonsFollowTheTheme_data() {
            return [
                { tag: "pantry form", tab: "pantryTabButton", sheet: "pantryItemSheet", button: "pantrySaveButton" },
                { tag: "packaging form", tab: "packagingTabButton", sheet: "packagingSheet", button: "packagingSaveButton" },
            ]
        }

        function test_raisedButtonsFollowTheTheme(data) {
            const screen = createTemporaryObject(bareScreenComponent, root)
            mouseClick(find(screen, data.tab))
            mouseClick(find(screen, "pantryAddButton"))
            openedSheet(screen, data.sheet)
            const button = find(screen, data.button)
            compare([button.leftPadding, button.rightPadding, button.topPadding, button.bottomPadding], [20, 20, 15, 15])
            compare(button.font.pixelSize, 18)
            verify(button.font.bold)
            compare(button.background.radius, 10)
        }

        function test_packagingTabAddsAndDeletesPackaging() {
            const screen = openPantryTab()
            mouseClick(find(screen, "packagingTabButton"))
            mouseClick(find(screen, "pantryAddButton"))
            const sheet = openedSheet(screen, "packagingSheet")
            verify(!find(screen, "pantryItemSheet").visible, "the Add button follows the tab")
            compare(find(sheet, "bottomSheetTitle").text, "Add Packaging")
            compare(find(screen, "packagingSaveButton").text, "Add")

            typeInto(find(screen, "packagingNameField"), "   ")
            typeInto(find(screen, "packagingCostField"), "-1")
            mouseClick(find(screen, "packagingSaveButton"))
            compare(find(screen, "packagingNameFieldError").text, "Please enter a name.")
            compare(find(screen, "packagingCostFieldError").text, "Enter a valid non-negative cost.")
            verify(sheet.opened)

            typeInto(find(screen, "packagingNameField"), " Gift Box ")
            typeInto(find(screen, "packagingCostField"), "1.2")
            mouseClick(find(screen, "packagingSaveButton"))
            tryCompare(sheet, "visible", false)

            app.loadAllData()
            let box = card(screen, "packagingList", "Gift Box")
            verify(box, "stored with the trimmed name")
            compare(lineOf(box, "costLine"), "Cost: $1.20 each")

            mouseClick(find(box, "editButton"))
            openedSheet(screen, "packagingSheet")
            compare(find(sheet, "bottomSheetTitle").text, "Edit Packaging")
            compare(find(screen, "packagingCostFieldInput").text, "1.20")
            mouseClick(find(screen, "packagingCancelButton"))
            tryCompare(sheet, "visible", false)

            mouseClick(find(box, "deleteButton"))
            const dialog = answerDeleteDialog(screen, "confirmDialogConfirm")
            compare(dialog.title, "Delete Packaging Item?")
            app.loadAllData()
            compare(card(screen, "packagingList", "Gift Box"), null)
        }

        // The row of a repeated section whose `role` is `text`; null when there is none.
        function sectionRow(page, prefix, count, role, text) {
            for (let i = 0; i < count; ++i) {
                const row = findChild(page, prefix + i)
                if (row && row[role] === text)
                    return row
            }
            return null
        }

        // A baker pays more for flour, then sees which recipes got dearer and why, and the flour's
        // price history; Esc goes back each time.
        function test_aPriceRiseShowsOnCostChangesAndInThePriceHistory() {
            uiTest.seedSampleData()
            const home = createHome()
            const screen = find(openTab(home, "pantry"), "myPantryScreen")
            waitForRendering(screen)
            const flour = card(screen, "pantryList", "Bread Flour")
            verify(flour, "the flour is listed")
            mouseClick(find(flour, "editButton"))
            const sheet = openedSheet(screen, "pantryItemSheet")
            typeInto(find(screen, "pantryPriceField"), "19.99")
            keyClick(Qt.Key_Return)
            tryCompare(sheet, "visible", false)

            mouseClick(find(home, "costChangesButton"))
            const stack = find(home, "tabStack_pantry")
            tryVerify(() => stack.currentItem && stack.currentItem.objectName === "costChangesPage", 3000)
            tryCompare(stack, "busy", false)
            const page = stack.currentItem
            waitForRendering(page)
            compare(find(page, "sincePreset_1").checked, true, "90 days to start with")
            const vm = page.viewModel
            const item = sectionRow(page, "costChangeItem", vm.items.count, "name", "Bread Flour")
            verify(item, "the flour's new price is listed")
            verify(item.costText.endsWith("→ $8.8062 per unit"), item.costText)
            const loaf = sectionRow(page, "costChangeRecipe", vm.recipes.count, "name", "Country Sourdough")
            verify(loaf, "the loaf made with it is listed")
            verify(loaf.rise, "and got dearer: " + loaf.changeText)
            compare(find(loaf, "recipeDrivers").visible, false)
            // Scrolled into view, as a baker would, before the click.
            const scroller = find(page, "costChangesScroller")
            scroller.contentY = Math.max(0, Math.min(loaf.mapToItem(scroller.contentItem, 0, 0).y - 40,
                                                     scroller.contentHeight - scroller.height))
            waitForRendering(page)
            mouseClick(find(loaf, "recipeToggle"))
            tryCompare(find(loaf, "recipeDrivers"), "visible", true)
            verify(loaf.driverNames.indexOf("Bread Flour") >= 0, loaf.driverNames.join(", "))
            const product = sectionRow(page, "costChangeProduct", vm.products.count, "title", "Country Sourdough — Whole loaf")
            verify(product, "its product is listed")
            verify(product.keepPriceText.startsWith("Price to keep margin: $"), product.keepPriceText)

            keyClick(Qt.Key_Escape)
            tryVerify(() => stack.currentItem.objectName === "pantryTab", 3000, "Esc goes back to the pantry")
            tryCompare(stack, "busy", false)

            mouseClick(find(card(screen, "pantryList", "Bread Flour"), "historyButton"))
            tryVerify(() => stack.currentItem.objectName === "priceHistoryPage", 3000)
            tryCompare(stack, "busy", false)
            const history = stack.currentItem
            waitForRendering(history)
            compare(find(history, "priceHistoryItemName").text, "Bread Flour")
            const newest = find(history, "priceHistoryRow0")
            compare(find(newest, "costPerUnitText").text, "$8.8062 per kg")
            verify(find(newest, "changeText").text.startsWith("+"), find(newest, "changeText").text)
            verify(find(history, "priceHistoryChartCard").visible, "the line is drawn")
            keyClick(Qt.Key_Escape)
            tryVerify(() => stack.currentItem.objectName === "pantryTab", 3000)
        }
    }
}
