#pragma once
#include <cstdint>
#include <vector>

#include "pricing/price_history.h"
#include "records/cost_catalog_item.h"
#include "records/packaging_item.h"
#include "records/recipe.h"
#include "records/sale_event.h"

namespace crumbwise {

// A realistic data set for demos, tests and benchmarks; the same seed gives the same data.
struct SyntheticData {
  std::vector<CostCatalogItem> pantry;
  std::vector<Recipe> recipes;
  std::vector<PackagingItem> packaging;
  std::vector<SaleEvent> events;
  // A year of prices up to the generated period's last day: each item's first price a year before,
  // then a few rises, the last one at its price in `pantry` or `packaging`.
  PriceHistory priceHistory;
};

SyntheticData generateSyntheticData(int eventCount, std::uint64_t seed);

}  // namespace crumbwise
