pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Crumbwise.Common
import Crumbwise.Pantry

// What got dearer since a date: the pantry and packaging prices that changed, each recipe's batch
// cost then and now (a recipe opens to the items that drove it) and each product's cost, margin
// and the price that keeps its margin. Copy as CSV and Share are in the title bar.
// A Page rather than a TitledPage, so the bar with its buttons is the only one (Esc stays single).
Page {
    id: page
    objectName: "costChangesPage"
    required property CostChangesViewModel viewModel

    title: page.viewModel.title
    background: Rectangle { color: Theme.background }
    focus: true

    header: AppBar {
        objectName: "costChangesAppBar"
        title: page.title
        showBack: page.StackView.index > 0
        onBackClicked: page.StackView.view.pop()
        IconButton {
            objectName: "costChangesCopyCsv"
            iconName: "content_copy"
            iconColor: Theme.textOnPrimary
            toolTip: page.viewModel.copyCsvToolTip
            onClicked: page.viewModel.copyCsv()
        }
        IconButton {
            objectName: "costChangesShare"
            iconName: "share"
            iconColor: Theme.textOnPrimary
            toolTip: page.viewModel.shareToolTip
            onClicked: page.viewModel.share()
        }
    }

    Connections {
        target: page.viewModel
        function onPageRequested(url, viewModel) { page.StackView.view.push(url, { viewModel: viewModel }) }
    }

    // A section: heading, the empty line when it has no rows, then its rows.
    component Section: Pane {
        id: section
        property string heading
        property string emptyText
        property bool empty: false
        default property alias rows: rowColumn.data
        Layout.fillWidth: true
        padding: 16
        background: CardFrame { }
        ColumnLayout {
            anchors.left: parent.left
            anchors.right: parent.right
            spacing: 4
            Label {
                Layout.fillWidth: true
                Layout.bottomMargin: 4
                text: section.heading
                textFormat: Text.PlainText
                font.pixelSize: Theme.fontHeading
                font.weight: Font.DemiBold
                color: Theme.text
            }
            Label {
                Layout.fillWidth: true
                visible: section.empty
                text: section.emptyText
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: Theme.fontBody
                color: Theme.mutedText
            }
            ColumnLayout {
                id: rowColumn
                Layout.fillWidth: true
                spacing: 0
            }
        }
    }

    // A line with a text on the left and a figure on the right, which keeps its width.
    component FigureLine: RowLayout {
        id: line
        property string text
        property string figure
        property color figureColor: Theme.text
        property bool strong: false
        property color textColor: Theme.text
        Layout.fillWidth: true
        spacing: 12
        Label {
            Layout.fillWidth: true
            text: line.text
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: Theme.fontBody
            font.weight: line.strong ? Font.DemiBold : Font.Normal
            color: line.textColor
        }
        Label {
            Layout.alignment: Qt.AlignTop
            visible: line.figure.length > 0
            text: line.figure
            textFormat: Text.PlainText
            font.pixelSize: Theme.fontBody
            font.weight: Font.DemiBold
            color: line.figureColor
        }
    }

    ResponsivePage {
        anchors.fill: parent
        maxContentWidth: 900
        breakpoint: 700

        Flickable {
            id: scroller
            objectName: "costChangesScroller"
            anchors.fill: parent
            contentWidth: width
            contentHeight: content.implicitHeight + 40
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            ScrollBar.vertical: ScrollBar { }

            ColumnLayout {
                id: content
                x: Theme.pagePadding
                y: 16
                width: scroller.width - 2 * Theme.pagePadding
                spacing: 16

                Flow {
                    objectName: "costChangesSince"
                    Layout.fillWidth: true
                    spacing: 8
                    Repeater {
                        model: page.viewModel.presets
                        delegate: Chip {
                            required property string modelData
                            required property int index
                            objectName: "sincePreset_" + index
                            text: modelData
                            checked: index === page.viewModel.presetIndex
                            onClicked: page.viewModel.choosePreset(index)
                        }
                    }
                    Chip {
                        objectName: "sincePickDate"
                        text: page.viewModel.pickButtonText
                        checked: page.viewModel.presetIndex < 0
                        onClicked: sincePicker.openAt(page.viewModel.sinceIso, page.viewModel.firstPickableIso,
                                                      page.viewModel.lastPickableIso)
                    }
                }
                Label {
                    objectName: "costChangesSinceText"
                    Layout.fillWidth: true
                    Layout.topMargin: -8
                    text: page.viewModel.sinceText
                    textFormat: Text.PlainText
                    font.pixelSize: Theme.fontBody
                    color: Theme.mutedText
                }
                Label {
                    objectName: "costChangesError"
                    Layout.fillWidth: true
                    visible: page.viewModel.error.length > 0
                    text: page.viewModel.error
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: Theme.fontBody
                    color: Theme.error
                }

                Section {
                    objectName: "costChangesItems"
                    // Without the history no figure is known: the error says so, not "no changes".
                    visible: page.viewModel.error.length === 0
                    heading: page.viewModel.itemsHeading
                    emptyText: page.viewModel.itemsEmptyText
                    empty: page.viewModel.items.count === 0
                    Repeater {
                        model: page.viewModel.items
                        delegate: ItemDelegate {
                            id: itemRow
                            required property int index
                            required property string name
                            required property string kindText
                            required property string costText
                            required property string changeText
                            required property bool rise
                            required property bool fall
                            required property string note
                            objectName: "costChangeItem" + index
                            Layout.fillWidth: true
                            leftPadding: 0
                            rightPadding: 0
                            topPadding: 6
                            bottomPadding: 6
                            Accessible.name: itemRow.name
                            ToolTip.visible: hovered
                            ToolTip.delay: 600
                            ToolTip.text: qsTr("Price history")
                            onClicked: page.viewModel.openItem(itemRow.index)
                            contentItem: ColumnLayout {
                                spacing: 2
                                FigureLine {
                                    text: itemRow.name
                                    strong: true
                                    figure: itemRow.changeText
                                    figureColor: itemRow.rise ? Theme.lossDark : itemRow.fall ? Theme.profitDark : Theme.mutedText
                                }
                                FigureLine {
                                    text: itemRow.costText
                                    figure: itemRow.kindText
                                    figureColor: Theme.mutedText
                                    textColor: Theme.mutedText
                                }
                                Label {
                                    Layout.fillWidth: true
                                    visible: itemRow.note.length > 0
                                    text: itemRow.note
                                    textFormat: Text.PlainText
                                    wrapMode: Text.Wrap
                                    font.pixelSize: Theme.fontCaption
                                    color: Theme.warning
                                }
                            }
                        }
                    }
                }

                Section {
                    objectName: "costChangesRecipes"
                    // Without the history no figure is known: the error says so, not "no changes".
                    visible: page.viewModel.error.length === 0
                    heading: page.viewModel.recipesHeading
                    emptyText: page.viewModel.recipesEmptyText
                    empty: page.viewModel.recipes.count === 0
                    Repeater {
                        model: page.viewModel.recipes
                        delegate: ColumnLayout {
                            id: recipeRow
                            required property int index
                            required property string name
                            required property string costText
                            required property string changeText
                            required property bool rise
                            required property bool fall
                            required property bool expanded
                            required property bool expandable
                            required property var driverNames
                            required property var driverFigures
                            required property string unpricedNote
                            objectName: "costChangeRecipe" + index
                            Layout.fillWidth: true
                            spacing: 2

                            ItemDelegate {
                                objectName: "recipeToggle"
                                Layout.fillWidth: true
                                leftPadding: 0
                                rightPadding: 0
                                topPadding: 6
                                bottomPadding: 6
                                enabled: recipeRow.expandable
                                Accessible.name: recipeRow.name
                                onClicked: page.viewModel.toggleRecipe(recipeRow.index)
                                contentItem: RowLayout {
                                    spacing: 8
                                    ColumnLayout {
                                        Layout.fillWidth: true
                                        spacing: 2
                                        FigureLine {
                                            text: recipeRow.name
                                            strong: true
                                            figure: recipeRow.changeText
                                            figureColor: recipeRow.rise ? Theme.lossDark : recipeRow.fall ? Theme.profitDark : Theme.mutedText
                                        }
                                        FigureLine {
                                            text: recipeRow.costText
                                            textColor: Theme.mutedText
                                        }
                                    }
                                    Icon {
                                        Layout.alignment: Qt.AlignVCenter
                                        opacity: recipeRow.expandable ? 1 : 0
                                        name: recipeRow.expanded ? "expand_less" : "expand_more"
                                        color: Theme.mutedText
                                    }
                                }
                            }
                            Label {
                                Layout.fillWidth: true
                                visible: recipeRow.unpricedNote.length > 0
                                text: recipeRow.unpricedNote
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                font.pixelSize: Theme.fontCaption
                                color: Theme.warning
                            }
                            ColumnLayout {
                                objectName: "recipeDrivers"
                                Layout.fillWidth: true
                                Layout.leftMargin: 16
                                Layout.rightMargin: 32
                                Layout.bottomMargin: 6
                                visible: recipeRow.expanded
                                spacing: 2
                                Repeater {
                                    model: recipeRow.driverNames
                                    delegate: FigureLine {
                                        required property string modelData
                                        required property int index
                                        text: modelData
                                        // The two lists change together; while one is ahead of the other
                                        // a row shows no figure for a moment rather than failing.
                                        figure: recipeRow.driverFigures[index] ?? ""
                                        figureColor: Theme.mutedText
                                    }
                                }
                            }
                        }
                    }
                }

                Section {
                    objectName: "costChangesProducts"
                    // Without the history no figure is known: the error says so, not "no changes".
                    visible: page.viewModel.error.length === 0
                    heading: page.viewModel.productsHeading
                    emptyText: page.viewModel.productsEmptyText
                    empty: page.viewModel.products.count === 0
                    Repeater {
                        model: page.viewModel.products
                        delegate: ColumnLayout {
                            id: productRow
                            required property int index
                            required property string title
                            required property string costText
                            required property string marginText
                            required property string keepPriceText
                            required property bool marginFell
                            required property string unpricedText
                            objectName: "costChangeProduct" + index
                            Layout.fillWidth: true
                            Layout.topMargin: 6
                            Layout.bottomMargin: 6
                            spacing: 2
                            FigureLine {
                                text: productRow.title
                                strong: true
                                figure: productRow.unpricedText
                                figureColor: Theme.warning
                            }
                            FigureLine {
                                text: productRow.costText
                                textColor: Theme.mutedText
                            }
                            FigureLine {
                                text: productRow.marginText
                                textColor: productRow.marginFell ? Theme.lossDark : Theme.mutedText
                            }
                            Label {
                                objectName: "keepPrice"
                                Layout.fillWidth: true
                                visible: productRow.keepPriceText.length > 0
                                text: productRow.keepPriceText
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                font.pixelSize: Theme.fontBody
                                font.weight: Font.DemiBold
                                color: Theme.primary
                            }
                        }
                    }
                }
            }
        }
    }

    DatePickerDialog {
        id: sincePicker
        objectName: "sinceDatePicker"
        onPicked: (iso) => page.viewModel.pickSince(iso)
    }
}
