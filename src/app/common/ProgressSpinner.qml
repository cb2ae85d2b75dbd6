import QtQuick

// A circular progress indicator with a given size and stroke width.
Item {
    id: spinner
    property real stroke: 2.5
    property color color: Theme.primary
    property bool running: visible

    implicitWidth: 32
    implicitHeight: 32
    onColorChanged: ring.requestPaint()
    onStrokeChanged: ring.requestPaint()

    // Painted once as a three-quarter ring and turned as a whole; the canvas keeps it smooth.
    Canvas {
        id: ring
        anchors.fill: parent
        antialiasing: true
        smooth: true
        onWidthChanged: requestPaint()
        onHeightChanged: requestPaint()
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            const radius = (Math.min(width, height) - spinner.stroke) / 2
            ctx.lineWidth = spinner.stroke
            ctx.lineCap = "round"
            ctx.strokeStyle = spinner.color
            ctx.beginPath()
            ctx.arc(width / 2, height / 2, radius, 0, 1.5 * Math.PI)
            ctx.stroke()
        }
        RotationAnimator on rotation {
            from: 0
            to: 360
            duration: 1100
            loops: Animation.Infinite
            running: spinner.running
        }
    }
}
