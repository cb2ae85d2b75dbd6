/*
 * Turns edited sale lines into lines carrying costs and revenue figures. pricedLines drops the
 * lines that fail isSavableLine and passes the others to pricedLine, which matches each by id to a
 * line of the opened event to choose between copying stored costs and calculating new ones.
 * Revenue is worked out afresh in both cases. totalCostOfGoods sums the cost that pricedLine fills
 * in, so it belongs after pricing.
 */
#include "sales/sale_event_save.h"

#include "costing/event_snapshot.h"
#include "costing/financial_calculator.h"

namespace crumbwise::sale_event_save {
namespace {

// Gives 0 when no packaging is chosen or its id is not in the list, so the whole package cost then
// counts as ingredients in pricedLine.
double packagingCostPerPackage(const std::vector<PackagingItem>& packagingItems,
                               const std::optional<std::string>& packagingId) {
  if (!packagingId || packagingId->empty()) return 0.0;
  for (const PackagingItem& item : packagingItems) {
    if (item.id == *packagingId) return item.costPerUnit;
  }
  return 0.0;
}

}  // namespace

// The pointer refers into openedEvent, so it holds only while that event lives unchanged.
const SaleProduct* _originalProductLine(const std::optional<SaleEvent>& openedEvent, const std::string& lineId) {
  if (!openedEvent) return nullptr;
  for (const SaleProduct& line : openedEvent->productsPrepared) {
    if (line.id == lineId) return &line;
  }
  return nullptr;
}

// Quantities are compared exactly: going from 10 to 12 means new costs, while changing only the
// price keeps the stored ones.
bool _preparedCostInputsUnchanged(const SaleProduct& stored, const SaleProduct& line) {
  return stored.recipeId == line.recipeId && stored.quantity == line.quantity &&
         stored.packagingTypeId == line.packagingTypeId && stored.fromRecipeBatch == line.fromRecipeBatch &&
         stored.itemsPerPackage == line.itemsPerPackage;
}

// The tests run in this order because each needs the one before it: a stored line exists only in
// an opened event, and its snapshot can be checked only once the line is found.
bool _shouldRecomputePreparedCostSnapshots(const std::optional<SaleEvent>& openedEvent, const SaleProduct& line) {
  if (!openedEvent) return true;
  const SaleProduct* stored = _originalProductLine(openedEvent, line.id);
  if (!stored) return true;
  if (!hasFrozenSnapshot(*stored)) return true;
  return !_preparedCostInputsUnchanged(*stored, line);
}

bool isSavableLine(const SaleProduct& line) {
  return !line.recipeId.empty() && line.quantity > 0 && line.pricePerUnit > 0;
}

SaleProduct pricedLine(const std::optional<SaleEvent>& openedEvent, const SaleProduct& line, double discount,
                       const std::vector<PackagingItem>& packagingItems,
                       const std::vector<CostCatalogItem>& pantryItems, const std::vector<Recipe>& recipes) {
  SaleProduct out = line;
  if (_shouldRecomputePreparedCostSnapshots(openedEvent, line)) {
    const double cogs = calculateSingleProductCogs(packagingItems, pantryItems, recipes, line);
    // With a cost of 30 for 12 packages this gives 2.5 each; a quantity of 0 or less divides by 1
    // instead.
    const double perPackage = cogs / (line.quantity > 0 ? line.quantity : 1.0);
    const double packaging = packagingCostPerPackage(packagingItems, line.packagingTypeId);
    out.cogsForPrepared = cogs;
    out.cogsPerPackage = perPackage;
    out.packagingCostPerPackage = packaging;
    // The ingredient share is what packaging leaves over, 2.5 - 0.5 = 2.0, and is held at 0 when
    // packaging costs more than the whole package.
    out.ingredientCostPerPackage = perPackage - packaging >= 0 ? perPackage - packaging : 0.0;
  } else {
    // Dereferencing needs no null check here: the recompute test is false only when the opened
    // event has this line.
    const SaleProduct& stored = *_originalProductLine(openedEvent, line.id);
    out.ingredientCostPerPackage = stored.ingredientCostPerPackage;
    out.packagingCostPerPackage = stored.packagingCostPerPackage;
    out.cogsPerPackage = stored.cogsPerPackage;
    out.cogsForPrepared = stored.cogsForPrepared;
  }
  const double quantity = line.quantity;
  const double price = line.pricePerUnit;
  // A negative sold quantity counts as 0. For 10 prepared and 8 sold at 5.00 with a discount of
  // 0.25, potential revenue is 50 gross and 37.5 net, actual revenue 40 and 30.
  const double sold = line.actualQuantitySold > 0 ? line.actualQuantitySold : 0.0;
  out.potentialRevenueGross = quantity * price;
  out.potentialRevenueNet = quantity * price * (1 - discount);
  out.actualRevenueGross = sold * price;
  out.actualRevenueNet = sold * price * (1 - discount);
  return out;
}

std::vector<SaleProduct> pricedLines(const std::optional<SaleEvent>& openedEvent,
                                     const std::vector<SaleProduct>& lines, double discount,
                                     const std::vector<PackagingItem>& packagingItems,
                                     const std::vector<CostCatalogItem>& pantryItems,
                                     const std::vector<Recipe>& recipes) {
  std::vector<SaleProduct> out;
  for (const SaleProduct& line : lines) {
    if (isSavableLine(line)) out.push_back(pricedLine(openedEvent, line, discount, packagingItems, pantryItems, recipes));
  }
  return out;
}

double totalCostOfGoods(const std::vector<SaleProduct>& lines) {
  double total = 0.0;
  for (const SaleProduct& line : lines) total += line.cogsForPrepared.value_or(0.0);
  return total;
}

}  // namespace crumbwise::sale_event_save
