#include "storage/packaging_service.h"

#include "storage/atomic_file.h"

namespace crumbwise {
namespace {

// Names the fingerprint and the backups/ copy of an unreadable file.
constexpr const char* kListName = "packaging_items";

// null reads as an empty list and elements that are not objects are skipped; anything else throws.
std::vector<PackagingItem> decode(std::string_view text) {
  const Json parsed = parseJson(text);
  if (parsed.is_null()) return {};
  if (!parsed.is_array()) throw RecordError(std::string("expected a JSON array, found ") + parsed.type_name());
  std::vector<PackagingItem> items;
  items.reserve(parsed.size());
  for (const auto& element : parsed) {
    if (element.is_object()) items.push_back(PackagingItem::fromJson(element));
  }
  return items;
}

void check(std::string_view text) { decode(text); }

}  // namespace

std::vector<PackagingItem> PackagingService::loadPackagingItems() {
  // Silent: a missing, unreadable or malformed file gives an empty list.
  try {
    const auto text = readWholeFile(folder_.packagingFilePath());
    if (!text) return {};
    auto items = decode(*text);
    folder_.noteReadable(kListName, *text);
    return items;
  } catch (const std::exception&) {
    return {};
  }
}

void PackagingService::savePackagingItems(const std::vector<PackagingItem>& items) {
  Json array = Json::array();
  for (const auto& item : items) array.push_back(item.toJson());
  const std::string text = dumpJson(array);
  folder_.ensureExists();
  preserveUnreadableFile(folder_, folder_.packagingFilePath(), kListName, check);
  writeFileAtomically(folder_.packagingFilePath(), text);
}

StoredListState PackagingService::storedState() {
  std::optional<std::string> text;
  try {
    text = readWholeFile(folder_.packagingFilePath());
  } catch (const std::exception&) {
    return StoredListState::Unreadable;
  }
  if (!text) return StoredListState::Absent;
  try {
    decode(*text);
    return StoredListState::Readable;
  } catch (const std::exception&) {
    return StoredListState::Unreadable;
  }
}

}  // namespace crumbwise
