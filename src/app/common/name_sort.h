#pragma once
#include <QString>
#include <algorithm>
#include <vector>

namespace crumbwise::app {

// A copy ordered by name compared in lower case, UTF-16 code unit by code unit (QString's
// operator<), so non-ASCII names sort the way the rest of the screens see them.
template <typename Item>
std::vector<Item> sortedByLowerCaseName(const std::vector<Item>& items) {
  std::vector<std::pair<QString, const Item*>> keyed;
  keyed.reserve(items.size());
  for (const Item& item : items) keyed.emplace_back(QString::fromStdString(item.name).toLower(), &item);
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<Item> sorted;
  sorted.reserve(items.size());
  for (const auto& [key, item] : keyed) sorted.push_back(*item);
  return sorted;
}

}  // namespace crumbwise::app
