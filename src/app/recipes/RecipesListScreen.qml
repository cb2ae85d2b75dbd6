pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Crumbwise.Common
import Crumbwise.Recipes

// The Recipes tab: the folder chips, the recipe cards with their menus, the add button and the
// move-to-folder dialog. Pages the view-model opens (editor, details, scaler) are pushed on this
// tab's stack.
TitledPage {
    id: page
    objectName: "recipesTab"
    required property RecipesListViewModel viewModel
    // The card whose menu is open.
    property int menuRow: -1

    title: page.viewModel.title

    Shortcut {
        sequence: "Ctrl+N"
        enabled: page.visible
        onActivated: page.viewModel.addRecipe()
    }

    Connections {
        target: page.viewModel
        function onPushPage(url, pageViewModel) {
            page.StackView.view.push(url, { viewModel: pageViewModel })
        }
    }

    ResponsivePage {
        anchors.fill: parent
        maxContentWidth: 1100
        breakpoint: 900

        EmptyState {
            objectName: "recipesEmptyState"
            anchors.centerIn: parent
            width: Math.min(parent.width - 48, 420)
            visible: page.viewModel.empty
            iconName: "menu_book"
            message: page.viewModel.emptyTitle
            detail: page.viewModel.emptyHint
        }

        ListView {
            id: chipBar
            objectName: "folderChipBar"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.topMargin: 12
            height: visible ? 32 : 0
            visible: !page.viewModel.empty
            orientation: ListView.Horizontal
            spacing: 8
            leftMargin: Theme.pagePadding
            rightMargin: Theme.pagePadding
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: page.viewModel.chips
            delegate: Chip {
                required property int index
                required property string label
                required property bool selected
                objectName: "folderChip" + index
                width: Math.min(implicitWidth, 160)
                text: label
                checked: selected
                Accessible.name: label
                onClicked: page.viewModel.selectChip(index)
            }
        }

        ListView {
            id: recipeList
            objectName: "recipeList"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: chipBar.bottom
            anchors.bottom: parent.bottom
            visible: !page.viewModel.empty
            clip: true
            spacing: 10
            topMargin: 12
            bottomMargin: 96  // room for the add button
            leftMargin: Theme.pagePadding
            rightMargin: Theme.pagePadding
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar { }
            model: page.viewModel.cards
            delegate: RecipeCard {
                id: card
                required property int index
                required title
                required folderLine
                required description

                objectName: "recipeCard" + index
                width: ListView.view.width - ListView.view.leftMargin - ListView.view.rightMargin
                editTooltip: page.viewModel.editTooltip
                moreTooltip: page.viewModel.moreTooltip
                onClicked: page.viewModel.openDetails(index)
                onEditClicked: page.viewModel.editRecipe(index)
                onMoreClicked: {
                    page.menuRow = index
                    page.viewModel.openMenu(index)
                    cardMenu.popup(card.menuAnchor, 0, card.menuAnchor.height)
                }
            }
        }

        RoundButton {
            objectName: "recipesAddButton"
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 20
            width: 56
            height: 56
            highlighted: true
            Material.accent: Theme.secondary
            Material.elevation: 6
            Accessible.name: qsTr("Add recipe")
            ToolTip.visible: hovered
            ToolTip.text: qsTr("Add recipe")
            ToolTip.delay: 600
            onClicked: page.viewModel.addRecipe()
            contentItem: Icon {
                name: "add"
                color: Theme.textOnSecondary
            }
        }
    }

    Menu {
        id: cardMenu
        objectName: "recipeCardMenu"
        Material.foreground: Theme.text
        Material.background: Theme.card

        Repeater {
            model: page.viewModel.menuEntries
            delegate: MenuItem {
                id: entry
                required property int index
                required property string label
                required property string iconName
                required property int actionValue
                required property bool divider

                objectName: divider ? "menuDivider" : "menuEntry" + actionValue
                text: label
                enabled: !divider
                height: divider ? 9 : implicitHeight
                Accessible.name: label
                onTriggered: page.viewModel.activateMenuEntry(page.menuRow, actionValue)
                contentItem: RowLayout {
                    visible: !entry.divider
                    spacing: 12
                    Icon {
                        Layout.preferredWidth: Theme.iconNormal
                        name: entry.iconName
                        size: Theme.iconNormal
                        color: Theme.primary
                    }
                    Label {
                        Layout.fillWidth: true
                        text: entry.label
                        textFormat: Text.PlainText
                        font.pixelSize: Theme.fontBodyLarge
                        color: Theme.text
                    }
                }
                Rectangle {
                    visible: entry.divider
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.left: parent.left
                    anchors.right: parent.right
                    height: 1
                    color: Theme.divider
                }
            }
        }
    }

    MoveToFolderDialog {
        objectName: "moveToFolderDialog"
        parent: Overlay.overlay
        form: page.viewModel.moveForm
    }
}
