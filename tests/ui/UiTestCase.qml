// The base of every UI test file: a TestCase with the helpers tests share.
//
// How to write a UI test for a page (copy tst_pantry.qml):
// - ui_test_main.cpp gives each tst_*.qml file a fresh temporary data folder, loads the app's
//   QML modules as the app does (import Crumbwise.Shell, Crumbwise.Pantry, ...) and exposes
//   `app` (the AppController) and `uiTest` (uiTest.freshData() starts over on a new empty
//   folder; uiTest.outboxText("links.txt") reads what the outbox platform received;
//   uiTest.seedSampleData() before createHome() gives the screenshots' small bakery data set).
// - Put the UiTestCase inside a plain Item and set `stage` to it: TestCase itself is invisible,
//   so pages are built in the stage. createHome() builds the home screen there; it loads the data
//   on creation like the app.
// - Reach a tab by its name (see shell/app_tabs.cpp): openTab(home, "pantry") clicks its button
//   and returns its page; tabPage(home, name) and tabViewModel(name) give its page and view-model.
// - find(item, "objectName") finds any named item or popup (menus, dialogs, sheets) and fails the
//   test when there is none. Popups animate: wait with tryCompare(popup, "opened", true).
// - typeInto(field, "text") types like a user into a FormField or a text input.
// - Wait for what the page shows with tryCompare/tryVerify, never for a fixed time.
import QtQuick
import QtTest
import Crumbwise.Shell

TestCase {
    id: testCase
    // Where pages are built.
    required property Item stage

    when: windowShown

    Component {
        id: homeComponent
        HomeScreen { anchors.fill: parent; controller: app }
    }

    function createHome() {
        const home = createTemporaryObject(homeComponent, stage)
        verify(home, "the home screen loads")
        return home
    }

    // The item (or popup) called `objectName` under `parent`.
    function find(parent, objectName) {
        const item = findChild(parent, objectName)
        verify(item, objectName + " is there")
        return item
    }

    // Clicks the tab's button in the bottom bar; returns the tab's first page.
    function openTab(home, name) {
        mouseClick(find(home, "navButton_" + name))
        compare(app.selectedIndex, app.tabs.indexOf(name), name + " is selected")
        return tabPage(home, name)
    }

    // The page on top of the tab's stack.
    function tabPage(home, name) {
        return find(home, "tabStack_" + name).currentItem
    }

    function tabViewModel(name) {
        const viewModel = app.tabs.viewModel(name)
        verify(viewModel, name + " has a view-model")
        return viewModel
    }

    // Answers the "Discard changes?" question that leaving a form with typed changes asks: "Discard"
    // when `discard`, else "Keep editing". `owner` is the page or sheet asking.
    function answerDiscard(owner, discard) {
        const dialog = find(owner, "discardChangesDialog")
        tryCompare(dialog, "opened", true)
        compare(find(dialog, "confirmDialogTitle").text, "Discard changes?")
        mouseClick(find(dialog, discard ? "confirmDialogConfirm" : "confirmDialogCancel"))
        // A discarded page goes, and its dialog with it (then there is no visible to read).
        tryVerify(() => !dialog.visible, 3000, "the question has gone")
    }

    // Types `text` into a FormField (or a text input) like a user, key by key: over what it
    // holds, or at its end when `append` is set.
    function typeInto(field, text, append) {
        const input = field.input !== undefined ? field.input : field
        input.forceActiveFocus()
        if (append) {
            input.cursorPosition = input.length
        } else {
            input.selectAll()
            if (text.length === 0)
                keyClick(Qt.Key_Delete)
        }
        for (const ch of text)
            keyClick(ch)
    }
}
