// The shared components others build on: ResponsivePage, ConfirmDialog, BottomSheet, SplashScreen.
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
