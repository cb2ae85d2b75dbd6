#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "records/cost_catalog_item.h"
#include "records/packaging_item.h"
#include "storage/preference_store.h"
#include "util/date_time.h"
#include "util/json.h"

// The prices each pantry and packaging item had over time. Every save of a price records an entry in
// the same transaction as the item's change (CostCatalogService, PackagingService, an import), so
// the history always ends at the price stored; deleting an item keeps its entries.
namespace crumbwise {

class DataFolder;

enum class PricedItemKind { Pantry, Packaging };
// "pantry" or "packaging", as a backup and the command line name them.
const char* pricedItemKindName(PricedItemKind kind);

// One recorded price. A pantry item's entry holds its purchase terms (the price paid for a quantity
// of a unit) and the cost per unit they give; a packaging item's only the cost per unit.
struct PriceEntry {
  DateTime date;               // local
  double purchasePrice = 0.0;  // pantry only
  double quantity = 0.0;       // pantry only
  std::string unit;            // pantry only: the purchase unit
  double costPerUnit = 0.0;
  bool asFound = false;  // made for an item that existed when the history was started

  bool operator==(const PriceEntry&) const = default;
};

// The entry an item's current price makes, dated `date`.
PriceEntry priceEntryOf(const CostCatalogItem& item, const DateTime& date);
PriceEntry priceEntryOf(const PackagingItem& item, const DateTime& date);

// Every item's entries by id, oldest first (by date; entries of one moment in the order recorded).
struct PriceHistory {
  std::map<std::string, std::vector<PriceEntry>> pantry;
  std::map<std::string, std::vector<PriceEntry>> packaging;

  // The entries of one item; empty when it has none.
  const std::vector<PriceEntry>& entriesOf(PricedItemKind kind, const std::string& id) const;
  bool operator==(const PriceHistory&) const = default;
};

// The folder's whole history; empty when its store has none yet (a folder of an older build opened
// read-only). Entries whose date does not read are left out. Throws StorageError.
PriceHistory readPriceHistory(DataFolder& folder);

// Writes, in `transaction`, an entry dated `at` for each item whose price differs from its latest
// recorded entry or that has none, so saving unchanged prices records nothing. An item whose figures
// are not finite numbers is left out.
void recordPantryPrices(PreferenceStore::Transaction& transaction, const std::vector<CostCatalogItem>& items,
                        const DateTime& at);
void recordPackagingPrices(PreferenceStore::Transaction& transaction, const std::vector<PackagingItem>& items,
                           const DateTime& at);
// Whether recordPackagingPrices would write anything for `items` (reads the latest entries), so a
// save that changes no price keeps replacing the packaging file alone. Throws StorageError.
bool packagingPricesDue(DataFolder& folder, const std::vector<PackagingItem>& items);

// Replaces the whole history with `history` in `transaction` (an import that carries one).
void replacePriceHistory(PreferenceStore::Transaction& transaction, const PriceHistory& history);

// Once per data folder, when it is first opened for writing by a build that keeps prices: every
// pantry and packaging item stored then gets one entry dated then, marked as found, in one
// transaction with the table. Does nothing when the store has the history already (a new store
// starts with it empty); failures are logged and the open goes on. Called by DataFolder.
void startPriceHistory(DataFolder& folder);

// The price in effect at a moment.
struct PriceOnDate {
  PriceEntry entry;
  // No entry is dated at or before the moment, so the earliest one is used.
  bool firstKnownPriceUsed = false;
};
// The latest entry dated at or before `at`; without one, the earliest, marked firstKnownPriceUsed;
// none when there are no entries. `entries` oldest first.
std::optional<PriceOnDate> priceOn(const std::vector<PriceEntry>& entries, const DateTime& at);
// "no price known on Jun 1, 2025; the first known price is used"
std::string firstKnownPriceNote(const DateTime& at);

// The item with the purchase terms and cost per unit of `entry`; everything else (name, weights per
// cup and piece) as it is now.
CostCatalogItem withPriceOf(const CostCatalogItem& item, const PriceEntry& entry);
PackagingItem withPriceOf(const PackagingItem& item, const PriceEntry& entry);

// One line of an item's price history as its sheet lists it.
struct PriceHistoryRow {
  PriceEntry entry;
  // The change of the cost per unit against the entry before, as a fraction (0.25 for 25 %); none
  // for the first entry or when the one before cost nothing.
  std::optional<double> change;
};
// Newest first. `entries` oldest first.
std::vector<PriceHistoryRow> priceHistoryRows(const std::vector<PriceEntry>& entries);

// How a pantry entry was bought, "$5.49 for 2 kg"; empty for a packaging entry.
std::string purchaseTermsText(PricedItemKind kind, const PriceEntry& entry);

// A point of an item's cost per unit over time.
struct PricePoint {
  DateTime date;
  double costPerUnit = 0.0;
};
// The cost per unit as a line that holds each price until the next one: a point at every entry, a
// point at the moment before each change at the old price, and one at `until` (now) at the latest
// price when that is later. `entries` oldest first; empty gives none.
std::vector<PricePoint> priceStepPoints(const std::vector<PriceEntry>& entries, const DateTime& until);

// The value axis of that line: from a little under the lowest cost to a little over the highest
// (never below 0; a flat line gets room either side), with enough decimals in its labels to tell
// the grid lines apart.
struct PriceAxis {
  double bottom = 0.0;
  double top = 1.0;
  int decimals = 2;
};
PriceAxis priceAxis(const std::vector<PricePoint>& points);

// An entry as a backup holds it: {"date", "purchasePrice", "quantity", "unit", "costPerUnit"} for a
// pantry item, {"date", "costPerUnit"} for a packaging item, with "asFound": true added on an entry
// marked as found.
Json priceEntryToJson(PricedItemKind kind, const PriceEntry& entry);
// The backup's "priceHistory": {"pantry": {"<id>": [entry…]}, "packaging": {"<id>": [entry…]}}, each
// item's entries oldest first.
Json priceHistoryToJson(const PriceHistory& history);
// Reads that value back (either part may be missing); throws RecordError naming the part, item and
// entry at fault. Entries come out oldest first whatever their order in the file.
PriceHistory priceHistoryFromJson(const Json& value);

}  // namespace crumbwise
