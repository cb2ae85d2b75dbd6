// The shared components others build on: ResponsivePage, ConfirmDialog, BottomSheet, the pickers,
// SplashScreen.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtTest
import Crumbwise.Common
import Crumbwise.Shell

// TestCase itself is invisible, so pages are built in this item.
Item {
    id: root
    width: 1400
    height: 900

    UiTestCase {
        name: "ShellComponents"
        stage: root

        Component {
            id: responsiveComponent
            Item {
                property alias page: page
                height: 500
                ResponsivePage {
                    id: page
                    anchors.fill: parent
                    Rectangle { objectName: "child"; anchors.fill: parent }
                }
            }
        }

        function test_responsivePage_data() {
            return [
                { tag: "narrow fills", width: 420, childWidth: 420, childX: 0 },
                { tag: "just below the breakpoint fills", width: 899, childWidth: 899, childX: 0 },
                { tag: "at the breakpoint", width: 900, childWidth: 900, childX: 0 },
                { tag: "wide is limited and centred", width: 1300, childWidth: 1100, childX: 100 },
            ]
        }

        function test_responsivePage(data) {
            const holder = createTemporaryObject(responsiveComponent, root, { width: data.width })
            const child = find(holder, "child")
            compare(child.width, data.childWidth)
            compare(child.mapToItem(holder, 0, 0).x, data.childX)
            compare(child.mapToItem(holder, 0, 0).y, 0, "at the top")
        }

        Component { id: confirmComponent; ConfirmDialog { title: "Delete Pantry Item?"; message: "This action cannot be undone." } }
        SignalSpy { id: acceptedSpy; signalName: "accepted" }
        SignalSpy { id: rejectedSpy; signalName: "rejected" }

        function openConfirm() {
            const dialog = createTemporaryObject(confirmComponent, root)
            acceptedSpy.clear(); rejectedSpy.clear()
            acceptedSpy.target = dialog; rejectedSpy.target = dialog
            dialog.open()
            tryCompare(dialog, "opened", true)
            return dialog
        }

        function test_confirmDialogAnswers() {
            let dialog = openConfirm()
            compare(find(dialog, "confirmDialogTitle").text, "Delete Pantry Item?")
            compare(find(dialog, "confirmDialogConfirm").text, "Delete")
            mouseClick(find(dialog, "confirmDialogConfirm"))
            compare(acceptedSpy.count, 1)
            compare(rejectedSpy.count, 0)

            dialog = openConfirm()
            mouseClick(find(dialog, "confirmDialogCancel"))
            compare(rejectedSpy.count, 1)
            compare(acceptedSpy.count, 0)
        }

        function test_confirmDialogShowsMarkupAsText() {
            const dialog = createTemporaryObject(confirmComponent, root,
                                                 { message: "<b>Rye</b>", title: "<i>x</i>", confirmText: "<u>Go</u>" })
            compare(find(dialog, "confirmDialogMessage").textFormat, Text.PlainText)
            compare(find(dialog, "confirmDialogTitle").textFormat, Text.PlainText)
            const confirm = find(dialog, "confirmDialogConfirm")
            compare(confirm.contentItem.text, "<u>Go</u>")
            compare(confirm.contentItem.textFormat, Text.PlainText)
        }

        Component {
            id: sheetComponent
            BottomSheet {
                title: "Add Pantry Item"
                property int rows: 3
                Repeater {
                    model: rows
                    Rectangle { Layout.fillWidth: true; implicitHeight: 120; color: "#ddd" }
                }
            }
        }

        function test_bottomSheetSitsOnTheBottomEdgeAndScrollsWhenTall() {
            const sheet = createTemporaryObject(sheetComponent, root)
            sheet.open()
            tryCompare(sheet, "opened", true)
            tryCompare(sheet, "slide", 0)
            compare(sheet.y + sheet.height, root.height)
            verify(sheet.height < root.height * 0.9)
            compare(find(sheet, "bottomSheetTitle").text, "Add Pantry Item")
            sheet.close()
            tryCompare(sheet, "visible", false)

            const tall = createTemporaryObject(sheetComponent, root, { rows: 20 })
            tall.open()
            tryCompare(tall, "opened", true)
            compare(tall.height, root.height * 0.9, "capped, the rest scrolls")
        }

        // A form sheet as a page builds one: two one-line fields, a notes area and its buttons.
        Component {
            id: formSheetComponent
            BottomSheet {
                id: formSheet
                title: "Add Packaging"
                FormField { objectName: "firstField"; Layout.fillWidth: true; label: "Name" }
                FormField { objectName: "secondField"; Layout.fillWidth: true; label: "Cost" }
                TextArea { objectName: "notesArea"; Layout.fillWidth: true }
                TextButton { objectName: "sheetCancel"; text: "Cancel"; onClicked: formSheet.close() }
                RaisedButton { objectName: "sheetSave"; text: "Add" }
            }
        }
        SignalSpy { id: submittedSpy; signalName: "submitted" }

        function openFormSheet() {
            const sheet = createTemporaryObject(formSheetComponent, root)
            submittedSpy.clear()
            submittedSpy.target = sheet
            sheet.open()
            tryCompare(sheet, "opened", true)
            return sheet
        }

        function test_bottomSheetFormFromTheKeyboard() {
            let sheet = openFormSheet()
            const first = find(sheet, "firstFieldInput")
            verify(first.activeFocus, "typing starts in the first field")
            keyClick(Qt.Key_Tab)
            verify(find(sheet, "secondFieldInput").activeFocus, "Tab goes to the next field")
            keyClick(Qt.Key_Return)
            compare(submittedSpy.count, 1, "Enter in a one-line field submits")
            keyClick(Qt.Key_Enter, Qt.KeypadModifier)
            compare(submittedSpy.count, 2, "so does the keypad's Enter")
            keySequence("Ctrl+S")
            compare(submittedSpy.count, 3, "so does Ctrl+S")

            keyClick(Qt.Key_Tab)
            const notes = find(sheet, "notesArea")
            verify(notes.activeFocus)
            keyClick("a")
            keyClick(Qt.Key_Return)
            compare(submittedSpy.count, 3, "Enter in a multi-line field starts a new line")
            compare(notes.text, "a\n")

            // A focused button takes Enter itself: here the sheet's Cancel.
            find(sheet, "sheetCancel").forceActiveFocus()
            keyClick(Qt.Key_Return)
            tryCompare(sheet, "visible", false)
            compare(submittedSpy.count, 3)

            sheet = openFormSheet()
            keyClick(Qt.Key_Escape)
            tryCompare(sheet, "visible", false)
            compare(submittedSpy.count, 0, "Esc closes without submitting")
        }

        function test_bottomSheetStartsWhereItIsTold() {
            const sheet = createTemporaryObject(formSheetComponent, root)
            sheet.initialFocusItem = find(sheet, "secondFieldInput")
            sheet.open()
            tryCompare(sheet, "opened", true)
            verify(find(sheet, "secondFieldInput").activeFocus)
        }

        function test_confirmDialogFromTheKeyboard() {
            let dialog = openConfirm()
            keyClick(Qt.Key_Return)
            tryCompare(dialog, "visible", false)
            compare(acceptedSpy.count, 1, "Enter confirms")

            dialog = openConfirm()
            keyClick(Qt.Key_Tab)
            verify(find(dialog, "confirmDialogCancel").activeFocus)
            keyClick(Qt.Key_Return)
            tryCompare(dialog, "visible", false)
            compare([acceptedSpy.count, rejectedSpy.count], [0, 1], "Enter on a focused Cancel cancels")

            dialog = openConfirm()
            keyClick(Qt.Key_Escape)
            tryCompare(dialog, "visible", false)
            compare([acceptedSpy.count, rejectedSpy.count], [0, 1], "Esc cancels")
        }

        Component { id: datePickerComponent; DatePickerDialog { } }
        Component { id: rangePickerComponent; DateRangePickerDialog { } }
        Component { id: timePickerComponent; TimePickerDialog { } }
        SignalSpy { id: pickedSpy }

        // Each picker opened on 2025-03-10 (or 09:30) and answered with keys only.
        function test_pickersFromTheKeyboard_data() {
            return [
                { tag: "date: Enter takes the day under the cursor", component: datePickerComponent, signal: "picked",
                  keys: [Qt.Key_Right, Qt.Key_Return], picked: ["2025-03-11"] },
                { tag: "range: Enter alone takes that day", component: rangePickerComponent, signal: "pickedRange",
                  keys: [Qt.Key_Return], picked: ["2025-03-10", "2025-03-10"] },
                { tag: "range: Space picks the ends, Enter saves", component: rangePickerComponent, signal: "pickedRange",
                  keys: [Qt.Key_Space, Qt.Key_Right, Qt.Key_Right, Qt.Key_Space, Qt.Key_Return],
                  picked: ["2025-03-10", "2025-03-12"] },
                { tag: "time: Enter takes the time shown", component: timePickerComponent, signal: "picked",
                  keys: [Qt.Key_Down, Qt.Key_Return], picked: [10, 30] },
                { tag: "time: Escape picks nothing", component: timePickerComponent, signal: "picked",
                  keys: [Qt.Key_Escape], picked: null },
            ]
        }

        function test_pickersFromTheKeyboard(data) {
            const picker = createTemporaryObject(data.component, root)
            pickedSpy.clear()
            pickedSpy.target = picker
            pickedSpy.signalName = data.signal
            if (data.component === timePickerComponent)
                picker.openAt(9, 30)
            else if (data.component === rangePickerComponent)
                picker.openAt("", "", "2025-01-01", "2025-12-31", "2025-03-10")
            else
                picker.openAt("2025-03-10", "2025-01-01", "2025-12-31")
            tryCompare(picker, "opened", true)
            for (const key of data.keys)
                keyClick(key)
            tryCompare(picker, "visible", false)
            if (data.picked === null) {
                compare(pickedSpy.count, 0)
            } else {
                compare(pickedSpy.count, 1)
                compare(Array.from(pickedSpy.signalArguments[0]), data.picked)
            }
        }

        Component { id: splashComponent; SplashScreen { width: 420; height: 860 } }

        function test_splashLayout() {
            const splash = createTemporaryObject(splashComponent, root)
            const spinner = find(splash, "splashSpinner")
            const image = find(splash, "splashImage")
            compare(spinner.height, 32)
            compare(spinner.stroke, 2.5)
            const unit = (860 - 32) / 10
            const imageCentre = image.mapToItem(splash, image.width / 2, image.height / 2)
            fuzzyCompare(imageCentre.y, unit * 2 + unit * 5 / 2, 0.5)
            fuzzyCompare(imageCentre.x, 210, 0.5)
            fuzzyCompare(spinner.mapToItem(splash, 0, 0).y, unit * 8, 0.5)
            verify(image.width <= 420 - 48, "inside the side margins")
            tryCompare(image, "status", Image.Ready)
        }
    }
}
