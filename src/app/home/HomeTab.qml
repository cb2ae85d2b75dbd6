pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Crumbwise.Common
import Crumbwise.Home

// The Home tab: getting-started aids, shortcuts to every tab, the latest sale events and the
// backup buttons, in one scrolling column. Its app bar is the home screen's.
Page {
    id: page
    objectName: "homeTab"
    required property HomeViewModel viewModel

    background: Rectangle { color: Theme.background }

    ResponsivePage {
        anchors.fill: parent

        Flickable {
            id: scroll
            objectName: "homeScroll"
            anchors.fill: parent
            contentWidth: width
            contentHeight: column.implicitHeight + 2 * Theme.pagePadding
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            ScrollBar.vertical: ScrollBar { }

            ColumnLayout {
                id: column
                x: Theme.pagePadding
                y: Theme.pagePadding
                width: scroll.width - 2 * Theme.pagePadding
                spacing: 12

                InlineTipBanner {
                    objectName: "sampleBanner"
                    Layout.fillWidth: true
                    visible: page.viewModel.showSampleBanner
                    iconName: "info_outline"
                    message: page.viewModel.sampleBannerText
                    dismissText: page.viewModel.dismissText
                    onDismissed: page.viewModel.dismissSampleBanner()
                }

                WorkflowChecklistCard {
                    objectName: "checklistCard"
                    Layout.fillWidth: true
                    visible: page.viewModel.showChecklist
                    viewModel: page.viewModel
                }

                InlineTipBanner {
                    objectName: "tipBanner"
                    Layout.fillWidth: true
                    visible: page.viewModel.showHomeTip
                    title: page.viewModel.tipTitle
                    message: page.viewModel.tipMessage
                    dismissText: page.viewModel.dismissText
                    onDismissed: page.viewModel.dismissHomeTip()
                }

                // Below its narrowest width the grid keeps that width and scrolls sideways.
                Flickable {
                    id: gridScroll
                    objectName: "shortcutGridScroll"
                    Layout.fillWidth: true
                    Layout.preferredHeight: grid.implicitHeight + (sideways ? 12 : 0)
                    readonly property bool sideways: page.viewModel.shortcutGridScrollsSideways(width)
                    contentWidth: grid.width
                    contentHeight: grid.implicitHeight
                    flickableDirection: Flickable.HorizontalFlick
                    boundsBehavior: Flickable.StopAtBounds
                    interactive: sideways
                    clip: true
                    ScrollBar.horizontal: ScrollBar { policy: gridScroll.sideways ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff }

                    GridLayout {
                        id: grid
                        objectName: "shortcutGrid"
                        width: page.viewModel.shortcutGridWidth(gridScroll.width)
                        columns: page.viewModel.shortcutColumns(gridScroll.width)
                        columnSpacing: 16
                        rowSpacing: 16

                        Repeater {
                            model: page.viewModel.shortcuts
                            delegate: ShortcutCard {
                                required property int index
                                required property string label
                                objectName: "shortcut_" + index
                                Layout.fillWidth: true
                                Layout.preferredWidth: 1
                                Layout.columnSpan: page.viewModel.shortcutColumnSpan(index, gridScroll.width)
                                text: label
                                onClicked: page.viewModel.openShortcut(index)
                            }
                        }
                    }
                }

                Button {
                    objectName: "showGettingStartedAgain"
                    Layout.alignment: Qt.AlignLeft
                    flat: true
                    font.capitalization: Font.MixedCase
                    font.pixelSize: Theme.fontInput
                    text: page.viewModel.showGettingStartedAgain
                    Accessible.name: text
                    contentItem: Row {
                        spacing: 8
                        Icon {
                            anchors.verticalCenter: parent.verticalCenter
                            name: "help_outline"
                            color: Theme.primary
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: page.viewModel.showGettingStartedAgain
                            textFormat: Text.PlainText
                            font.pixelSize: Theme.fontInput
                            color: Theme.primary
                        }
                    }
                    onClicked: page.viewModel.replayGettingStarted()
                }

                Label {
                    Layout.fillWidth: true
                    Layout.topMargin: 4
                    text: page.viewModel.recentSalesEventsHeading
                    textFormat: Text.PlainText
                    font.pixelSize: Theme.fontTitle
                    font.bold: true
                    color: Theme.text
                }

                Label {
                    objectName: "noSalesEvents"
                    Layout.fillWidth: true
                    visible: page.viewModel.recentEvents.count === 0
                    text: page.viewModel.noSalesEventsText
                    textFormat: Text.PlainText
                    font.pixelSize: Theme.fontBody
                    color: Theme.mutedText
                }

                Repeater {
                    model: page.viewModel.recentEvents
                    delegate: RecentEventCard {
                        required property int index
                        objectName: "recentEvent_" + index
                        Layout.fillWidth: true
                        onClicked: page.viewModel.openRecentEvent(index)
                    }
                }

                Flow {
                    id: backupRow
                    Layout.fillWidth: true
                    Layout.topMargin: 8
                    spacing: 12
                    RaisedButton {
                        objectName: "exportDataButton"
                        width: page.viewModel.halfBackupButtonWidth(backupRow.width)
                        text: page.viewModel.exportDataText
                        iconName: "file_download"
                        Accessible.name: text
                        enabled: !page.viewModel.busy
                        onClicked: page.viewModel.exportData()
                    }
                    RaisedButton {
                        objectName: "importDataButton"
                        width: page.viewModel.halfBackupButtonWidth(backupRow.width)
                        text: page.viewModel.importDataText
                        iconName: "file_upload"
                        Accessible.name: text
                        enabled: !page.viewModel.busy
                        onClicked: page.viewModel.importData()
                    }
                    RaisedButton {
                        objectName: "shareBackupButton"
                        width: backupRow.width
                        text: page.viewModel.shareBackupText
                        iconName: "share"
                        Accessible.name: text
                        enabled: !page.viewModel.busy
                        onClicked: page.viewModel.shareBackup()
                    }
                }

                Item { Layout.preferredHeight: 80 }
            }
        }
    }

    // Export and import hold the app while they run; this says what is going on.
    Rectangle {
        objectName: "backupProgress"
        anchors.fill: parent
        visible: page.viewModel.busy
        color: Theme.cardShadow
        z: 10
        MouseArea { anchors.fill: parent }
        Card {
            anchors.centerIn: parent
            contentItem: Row {
                spacing: 16
                ProgressSpinner {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 28
                    height: 28
                }
                Label {
                    anchors.verticalCenter: parent.verticalCenter
                    text: page.viewModel.busyText
                    textFormat: Text.PlainText
                    font.pixelSize: Theme.fontBodyLarge
                    color: Theme.text
                }
            }
        }
    }

    ConfirmDialog {
        id: importConfirm
        objectName: "importConfirmDialog"
        title: page.viewModel.importConfirmTitle
        message: page.viewModel.importConfirmMessage
        confirmText: qsTr("Replace")
        onAccepted: page.viewModel.answerImport(true)
        onRejected: page.viewModel.answerImport(false)
    }

    // Asked from the home screen's menu; "Restore" puts the copy from before the last import back.
    ConfirmDialog {
        id: restoreConfirm
        objectName: "restoreConfirmDialog"
        title: page.viewModel.restoreConfirmTitle
        message: page.viewModel.restoreConfirmMessage
        confirmText: qsTr("Restore")
        onAccepted: page.viewModel.answerRestore(true)
        onRejected: page.viewModel.answerRestore(false)
    }

    OnboardingWelcomeDialog {
        id: welcomeDialog
        objectName: "welcomeDialog"
        viewModel: page.viewModel
    }

    function syncWelcomeDialog() {
        if (page.viewModel.welcomeDialogOpen)
            welcomeDialog.open()
    }
    Component.onCompleted: page.syncWelcomeDialog()
    Connections {
        target: page.viewModel
        function onWelcomeDialogOpenChanged() { page.syncWelcomeDialog() }
        function onImportConfirmChanged() { if (page.viewModel.importConfirmOpen) importConfirm.open() }
        function onRestoreConfirmChanged() { if (page.viewModel.restoreConfirmOpen) restoreConfirm.open() }
        function onPageRequested(url, pageViewModel) { page.StackView.view.push(url, { viewModel: pageViewModel }) }
    }
}
