import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Crumbwise.Common
import Crumbwise.Sales

// Search, channel, date range and "Clear filters"; every change goes to the list's view-model.
ColumnLayout {
    id: bar
    required property SalesListViewModel viewModel
    // Where Ctrl+F puts the focus.
    readonly property alias searchField: search
    spacing: 6

    TextField {
        id: search
        objectName: "salesSearchField"
        Layout.fillWidth: true
        placeholderText: qsTr("Search events, products, notes…")
        selectByMouse: true
        leftPadding: 40
        rightPadding: clearSearch.visible ? 44 : 8
        font.pixelSize: Theme.fontInput
        color: Theme.text
        text: bar.viewModel.searchText
        Accessible.name: qsTr("Search")
        onTextEdited: bar.viewModel.searchText = text
        Icon {
            anchors.left: parent.left
            anchors.leftMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            name: "search"
            color: Theme.mutedText
        }
        IconButton {
            id: clearSearch
            objectName: "salesSearchClear"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            visible: search.text.length > 0
            iconName: "clear"
            iconColor: Theme.mutedText
            toolTip: qsTr("Clear search")
            onClicked: bar.viewModel.searchText = ""
        }
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 8

        ComboBox {
            objectName: "salesChannelFilter"
            Layout.fillWidth: true
            Layout.minimumWidth: 120
            Layout.maximumWidth: 260
            model: bar.viewModel.channelChoices
            currentIndex: bar.viewModel.channelIndex
            font.pixelSize: Theme.fontBody
            Accessible.name: qsTr("Channel")
            onActivated: (index) => bar.viewModel.channelIndex = index
        }
        Button {
            id: rangeButton
            objectName: "salesDateRangeButton"
            Layout.fillWidth: true
            Layout.maximumWidth: 260
            flat: true
            font.capitalization: Font.MixedCase
            font.pixelSize: Theme.fontBody
            text: bar.viewModel.dateRangeText
            Accessible.name: qsTr("Date range: ") + bar.viewModel.dateRangeText
            contentItem: Row {
                spacing: 6
                Icon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "date_range"
                    size: Theme.iconBadge
                    color: Theme.primary
                }
                Label {
                    anchors.verticalCenter: parent.verticalCenter
                    text: rangeButton.text
                    textFormat: Text.PlainText
                    font: rangeButton.font
                    color: Theme.primary
                }
            }
            onClicked: rangePicker.openAt(bar.viewModel.rangeStartIso, bar.viewModel.rangeEndIso,
                                          bar.viewModel.pickerFirstIso, bar.viewModel.pickerLastIso,
                                          bar.viewModel.pickerTodayIso)
        }
        IconButton {
            objectName: "salesClearFilters"
            iconName: "filter_alt_off"
            iconColor: Theme.primary
            toolTip: qsTr("Clear filters")
            onClicked: bar.viewModel.clearFilters()
        }
    }

    DateRangePickerDialog {
        id: rangePicker
        objectName: "salesRangePicker"
        onPickedRange: (start, end) => bar.viewModel.setDateRange(start, end)
        onCancelled: bar.viewModel.clearDateRange()
    }
}
