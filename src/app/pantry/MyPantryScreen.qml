pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Crumbwise.Common
import Crumbwise.Pantry

// The Pantry tab's body: pantry and packaging lists on two tabs, the "Add" button, the two
// form sheets and the delete confirmation. Everything it shows and does is PantryViewModel's.
Item {
    id: screen
    objectName: "myPantryScreen"
    required property PantryViewModel viewModel

    TabBar {
        id: tabBar
        objectName: "pantryTabBar"
        anchors.left: parent.left
        anchors.right: parent.right
        currentIndex: screen.viewModel.currentTab
        Material.background: Theme.card
        Material.accent: Theme.primary

        Repeater {
            model: [qsTr("Pantry"), qsTr("Packaging")]
            delegate: TabButton {
                required property string modelData
                required property int index
                objectName: index === 0 ? "pantryTabButton" : "packagingTabButton"
                text: modelData
                font.pixelSize: Theme.fontBodyLarge
                font.weight: Font.Medium
                font.capitalization: Font.MixedCase
                Material.foreground: index === tabBar.currentIndex ? Theme.primary : Theme.mutedText
                onClicked: screen.viewModel.currentTab = index
            }
        }
    }

    ResponsivePage {
        anchors.top: tabBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        maxContentWidth: 1100
        breakpoint: 900

        StackLayout {
            anchors.fill: parent
            currentIndex: screen.viewModel.currentTab

            Item {
                objectName: "pantryPane"
                EmptyState {
                    objectName: "pantryEmptyState"
                    anchors.centerIn: parent
                    width: Math.min(parent.width - 48, 420)
                    visible: screen.viewModel.pantryItems.count === 0
                    iconName: "kitchen"
                    message: qsTr("No pantry items yet.")
                    detail: qsTr("Add ingredients to start costing recipes.")
                }
                ListView {
                    objectName: "pantryList"
                    anchors.fill: parent
                    visible: count > 0
                    clip: true
                    spacing: 10
                    topMargin: 16
                    bottomMargin: 96  // room for the Add button
                    leftMargin: Theme.pagePadding
                    rightMargin: Theme.pagePadding
                    boundsBehavior: Flickable.StopAtBounds
                    ScrollBar.vertical: ScrollBar { }
                    model: screen.viewModel.pantryItems
                    delegate: PantryCard {
                        id: pantryCard
                        required property int index
                        required property string name
                        required property string brandText
                        required property string quantityText
                        required property string priceText
                        required property bool locked
                        required deletable

                        objectName: "pantryCard" + index
                        width: ListView.view.width - ListView.view.leftMargin - ListView.view.rightMargin
                        badgeIcon: locked ? "bakery_dining" : "kitchen"
                        historyToolTip: screen.viewModel.priceHistoryToolTip
                        onHistoryClicked: screen.viewModel.showPantryPriceHistory(index)
                        onEditClicked: screen.viewModel.editPantryItem(index)
                        onDeleteClicked: screen.viewModel.confirmDeletePantryItem(index)

                        Label {
                            id: pantryTitle
                            objectName: "cardTitle"
                            Layout.fillWidth: true
                            Layout.rightMargin: pantryCard.locked ? 24 : 0  // room for the lock after the name
                            text: pantryCard.name
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font.pixelSize: Theme.fontHeading
                            font.weight: Font.DemiBold
                            color: Theme.text

                            Icon {
                                objectName: "lockIcon"
                                visible: pantryCard.locked
                                x: pantryTitle.contentWidth + 6
                                anchors.verticalCenter: pantryTitle.verticalCenter
                                name: "lock"
                                size: Theme.iconSmall
                                color: Theme.mutedText
                            }
                        }
                        Label {
                            objectName: "brandLine"
                            Layout.fillWidth: true
                            visible: pantryCard.brandText.length > 0
                            text: pantryCard.brandText
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font.pixelSize: Theme.fontBody
                            color: Theme.mutedText
                        }
                        Label {
                            objectName: "quantityLine"
                            Layout.fillWidth: true
                            text: pantryCard.quantityText
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font.pixelSize: Theme.fontBody
                            color: Theme.text
                        }
                        Label {
                            objectName: "priceLine"
                            Layout.fillWidth: true
                            text: pantryCard.priceText
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font.pixelSize: Theme.fontBody
                            color: Theme.text
                        }
                    }
                }
            }

            Item {
                objectName: "packagingPane"
                EmptyState {
                    objectName: "packagingEmptyState"
                    anchors.centerIn: parent
                    width: Math.min(parent.width - 48, 420)
                    visible: screen.viewModel.packagingItems.count === 0
                    iconName: "inventory_2"
                    message: qsTr("No packaging yet. Add some!")
                }
                ListView {
                    objectName: "packagingList"
                    anchors.fill: parent
                    visible: count > 0
                    clip: true
                    spacing: 10
                    topMargin: 16
                    bottomMargin: 96
                    leftMargin: Theme.pagePadding
                    rightMargin: Theme.pagePadding
                    boundsBehavior: Flickable.StopAtBounds
                    ScrollBar.vertical: ScrollBar { }
                    model: screen.viewModel.packagingItems
                    delegate: PantryCard {
                        id: packagingCard
                        required property int index
                        required property string name
                        required property string costText

                        objectName: "packagingCard" + index
                        width: ListView.view.width - ListView.view.leftMargin - ListView.view.rightMargin
                        badgeIcon: "inventory_2"
                        historyToolTip: screen.viewModel.priceHistoryToolTip
                        onHistoryClicked: screen.viewModel.showPackagingPriceHistory(index)
                        onEditClicked: screen.viewModel.editPackagingItem(index)
                        onDeleteClicked: screen.viewModel.confirmDeletePackagingItem(index)

                        Label {
                            objectName: "cardTitle"
                            Layout.fillWidth: true
                            text: packagingCard.name
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font.pixelSize: Theme.fontHeading
                            font.weight: Font.DemiBold
                            color: Theme.text
                        }
                        Label {
                            objectName: "costLine"
                            Layout.fillWidth: true
                            text: packagingCard.costText
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font.pixelSize: Theme.fontBody
                            color: Theme.mutedText
                        }
                    }
                }
            }
        }

        RoundButton {
            id: addButton
            objectName: "pantryAddButton"
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 20
            highlighted: true
            Material.accent: Theme.primary
            Material.elevation: 6
            leftPadding: 18
            rightPadding: 22
            implicitHeight: 56
            Accessible.name: qsTr("Add")
            onClicked: screen.viewModel.add()
            contentItem: Row {
                spacing: 8
                Icon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "add"
                    color: Theme.textOnPrimary
                }
                Label {
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("Add")
                    textFormat: Text.PlainText
                    font.pixelSize: Theme.fontInput
                    font.weight: Font.DemiBold
                    color: Theme.textOnPrimary
                }
            }
        }
    }

    // Ctrl+N adds on the list shown, as the "Add" button does.
    Shortcut {
        sequence: "Ctrl+N"
        enabled: screen.visible
        onActivated: screen.viewModel.add()
    }

    PantryItemSheet {
        objectName: "pantryItemSheet"
        form: screen.viewModel.pantryForm
    }
    PackagingSheet {
        objectName: "packagingSheet"
        form: screen.viewModel.packagingForm
    }

    ConfirmDialog {
        id: deleteDialog
        objectName: "pantryDeleteDialog"
        title: screen.viewModel.deleteDialogTitle
        message: screen.viewModel.deleteDialogMessage
        onAccepted: screen.viewModel.answerDelete(true)
        // Cancel, Escape and a click outside all reject.
        onRejected: screen.viewModel.answerDelete(false)
    }
    Connections {
        target: screen.viewModel
        function onDeleteDialogChanged() {
            if (screen.viewModel.deleteDialogOpen) deleteDialog.open()
            else deleteDialog.close()
        }
    }
}
