#pragma once
#include <vector>

#include "records/cost_catalog_item.h"
#include "records/packaging_item.h"
#include "records/recipe.h"
#include "records/sale_event.h"
#include "records/sale_product.h"

namespace crumbwise {

// Per-package costs frozen on a sale-event line.
struct SnapshotCosts {
  double ingredientCostPerPackage = 0.0;
  double packagingCostPerPackage = 0.0;
  double cogsPerPackage = 0.0;

  bool operator==(const SnapshotCosts&) const = default;
};

// Returned when a line cannot be costed.
inline constexpr SnapshotCosts kZeroSnapshotCosts{0.0, 0.0, 0.0};

// True when the line's costs were fixed at an earlier finalization and must not follow later
// price changes: a positive cogsForPrepared, or a positive cogsPerPackage on a positive quantity.
bool hasFrozenSnapshot(const SaleProduct& line);

// Fills the cost snapshot of every line that has none yet (when its recipe exists) and restamps
// the four revenue figures of every line. Only productsPrepared differs from the given event.
SaleEvent finalizeEventSnapshot(const SaleEvent& event, const std::vector<PackagingItem>& packagingItems,
                                const std::vector<CostCatalogItem>& pantryItems, const std::vector<Recipe>& recipes);

}  // namespace crumbwise
