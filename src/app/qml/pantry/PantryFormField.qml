import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import "../components"

// A labelled text field of the pantry sheets, with an optional "$" style prefix and the
// validation message shown under it. The text is bound from the form; edits go back through
// edited().
ColumnLayout {
    id: field
    property string label
    property string hint
    property string prefix
    property string errorText
    property bool readOnly: false
    property bool numeric: false
    property alias text: input.text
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
        color: field.errorText.length > 0 ? Theme.error
             : input.activeFocus && !field.readOnly ? Theme.primary : Theme.mutedText
    }

    TextField {
        id: input
        objectName: field.objectName + "Input"
        Layout.fillWidth: true
        placeholderText: field.hint
        readOnly: field.readOnly
        selectByMouse: true
        leftPadding: prefixLabel.visible ? prefixLabel.width + 6 : 0
        inputMethodHints: field.numeric ? Qt.ImhFormattedNumbersOnly : Qt.ImhNone
        color: field.readOnly ? Theme.mutedText : Theme.text
        font.pixelSize: 16
        Material.accent: field.errorText.length > 0 ? Theme.error : Theme.primary
        onTextEdited: field.edited(text)

        Label {
            id: prefixLabel
            objectName: field.objectName + "Prefix"
            visible: field.prefix.length > 0
            anchors.left: parent.left
            anchors.baseline: parent.baseline
            text: field.prefix
            textFormat: Text.PlainText
            font.pixelSize: 16
            color: Theme.mutedText
        }
    }

    Label {
        objectName: field.objectName + "Error"
        Layout.fillWidth: true
        visible: field.errorText.length > 0
        text: field.errorText
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: 12
        color: Theme.error
    }
}
