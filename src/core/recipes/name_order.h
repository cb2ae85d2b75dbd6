#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "util/format.h"

namespace crumbwise {

// Sorts records by their `name` compared in lower case (code-unit order of the lower-cased
// names). Records with equal names keep their order.
template <class Record>
void sortByLowerCaseName(std::vector<Record>& records) {
  std::vector<std::pair<std::string, std::size_t>> keys;
  keys.reserve(records.size());
  for (std::size_t i = 0; i < records.size(); ++i) keys.emplace_back(toLower(records[i].name), i);
  std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<Record> sorted;
  sorted.reserve(records.size());
  for (const auto& key : keys) sorted.push_back(std::move(records[key.second]));
  records = std::move(sorted);
}

}  // namespace crumbwise
