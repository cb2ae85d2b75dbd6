pragma Singleton
import QtQuick
import Crumbwise.Common

// The app's colours, type sizes and measures: pages and components take every colour and font
// size from here. The colours are the light or the dark set of common/theme_colors.cpp, whichever
// is shown; the window gives Material the same primary, accent, foreground and background
// (shell/Main.qml), so buttons, switches, fields and progress follow them without extra code.
QtObject {
    // Light or dark, as the theme choice and the desktop say (common/appearance.h).
    readonly property bool dark: Appearance.dark

    readonly property color primary: Appearance.colors.primary
    readonly property color textOnPrimary: Appearance.colors.textOnPrimary
    readonly property color primaryContainer: Appearance.colors.primaryContainer
    readonly property color secondary: Appearance.colors.secondary
    readonly property color textOnSecondary: Appearance.colors.textOnSecondary
    readonly property color error: Appearance.colors.error
    readonly property color textOnError: Appearance.colors.textOnError
    readonly property color errorContainer: Appearance.colors.errorContainer
    readonly property color background: Appearance.colors.background
    readonly property color card: Appearance.colors.card
    readonly property color dialog: Appearance.colors.dialog
    readonly property color text: Appearance.colors.text
    readonly property color mutedText: Appearance.colors.mutedText
    readonly property color divider: Appearance.colors.divider
    readonly property color cost: Appearance.colors.cost
    readonly property color revenue: Appearance.colors.revenue
    readonly property color profit: Appearance.colors.profit
    readonly property color profitDark: Appearance.colors.profitDark
    readonly property color lossDark: Appearance.colors.lossDark
    readonly property color actualRevenue: Appearance.colors.actualRevenue
    readonly property color fees: Appearance.colors.fees
    readonly property color selectedDay: Appearance.colors.selectedDay
    readonly property color dayOutline: Appearance.colors.dayOutline
    readonly property color noticeBackground: Appearance.colors.noticeBackground
    readonly property color textOnNotice: Appearance.colors.textOnNotice
    readonly property color cardShadow: Appearance.colors.cardShadow
    readonly property color barShadow: Appearance.colors.barShadow
    readonly property color notLinked: Appearance.colors.notLinked
    readonly property color chipBorder: Appearance.colors.chipBorder
    readonly property color warning: Appearance.colors.warning
    readonly property color warningContainer: Appearance.colors.warningContainer
    readonly property color chartRevenue: Appearance.colors.chartRevenue
    readonly property color chartCost: Appearance.colors.chartCost
    readonly property color chartProfit: Appearance.colors.chartProfit
    readonly property color chartTooltip: Appearance.colors.chartTooltip
    readonly property color textOnChartTooltip: Appearance.colors.textOnChartTooltip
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
