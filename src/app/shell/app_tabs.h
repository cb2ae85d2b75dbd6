#pragma once
#include <vector>

#include "shell/tab_model.h"

namespace crumbwise::app {

class AppController;

// The home screen's tabs in bottom-bar order, with each tab's page and view-model wiring.
std::vector<TabEntry> appTabs(AppController& app);

}  // namespace crumbwise::app
