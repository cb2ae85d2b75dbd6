// UI tests of the Pantry tab, driving the real page through the real controller and storage.
import QtQuick
import QtQuick.Controls
import QtTest
import Crumbwise.Pantry
import "qrc:/qml"
import "qrc:/qml/pantry"

Item {
    id: root
    width: 1280
    height: 800

    TestCase {
        id: testCase
        name: "Pantry"
        when: windowShown

        Component { id: homeComponent; HomeScreen { anchors.fill: parent } }
        // The page on a view-model of its own that was never given any items.
        Component { id: bareScreenComponent; MyPantryScreen { anchors.fill: parent; viewModel: PantryViewModel { } } }

        function init() {
            uiTest.freshData()
        }

        function openPantryTab() {
            const home = createTemporaryObject(homeComponent, root)
            verify(home, "the home screen loads")
            mouseClick(findChild(home, "navButton3"))
            const screen = findChild(findChild(home, "tabStack3").currentItem, "myPantryScreen")
            verify(screen, "the pantry screen is on the Pantry tab")
            waitForRendering(screen)
            return screen
        }

        // The card whose title is `name`, scrolled into view; null when there is none.
        function card(screen, listName, name) {
            const list = findChild(screen, listName)
            for (let i = 0; i < list.count; ++i) {
                list.positionViewAtIndex(i, ListView.Contain)
                tryVerify(() => list.itemAtIndex(i) !== null, 2000, "card " + i + " is built")
                const item = list.itemAtIndex(i)
                if (findChild(item, "cardTitle").text === name)
                    return item
            }
            return null
        }

        function cardsNamed(screen, listName, name) {
            const list = findChild(screen, listName)
            let found = 0
            for (let i = 0; i < list.count; ++i) {
                list.positionViewAtIndex(i, ListView.Contain)
                tryVerify(() => list.itemAtIndex(i) !== null, 2000, "card " + i + " is built")
                if (findChild(list.itemAtIndex(i), "cardTitle").text === name)
                    ++found
            }
            return found
        }

        function lineOf(cardItem, lineName) {
            return findChild(cardItem, lineName).text
        }

        function typeInto(screen, fieldName, text) {
            const input = findChild(screen, fieldName + "Input")
            verify(input, fieldName)
            mouseClick(input)
            input.selectAll()
            if (text.length === 0)
                keyClick(Qt.Key_Delete)
            for (const ch of text)
                keyClick(ch)
        }

        function openedSheet(screen, sheetName) {
            const sheet = findChild(screen, sheetName)
            tryCompare(sheet, "opened", true)
            return sheet
        }

        function chooseUnit(screen, unit) {
            const combo = findChild(screen, "pantryUnitCombo")
            mouseClick(combo)
            tryCompare(combo.popup, "opened", true)
            const index = combo.find(unit)
            verify(index >= 0, unit)
            mouseClick(combo.popup.contentItem.itemAtIndex(index))
            tryCompare(combo.popup, "visible", false)
            compare(combo.currentText, unit)
        }

        function addPantryItem(screen, brand, name, quantity, unit, price) {
            mouseClick(findChild(screen, "pantryAddButton"))
            const sheet = openedSheet(screen, "pantryItemSheet")
            typeInto(screen, "pantryBrandField", brand)
            typeInto(screen, "pantryNameField", name)
            typeInto(screen, "pantryQuantityField", quantity)
            chooseUnit(screen, unit)
            typeInto(screen, "pantryPriceField", price)
            mouseClick(findChild(screen, "pantrySaveButton"))
            tryCompare(sheet, "visible", false)
        }

        function answerDeleteDialog(screen, buttonName) {
            const dialog = findChild(screen, "pantryDeleteDialog")
            tryCompare(dialog, "opened", true)
            mouseClick(findChild(dialog, buttonName))
            tryCompare(dialog, "visible", false)
            return dialog
        }

        function test_emptyListsShowTheirMessages() {
            const screen = createTemporaryObject(bareScreenComponent, root)
            const pantryEmpty = findChild(screen, "pantryEmptyState")
            verify(pantryEmpty.visible)
            verify(!findChild(screen, "pantryList").visible)
            compare(findChild(pantryEmpty, "emptyMessage").text, "No pantry items yet.")
            compare(findChild(pantryEmpty, "emptyDetail").text, "Add ingredients to start costing recipes.")
            verify(findChild(pantryEmpty, "emptyDetail").font.pixelSize < findChild(pantryEmpty, "emptyMessage").font.pixelSize)

            mouseClick(findChild(screen, "packagingTabButton"))
            const packagingEmpty = findChild(screen, "packagingEmptyState")
            tryCompare(packagingEmpty, "visible", true)
            compare(findChild(packagingEmpty, "emptyMessage").text, "No packaging yet. Add some!")
            verify(!pantryEmpty.visible, "only the selected tab is shown")
        }

        function test_addEditAndDeleteAPantryItem() {
            const screen = openPantryTab()
            addPantryItem(screen, "  Bob's Red Mill ", "Dark Rye Flour", "2.5", "kg", "3")

            let rye = card(screen, "pantryList", "Dark Rye Flour")
            verify(rye, "the new item is listed")
            compare(lineOf(rye, "brandLine"), "Brand: Bob's Red Mill")
            compare(lineOf(rye, "quantityLine"), "Quantity: 2.5 kg")
            compare(lineOf(rye, "priceLine"), "Price: $3.00")

            // Stored, not just shown: a fresh load from storage brings it back.
            app._loadAllData()
            rye = card(screen, "pantryList", "Dark Rye Flour")
            verify(rye, "the item survives a reload")
            compare(lineOf(rye, "quantityLine"), "Quantity: 2.5 kg")

            mouseClick(findChild(rye, "editButton"))
            const sheet = openedSheet(screen, "pantryItemSheet")
            compare(findChild(sheet, "bottomSheetTitle").text, "Edit Pantry Item")
            compare(findChild(screen, "pantrySaveButton").text, "Update Item")
            compare(findChild(screen, "pantryNameFieldInput").text, "Dark Rye Flour")
            compare(findChild(screen, "pantryBrandFieldInput").text, "Bob's Red Mill")
            compare(findChild(screen, "pantryQuantityFieldInput").text, "2.5")
            compare(findChild(screen, "pantryPriceFieldInput").text, "3.00")
            compare(findChild(screen, "pantryUnitCombo").currentText, "kg")
            typeInto(screen, "pantryPriceField", "4.5")
            mouseClick(findChild(screen, "pantrySaveButton"))
            tryCompare(sheet, "visible", false)

            app._loadAllData()
            compare(cardsNamed(screen, "pantryList", "Dark Rye Flour"), 1, "edited in place, not added again")
            rye = card(screen, "pantryList", "Dark Rye Flour")
            compare(lineOf(rye, "priceLine"), "Price: $4.50")

            // Dismissing the question deletes nothing; "Delete" does.
            mouseClick(findChild(rye, "deleteButton"))
            const dialog = answerDeleteDialog(screen, "confirmDialogCancel")
            compare(dialog.title, "Delete Pantry Item?")
            compare(findChild(dialog, "confirmDialogMessage").text, "This action cannot be undone.")
            verify(card(screen, "pantryList", "Dark Rye Flour"), "kept after Cancel")

            mouseClick(findChild(card(screen, "pantryList", "Dark Rye Flour"), "deleteButton"))
            tryCompare(dialog, "opened", true)
            keyClick(Qt.Key_Escape)
            tryCompare(dialog, "visible", false)
            verify(!app.pantry.deleteDialogOpen, "Escape answers the question")
            verify(card(screen, "pantryList", "Dark Rye Flour"), "kept after Escape")

            mouseClick(findChild(card(screen, "pantryList", "Dark Rye Flour"), "deleteButton"))
            answerDeleteDialog(screen, "confirmDialogConfirm")
            compare(card(screen, "pantryList", "Dark Rye Flour"), null)
            app._loadAllData()
            compare(card(screen, "pantryList", "Dark Rye Flour"), null, "gone from storage too")
        }

        function test_invalidInputShowsMessagesAndKeepsTheSheetOpen() {
            const screen = openPantryTab()
            const before = findChild(screen, "pantryList").count
            mouseClick(findChild(screen, "pantryAddButton"))
            const sheet = openedSheet(screen, "pantryItemSheet")
            compare(findChild(sheet, "bottomSheetTitle").text, "Add New Pantry Item")
            compare(findChild(screen, "pantrySaveButton").text, "Add Item")
            compare(findChild(screen, "pantryUnitCombo").currentText, "g")
            verify(!findChild(screen, "pantryNameFieldError").visible, "no message before saving")

            typeInto(screen, "pantryQuantityField", "0")
            typeInto(screen, "pantryPriceField", "-1")
            chooseUnit(screen, "cup")
            mouseClick(findChild(screen, "pantrySaveButton"))
            wait(300)
            verify(sheet.opened, "invalid input never closes the form")
            compare(findChild(screen, "pantryNameFieldError").text, "Please enter an item name.")
            compare(findChild(screen, "pantryQuantityFieldError").text, "Please enter a valid positive quantity/weight.")
            compare(findChild(screen, "pantryPriceFieldError").text, "Please enter a valid non-negative price.")
            verify(findChild(screen, "pantryPriceFieldError").visible)

            // A tap outside the sheet dismisses it and clears everything for the next opening.
            mouseClick(root, 20, 20)
            tryCompare(sheet, "visible", false)
            verify(!app.pantry.pantryForm.open)
            compare(findChild(screen, "pantryList").count, before)
            mouseClick(findChild(screen, "pantryAddButton"))
            openedSheet(screen, "pantryItemSheet")
            compare(findChild(screen, "pantryQuantityFieldInput").text, "")
            compare(findChild(screen, "pantryPriceFieldInput").text, "")
            compare(findChild(screen, "pantryUnitCombo").currentText, "g")
            verify(!findChild(screen, "pantryQuantityFieldError").visible)
        }

        function test_protectedStarterItemOnlyChangesItsPrice() {
            const screen = openPantryTab()
            let starter = card(screen, "pantryList", "Sourdough Starter")
            verify(starter, "the starter item is always there")
            verify(findChild(starter, "lockIcon").visible)
            verify(!findChild(starter, "deleteButton").visible, "no delete button")
            const quantityBefore = lineOf(starter, "quantityLine")

            mouseClick(findChild(starter, "editButton"))
            const sheet = openedSheet(screen, "pantryItemSheet")
            compare(findChild(sheet, "bottomSheetTitle").text, "Edit Sourdough Starter Price")
            for (const name of ["pantryBrandField", "pantryNameField", "pantryQuantityField"])
                verify(findChild(screen, name + "Input").readOnly, name + " is read-only")
            verify(!findChild(screen, "pantryUnitCombo").enabled)
            verify(!findChild(screen, "pantryPriceFieldInput").readOnly)

            typeInto(screen, "pantryPriceField", "4.5")
            mouseClick(findChild(screen, "pantrySaveButton"))
            tryCompare(sheet, "visible", false)

            app._loadAllData()
            compare(cardsNamed(screen, "pantryList", "Sourdough Starter"), 1)
            starter = card(screen, "pantryList", "Sourdough Starter")
            compare(lineOf(starter, "priceLine"), "Price: $4.50")
            compare(lineOf(starter, "quantityLine"), quantityBefore)
            verify(findChild(starter, "lockIcon").visible, "still protected")

            // Other items have no lock.
            addPantryItem(screen, "", "Honey", "340", "g", "6")
            const honey = card(screen, "pantryList", "Honey")
            verify(!findChild(honey, "lockIcon").visible)
            verify(findChild(honey, "deleteButton").visible)
        }

        function test_savingKeepsTheListScrolledWhereItWas() {
            const screen = openPantryTab()
            const form = app.pantry.pantryForm
            for (let i = 0; i < 9; ++i) {
                app.pantry.add()
                form.name = "Item " + i
                form.quantity = "1"
                form.price = "1"
                verify(form.save())
            }
            const list = findChild(screen, "pantryList")
            tryCompare(list, "count", 10)
            tryCompare(findChild(screen, "pantryItemSheet"), "visible", false)
            waitForRendering(list)
            // Scrolled right to the bottom, as far as the user can.
            list.contentY = list.originY + list.contentHeight + list.bottomMargin - list.height
            waitForRendering(list)
            const scrolled = list.contentY
            verify(scrolled > 0, "the list is long enough to scroll")

            const last = list.itemAtIndex(list.count - 1)
            mouseClick(findChild(last, "editButton"))
            openedSheet(screen, "pantryItemSheet")
            typeInto(screen, "pantryPriceField", "2")
            mouseClick(findChild(screen, "pantrySaveButton"))
            tryCompare(findChild(screen, "pantryItemSheet"), "visible", false)
            compare(list.contentY, scrolled)
            compare(lineOf(list.itemAtIndex(list.count - 1), "priceLine"), "Price: $2.00")
        }

        function test_raisedButtonsFollowTheTheme_data() {
            return [
                { tag: "pantry form", tab: "pantryTabButton", sheet: "pantryItemSheet", button: "pantrySaveButton" },
                { tag: "packaging form", tab: "packagingTabButton", sheet: "packagingSheet", button: "packagingSaveButton" },
            ]
        }

        function test_raisedButtonsFollowTheTheme(data) {
            const screen = createTemporaryObject(bareScreenComponent, root)
            mouseClick(findChild(screen, data.tab))
            mouseClick(findChild(screen, "pantryAddButton"))
            openedSheet(screen, data.sheet)
            const button = findChild(screen, data.button)
            compare([button.leftPadding, button.rightPadding, button.topPadding, button.bottomPadding], [20, 20, 15, 15])
            compare(button.font.pixelSize, 18)
            verify(button.font.bold)
            compare(button.background.radius, 10)
        }

        function test_packagingTabAddsAndDeletesPackaging() {
            const screen = openPantryTab()
            mouseClick(findChild(screen, "packagingTabButton"))
            mouseClick(findChild(screen, "pantryAddButton"))
            const sheet = openedSheet(screen, "packagingSheet")
            verify(!findChild(screen, "pantryItemSheet").visible, "the Add button follows the tab")
            compare(findChild(sheet, "bottomSheetTitle").text, "Add Packaging")
            compare(findChild(screen, "packagingSaveButton").text, "Add")

            typeInto(screen, "packagingNameField", "   ")
            typeInto(screen, "packagingCostField", "-1")
            mouseClick(findChild(screen, "packagingSaveButton"))
            compare(findChild(screen, "packagingNameFieldError").text, "Please enter a name.")
            compare(findChild(screen, "packagingCostFieldError").text, "Enter a valid non-negative cost.")
            verify(sheet.opened)

            typeInto(screen, "packagingNameField", " Gift Box ")
            typeInto(screen, "packagingCostField", "1.2")
            mouseClick(findChild(screen, "packagingSaveButton"))
            tryCompare(sheet, "visible", false)

            app._loadAllData()
            let box = card(screen, "packagingList", "Gift Box")
            verify(box, "stored with the trimmed name")
            compare(lineOf(box, "costLine"), "Cost: $1.20 each")

            mouseClick(findChild(box, "editButton"))
            openedSheet(screen, "packagingSheet")
            compare(findChild(sheet, "bottomSheetTitle").text, "Edit Packaging")
            compare(findChild(screen, "packagingCostFieldInput").text, "1.20")
            mouseClick(findChild(screen, "packagingCancelButton"))
            tryCompare(sheet, "visible", false)

            mouseClick(findChild(box, "deleteButton"))
            const dialog = answerDeleteDialog(screen, "confirmDialogConfirm")
            compare(dialog.title, "Delete Packaging Item?")
            app._loadAllData()
            compare(card(screen, "packagingList", "Gift Box"), null)
        }
    }
}
