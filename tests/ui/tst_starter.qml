// UI tests of the Starter tab: the real page over the real view-model, typed into like a user.
import QtQuick
import QtQuick.Controls
import QtTest
import Crumbwise.Starter

Item {
    id: root
    width: 1280
    height: 800

    UiTestCase {
        name: "Starter"
        stage: root

        Component { id: calculatorPage; StarterCalculatorScreen { } }

        function init() {
            uiTest.freshData()
        }

        function openStarterTab() {
            const home = createHome()
            const page = openTab(home, "starter")
            compare(page.title, "Starter Calculator")
            return { home: home, page: page }
        }

        function test_typingAnAmountShowsThePlan() {
            const page = openStarterTab().page
            verify(find(page, "emptyPlanMessage").visible)
            compare(find(page, "emptyPlanMessage").text, "Enter a positive amount/ratio to see the plan.")
            compare(find(page, "useSuggestedButton").visible, false, "the tab has no suggested amount")

            typeInto(find(page, "amountField"), "500")
            compare(tabViewModel("starter").amountText, "500")
            verify(!find(page, "emptyPlanMessage").visible)
            compare(find(page, "singleFeedLine0").text, "Seed starter: 46 g")
            compare(find(page, "singleFeedLine1").text, "Water:         228 g")
            const lastStep = find(page, "planStep3")
            compare(find(lastStep, "stepTarget").text, "Target total after step: 500 g")
            compare(find(lastStep, "stepRest").text, "Rest ~ 4 h")
            compare(find(page, "finalTotal").text, "Final total: 500 g")
            compare(find(page, "finalTotal").textFormat, Text.PlainText)
        }

        function test_fieldsRefuseWhatTheyDoNotTake_data() {
            return [
                { tag: "amount", name: "amountField", keys: "12a.5.x", expected: "12.5" },
                { tag: "starter ratio", name: "starterRatioField", keys: "-.5.", expected: "1.5" },
                { tag: "water ratio", name: "waterRatioField", keys: ",2e", expected: "52" },
                { tag: "steps", name: "stepsField", keys: ".4-", expected: "34" },
                { tag: "rest", name: "restField", keys: "1.5h", expected: "415" },
            ]
        }

        function test_fieldsRefuseWhatTheyDoNotTake(data) {
            const page = openStarterTab().page
            const field = find(page, data.name)
            typeInto(field, data.keys, true)
            compare(field.text, data.expected)
        }

        function test_stepsAndRestAreClampedOnScreen() {
            const page = openStarterTab().page
            typeInto(find(page, "amountField"), "500")
            typeInto(find(page, "stepsField"), "20")
            find(page, "planStep12")
            compare(findChild(page, "planStep13"), null)
            const rest = find(page, "restField")
            typeInto(rest, "0")
            compare(find(find(page, "planStep1"), "stepRest").visible, false)
            typeInto(rest, "30")
            compare(find(find(page, "planStep1"), "stepRest").text, "Rest ~ 1 d 6 h")
        }

        function test_quickRatioChipSetsTheRatioAtOnce() {
            const page = openStarterTab().page
            typeInto(find(page, "amountField"), "210")
            mouseClick(find(page, "ratioPreset_1:10:10"))
            compare(find(page, "starterRatioField").text, "1")
            compare(find(page, "waterRatioField").text, "10")
            compare(find(page, "flourRatioField").text, "10")
            compare(find(page, "singleFeedLine0").text, "Seed starter: 10 g")
            compare(find(page, "singleFeedLine2").text, "Flour:         100 g")
        }

        function test_shareAndPrintButtonsHandOverThePlan() {
            const page = openStarterTab().page
            typeInto(find(page, "amountField"), "500")
            mouseClick(find(page, "starterShareButton"))
            compare(uiTest.outboxText("share-001.txt"), "Subject: Starter Build Plan\n\n" + tabViewModel("starter").planPlainText())
            mouseClick(find(page, "starterPrintButton"))
            verify(uiTest.outboxText("print-001.pdf").startsWith("%PDF"), "a PDF was printed")
        }

        SignalSpy { id: resultsSpy; signalName: "resultsChanged" }

        function test_keyboardWalksTheFormRecalculatesAndPrints() {
            const page = openStarterTab().page
            const amount = find(page, "amountFieldInput")
            tryVerify(() => amount.activeFocus, 2000, "typing starts in the amount")
            typeInto(find(page, "amountField"), "500")
            for (const name of ["starterRatioField", "waterRatioField", "flourRatioField", "stepsField", "restField"]) {
                keyClick(Qt.Key_Tab)
                verify(find(page, name + "Input").activeFocus, "Tab reaches " + name)
            }
            resultsSpy.target = tabViewModel("starter")
            resultsSpy.clear()
            keyClick(Qt.Key_Return)
            compare(resultsSpy.count, 1, "Enter recalculates, as the button does")

            keySequence("Ctrl+P")
            verify(uiTest.outboxText("print-001.pdf").startsWith("%PDF"), "Ctrl+P printed the plan")
        }

        // The bulk results open the same screen as a page of their own with a suggested amount;
        // the session plays that opener here.
        function test_openedOverAnotherScreenOffersTheSuggestedAmountAndRemembersRatios() {
            const home = openStarterTab().home
            openTab(home, "bulk")
            const stack = find(home, "tabStack_bulk")
            const page = stack.push(calculatorPage, { viewModel: uiTest.openStarterCalculator(640, "g") })
            verify(page)
            tryCompare(stack, "busy", false)
            const use = find(page, "useSuggestedButton")
            verify(use.visible)
            compare(use.text, "Use 640 g")
            compare(find(page, "amountField").text, "640")
            verify(find(page, "appBarBack").visible, "a way back")

            const amount = find(page, "amountField")
            typeInto(amount, "7")
            compare(amount.text, "7")
            mouseClick(use)
            compare(amount.text, "640")
            verify(!amount.input.activeFocus, "the keyboard is closed")

            typeInto(find(page, "waterRatioField"), "3")
            mouseClick(find(page, "appBarBack"))
            tryCompare(stack, "depth", 1)
            tryCompare(stack, "busy", false)
            // The page has gone; a new screen reads back what it remembered.
            tryVerify(() => uiTest.openStarterCalculator(0, "g").waterRatioText === "3", 5000)
        }
    }
}
