import QtQuick

// Wraps a page's content: from `breakpoint` wide the content is limited to `maxContentWidth`
// and centred at the top; below it the content fills the width. Children fill the content area.
Item {
    id: root
    property real maxContentWidth: 1100
    property real breakpoint: 900
    default property alias content: contentArea.data
    readonly property alias contentArea: contentArea

    Item {
        id: contentArea
        objectName: "responsiveContent"
        width: root.width >= root.breakpoint ? Math.min(root.width, root.maxContentWidth) : root.width
        height: root.height
        x: (root.width - width) / 2
    }
}
