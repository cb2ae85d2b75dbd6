// UiTestCase with a helper for keyboard walks through a form.
import QtQuick

UiTestCase {
    // Focuses the first of `items` and checks that each Tab moves the focus on to the next one,
    // in order. For a FormField pass its `input`.
    function tabWalk(items) {
        items[0].forceActiveFocus()
        verify(items[0].activeFocus, (items[0].objectName || "the first item") + " takes the focus")
        for (let i = 1; i < items.length; ++i) {
            keyClick(Qt.Key_Tab)
            verify(items[i].activeFocus, "Tab " + i + " reaches " + (items[i].objectName || "item " + i)
                   + " after " + (items[i - 1].objectName || "item " + (i - 1)))
        }
    }
}
