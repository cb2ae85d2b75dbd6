#pragma once
#include <QStringList>
#include <vector>

#include "shell/tab_model.h"

namespace crumbwise::app {

class AppController;

// The home screen's tabs in bottom-bar order, with each tab's page and view-model wiring.
std::vector<TabEntry> appTabs(AppController& app);
// The tabs' labels in bottom-bar order, for texts written without a window (the manual page).
QStringList appTabLabels();

}  // namespace crumbwise::app
