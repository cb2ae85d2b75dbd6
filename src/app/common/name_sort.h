#pragma once
#include <algorithm>
#include <utility>
#include <vector>

#include "util/text_fold.h"

namespace crumbwise::app {

// A copy in the order names are listed everywhere (the core's nameLess: accents and case ignored
// first, then the exact text). Equal names keep their order.
template <typename Item>
std::vector<Item> sortedByName(const std::vector<Item>& items) {
  std::vector<std::pair<NameSortKey, const Item*>> keyed;
  keyed.reserve(items.size());
  for (const Item& item : items) keyed.emplace_back(NameSortKey(item.name), &item);
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<Item> sorted;
  sorted.reserve(items.size());
  for (const auto& [key, item] : keyed) sorted.push_back(*item);
  return sorted;
}

}  // namespace crumbwise::app
