#pragma once
#include <cstddef>
#include <optional>
#include <string>

#include "util/json.h"

namespace crumbwise {

struct PackagingItem {
  std::string id;
  std::string name;
  double costPerUnit = 0.0;

  // Without an id a new UUID is made.
  static PackagingItem create(std::optional<std::string> id, std::string name, double costPerUnit);

  // A stored item without an id gets a fresh UUID on every read until it is saved.
  static PackagingItem fromJson(const Json& json);
  Json toJson() const;

  bool operator==(const PackagingItem& other) const = default;
  std::size_t hash() const;
  // "PackagingItem(id: …, name: …, cost: 0.25)"
  std::string toString() const;
};

}  // namespace crumbwise

template <>
struct std::hash<crumbwise::PackagingItem> {
  std::size_t operator()(const crumbwise::PackagingItem& item) const noexcept { return item.hash(); }
};
