pragma Singleton
import QtQuick

// The app's colours, type sizes and measures: pages and components take every colour and font
// size from here. Material's accent is set to the primary colour as well
// (shell/qtquickcontrols2.conf), so buttons, switches and progress follow it without extra code.
QtObject {
    readonly property color primary: "#7F5539"
    readonly property color textOnPrimary: "#FFFFFF"
    readonly property color primaryContainer: "#EEDFD3"
    readonly property color secondary: "#B08968"
    readonly property color textOnSecondary: "#FFFFFF"
    readonly property color error: "#D32F2F"
    readonly property color textOnError: "#FFFFFF"
    readonly property color errorContainer: "#FDECEA"
    readonly property color background: "#F5F5F5"
    readonly property color card: "#FFFFFF"
    readonly property color text: "#333333"
    readonly property color mutedText: "#6B6B6B"
    readonly property color divider: "#E3DDD8"
    // Money figures by meaning: cost red, revenue blue, profit green (dark on summaries), actual
    // revenue teal, fees orange, unsold stock orange.
    readonly property color cost: "#C62828"
    readonly property color revenue: "#1565C0"
    readonly property color profit: "#2E7D32"
    readonly property color profitDark: "#1B5E20"
    readonly property color lossDark: "#B71C1C"
    readonly property color actualRevenue: "#00796B"
    readonly property color fees: "#E65100"
    readonly property color selectedDay: "#E6D5C3"
    // The faint outline of a day in the planner's month grid.
    readonly property color dayOutline: "#33808080"
    readonly property color noticeBackground: "#323232"
    readonly property color textOnNotice: "#FFFFFF"
    // The faint shadow under a card's lower edge and above the bottom bar.
    readonly property color cardShadow: "#10000000"
    readonly property color barShadow: "#14000000"
    // A pantry note of a recipe line that is not linked.
    readonly property color notLinked: "#E57373"
    // Costs that leave something out: text and its background.
    readonly property color warning: "#9A4A00"
    readonly property color warningContainer: "#FFF3E0"
    readonly property color chipBorder: Qt.rgba(0.5, 0.33, 0.22, 0.35)
    // How much of its colour a disabled icon keeps.
    readonly property real disabledOpacity: 0.38

    // Type sizes in pixels, from helper lines up to titles.
    readonly property int fontCaption: 12     // helper and error lines, bottom-bar labels
    readonly property int fontLabel: 13       // field labels, chips
    readonly property int fontBody: 14        // card lines, notices
    readonly property int fontBodyLarge: 15   // dialog and banner text, tab names
    readonly property int fontInput: 16       // typed text, text buttons
    readonly property int fontHeading: 17     // card titles, section headings
    readonly property int fontButton: 18      // raised buttons, empty-list messages
    readonly property int fontTitle: 20       // app bar, dialog and sheet titles

    // Icon sizes in pixels.
    readonly property int iconSmall: 16
    readonly property int iconBadge: 22
    readonly property int iconNormal: 24
    readonly property int iconLarge: 56

    readonly property string iconFont: "Material Icons"
    readonly property int appBarHeight: 56
    readonly property int navBarHeight: 68
    readonly property int pagePadding: 16
    readonly property int cornerRadius: 10
    readonly property int cardRadius: 12
}
