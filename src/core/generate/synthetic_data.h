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

// A year of plausible prices for these items up to `end`: each item's first price a year before,
// then up to three rises (some items none), the last at the price the item has now. Drawn from a
// generator of its own, so the rest of a seed's data stays what it always was.
PriceHistory syntheticPriceHistory(std::uint64_t seed, const DateTime& end, const std::vector<CostCatalogItem>& pantry,
                                   const std::vector<PackagingItem>& packaging);

}  // namespace crumbwise
