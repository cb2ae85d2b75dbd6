#pragma once
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "util/text_fold.h"

namespace crumbwise {

// Sorts records by their `name` in the order names are listed everywhere (nameLess: accents and
// case ignored first, then the exact text). Records with equal names keep their order.
template <class Record>
void sortByName(std::vector<Record>& records) {
  std::vector<std::pair<NameSortKey, std::size_t>> keys;
  keys.reserve(records.size());
  for (std::size_t i = 0; i < records.size(); ++i) keys.emplace_back(NameSortKey(records[i].name), i);
  std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<Record> sorted;
  sorted.reserve(records.size());
  for (const auto& key : keys) sorted.push_back(std::move(records[key.second]));
  records = std::move(sorted);
}

}  // namespace crumbwise
