#pragma once
#include <QString>
#include <vector>

class QQuickWindow;

namespace crumbwise::app {

// One control a screen reader or a mouse user could not make sense of.
struct AccessibilityFault {
  QString objectName;  // of the control, may be empty
  QString path;        // named ancestors and types from the window down to the control
  QString problem;     // "icon-only button without a tooltip", "no accessible name", ...
};

// Walks every item of the window: its content, the overlay with any open popup, and popups
// declared but closed (dialogs, sheets, menus). Reports icon-only buttons without a tooltip and
// controls (Qt Quick Controls that take input, and mouse areas and tap handlers that act on a
// click) without an accessible name. Turns accessibility on first, as a screen reader would.
// `controlsChecked`, when given, receives how many controls and clickables were checked.
std::vector<AccessibilityFault> findAccessibilityFaults(QQuickWindow& window, int* controlsChecked = nullptr);

}  // namespace crumbwise::app
