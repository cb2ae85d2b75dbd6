/*
 * Builds, reads, writes and hashes one packaging item. Reading has no required field: an absent id
 * gets a new UUID, and 0.0 is the default for the cost. The hash covers the same three fields that
 * the defaulted equality compares, so equal items hash alike.
 */
#include "records/packaging_item.h"

#include <functional>

#include "util/format.h"
#include "util/uuid.h"

namespace crumbwise {

using namespace json_read;

PackagingItem PackagingItem::create(std::optional<std::string> id, std::string name, double costPerUnit) {
  PackagingItem p;
  p.id = id ? std::move(*id) : newUuid();
  p.name = std::move(name);
  p.costPerUnit = costPerUnit;
  return p;
}

PackagingItem PackagingItem::fromJson(const Json& json) {
  if (!json.is_object()) throw RecordError("a packaging item must be a JSON object");
  PackagingItem p;
  auto id = optionalTextOrAbsent(json, "id");
  p.id = id ? *id : newUuid();
  p.name = trim(optionalText(json, "name"));
  p.costPerUnit = number(json, "costPerUnit", 0.0);
  return p;
}

Json PackagingItem::toJson() const {
  Json j = Json::object();
  j["id"] = id;
  j["name"] = name;
  j["costPerUnit"] = costPerUnit;
  return j;
}

std::size_t PackagingItem::hash() const {
  std::size_t h = std::hash<std::string>{}(id);
  // Each value is mixed with shifted copies of the running hash, so the order of the fields
  // counts: swapping the texts of id and name generally gives another hash.
  auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
  mix(std::hash<std::string>{}(name));
  // 0.0 and -0.0 compare equal, so they must hash alike.
  mix(std::hash<double>{}(costPerUnit == 0.0 ? 0.0 : costPerUnit));
  return h;
}

std::string PackagingItem::toString() const {
  return "PackagingItem(id: " + id + ", name: " + name + ", cost: " + formatShortest(costPerUnit) + ")";
}

}  // namespace crumbwise
