#pragma once
#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "records/sale_event.h"

// The Home tab's words and layout rules; the getting-started texts are in onboarding/.
namespace crumbwise::home_dashboard {

// A shortcut card: its label, its Material icon name and the tab it selects (the Profit tab opens
// through the profit-analytics operation, so the visit is recorded), or kCostChangesPage.
struct ShortcutCard {
  const char* label;
  const char* icon;
  int tab;
};

// The card that opens the Cost Changes page over the Home tab rather than a tab.
inline constexpr int kCostChangesPage = -1;

inline constexpr std::array<ShortcutCard, 7> kShortcutCards = {{
    {"Starter Calculator", "calculate", 1},
    {"My Recipes", "menu_book", 2},
    {"My Pantry", "dining", 3},
    {"Bulk Calculator", "scale", 4},
    {"My Sales Events", "shopping_cart", 5},
    {"Profit Analytics", "money", 6},
    {"Cost Changes", "trending_up", kCostChangesPage},
}};

// 3 columns from an available width of 900, else 2.
int shortcutGridColumns(double availableWidth);
// Below 440 the grid keeps a width of 440 and scrolls sideways.
double shortcutGridWidth(double availableWidth);
bool shortcutGridScrollsSideways(double availableWidth);
// The columns the card at `index` spans: the last card of a short last row spans what is left of
// it, so the grid stays a rectangle.
int shortcutColumnSpan(std::size_t index, int columns);

inline constexpr const char* kRecentSalesEventsHeading = "Recent Sales Events";
inline constexpr const char* kNoSalesEvents = "No sales events recorded yet.";
inline constexpr std::size_t kRecentSalesEventCount = 3;

// The (at most) three events with the latest dates, latest first; equal dates keep their order.
std::vector<SaleEvent> recentSalesEvents(const std::vector<SaleEvent>& events);
// "Jun 5, 2024 - Products: 3".
std::string recentSalesEventSubtitle(const SaleEvent& event);

// The backup buttons: export and import side by side, then share across the row.
inline constexpr const char* kExportDataButton = "Export Data";
inline constexpr const char* kImportDataButton = "Import Data";
inline constexpr const char* kShareBackupButton = "Share Backup";
inline constexpr double kBackupButtonGap = 12.0;
// Half of the available width less 6, so two buttons and the gap fill the row.
double halfBackupButtonWidth(double availableWidth);

}  // namespace crumbwise::home_dashboard
