/*
 * Recomputes cost and revenue figures missing from stored sale events. findRepairs builds a
 * repaired copy of an event with a line that needs it and pairs it with its position; withRepairs
 * then puts those copies into a copy of the list. Both public functions share these two steps: one
 * returns the result, the other also saves, sorts and logs. The positions link the steps, so both
 * must get the same list in the same order.
 */
#include "backfill/historical_cogs_backfill.h"

#include "costing/discount.h"
#include "costing/financial_calculator.h"
#include "storage/sales_data_service.h"
#include "util/diagnostics.h"
#include "util/json.h"

#include <optional>
#include <utility>

namespace crumbwise {
namespace {

bool positive(const std::optional<double>& value) { return value && *value > 0; }

// The packaging price of one package; 0 when the line has no packaging or it is not found.
double packagingPerPackage(const std::vector<PackagingItem>& packagingItems, const std::optional<std::string>& id) {
  // An empty id counts as no packaging, so it is never matched against the items.
  if (!id || id->empty()) return 0.0;
  for (const PackagingItem& item : packagingItems) {
    if (item.id == *id) return item.costPerUnit;
  }
  return 0.0;
}

SaleProduct repairLine(const SaleProduct& line, double discount, const std::vector<Recipe>& recipes,
                       const std::vector<CostCatalogItem>& pantryItems,
                       const std::vector<PackagingItem>& packagingItems) {
  // Computed even when every figure is then taken from the line, so its working is always logged.
  const double total = calculateSingleProductCogs(packagingItems, pantryItems, recipes, line);
  // A quantity of 0 or less divides by 1, so the whole total becomes the cost per package. With a
  // total of 12, a quantity of 4 and packaging at 0.5, a package costs 3, of which 2.5 is
  // ingredients.
  const double packages = line.quantity > 0 ? line.quantity : 1.0;
  const double packaging = packagingPerPackage(packagingItems, line.packagingTypeId);
  const double perPackage = total / packages;
  // Held at 0 when packaging costs more than the computed package, so the split never goes
  // negative.
  const double ingredientPerPackage = perPackage - packaging < 0 ? 0.0 : perPackage - packaging;
  const double sold = line.actualQuantitySold > 0 ? line.actualQuantitySold : 0.0;
  // A stored gross takes precedence over the sold quantity and also feeds the net. Selling 10 at
  // 4.00 gives a gross of 40, and a discount of 0.1 then gives a net of 36.
  const double actualGross = line.actualRevenueGross.value_or(sold * line.pricePerUnit);
  const double actualNet = line.actualRevenueNet.value_or(actualGross * (1.0 - discount));

  SaleProduct repaired = line;
  // value_or fills absent figures only. A stored 0 counts as present and stays.
  repaired.ingredientCostPerPackage = line.ingredientCostPerPackage.value_or(ingredientPerPackage);
  repaired.packagingCostPerPackage = line.packagingCostPerPackage.value_or(packaging);
  repaired.cogsPerPackage = line.cogsPerPackage.value_or(perPackage);
  repaired.cogsForPrepared = line.cogsForPrepared.value_or(total);
  repaired.actualRevenueGross = actualGross;
  repaired.actualRevenueNet = actualNet;
  return repaired;
}

// Compares what would be written, so a repair that repeats the stored figures is no change.
bool sameStoredForm(const SaleEvent& a, const SaleEvent& b) { return dumpJson(a.toJson()) == dumpJson(b.toJson()); }

}  // namespace

bool lineNeedsBackfill(const SaleProduct& line) {
  const bool missingCost = !(positive(line.cogsForPrepared) && positive(line.cogsPerPackage));
  // One stored revenue is enough here; the other is filled only if the line is repaired for its
  // cost.
  const bool missingRevenue = !line.actualRevenueGross && !line.actualRevenueNet;
  return missingCost || missingRevenue;
}

namespace {

// The event with its old lines repaired; absent when no line needs it.
std::optional<SaleEvent> repairedEvent(const SaleEvent& event, const std::vector<Recipe>& recipes,
                                       const std::vector<CostCatalogItem>& pantryItems,
                                       const std::vector<PackagingItem>& packagingItems) {
  bool repairedAny = false;
  for (const SaleProduct& line : event.productsPrepared) repairedAny = repairedAny || lineNeedsBackfill(line);
  if (!repairedAny) return std::nullopt;

  const double discount = clampedDiscount(event.discountPercentage);
  std::vector<SaleProduct> lines;
  lines.reserve(event.productsPrepared.size());
  for (const SaleProduct& line : event.productsPrepared) {
    // Lines that need nothing are copied unchanged, which keeps the line order and lets the sum
    // below cover the whole event.
    lines.push_back(lineNeedsBackfill(line) ? repairLine(line, discount, recipes, pantryItems, packagingItems) : line);
  }
  double sum = 0.0;
  for (const SaleProduct& line : lines) sum += line.cogsForPrepared.value_or(0.0);
  SaleEvent repaired = event;
  repaired.productsPrepared = std::move(lines);
  // When the lines add up to 0, the event's earlier total is kept, or 0 if it had none.
  repaired.totalCostOfGoodsPrepared = sum > 0 ? sum : event.totalCostOfGoodsPrepared.value_or(0.0);
  return repaired;
}

// The repaired events by position; `changed` when one of them is stored differently. Events that
// need nothing are not copied: on most loads nothing changes.
struct Repairs {
  std::vector<std::pair<std::size_t, SaleEvent>> events;
  bool changed = false;
};

Repairs findRepairs(const std::vector<SaleEvent>& events, const std::vector<Recipe>& recipes,
                    const std::vector<CostCatalogItem>& pantryItems, const std::vector<PackagingItem>& packagingItems) {
  Repairs repairs;
  for (std::size_t i = 0; i < events.size(); ++i) {
    std::optional<SaleEvent> repaired = repairedEvent(events[i], recipes, pantryItems, packagingItems);
    if (!repaired) continue;
    // Once one difference is found, the costly comparison through JSON text is skipped for the
    // remaining events.
    if (!repairs.changed && !sameStoredForm(*repaired, events[i])) repairs.changed = true;
    repairs.events.emplace_back(i, std::move(*repaired));
  }
  return repairs;
}

std::vector<SaleEvent> withRepairs(const std::vector<SaleEvent>& events, Repairs&& repairs) {
  std::vector<SaleEvent> result = events;
  // Each index is a position in the list findRepairs walked; sorting between the two steps would
  // overwrite the wrong events.
  for (auto& [index, event] : repairs.events) result[index] = std::move(event);
  return result;
}

}  // namespace

HistoricalCogsBackfill backfillHistoricalCogs(const std::vector<SaleEvent>& events, const std::vector<Recipe>& recipes,
                                              const std::vector<CostCatalogItem>& pantryItems,
                                              const std::vector<PackagingItem>& packagingItems) {
  Repairs repairs = findRepairs(events, recipes, pantryItems, packagingItems);
  HistoricalCogsBackfill result;
  result.changed = repairs.changed;
  // This moves the events out of repairs, so they must not be read from it afterwards.
  result.events = withRepairs(events, std::move(repairs));
  return result;
}

bool backfillHistoricalCogsIfNeeded(DataFolder& folder, HomeLists& lists) {
  if (lists.salesEvents.empty()) return false;
  Repairs repairs = findRepairs(lists.salesEvents, lists.recipes, lists.costCatalogItems, lists.packagingItems);
  if (!repairs.changed) return false;
  // Works on a separate list, so lists.salesEvents is untouched until the save has returned.
  // Sorting follows the save, which keeps the stored order as it was.
  std::vector<SaleEvent> events = withRepairs(lists.salesEvents, std::move(repairs));
  SalesDataService(folder).saveSalesEvents(events);
  sortEventsLatestFirst(events);
  lists.salesEvents = std::move(events);
  diag::log(kBackfillLogLine);
  return true;
}

}  // namespace crumbwise
