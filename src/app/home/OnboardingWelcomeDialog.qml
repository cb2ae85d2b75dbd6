pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Crumbwise.Common
import Crumbwise.Home

// Shown once after the first start: the six steps in their recommended order. Closing it in any
// way, "Got it", Esc or a tap outside, counts as seen.
Dialog {
    id: dialog
    required property HomeViewModel viewModel

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 48 : 480, 480)
    height: Math.min(implicitHeight, parent ? parent.height - 48 : implicitHeight)
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    padding: 24
    topPadding: 8
    title: dialog.viewModel.welcomeTitle

    header: Label {
        objectName: "welcomeTitle"
        text: dialog.title
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        padding: 24
        bottomPadding: 8
        font.pixelSize: Theme.fontTitle
        font.bold: true
        color: Theme.text
    }

    Flickable {
        anchors.fill: parent
        implicitWidth: steps.implicitWidth
        implicitHeight: steps.implicitHeight
        contentHeight: steps.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar { }

        ColumnLayout {
            id: steps
            width: dialog.availableWidth
            spacing: 8
            Label {
                Layout.fillWidth: true
                text: dialog.viewModel.welcomeIntro
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: Theme.fontBodyLarge
                color: Theme.text
            }
            Repeater {
                model: dialog.viewModel.welcomeStepLabels
                delegate: ColumnLayout {
                    id: step
                    required property int index
                    required property string modelData
                    Layout.fillWidth: true
                    spacing: 4
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 8
                        Label {
                            Layout.preferredWidth: 24
                            Layout.alignment: Qt.AlignTop
                            text: dialog.viewModel.welcomeStepNumbers[step.index]
                            textFormat: Text.PlainText
                            font.pixelSize: Theme.fontBodyLarge
                            font.weight: Font.DemiBold
                            color: Theme.text
                        }
                        Label {
                            Layout.fillWidth: true
                            text: step.modelData
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font.pixelSize: Theme.fontBodyLarge
                            color: Theme.text
                        }
                    }
                    Label {
                        objectName: "welcomeGramsTip"
                        Layout.fillWidth: true
                        Layout.leftMargin: 32
                        visible: step.index === 0
                        text: dialog.viewModel.welcomeGramsTip
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.pixelSize: Theme.fontCaption
                        color: Theme.mutedText
                    }
                }
            }
            Label {
                Layout.fillWidth: true
                Layout.topMargin: 4
                text: dialog.viewModel.welcomeFooter
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: Theme.fontCaption
                color: Theme.mutedText
            }
        }
    }

    footer: DialogButtonBox {
        padding: 12
        TextButton {
            objectName: "welcomeGotIt"
            text: dialog.viewModel.welcomeGotIt
            Accessible.name: dialog.viewModel.welcomeGotIt
            onClicked: dialog.accept()
        }
    }

    Shortcut {
        sequences: ["Return", "Enter"]
        enabled: dialog.opened
        onActivated: dialog.accept()
    }
    onClosed: dialog.viewModel.closeWelcomeDialog()
}
