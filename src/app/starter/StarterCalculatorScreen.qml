pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Crumbwise.Common
import Crumbwise.Starter

// The starter calculator: wanted amount, feeding ratio, steps and rest in; a single feeding and
// a step-by-step build-up out. The Starter tab shows it with the tab's view-model; a screen that
// opens it over itself passes a view-model it created with the suggested amount.
Page {
    id: page
    objectName: "starterCalculatorScreen"
    required property StarterCalculatorViewModel viewModel

    title: qsTr("Starter Calculator")
    background: Rectangle { color: Theme.background }

    // Leaving the screen is what remembers its ratios.
    Component.onDestruction: if (page.viewModel) page.viewModel.dispose()

    // Takes focus off the fields, which closes an on-screen keyboard.
    function closeKeyboard() {
        keyboardSink.forceActiveFocus()
    }

    Item { id: keyboardSink; objectName: "keyboardSink" }

    // Typing starts in the amount whenever the screen comes into view.
    onVisibleChanged: if (page.visible) amountField.input.forceActiveFocus()
    Component.onCompleted: if (page.visible) amountField.input.forceActiveFocus()

    // Ctrl+P prints the plan, as the print button does; only the screen in view reacts.
    Shortcut {
        sequence: "Ctrl+P"
        enabled: page.visible
        onActivated: page.viewModel.printPlan()
    }

    header: AppBar {
        objectName: "starterAppBar"
        title: page.title
        showBack: page.StackView.index > 0
        onBackClicked: page.StackView.view.pop()

        IconButton {
            objectName: "starterShareButton"
            iconName: "share"
            iconColor: Theme.textOnPrimary
            toolTip: qsTr("Share plan")
            onClicked: page.viewModel.sharePlan()
        }
        IconButton {
            objectName: "starterPrintButton"
            iconName: "print"
            iconColor: Theme.textOnPrimary
            toolTip: qsTr("Print plan")
            onClicked: page.viewModel.printPlan()
        }
    }

    ResponsivePage {
        anchors.fill: parent

        ScrollView {
            id: scroll
            objectName: "starterScroll"
            anchors.fill: parent
            contentWidth: availableWidth
            clip: true

            ColumnLayout {
                id: content
                x: Theme.pagePadding
                width: scroll.availableWidth - 2 * Theme.pagePadding
                spacing: 12
                // Enter in a field recalculates, as the button at the foot does.
                Keys.onReturnPressed: page.viewModel.recalculate()
                Keys.onEnterPressed: page.viewModel.recalculate()

                Item { implicitHeight: 4 }

                // 1. Wanted amount
                SectionTitle { text: qsTr("Desired Total Fed Starter") }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 12

                    FormField {
                        id: amountField
                        objectName: "amountField"
                        Layout.fillWidth: true
                        label: qsTr("Amount (g)")
                        hint: qsTr("e.g. 500")
                        inputMethodHints: Qt.ImhFormattedNumbersOnly
                        validator: page.viewModel.decimalValidator
                        text: page.viewModel.amountText
                        onEdited: (text) => page.viewModel.amountText = text
                    }
                    Button {
                        id: useButton
                        objectName: "useSuggestedButton"
                        visible: page.viewModel.hasSuggestedAmount
                        Layout.alignment: Qt.AlignBottom
                        text: page.viewModel.useSuggestedLabel
                        flat: true
                        font.capitalization: Font.MixedCase
                        Material.foreground: Theme.primary
                        onClicked: {
                            page.viewModel.useSuggestedAmount()
                            page.closeKeyboard()
                        }
                        background: Rectangle {
                            implicitHeight: 40
                            implicitWidth: 64
                            radius: 20
                            color: useButton.down ? Theme.primaryContainer : "transparent"
                            border.color: Theme.primary
                            border.width: 1
                        }
                    }
                }

                // 2. Ratio
                SectionTitle { text: qsTr("Starter Ratio (Starter : Water : Flour)") }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 8

                    FormField {
                        objectName: "starterRatioField"
                        inputMethodHints: Qt.ImhFormattedNumbersOnly
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        label: qsTr("Starter")
                        validator: page.viewModel.decimalValidator
                        text: page.viewModel.starterRatioText
                        onEdited: (text) => page.viewModel.starterRatioText = text
                    }
                    RatioColon {}
                    FormField {
                        objectName: "waterRatioField"
                        inputMethodHints: Qt.ImhFormattedNumbersOnly
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        label: qsTr("Water")
                        validator: page.viewModel.decimalValidator
                        text: page.viewModel.waterRatioText
                        onEdited: (text) => page.viewModel.waterRatioText = text
                    }
                    RatioColon {}
                    FormField {
                        objectName: "flourRatioField"
                        inputMethodHints: Qt.ImhFormattedNumbersOnly
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        label: qsTr("Flour")
                        validator: page.viewModel.decimalValidator
                        text: page.viewModel.flourRatioText
                        onEdited: (text) => page.viewModel.flourRatioText = text
                    }
                }

                // 3. Quick ratios
                Label {
                    text: qsTr("Quick Ratios:")
                    textFormat: Text.PlainText
                    font.pixelSize: Theme.fontCaption
                    color: Theme.mutedText
                }
                Flickable {
                    objectName: "ratioPresetRow"
                    Layout.fillWidth: true
                    implicitHeight: chipRow.implicitHeight
                    contentWidth: chipRow.implicitWidth
                    flickableDirection: Flickable.HorizontalFlick
                    boundsBehavior: Flickable.StopAtBounds
                    clip: true

                    Row {
                        id: chipRow
                        spacing: 8
                        Repeater {
                            model: page.viewModel.ratioPresets
                            Chip {
                                required property string label
                                required property string water
                                required property string flour
                                objectName: "ratioPreset_" + label
                                text: label
                                onClicked: {
                                    page.closeKeyboard()
                                    page.viewModel.applyRatioPreset(water, flour)
                                }
                            }
                        }
                    }
                }

                // 4. Single feed
                SectionTitle { text: qsTr("Single-Feed Breakdown"); topGap: 8 }
                Card {
                    objectName: "singleFeedCard"
                    Layout.fillWidth: true

                    ColumnLayout {
                        anchors.fill: parent
                        spacing: 6
                        Repeater {
                            model: [page.viewModel.singleFeedSeedLine, page.viewModel.singleFeedWaterLine, page.viewModel.singleFeedFlourLine]
                            Label {
                                required property string modelData
                                required property int index
                                objectName: "singleFeedLine" + index
                                Layout.fillWidth: true
                                text: modelData
                                textFormat: Text.PlainText
                                font.pixelSize: Theme.fontBodyLarge
                                color: Theme.text
                            }
                        }
                    }
                }

                // 5. Build-up settings
                SectionTitle { text: qsTr("Build-Up Plan"); topGap: 8 }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 16

                    FormField {
                        objectName: "stepsField"
                        inputMethodHints: Qt.ImhDigitsOnly
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        label: qsTr("Number of steps")
                        hint: qsTr("e.g. 3")
                        validator: page.viewModel.digitsValidator
                        text: page.viewModel.stepsText
                        onEdited: (text) => page.viewModel.stepsText = text
                    }
                    FormField {
                        objectName: "restField"
                        inputMethodHints: Qt.ImhDigitsOnly
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        label: qsTr("Rest per step (hrs)")
                        hint: qsTr("e.g. 4")
                        validator: page.viewModel.digitsValidator
                        text: page.viewModel.restText
                        onEdited: (text) => page.viewModel.restText = text
                    }
                }

                // 6. The plan
                Label {
                    objectName: "emptyPlanMessage"
                    Layout.fillWidth: true
                    Layout.topMargin: 4
                    visible: !page.viewModel.hasPlan
                    text: page.viewModel.emptyPlanMessage
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: Theme.fontBody
                    font.italic: true
                    color: Theme.mutedText
                }
                ColumnLayout {
                    objectName: "planSteps"
                    Layout.fillWidth: true
                    visible: page.viewModel.hasPlan
                    spacing: 8

                    Repeater {
                        objectName: "planStepRepeater"
                        model: page.viewModel.planSteps
                        StarterStepCard {
                            objectName: "planStep" + stepNumber
                            Layout.fillWidth: true
                        }
                    }
                    Label {
                        objectName: "finalTotal"
                        Layout.fillWidth: true
                        Layout.topMargin: 4
                        horizontalAlignment: Text.AlignRight
                        text: page.viewModel.finalTotalLine
                        textFormat: Text.PlainText
                        font.pixelSize: Theme.fontInput
                        font.bold: true
                        color: Theme.text
                    }
                }

                // 7. Recalculate
                RaisedButton {
                    objectName: "recalculateButton"
                    Layout.alignment: Qt.AlignHCenter
                    Layout.topMargin: 8
                    iconName: "refresh"
                    minimumBarHeight: 48
                    text: qsTr("Recalculate")
                    onClicked: page.viewModel.recalculate()
                }

                Item { implicitHeight: 16 }
            }
        }
    }

    component SectionTitle: Label {
        property real topGap: 0
        Layout.fillWidth: true
        Layout.topMargin: topGap
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: Theme.fontHeading
        font.bold: true
        color: Theme.text
    }

    component RatioColon: Label {
        Layout.alignment: Qt.AlignBottom
        Layout.bottomMargin: 14
        text: ":"
        textFormat: Text.PlainText
        font.pixelSize: Theme.fontTitle
        font.bold: true
        color: Theme.mutedText
    }
}
