import QtQuick
import Crumbwise.Common

// What a tab shows until its screen is written: its title in an app bar, or nothing at all when
// it has no title (the Home tab, whose app bar is the home screen's own).
TitledPage {
    appBar.visible: title.length > 0
}
