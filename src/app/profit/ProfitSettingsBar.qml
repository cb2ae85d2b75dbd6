import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Crumbwise.Common
import Crumbwise.Profit

// The settings bar: timeframe, anchor date, channel, mode and chart style. One row where it
// fits, wrapping onto more lines otherwise.
Flow {
    id: bar
    required property YearlyProfitViewModel viewModel
    signal anchorButtonClicked()

    spacing: 10

    CompactDropDown {
        objectName: "timeframeDropDown"
        model: bar.viewModel.timeframes
        currentIndex: bar.viewModel.timeframeIndex
        onChosen: (index) => bar.viewModel.timeframe = bar.viewModel.timeframes[index]
    }
    Button {
        id: anchorButton
        objectName: "anchorDateButton"
        implicitHeight: 40
        topInset: 0
        bottomInset: 0
        flat: true
        font.capitalization: Font.MixedCase
        font.pixelSize: Theme.fontBody
        Material.foreground: Theme.text
        text: bar.viewModel.anchorButtonText
        Accessible.name: qsTr("Anchor date: ") + bar.viewModel.anchorButtonText
        ToolTip.visible: hovered
        ToolTip.delay: 600
        ToolTip.text: qsTr("Choose the period shown in the details")
        onClicked: bar.anchorButtonClicked()
        contentItem: Row {
            spacing: 8
            Icon {
                anchors.verticalCenter: parent.verticalCenter
                name: "calendar_today"
                size: Theme.iconSmall + 2
                color: Theme.primary
            }
            Label {
                anchors.verticalCenter: parent.verticalCenter
                text: anchorButton.text
                textFormat: Text.PlainText
                font: anchorButton.font
                color: Theme.text
            }
        }
        background: Rectangle {
            radius: 8
            color: anchorButton.down ? Theme.primaryContainer : Theme.card
            border.color: anchorButton.visualFocus ? Theme.primary : Theme.divider
            border.width: anchorButton.visualFocus ? 2 : 1
        }
    }
    CompactDropDown {
        objectName: "channelDropDown"
        model: bar.viewModel.channels
        currentIndex: bar.viewModel.channelIndex
        onChosen: (index) => bar.viewModel.channel = bar.viewModel.channels[index]
    }
    CompactDropDown {
        objectName: "modeDropDown"
        model: bar.viewModel.modes
        currentIndex: bar.viewModel.modeIndex
        onChosen: (index) => bar.viewModel.mode = bar.viewModel.modes[index]
    }
    CompactDropDown {
        objectName: "chartStyleDropDown"
        model: bar.viewModel.chartStyleItems
        currentIndex: bar.viewModel.chartStyleIndex
        onChosen: (index) => bar.viewModel.selectChartStyle(index)
    }
}
