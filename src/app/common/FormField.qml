import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

// A labelled text field with an optional "$" style prefix and its validation message under it.
// The text is bound from a view-model; edits go back through edited(). A validator refuses any
// edit it does not take, so the field keeps its previous text.
ColumnLayout {
    id: field
    property string label
    property string hint
    property string prefix
    // Shown at the end of the input (" box(s)", "%").
    property string suffix
    property string errorText
    property bool readOnly: false
    property alias text: input.text
    property alias validator: input.validator
    property alias inputMethodHints: input.inputMethodHints
    readonly property alias input: input
    signal edited(string text)

    spacing: 2

    Label {
        objectName: field.objectName + "Label"
        Layout.fillWidth: true
        text: field.label
        textFormat: Text.PlainText
        elide: Text.ElideRight
        font.pixelSize: Theme.fontLabel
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
        rightPadding: suffixLabel.visible ? suffixLabel.width + 6 : 0
        color: field.readOnly ? Theme.mutedText : Theme.text
        font.pixelSize: Theme.fontInput
        Material.accent: field.errorText.length > 0 ? Theme.error : Theme.primary
        Accessible.name: field.label
        onTextEdited: field.edited(text)

        Label {
            id: prefixLabel
            objectName: field.objectName + "Prefix"
            visible: field.prefix.length > 0
            anchors.left: parent.left
            anchors.baseline: parent.baseline
            text: field.prefix
            textFormat: Text.PlainText
            font.pixelSize: Theme.fontInput
            color: Theme.mutedText
        }
        Label {
            id: suffixLabel
            objectName: field.objectName + "Suffix"
            visible: field.suffix.length > 0
            anchors.right: parent.right
            anchors.baseline: parent.baseline
            text: field.suffix
            textFormat: Text.PlainText
            font.pixelSize: Theme.fontInput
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
        font.pixelSize: Theme.fontCaption
        color: Theme.error
    }
}
