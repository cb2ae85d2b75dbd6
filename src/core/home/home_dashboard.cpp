#include "home/home_dashboard.h"

#include <algorithm>

namespace crumbwise::home_dashboard {

namespace {
constexpr double kThreeColumnWidth = 900.0;
constexpr double kMinimumGridWidth = 440.0;
}  // namespace

int shortcutGridColumns(double availableWidth) { return availableWidth >= kThreeColumnWidth ? 3 : 2; }

double shortcutGridWidth(double availableWidth) { return std::max(availableWidth, kMinimumGridWidth); }

bool shortcutGridScrollsSideways(double availableWidth) { return availableWidth < kMinimumGridWidth; }

int shortcutColumnSpan(std::size_t index, int columns) {
  if (columns <= 1 || index + 1 != kShortcutCards.size()) return 1;
  const int inLastRow = static_cast<int>(kShortcutCards.size() % static_cast<std::size_t>(columns));
  return inLastRow == 0 ? 1 : columns - inLastRow + 1;
}

std::vector<SaleEvent> recentSalesEvents(const std::vector<SaleEvent>& events) {
  // The latest few in one pass, by reference: a history of thousands is neither sorted nor copied
  // after every edit. An event goes after those of its own date already kept, as a stable sort
  // would place it.
  std::vector<const SaleEvent*> sorted;
  sorted.reserve(kRecentSalesEventCount + 1);
  for (const SaleEvent& event : events) {
    auto at = std::find_if(sorted.begin(), sorted.end(),
                           [&event](const SaleEvent* kept) { return event.eventDate.isAfter(kept->eventDate); });
    if (at == sorted.end() && sorted.size() >= kRecentSalesEventCount) continue;
    sorted.insert(at, &event);
    if (sorted.size() > kRecentSalesEventCount) sorted.pop_back();
  }
  std::vector<SaleEvent> recent;
  recent.reserve(sorted.size());
  for (const SaleEvent* event : sorted) recent.push_back(*event);
  return recent;
}

std::string recentSalesEventSubtitle(const SaleEvent& event) {
  return event.eventDate.format("yMMMd") + " - Products: " + std::to_string(event.productsPrepared.size());
}

double halfBackupButtonWidth(double availableWidth) { return availableWidth / 2.0 - kBackupButtonGap / 2.0; }

}  // namespace crumbwise::home_dashboard
