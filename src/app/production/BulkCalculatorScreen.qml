pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Crumbwise.Common
import Crumbwise.Production
import Crumbwise.Starter

// The bulk calculator: a batch quantity per recipe (fixed ones in event mode), the search over
// the recipes and "Calculate Ingredients & Cost", which opens the results dialog. Everything it
// shows and does is BulkCalculatorViewModel's. Ctrl+F goes to the search; pushed over another
// page (event mode), Esc closes it through the app bar's back.
TitledPage {
    id: page
    objectName: "bulkCalculatorScreen"
    required property BulkCalculatorViewModel viewModel

    title: page.viewModel.title

    Shortcut {
        sequence: "Ctrl+F"
        enabled: page.visible && searchField.visible
        onActivated: {
            searchField.forceActiveFocus()
            searchField.selectAll()
        }
    }

    Component {
        id: starterPage
        StarterCalculatorScreen { }
    }

    ResponsivePage {
        anchors.fill: parent
        maxContentWidth: 1100
        breakpoint: 900

        ColumnLayout {
            id: content
            objectName: "bulkContent"
            anchors.fill: parent
            anchors.leftMargin: Theme.pagePadding
            anchors.rightMargin: Theme.pagePadding
            anchors.topMargin: 16
            anchors.bottomMargin: 16
            spacing: 12

            // Enter in a Qty field runs the calculation, as the button does.
            Keys.onReturnPressed: page.viewModel.calculate()
            Keys.onEnterPressed: page.viewModel.calculate()

            Label {
                objectName: "bulkHeading"
                Layout.fillWidth: true
                text: page.viewModel.heading
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                font.pixelSize: Theme.fontHeading
                font.weight: Font.DemiBold
                color: Theme.text
            }
            Label {
                objectName: "bulkEventName"
                Layout.fillWidth: true
                visible: page.viewModel.eventMode && page.viewModel.eventName.length > 0
                text: page.viewModel.eventName
                textFormat: Text.PlainText
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignHCenter
                font.pixelSize: Theme.fontBody
                color: Theme.mutedText
            }

            Label {
                objectName: "bulkNoRecipes"
                Layout.fillWidth: true
                Layout.fillHeight: true
                visible: !page.viewModel.hasRecipes
                text: page.viewModel.texts.noRecipes
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                font.pixelSize: Theme.fontBodyLarge
                color: Theme.mutedText
            }

            TextField {
                id: searchField
                objectName: "bulkSearchField"
                Layout.fillWidth: true
                visible: page.viewModel.hasRecipes
                placeholderText: page.viewModel.texts.searchHint
                text: page.viewModel.searchText
                selectByMouse: true
                leftPadding: searchIcon.width + 12
                rightPadding: clearButton.visible ? clearButton.width : 0
                font.pixelSize: Theme.fontInput
                color: Theme.text
                Material.accent: Theme.primary
                Accessible.name: page.viewModel.texts.searchHint
                onTextEdited: page.viewModel.searchText = text

                Icon {
                    id: searchIcon
                    anchors.left: parent.left
                    anchors.verticalCenter: parent.verticalCenter
                    name: "search"
                    color: Theme.mutedText
                }
                IconButton {
                    id: clearButton
                    objectName: "bulkSearchClear"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    visible: page.viewModel.hasQuery
                    iconName: "clear"
                    iconColor: Theme.mutedText
                    toolTip: qsTr("Clear search")
                    onClicked: page.viewModel.clearSearch()
                }
            }

            Label {
                objectName: "bulkCountLine"
                Layout.fillWidth: true
                visible: page.viewModel.hasRecipes
                text: page.viewModel.countLine
                textFormat: Text.PlainText
                font.pixelSize: Theme.fontLabel
                color: Theme.mutedText
            }

            Item {
                Layout.fillWidth: true
                Layout.fillHeight: true
                visible: page.viewModel.hasRecipes

                EmptyState {
                    objectName: "bulkNoRecipesFound"
                    anchors.centerIn: parent
                    width: Math.min(parent.width - 48, 420)
                    visible: page.viewModel.noRecipesFound
                    iconName: "search_off"
                    message: page.viewModel.texts.noRecipesFound
                    detail: page.viewModel.texts.tryDifferentSearch
                }

                ListView {
                    id: recipeList
                    objectName: "bulkRecipeList"
                    anchors.fill: parent
                    visible: count > 0
                    clip: true
                    spacing: 8
                    boundsBehavior: Flickable.StopAtBounds
                    ScrollBar.vertical: ScrollBar { }
                    model: page.viewModel.rows
                    delegate: BulkRecipeRow {
                        required property int index
                        objectName: "bulkRow" + index
                        width: ListView.view.width
                        eventMode: page.viewModel.eventMode
                        qtyLabel: page.viewModel.texts.qtyLabel
                        qtyHint: page.viewModel.texts.qtyHint
                        onQuantityEdited: (recipeId, text) => page.viewModel.setQuantity(recipeId, text)
                    }
                }
            }

            RaisedButton {
                objectName: "bulkCalculateButton"
                Layout.fillWidth: true
                iconName: "calculate"
                text: page.viewModel.texts.calculate
                Accessible.name: text
                onClicked: page.viewModel.calculate()
            }
        }
    }

    BulkResultsDialog {
        id: resultsDialog
        objectName: "bulkResultsDialog"
        viewModel: page.viewModel
        onStarterCalculatorRequested: {
            const starter = page.viewModel.openStarterCalculator()
            if (starter)
                page.StackView.view.push(starterPage, { viewModel: starter })
        }
    }

    Connections {
        target: page.viewModel
        function onResultsReady() { resultsDialog.open() }
    }
}
