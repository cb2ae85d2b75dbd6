/*
 * Sorts the prepared sale events into periods and products in one pass, then ranks the products
 * twice, by profit and by units. Later steps work from that result alone: one adds the period
 * totals into a single summary, the other puts the periods in calendar order. No figures are kept
 * between calls, so a changed setting means a fresh run over the same inputs. Running sums go
 * through addFinite, together with a name for the figure.
 */
#include "analytics/profit_processing.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <unordered_map>
#include <utility>

#include "analytics/profit_periods.h"
#include "util/finite_figures.h"

namespace crumbwise {
namespace {

// Largest first; equal values keep the order first met. A NaN (only from out-of-range stored
// figures) goes last rather than breaking the sort.
void sortLargestFirst(std::vector<ProductValue>& products) {
  // A NaN compares false with everything, so it would count as equal to both 5 and 3 although
  // those two differ, and stable_sort needs a consistent order. Minus infinity gives it a fixed
  // place.
  const auto key = [](const ProductValue& p) {
    return std::isnan(p.value) ? -std::numeric_limits<double>::infinity() : p.value;
  };
  std::stable_sort(products.begin(), products.end(),
                   [&](const ProductValue& a, const ProductValue& b) { return key(a) > key(b); });
}

// Marks a period or product that has no position in the results yet; real positions count up from
// 0.
constexpr std::uint32_t kUnseen = std::numeric_limits<std::uint32_t>::max();

}  // namespace

std::string ProfitAnalytics::productLabel(const SaleProduct& line, const RecipesById& recipes) {
  // A named string, so the reference below can bind to it or to the recipe's own name without a
  // copy.
  static const std::string kUnknownRecipe = "Unknown";
  const auto it = recipes.find(line.recipeId);
  const std::string& recipeName = it == recipes.end() ? kUnknownRecipe : it->second->name;
  std::string label;
  // The 3 covers " (" and ")": "Rye Loaf" with recipe "Rye" needs 8 + 3 + 3 = 14 characters.
  label.reserve(line.productName.size() + recipeName.size() + 3);
  label += line.productName;
  label += " (";
  label += recipeName;
  label += ')';
  return label;
}

ProfitResults ProfitAnalytics::processData(const ProfitInputs& inputs, const ProfitSettings& settings) {
  const bool net = settings.isNet();
  const std::size_t view = ProfitInputs::viewIndex(settings.view());
  // _channelMatches, with the label read back to its channel once rather than per event.
  const bool allChannels = settings.allChannels();
  const std::optional<SaleChannel> channel = settings.channelFilter();

  // Periods and products are published in the order the counted events first meet them.
  const std::vector<std::string>& keys = inputs.periodKeys(settings.view());
  // Both tables lead from an index in the inputs to a position in the results, so the loop needs
  // no string lookups. productLabels leads back from position to label index and must grow in step
  // with profit and units.
  std::vector<std::uint32_t> periodSlot(keys.size(), kUnseen);
  std::vector<std::uint32_t> productSlot(inputs.labels().size(), kUnseen);
  std::vector<std::uint32_t> productLabels;
  std::vector<double> profit;
  std::vector<double> units;
  ProfitResults results;

  for (const ProfitInputs::Event& event : inputs.events()) {
    // The filter is empty for "All" and for a text that names no channel, so allChannels has to be
    // tested first; with an unknown text every event is skipped.
    if (!allChannels && (!channel || event.channel != *channel)) continue;
    for (std::size_t i = event.firstLine; i < event.firstLine + event.lineCount; ++i) {
      const ProfitInputs::Line& line = inputs.lines()[i];
      std::uint32_t& slot = productSlot[line.label];
      // Labels 7, 2, 7 get positions 0, 1 and again 0, leaving productLabels as {7, 2}. Writing
      // through the reference is what records the position.
      if (slot == kUnseen) {
        slot = static_cast<std::uint32_t>(productLabels.size());
        productLabels.push_back(line.label);
        profit.push_back(0.0);
        units.push_back(0.0);
      }
      profit[slot] = addFinite(profit[slot], net ? line.profitNet : line.profitGross, "A product's profit");
      units[slot] = addFinite(units[slot], line.unitsSold, "A product's units sold");
    }

    // Reached for an event without lines too, so its revenue and cost still count in the period.
    std::uint32_t& slot = periodSlot[event.period[view]];
    if (slot == kUnseen) {
      slot = static_cast<std::uint32_t>(results.periodTotals.size());
      results.periodTotals.push_back({keys[event.period[view]], {}});
    }
    // Taken only after the push_back above, which may move the vector's elements and leave an
    // earlier reference dangling.
    PeriodTotals& period = results.periodTotals[slot].totals;
    // Each event's figures are finite; sums of stored figures near the largest double may not be.
    period.revenue = addFinite(period.revenue, net ? event.net : event.gross, "A period's revenue");
    // With net 90, cost 40 and fees 5, net mode adds 45 to the cost and 45 to the profit; with
    // gross 100, gross mode adds 40 and 60.
    period.cost = addFinite(period.cost, finiteOrZero(event.cost + (net ? event.fees : 0.0), "An event's cost"),
                            "A period's cost");
    period.profit = addFinite(
        period.profit,
        finiteOrZero(net ? event.net - event.cost - event.fees : event.gross - event.cost, "An event's profit"),
        "A period's profit");
  }

  // Both lists start in first-met order, which the stable sorts then keep for ties.
  for (std::size_t i = 0; i < productLabels.size(); ++i) {
    const std::string& label = inputs.labels()[productLabels[i]];
    results.productsByProfit.push_back({label, profit[i]});
    results.productsByUnits.push_back({label, units[i]});
  }
  sortLargestFirst(results.productsByProfit);
  sortLargestFirst(results.productsByUnits);
  return results;
}

// Each counted event sits in one period, so another timeframe only regroups the same amounts. No
// periods gives zeros.
SummaryTotals ProfitAnalytics::computeSummaryTotals(const ProfitResults& results) {
  SummaryTotals totals;
  for (const PeriodEntry& entry : results.periodTotals) {
    totals.revenue = addFinite(totals.revenue, entry.totals.revenue, "The total revenue");
    totals.cost = addFinite(totals.cost, entry.totals.cost, "The total cost");
    totals.outcome = addFinite(totals.outcome, entry.totals.profit, "The total profit");
  }
  return totals;
}

std::vector<PeriodEntry> ProfitAnalytics::chronologicalPeriods(const ProfitResults& results, ProfitView view) {
  std::vector<std::string> keys;
  keys.reserve(results.periodTotals.size());
  std::unordered_map<std::string, const PeriodTotals*> byKey;
  for (const PeriodEntry& entry : results.periodTotals) {
    keys.push_back(entry.key);
    // Points into `results`, which outlives the map. The keys sorted below are the ones entered
    // here, so at() finds each of them.
    byKey.emplace(entry.key, &entry.totals);
  }
  std::vector<PeriodEntry> ordered;
  ordered.reserve(keys.size());
  for (std::string& key : ProfitPeriods::chronological(std::move(keys), view)) {
    // Looked up before the key is moved from on the next line.
    const PeriodTotals totals = *byKey.at(key);
    ordered.push_back({std::move(key), totals});
  }
  return ordered;
}

}  // namespace crumbwise
