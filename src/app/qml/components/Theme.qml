pragma Singleton
import QtQuick

// The app's colours and sizes. Material's accent is set to the primary colour as well
// (qtquickcontrols2.conf), so buttons, switches and progress follow it without extra code.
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
    readonly property color noticeBackground: "#323232"

    readonly property string iconFont: "Material Icons"
    readonly property int appBarHeight: 56
    readonly property int navBarHeight: 68
    readonly property int pagePadding: 16
    readonly property int cornerRadius: 10
}
