/*
 * Turns the packaging file's text into items and back. Loads and state checks share one decoder,
 * which tries the fast reader and falls back to the Json tree; loads also tell the folder whether
 * the text read. A save makes its text first, keeps a stored file that does not read, then writes
 * and notes the new text.
 */
#include "storage/packaging_service.h"

#include "pricing/price_history.h"
#include "records/record_json_writer.h"
#include "storage/storage_error.h"

namespace crumbwise {
namespace {

constexpr const char* kListName = kPackagingListName;

// The items are dropped; a throw is the sign that the text does not read.
void check(std::string_view text) { decodePackagingList(text); }

}  // namespace

std::vector<PackagingItem> decodePackagingListFromJson(std::string_view text) {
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

std::vector<PackagingItem> decodePackagingList(std::string_view text) {
  // An empty result means the fast reader gave up, so the tree reader decides whether the text
  // reads and words the error.
  if (auto items = fastReadPackagingList(withFastReadPadding(text))) return std::move(*items);
  return decodePackagingListFromJson(text);
}

std::vector<PackagingItem> PackagingService::loadPackagingItems() {
  // A file that cannot be read throws (StorageError); one that reads but is malformed gives an
  // empty list, silently.
  const auto text = readStoredListFile(folder_, folder_.packagingFilePath(), kListName);
  if (!text) {
    folder_.noteReadable(kListName, "");
    return {};
  }
  try {
    auto items = decodePackagingList(*text);
    folder_.noteReadable(kListName, *text);
    return items;
  } catch (const std::exception&) {
    folder_.noteUnreadable(kListName);
    return {};
  }
}

void PackagingService::savePackagingItems(const std::vector<PackagingItem>& items) {
  const std::string text = writeRecordArray(items);
  folder_.ensureExists();
  // Has to come before either write below, since both replace the stored file.
  preserveUnreadableFile(folder_, folder_.packagingFilePath(), kListName, check);
  if (packagingPricesDue(folder_, items)) {
    // The new prices' entries and the file change as one unit.
    const DateTime now = DateTime::now();
    folder_.transactWithPackagingFile([&](PreferenceStore::Transaction& t) { recordPackagingPrices(t, items, now); },
                                      text);
  } else {
    folder_.files().writeAtomically(folder_.packagingFilePath(), text);
  }
  // Reached only once the write has succeeded; a throw above skips this note.
  folder_.noteReadable(kListName, text);
}

StoredListState PackagingService::storedState() {
  const auto text = folder_.files().read(folder_.packagingFilePath());
  if (!text) return StoredListState::Absent;
  try {
    decodePackagingList(*text);
    return StoredListState::Readable;
  } catch (const std::exception&) {
    return StoredListState::Unreadable;
  }
}

}  // namespace crumbwise
