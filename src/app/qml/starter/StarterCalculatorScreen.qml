import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import "../components"

// The starter calculator: wanted amount, feeding ratio, steps and rest in; a single feeding and
// a step-by-step build-up out. The Starter tab passes app.starter; a page opened over another
// screen passes app.newStarterCalculator(amount, unit).
Page {
    id: page
    objectName: "starterCalculatorScreen"
    required property var viewModel
    readonly property var vm: viewModel

    title: qsTr("Starter Calculator")
    background: Rectangle { color: Theme.background }

    // Leaving the screen is what remembers its ratios.
    Component.onDestruction: if (vm) vm.dispose()

    // Takes focus off the fields, which closes an on-screen keyboard.
    function closeKeyboard() {
        Qt.inputMethod.hide()
        keyboardSink.forceActiveFocus()
    }

    Item { id: keyboardSink; objectName: "keyboardSink" }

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
            onClicked: page.vm._sharePlan()
        }
        IconButton {
            objectName: "starterPrintButton"
            iconName: "print"
            iconColor: Theme.textOnPrimary
            toolTip: qsTr("Print plan")
            onClicked: page.vm._printPlan()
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

                Item { implicitHeight: 4 }

                // 1. Wanted amount
                SectionTitle { text: qsTr("Desired Total Fed Starter") }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 12

                    StarterField {
                        objectName: "amountField"
                        Layout.fillWidth: true
                        label: qsTr("Amount (g)")
                        hint: qsTr("e.g. 500")
                        validator: page.vm.decimalValidator
                        text: page.vm.amountText
                        onEdited: (text) => page.vm.amountText = text
                    }
                    Button {
                        id: useButton
                        objectName: "useSuggestedButton"
                        visible: page.vm.hasSuggestedAmount
                        Layout.alignment: Qt.AlignBottom
                        text: page.vm.useSuggestedLabel
                        flat: true
                        font.capitalization: Font.MixedCase
                        Material.foreground: Theme.primary
                        onClicked: {
                            page.vm.useSuggestedAmount()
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

                    StarterField {
                        objectName: "starterRatioField"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        label: qsTr("Starter")
                        validator: page.vm.decimalValidator
                        text: page.vm.starterRatioText
                        onEdited: (text) => page.vm.starterRatioText = text
                    }
                    RatioColon {}
                    StarterField {
                        objectName: "waterRatioField"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        label: qsTr("Water")
                        validator: page.vm.decimalValidator
                        text: page.vm.waterRatioText
                        onEdited: (text) => page.vm.waterRatioText = text
                    }
                    RatioColon {}
                    StarterField {
                        objectName: "flourRatioField"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        label: qsTr("Flour")
                        validator: page.vm.decimalValidator
                        text: page.vm.flourRatioText
                        onEdited: (text) => page.vm.flourRatioText = text
                    }
                }

                // 3. Quick ratios
                Label {
                    text: qsTr("Quick Ratios:")
                    textFormat: Text.PlainText
                    font.pixelSize: 12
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
                            model: page.vm.ratioPresets
                            StarterChip {
                                required property var modelData
                                objectName: "ratioPreset_" + modelData.label
                                text: modelData.label
                                onClicked: {
                                    page.closeKeyboard()
                                    page.vm._applyRatioPreset(modelData.water, modelData.flour)
                                }
                            }
                        }
                    }
                }

                // 4. Single feed
                SectionTitle { text: qsTr("Single-Feed Breakdown"); topGap: 8 }
                StarterCard {
                    objectName: "singleFeedCard"
                    Layout.fillWidth: true

                    ColumnLayout {
                        anchors.fill: parent
                        spacing: 6
                        Repeater {
                            model: [page.vm.singleFeedSeedLine, page.vm.singleFeedWaterLine, page.vm.singleFeedFlourLine]
                            Label {
                                required property string modelData
                                required property int index
                                objectName: "singleFeedLine" + index
                                Layout.fillWidth: true
                                text: modelData
                                textFormat: Text.PlainText
                                font.pixelSize: 15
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

                    StarterField {
                        objectName: "stepsField"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        label: qsTr("Number of steps")
                        hint: qsTr("e.g. 3")
                        decimal: false
                        validator: page.vm.digitsValidator
                        text: page.vm.stepsText
                        onEdited: (text) => page.vm.stepsText = text
                    }
                    StarterField {
                        objectName: "restField"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        label: qsTr("Rest per step (hrs)")
                        hint: qsTr("e.g. 4")
                        decimal: false
                        validator: page.vm.digitsValidator
                        text: page.vm.restText
                        onEdited: (text) => page.vm.restText = text
                    }
                }

                // 6. The plan
                Label {
                    objectName: "emptyPlanMessage"
                    Layout.fillWidth: true
                    Layout.topMargin: 4
                    visible: !page.vm.hasPlan
                    text: page.vm.emptyPlanMessage
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: 14
                    font.italic: true
                    color: Theme.mutedText
                }
                ColumnLayout {
                    objectName: "planSteps"
                    Layout.fillWidth: true
                    visible: page.vm.hasPlan
                    spacing: 8

                    Repeater {
                        objectName: "planStepRepeater"
                        model: page.vm.planSteps
                        StarterStepCard {
                            required property var modelData
                            objectName: "planStep" + modelData.stepNumber
                            Layout.fillWidth: true
                            step: modelData
                        }
                    }
                    Label {
                        objectName: "finalTotal"
                        Layout.fillWidth: true
                        Layout.topMargin: 4
                        horizontalAlignment: Text.AlignRight
                        text: page.vm.finalTotalLine
                        textFormat: Text.PlainText
                        font.pixelSize: 16
                        font.bold: true
                        color: Theme.text
                    }
                }

                // 7. Recalculate
                Button {
                    id: recalculate
                    objectName: "recalculateButton"
                    Layout.alignment: Qt.AlignHCenter
                    Layout.topMargin: 8
                    font.pixelSize: 18
                    font.bold: true
                    font.capitalization: Font.MixedCase
                    leftPadding: 20
                    rightPadding: 20
                    topPadding: 15
                    bottomPadding: 15
                    text: qsTr("Recalculate")
                    onClicked: page.vm._recomputeAll()

                    contentItem: Row {
                        spacing: 8
                        Icon {
                            anchors.verticalCenter: parent.verticalCenter
                            name: "refresh"
                            color: Theme.textOnPrimary
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: recalculate.text
                            textFormat: Text.PlainText
                            font: recalculate.font
                            color: Theme.textOnPrimary
                        }
                    }
                    background: Rectangle {
                        implicitHeight: 48
                        radius: Theme.cornerRadius
                        color: recalculate.down ? Qt.darker(Theme.primary, 1.2)
                             : recalculate.hovered || recalculate.visualFocus ? Qt.darker(Theme.primary, 1.08) : Theme.primary
                    }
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
        font.pixelSize: 17
        font.bold: true
        color: Theme.text
    }

    component RatioColon: Label {
        Layout.alignment: Qt.AlignBottom
        Layout.bottomMargin: 14
        text: ":"
        textFormat: Text.PlainText
        font.pixelSize: 20
        font.bold: true
        color: Theme.mutedText
    }
}
