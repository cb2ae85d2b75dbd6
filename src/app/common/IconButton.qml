import QtQuick
import QtQuick.Controls

// A round icon button with an optional tooltip (which is also its accessible name).
ToolButton {
    id: button
    property string iconName
    property color iconColor: Theme.text
    property string toolTip

    implicitWidth: 48
    implicitHeight: 48
    contentItem: Icon {
        name: button.iconName
        color: button.enabled ? button.iconColor : Qt.rgba(button.iconColor.r, button.iconColor.g, button.iconColor.b, Theme.disabledOpacity)
    }
    ToolTip.visible: hovered && toolTip.length > 0
    ToolTip.text: toolTip
    ToolTip.delay: 600
    Accessible.name: toolTip
    // Enter presses the focused button, as Space does, rather than reaching the form around it.
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
}
