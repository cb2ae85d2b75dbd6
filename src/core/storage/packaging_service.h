#pragma once
#include <vector>

#include "records/packaging_item.h"
#include "storage/data_folder.h"
#include "storage/stored_list.h"

namespace crumbwise {

// The packaging file's name inside the data folder.
inline constexpr const char* kPackagingFileName = "packaging_items.json";
// The name of the packaging list in load states and in the copies kept in backups/.
inline constexpr const char* kPackagingListName = "packaging_items";

// The packaging file's list: null reads as an empty list and elements that are not objects are
// skipped; anything else that does not read throws. Reads through simdjson first (see
// decodeRecordArray); ...FromJson reads over a parsed Json tree and names what does not read.
std::vector<PackagingItem> decodePackagingList(std::string_view text);
std::vector<PackagingItem> decodePackagingListFromJson(std::string_view text);

// Reads and writes packaging_items.json (written atomically). A save that changes a price records
// it in the price history (pricing/price_history.h) as one unit with the file
// (DataFolder::transactWithPackagingFile).
class PackagingService {
 public:
  explicit PackagingService(DataFolder& folder) : folder_(folder) {}
  std::vector<PackagingItem> loadPackagingItems();
  void savePackagingItems(const std::vector<PackagingItem>& items);
  // Whether a list is stored and whether it reads (for status reports; loads stay silent here).
  StoredListState storedState();

 private:
  DataFolder& folder_;
};

}  // namespace crumbwise
