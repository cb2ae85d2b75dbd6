import QtQuick
import QtQuick.Controls

// A card whose children fill its 16-point padding.
Pane {
    padding: 16
    background: CardFrame { }
}
