#pragma once
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "records/packaging_item.h"
#include "records/recipe.h"
#include "records/sale_channel.h"
#include "records/sale_event.h"
#include "records/sale_product.h"
#include "util/date_time.h"

namespace crumbwise {

// Actual money figures of one product line.
struct SaleProductActuals {
  double unitsSold = 0.0;
  double revenueGross = 0.0;
  double revenueNet = 0.0;
  double cogs = 0.0;  // of the prepared quantity, not only of what sold
};

// Money totals of one event.
struct EventFinancials {
  double cogs = 0.0;
  double revenueNet = 0.0;
  double potentialRevenueGross = 0.0;
  double potentialRevenueNet = 0.0;
  double profit = 0.0;           // revenueNet - cogs - miscFees
  double potentialProfit = 0.0;  // potentialRevenueGross - cogs
  double discount = 0.0;         // clamped to 0..1
  double miscFees = 0.0;
};

// Per-product totals over the events of a range.
struct ProductRollupRow {
  std::string productName;
  std::string recipeId;
  double unitsSold = 0.0;
  double revenueGross = 0.0;
  double revenueNet = 0.0;
  double cogs = 0.0;
};

// A span of time with the start included and the end excluded.
struct ProfitRange {
  DateTime start;
  DateTime end;

  // From the earlier of the two moments to the later one, so a range typed the wrong way round is
  // taken as meant rather than matching nothing.
  static ProfitRange ordered(const DateTime& a, const DateTime& b) {
    return b.isBefore(a) ? ProfitRange{b, a} : ProfitRange{a, b};
  }

  bool contains(const DateTime& moment) const { return !moment.isBefore(start) && moment.isBefore(end); }
};

// Lookup tables by id. They point into the lists they were built from, which must outlive them;
// for a repeated id the later item wins.
using PackagingById = std::unordered_map<std::string, const PackagingItem*>;
using RecipesById = std::unordered_map<std::string, const Recipe*>;
PackagingById packagingById(const std::vector<PackagingItem>& items);
RecipesById recipesById(const std::vector<Recipe>& recipes);

// Prefers the figures stamped on the line and falls back to quantities, prices, the recipe's
// stored ingredient cost and packaging prices when a stamp is missing.
SaleProductActuals computeSaleProductActuals(const SaleEvent& event, const PackagingById& packaging,
                                             const RecipesById& recipes, const SaleProduct& line);

EventFinancials computeStampedEventFinancials(const SaleEvent& event, const std::vector<PackagingItem>& packagingItems,
                                              const std::vector<Recipe>& recipes);
// The same with the lookup tables made once for many events.
EventFinancials computeStampedEventFinancials(const SaleEvent& event, const PackagingById& packaging,
                                              const RecipesById& recipes);

// One row per (recipe id, product name) over the events in the range (and channel, when given),
// most profitable (revenueNet - cogs) first; equal rows keep the order in which they were met.
std::vector<ProductRollupRow> rollupProducts(const std::optional<SaleChannel>& channel,
                                             const std::vector<SaleEvent>& events,
                                             const std::vector<PackagingItem>& packagingItems,
                                             const ProfitRange& range, const std::vector<Recipe>& recipes);

}  // namespace crumbwise
