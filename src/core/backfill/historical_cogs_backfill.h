#pragma once
#include <vector>

#include "home/home_lists.h"
#include "records/cost_catalog_item.h"
#include "records/packaging_item.h"
#include "records/recipe.h"
#include "records/sale_event.h"
#include "records/sale_product.h"
#include "storage/data_folder.h"

namespace crumbwise {

inline constexpr const char* kBackfillLogLine = "✅ Backfilled historical COGS/revenue on old events.";

// A line stored by an older version: no positive cost of goods (for the prepared quantity and per
// package), or neither actual revenue.
bool lineNeedsBackfill(const SaleProduct& line);

struct HistoricalCogsBackfill {
  std::vector<SaleEvent> events;  // in the order given
  bool changed = false;           // some event differs from the one given
};

// Fills what old lines lack from the current recipes, pantry and packaging, keeping every figure
// already stored: the line's cost of goods, its per-package split and its actual revenues (from the
// sold quantity, at the event's discount used within 0..1). A repaired event's cost total becomes the
// sum of its lines' cost when that is above 0. A line whose cost computes to 0 still needs repair
// next time, but repeats the same figures, so it counts as a change only once.
HistoricalCogsBackfill backfillHistoricalCogs(const std::vector<SaleEvent>& events, const std::vector<Recipe>& recipes,
                                              const std::vector<CostCatalogItem>& pantryItems,
                                              const std::vector<PackagingItem>& packagingItems);

// The back-fill of a load: when anything changed, saves the sale events in the order of the lists,
// then sorts them latest first in the lists and logs kBackfillLogLine. Nothing is saved, sorted or
// logged otherwise. A failing save throws and leaves the lists as they were. Takes the lists of a
// load that succeeded, so it can never save over events it could not read.
bool backfillHistoricalCogsIfNeeded(DataFolder& folder, HomeLists& lists);

}  // namespace crumbwise
