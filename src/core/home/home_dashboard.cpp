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
  // Sorted by reference: only the few shown are copied, not a history of thousands.
  std::vector<const SaleEvent*> sorted;
  sorted.reserve(events.size());
  for (const SaleEvent& event : events) sorted.push_back(&event);
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const SaleEvent* a, const SaleEvent* b) { return a->eventDate.isAfter(b->eventDate); });
  if (sorted.size() > kRecentSalesEventCount) sorted.resize(kRecentSalesEventCount);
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
