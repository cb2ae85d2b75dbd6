// UI tests of the Starter tab: the real page over the real view-model, typed into like a user.
import QtQuick
import QtQuick.Controls
import QtTest
import "qrc:/qml"

Item {
    id: root
    width: 1280
    height: 800

    TestCase {
        id: testCase
        name: "Starter"
        when: windowShown

        Component { id: homeComponent; HomeScreen { anchors.fill: parent } }

        function init() {
            uiTest.freshData()
        }

        function openStarterTab() {
            const home = createTemporaryObject(homeComponent, root)
            verify(home, "the home screen loads")
            mouseClick(findChild(home, "navButton1"))
            const page = findChild(home, "tabStack1").currentItem
            verify(page, "the starter page")
            compare(page.title, "Starter Calculator")
            return { home: home, page: page }
        }

        function field(page, name) {
            const input = findChild(page, name + "Input")
            verify(input, name)
            return input
        }

        // Types at the end of the field, or over all of it when `replace` is set.
        function typeInto(input, keys, replace) {
            input.forceActiveFocus()
            if (replace) input.selectAll()
            else input.cursorPosition = input.length
            for (let i = 0; i < keys.length; ++i) keyClick(keys[i])
        }

        function test_typingAnAmountShowsThePlan() {
            const page = openStarterTab().page
            verify(findChild(page, "emptyPlanMessage").visible)
            compare(findChild(page, "emptyPlanMessage").text, "Enter a positive amount/ratio to see the plan.")
            compare(findChild(page, "useSuggestedButton").visible, false, "the tab has no suggested amount")

            typeInto(field(page, "amountField"), "500")
            compare(app.starter.amountText, "500")
            verify(!findChild(page, "emptyPlanMessage").visible)
            compare(findChild(page, "singleFeedLine0").text, "Seed starter: 46 g")
            compare(findChild(page, "singleFeedLine1").text, "Water:         228 g")
            const lastStep = findChild(page, "planStep3")
            verify(lastStep, "three step cards")
            compare(findChild(lastStep, "stepTarget").text, "Target total after step: 500 g")
            compare(findChild(lastStep, "stepRest").text, "Rest ~ 4 h")
            compare(findChild(page, "finalTotal").text, "Final total: 500 g")
            compare(findChild(page, "finalTotal").textFormat, Text.PlainText)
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
            const input = field(page, data.name)
            typeInto(input, data.keys)
            compare(input.text, data.expected)
        }

        function test_stepsAndRestAreClampedOnScreen() {
            const page = openStarterTab().page
            typeInto(field(page, "amountField"), "500")
            const steps = field(page, "stepsField")
            typeInto(steps, "20", true)
            verify(findChild(page, "planStep12"), "twelve steps")
            compare(findChild(page, "planStep13"), null)
            const rest = field(page, "restField")
            typeInto(rest, "0", true)
            compare(findChild(findChild(page, "planStep1"), "stepRest").visible, false)
            typeInto(rest, "30", true)
            compare(findChild(findChild(page, "planStep1"), "stepRest").text, "Rest ~ 1 d 6 h")
        }

        function test_quickRatioChipSetsTheRatioAtOnce() {
            const page = openStarterTab().page
            typeInto(field(page, "amountField"), "210")
            mouseClick(findChild(page, "ratioPreset_1:10:10"))
            compare(field(page, "starterRatioField").text, "1")
            compare(field(page, "waterRatioField").text, "10")
            compare(field(page, "flourRatioField").text, "10")
            compare(findChild(page, "singleFeedLine0").text, "Seed starter: 10 g")
            compare(findChild(page, "singleFeedLine2").text, "Flour:         100 g")
        }

        function test_shareAndPrintButtonsHandOverThePlan() {
            const page = openStarterTab().page
            typeInto(field(page, "amountField"), "500")
            mouseClick(findChild(page, "starterShareButton"))
            compare(uiTest.outboxText("share-001.txt"), "Subject: Starter Build Plan\n\n" + app.starter._planPlainText())
            mouseClick(findChild(page, "starterPrintButton"))
            verify(uiTest.outboxText("print-001.pdf").startsWith("%PDF"), "a PDF was printed")
        }

        // The bulk results open the same screen as a page of its own with a suggested amount.
        function test_openedOverAnotherScreenOffersTheSuggestedAmountAndRemembersRatios() {
            const home = openStarterTab().home
            mouseClick(findChild(home, "navButton4"))
            const stack = findChild(home, "tabStack4")
            const page = stack.push(Qt.createComponent("qrc:/qml/starter/StarterCalculatorScreen.qml"),
                                    { viewModel: app.newStarterCalculator(640, "g") })
            verify(page)
            tryCompare(stack, "busy", false)
            const use = findChild(page, "useSuggestedButton")
            verify(use.visible)
            compare(use.text, "Use 640 g")
            compare(field(page, "amountField").text, "640")
            verify(findChild(page, "appBarBack").visible, "a way back")

            const amount = field(page, "amountField")
            typeInto(amount, "7", true)
            compare(amount.text, "7")
            mouseClick(use)
            compare(amount.text, "640")
            verify(!amount.activeFocus, "the keyboard is closed")

            const water = field(page, "waterRatioField")
            typeInto(water, "3", true)
            mouseClick(findChild(page, "appBarBack"))
            tryCompare(stack, "depth", 1)
            tryCompare(stack, "busy", false)
            // The page has gone; a new screen reads back what it remembered.
            tryVerify(function() { return app.newStarterCalculator(0, "g").waterRatioText === "3" }, 5000)
        }
    }
}
