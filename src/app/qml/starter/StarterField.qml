import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import "../components"

// A labelled number field of the starter calculator. The view-model's validator refuses any edit
// the field does not take; accepted edits go back through edited().
ColumnLayout {
    id: field
    property string label
    property string hint
    property alias text: input.text
    property alias validator: input.validator
    property bool decimal: true
    readonly property alias input: input
    signal edited(string text)

    spacing: 2

    Label {
        objectName: field.objectName + "Label"
        Layout.fillWidth: true
        text: field.label
        textFormat: Text.PlainText
        elide: Text.ElideRight
        font.pixelSize: 13
        font.weight: Font.Medium
        color: input.activeFocus ? Theme.primary : Theme.mutedText
    }

    TextField {
        id: input
        objectName: field.objectName + "Input"
        Layout.fillWidth: true
        placeholderText: field.hint
        selectByMouse: true
        inputMethodHints: field.decimal ? Qt.ImhFormattedNumbersOnly : Qt.ImhDigitsOnly
        color: Theme.text
        font.pixelSize: 16
        Material.accent: Theme.primary
        Accessible.name: field.label
        onTextEdited: field.edited(text)
    }
}
