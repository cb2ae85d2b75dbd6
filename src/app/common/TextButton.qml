import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

// A flat button of text in the primary colour ("Cancel", "Close"). It keeps the letter case it
// is given, unlike Material's default of capitals.
Button {
    flat: true
    font.capitalization: Font.MixedCase
    Material.foreground: Theme.primary
    // Enter presses the focused button, as Space does, rather than reaching the form around it.
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
}
