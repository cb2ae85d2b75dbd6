pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Crumbwise.Common
import Crumbwise.Sales

// The sale-event editor: event fields, one card per prepared product, and save in the title bar
// (Enter saves outside the notes field, as does Ctrl+S; Escape leaves without saving through the
// app bar's back).
// A Page rather than a TitledPage: a TitledPage's own bar would linger beside this one and
// make Esc ambiguous.
Page {
    id: page
    objectName: "saleEventEditorPage"
    required property SaleEventEditorViewModel viewModel

    title: page.viewModel.title
    background: Rectangle { color: Theme.background }
    focus: true

    header: AppBar {
        objectName: "salesAppBar"
        title: page.title
        showBack: page.StackView.index > 0
        // Typed changes are not thrown away without asking.
        onBackClicked: page.viewModel.hasUnsavedChanges ? discardDialog.open() : page.StackView.view.pop()
        IconButton {
            objectName: "editorSaveButton"
            iconName: "save"
            iconColor: Theme.textOnPrimary
            toolTip: qsTr("Save")
            onClicked: page.viewModel.save()
        }
    }

    DiscardChangesDialog {
        id: discardDialog
        onDiscarded: page.StackView.view.pop()
    }

    Keys.onReturnPressed: page.viewModel.save()
    Keys.onEnterPressed: page.viewModel.save()
    Shortcut {
        sequence: "Ctrl+S"
        enabled: page.visible
        onActivated: page.viewModel.save()
    }

    // Pops this page when it is on top (a page below may close right after it).
    function close() {
        const view = page.StackView.view
        if (view && view.currentItem === page) view.pop()
    }

    Connections {
        target: page.viewModel
        function onCloseRequested() { page.close() }
    }

    Component.onCompleted: nameField.input.forceActiveFocus()

    DatePickerDialog {
        id: datePicker
        objectName: "editorDatePicker"
        onPicked: (iso) => page.viewModel.pickDate(iso)
    }

    ResponsivePage {
        anchors.fill: parent
        maxContentWidth: 1100
        breakpoint: 900

        ScrollView {
            id: scroll
            objectName: "editorScroll"
            anchors.fill: parent
            contentWidth: availableWidth

            ColumnLayout {
                width: scroll.availableWidth - 2 * Theme.pagePadding
                x: Theme.pagePadding
                spacing: 12

                Item { implicitHeight: 4 }

                FormField {
                    id: nameField
                    objectName: "eventNameField"
                    Layout.fillWidth: true
                    label: qsTr("Event Name (e.g., \"Saturday Market July\", \"Online Orders\")")
                    text: page.viewModel.name
                    errorText: page.viewModel.nameError
                    onEdited: (text) => page.viewModel.name = text
                }

                ItemDelegate {
                    id: dateRow
                    objectName: "eventDateRow"
                    Layout.fillWidth: true
                    // A delegate takes no focus by default; this one is a field of the form.
                    focusPolicy: Qt.StrongFocus
                    Accessible.name: qsTr("Event Date") + " " + page.viewModel.dateText
                    onClicked: datePicker.openAt(page.viewModel.dateIso, page.viewModel.datePickerFirstIso,
                                                 page.viewModel.datePickerLastIso)
                    contentItem: RowLayout {
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2
                            Label { text: qsTr("Event Date"); textFormat: Text.PlainText; font.pixelSize: Theme.fontLabel; color: Theme.mutedText }
                            Label {
                                objectName: "eventDateText"
                                text: page.viewModel.dateText
                                textFormat: Text.PlainText
                                font.pixelSize: Theme.fontInput
                                color: Theme.text
                            }
                        }
                        Icon { name: "calendar_today"; color: Theme.primary }
                    }
                }

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    Label { text: qsTr("Sales Channel"); textFormat: Text.PlainText; font.pixelSize: Theme.fontLabel; color: page.viewModel.channelError.length > 0 ? Theme.error : Theme.mutedText }
                    ComboBox {
                        objectName: "eventChannelCombo"
                        Layout.fillWidth: true
                        model: page.viewModel.channelChoices
                        currentIndex: page.viewModel.channelIndex
                        Accessible.name: qsTr("Sales Channel")
                        onActivated: (index) => page.viewModel.channelIndex = index
                    }
                    Label {
                        visible: page.viewModel.channelError.length > 0
                        text: page.viewModel.channelError
                        textFormat: Text.PlainText
                        font.pixelSize: Theme.fontCaption
                        color: Theme.error
                    }
                }

                GridLayout {
                    Layout.fillWidth: true
                    columns: page.width >= 700 ? 2 : 1
                    columnSpacing: 16
                    rowSpacing: 12
                    FormField {
                        objectName: "eventLocationField"
                        Layout.fillWidth: true
                        label: qsTr("Location (optional)")
                        hint: qsTr("e.g. Downtown Farmers Market")
                        text: page.viewModel.location
                        onEdited: (text) => page.viewModel.location = text
                    }
                    FormField {
                        objectName: "eventSellerField"
                        Layout.fillWidth: true
                        label: qsTr("Seller (optional)")
                        hint: qsTr("e.g. Avelin")
                        text: page.viewModel.seller
                        onEdited: (text) => page.viewModel.seller = text
                    }
                }

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    Label { text: qsTr("Notes (Optional)"); textFormat: Text.PlainText; font.pixelSize: Theme.fontLabel; color: Theme.mutedText }
                    TextArea {
                        objectName: "eventNotesField"
                        Layout.fillWidth: true
                        Layout.minimumHeight: 80
                        wrapMode: TextEdit.Wrap
                        text: page.viewModel.notes
                        font.pixelSize: Theme.fontInput
                        color: Theme.text
                        textFormat: TextEdit.PlainText
                        Accessible.name: qsTr("Notes (Optional)")
                        KeyNavigation.priority: KeyNavigation.BeforeItem
                        KeyNavigation.tab: discountField.input
                        onTextChanged: if (text !== page.viewModel.notes) page.viewModel.notes = text
                        // Enter starts a new line here; it does not save.
                        Keys.onReturnPressed: (event) => event.accepted = false
                    }
                }

                GridLayout {
                    Layout.fillWidth: true
                    columns: page.width >= 700 ? 2 : 1
                    columnSpacing: 16
                    rowSpacing: 12
                    FormField {
                        id: discountField
                        objectName: "eventDiscountField"
                        Layout.fillWidth: true
                        label: qsTr("Discount % (Optional)")
                        hint: qsTr("e.g. 10")
                        suffix: "%"
                        inputMethodHints: Qt.ImhFormattedNumbersOnly
                        text: page.viewModel.discountText
                        onEdited: (text) => page.viewModel.discountText = text
                    }
                    FormField {
                        objectName: "eventMiscFeesField"
                        Layout.fillWidth: true
                        label: qsTr("Misc fees (optional)")
                        hint: qsTr("e.g. 25.00")
                        prefix: "$"
                        inputMethodHints: Qt.ImhFormattedNumbersOnly
                        text: page.viewModel.miscFeesText
                        errorText: page.viewModel.miscFeesError
                        onEdited: (text) => page.viewModel.miscFeesText = text
                    }
                }

                Label {
                    Layout.topMargin: 8
                    text: qsTr("Products Prepared for Sale:")
                    textFormat: Text.PlainText
                    font.pixelSize: Theme.fontHeading
                    font.bold: true
                    color: Theme.text
                }

                Repeater {
                    model: page.viewModel.cards
                    delegate: SaleProductCard {
                        required property int index
                        objectName: "productCard" + index
                        Layout.fillWidth: true
                        cardIndex: index
                        viewModel: page.viewModel
                    }
                }

                Button {
                    id: addProduct
                    objectName: "addProductButton"
                    Layout.alignment: Qt.AlignHCenter
                    flat: true
                    font.capitalization: Font.MixedCase
                    font.pixelSize: Theme.fontInput
                    text: qsTr("Add Another Prepared Product")
                    onClicked: page.viewModel.addCard()
                    contentItem: Row {
                        spacing: 6
                        Icon { anchors.verticalCenter: parent.verticalCenter; name: "add"; color: Theme.primary }
                        Label {
                            anchors.verticalCenter: parent.verticalCenter
                            text: addProduct.text
                            textFormat: Text.PlainText
                            font: addProduct.font
                            color: Theme.primary
                        }
                    }
                    background: Rectangle {
                        implicitHeight: 44
                        radius: Theme.cornerRadius
                        color: addProduct.hovered ? Theme.primaryContainer : "transparent"
                        border.color: Theme.primary
                        border.width: 1
                    }
                }

                Item { implicitHeight: 24 }
            }
        }
    }
}
