pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Crumbwise.Common
import Crumbwise.Sales

// The event planner: month grid with marked days, the selected day's plans with their actions,
// and the add button (or Ctrl+N). Arrow keys move between days once the grid has focus.
TitledPage {
    id: page
    objectName: "eventPlannerPage"
    required property EventPlannerViewModel viewModel

    title: page.viewModel.title
    focus: true
    Shortcut {
        sequence: "Ctrl+N"
        enabled: page.visible
        onActivated: page.viewModel.addPlan()
    }

    // Pops this page when it is on top (a page below may close right after it).
    function close() {
        const view = page.StackView.view
        if (view && view.currentItem === page) view.pop()
    }

    Connections {
        target: page.viewModel
        function onPageRequested(url, viewModel) { page.StackView.view.push(url, { viewModel: viewModel }) }
        function onCloseRequested() { page.close() }
    }

    PlanDialog {
        objectName: "planDialog"
        form: page.viewModel.dialog
    }

    ResponsivePage {
        anchors.fill: parent
        maxContentWidth: 1100
        breakpoint: 900

        ScrollView {
            id: scroll
            anchors.fill: parent
            contentWidth: availableWidth

            ColumnLayout {
                width: scroll.availableWidth - 2 * Theme.pagePadding
                x: Theme.pagePadding
                spacing: 8

                RowLayout {
                    Layout.fillWidth: true
                    Layout.topMargin: 8
                    IconButton {
                        objectName: "plannerPreviousMonth"
                        iconName: "chevron_left"
                        toolTip: qsTr("Previous month")
                        onClicked: page.viewModel.previousMonth()
                    }
                    Label {
                        objectName: "plannerMonthTitle"
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        text: page.viewModel.monthTitle
                        textFormat: Text.PlainText
                        font.pixelSize: Theme.fontHeading + 1
                        font.bold: true
                        color: Theme.text
                    }
                    IconButton {
                        objectName: "plannerNextMonth"
                        iconName: "chevron_right"
                        toolTip: qsTr("Next month")
                        onClicked: page.viewModel.nextMonth()
                    }
                }

                GridLayout {
                    Layout.fillWidth: true
                    columns: 7
                    columnSpacing: 0
                    rowSpacing: 0
                    Repeater {
                        model: page.viewModel.weekdayHeader
                        delegate: Label {
                            required property string modelData
                            Layout.fillWidth: true
                            Layout.preferredWidth: 1
                            horizontalAlignment: Text.AlignHCenter
                            text: modelData
                            textFormat: Text.PlainText
                            font.pixelSize: Theme.fontLabel
                            font.bold: true
                            color: Theme.mutedText
                        }
                    }
                }

                GridLayout {
                    id: monthGrid
                    objectName: "plannerMonthGrid"
                    property int cursor: 0
                    Layout.fillWidth: true
                    columns: 7
                    columnSpacing: 0
                    rowSpacing: 0
                    activeFocusOnTab: true
                    Accessible.name: page.viewModel.monthTitle
                    function move(delta) {
                        const next = cursor + delta
                        if (next >= 0 && next < 42) {
                            cursor = next
                            page.viewModel.selectDay(next)
                        }
                    }
                    Keys.onLeftPressed: move(-1)
                    Keys.onRightPressed: move(1)
                    Keys.onUpPressed: move(-7)
                    Keys.onDownPressed: move(7)
                    Keys.onReturnPressed: page.viewModel.addPlanOn(cursor)
                    Keys.onEnterPressed: page.viewModel.addPlanOn(cursor)

                    Repeater {
                        model: page.viewModel.days
                        delegate: Rectangle {
                            id: cell
                            required property int index
                            required property int dayNumber
                            required property bool inMonth
                            required property bool selected
                            required property bool hasEvents
                            required property string dateIso
                            required property string dayName
                            objectName: "plannerDay_" + dateIso
                            Layout.fillWidth: true
                            Layout.preferredWidth: 1
                            implicitHeight: 48
                            radius: 8
                            color: selected ? Theme.selectedDay : "transparent"
                            Accessible.role: Accessible.Button
                            Accessible.name: cell.dayName
                            Accessible.selected: cell.selected
                            Accessible.onPressAction: {
                                monthGrid.cursor = cell.index
                                page.viewModel.selectDay(cell.index)
                            }
                            border.width: monthGrid.activeFocus && monthGrid.cursor === index ? 2 : 1
                            border.color: monthGrid.activeFocus && monthGrid.cursor === index
                                          ? Theme.primary : Theme.dayOutline
                            Label {
                                anchors.top: parent.top
                                anchors.right: parent.right
                                anchors.margins: 6
                                text: cell.dayNumber
                                textFormat: Text.PlainText
                                font.pixelSize: Theme.fontBody
                                font.weight: Font.DemiBold
                                color: Theme.text
                                opacity: cell.inMonth ? 1 : 0.4
                            }
                            Rectangle {
                                objectName: "eventDot"
                                visible: cell.hasEvents
                                anchors.horizontalCenter: parent.horizontalCenter
                                anchors.bottom: parent.bottom
                                anchors.bottomMargin: 6
                                width: 6
                                height: 6
                                radius: 3
                                color: Theme.primary
                            }
                            MouseArea {
                                anchors.fill: parent
                                onClicked: {
                                    monthGrid.cursor = cell.index
                                    page.viewModel.selectDay(cell.index)
                                }
                                onPressAndHold: page.viewModel.addPlanOn(cell.index)
                            }
                        }
                    }
                }

                Label {
                    objectName: "plannerNoPlans"
                    Layout.fillWidth: true
                    Layout.topMargin: 16
                    visible: page.viewModel.plans.count === 0
                    horizontalAlignment: Text.AlignHCenter
                    text: page.viewModel.noPlansText
                    textFormat: Text.PlainText
                    font.pixelSize: Theme.fontBody
                    color: Theme.mutedText
                }

                Repeater {
                    model: page.viewModel.plans
                    delegate: CardFrame {
                        id: planCard
                        required property int index
                        required property string title
                        required property string timeLine
                        required property string locationLine
                        required property string notesLine
                        objectName: "planCard" + index
                        Layout.fillWidth: true
                        Layout.topMargin: 4
                        implicitHeight: planLines.implicitHeight + 24
                        RowLayout {
                            anchors.fill: parent
                            anchors.margins: 12
                            anchors.rightMargin: 4
                            ColumnLayout {
                                id: planLines
                                Layout.fillWidth: true
                                spacing: 2
                                Label { Layout.fillWidth: true; text: planCard.title; textFormat: Text.PlainText; elide: Text.ElideRight; font.pixelSize: Theme.fontHeading; font.bold: true; color: Theme.text }
                                Label { objectName: "planTimeLine"; text: planCard.timeLine; textFormat: Text.PlainText; font.pixelSize: Theme.fontBody; color: Theme.mutedText }
                                Label { Layout.fillWidth: true; visible: planCard.locationLine.length > 0; text: planCard.locationLine; textFormat: Text.PlainText; elide: Text.ElideRight; font.pixelSize: Theme.fontBody; color: Theme.mutedText }
                                Label { Layout.fillWidth: true; visible: planCard.notesLine.length > 0; text: planCard.notesLine; textFormat: Text.PlainText; wrapMode: Text.Wrap; font.pixelSize: Theme.fontBody; color: Theme.text }
                            }
                            IconButton {
                                id: actionsButton
                                objectName: "planActionsButton"
                                iconName: "more_vert"
                                toolTip: page.viewModel.actionsTooltip
                                onClicked: actionsMenu.open()
                                Menu {
                                    id: actionsMenu
                                    objectName: "planActionsMenu"
                                    x: actionsButton.width - width
                                    y: actionsButton.height
                                    MenuItem { objectName: "planEditAction"; text: page.viewModel.actionLabels[0] ?? ""; onTriggered: page.viewModel.editPlan(planCard.index) }
                                    MenuItem { objectName: "planConvertAction"; text: page.viewModel.actionLabels[1] ?? ""; onTriggered: page.viewModel.convertPlan(planCard.index) }
                                    MenuItem { objectName: "planDeleteAction"; text: page.viewModel.actionLabels[2] ?? ""; onTriggered: page.viewModel.deletePlan(planCard.index) }
                                }
                            }
                        }
                    }
                }
                Item { implicitHeight: 88 }
            }
        }
    }

    RoundButton {
        objectName: "plannerAddButton"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 20
        highlighted: true
        Material.accent: Theme.primary
        Material.elevation: 6
        implicitWidth: 56
        implicitHeight: 56
        Accessible.name: qsTr("Add plan")
        ToolTip.visible: hovered
        ToolTip.text: qsTr("Add plan")
        onClicked: page.viewModel.addPlan()
        contentItem: Icon { name: "add"; color: Theme.textOnPrimary }
    }
}
