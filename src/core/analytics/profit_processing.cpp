#include "analytics/profit_processing.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>
#include <utility>

#include "analytics/profit_periods.h"

namespace crumbwise {
namespace {

// Sums per product label, remembering the order in which labels were first met.
class LabelTotals {
 public:
  double& operator[](std::string&& label) {
    auto [it, isNew] = index_.try_emplace(label, entries_.size());
    if (isNew) entries_.push_back({std::move(label), 0.0});
    return entries_[it->second].value;
  }

  // Largest first; a NaN (only from out-of-range stored figures) goes last rather than breaking the sort.
  std::vector<ProductValue> largestFirst() && {
    const auto key = [](const ProductValue& p) {
      return std::isnan(p.value) ? -std::numeric_limits<double>::infinity() : p.value;
    };
    std::stable_sort(entries_.begin(), entries_.end(),
                     [&](const ProductValue& a, const ProductValue& b) { return key(a) > key(b); });
    return std::move(entries_);
  }

 private:
  std::unordered_map<std::string, std::size_t> index_;
  std::vector<ProductValue> entries_;
};

}  // namespace

std::string ProfitAnalytics::productLabel(const SaleProduct& line, const RecipesById& recipes) {
  static const std::string kUnknownRecipe = "Unknown";
  const auto it = recipes.find(line.recipeId);
  const std::string& recipeName = it == recipes.end() ? kUnknownRecipe : it->second->name;
  std::string label;
  label.reserve(line.productName.size() + recipeName.size() + 3);
  label += line.productName;
  label += " (";
  label += recipeName;
  label += ')';
  return label;
}

ProfitResults ProfitAnalytics::processData(const std::vector<SaleEvent>& saleEvents, const std::vector<Recipe>& recipes,
                                           const std::vector<PackagingItem>& packagingItems,
                                           const ProfitSettings& settings) {
  const bool net = settings.isNet();
  const ProfitView view = settings.view();
  const RecipesById recipeTable = recipesById(recipes);
  const PackagingById packagingTable = packagingById(packagingItems);

  ProfitResults results;
  std::unordered_map<std::string, std::size_t> periodIndex;
  LabelTotals productProfit;
  LabelTotals productUnits;

  for (const SaleEvent& event : saleEvents) {
    if (!ProfitSettings::_channelMatches(event, settings.channel)) continue;
    std::string key = ProfitPeriods::_formatDate(event.eventDate, view);

    double eventGross = 0.0;
    double eventNet = 0.0;
    double eventCost = 0.0;
    for (const SaleProduct& line : event.productsPrepared) {
      const SaleProductActuals a = computeSaleProductActuals(event, packagingTable, recipeTable, line);
      const double soldShareOfCost = line.quantity > 0 ? a.cogs * (a.unitsSold / line.quantity) : 0.0;
      std::string label = productLabel(line, recipeTable);
      productProfit[std::string(label)] += (net ? a.revenueNet : a.revenueGross) - soldShareOfCost;
      productUnits[std::move(label)] += a.unitsSold;
      eventGross += a.revenueGross;
      eventNet += a.revenueNet;
      eventCost += a.cogs;
    }
    const double fees = event.miscFees.value_or(0.0);

    auto [it, isNew] = periodIndex.try_emplace(key, results.periodTotals.size());
    if (isNew) results.periodTotals.push_back({std::move(key), {}});
    PeriodTotals& period = results.periodTotals[it->second].totals;
    period.revenue += net ? eventNet : eventGross;
    period.cost += eventCost + (net ? fees : 0.0);
    period.profit += net ? eventNet - eventCost - fees : eventGross - eventCost;
  }

  results.productsByProfit = std::move(productProfit).largestFirst();
  results.productsByUnits = std::move(productUnits).largestFirst();
  return results;
}

SummaryTotals ProfitAnalytics::computeSummaryTotals(const ProfitResults& results) {
  SummaryTotals totals;
  for (const PeriodEntry& entry : results.periodTotals) {
    totals.revenue += entry.totals.revenue;
    totals.cost += entry.totals.cost;
    totals.outcome += entry.totals.profit;
  }
  return totals;
}

std::vector<PeriodEntry> ProfitAnalytics::chronologicalPeriods(const ProfitResults& results, ProfitView view) {
  std::vector<std::string> keys;
  keys.reserve(results.periodTotals.size());
  std::unordered_map<std::string, const PeriodTotals*> byKey;
  for (const PeriodEntry& entry : results.periodTotals) {
    keys.push_back(entry.key);
    byKey.emplace(entry.key, &entry.totals);
  }
  std::vector<PeriodEntry> ordered;
  ordered.reserve(keys.size());
  for (std::string& key : ProfitPeriods::chronological(std::move(keys), view)) {
    const PeriodTotals totals = *byKey.at(key);
    ordered.push_back({std::move(key), totals});
  }
  return ordered;
}

}  // namespace crumbwise
