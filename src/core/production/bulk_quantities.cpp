#include "production/bulk_quantities.h"

#include <cmath>

#include "util/format.h"
#include "util/number_entry.h"

namespace crumbwise {
namespace {

// Quantities are never negative; -0.0 and NaN become a plain 0 so nothing shows "-0".
double nonNegativeQuantity(double value) { return std::isfinite(value) && value > 0 ? value : 0.0; }

// Batches of `recipe` the event's prepared products need, each line as packages x items per
// package over the items one batch makes.
double eventBatchesFor(const Recipe& recipe, const SaleEvent& event) {
  double total = 0.0;
  for (const SaleProduct& product : event.productsPrepared) {
    if (product.recipeId != recipe.id) continue;
    const double packages = product.quantity > 0 ? product.quantity : 0.0;
    const double itemsPerPackage = product.itemsPerPackage > 0 ? product.itemsPerPackage : 1;
    const double perBatch = product.fromRecipeBatch > 0 ? product.fromRecipeBatch
                            : recipe.yieldQuantity > 0  ? recipe.yieldQuantity
                                                        : 1.0;
    total += packages * itemsPerPackage / perBatch;
  }
  return total;
}

}  // namespace

double parseBulkQuantity(const std::string& text) { return nonNegativeQuantity(parseEnteredNumber(text).value_or(0.0)); }

std::optional<std::string> bulkQuantityError(const std::string& fieldText) { return numberTooLargeMessage(fieldText); }

void _updateQuantity(BulkQuantities& quantities, const std::string& recipeId, const std::string& fieldText) {
  quantities.set(recipeId, parseBulkQuantity(fieldText));
}

double bulkWholeBatches(double quantity) { return std::ceil(nonNegativeQuantity(quantity)); }

std::string formatBatchCount(double wholeBatches) { return formatFixed(wholeBatches, 0); }

BulkStartState initialBulkState(const std::vector<Recipe>& recipes, const std::optional<SaleEvent>& saleEvent,
                                const std::optional<BatchesByRecipeId>& initialBatchesByRecipeId) {
  BulkStartState state;
  const bool fromExpected = initialBatchesByRecipeId && !initialBatchesByRecipeId->empty();
  for (const Recipe& recipe : recipes) {
    double quantity = 0.0;
    if (fromExpected) {
      // Stored lines can hold negative quantities; the calculator never holds a negative count.
      const double* expected = initialBatchesByRecipeId->find(recipe.id);
      quantity = nonNegativeQuantity(expected ? *expected : 0.0);
    } else if (saleEvent) {
      quantity = nonNegativeQuantity(eventBatchesFor(recipe, *saleEvent));
    }
    state.quantities.set(recipe.id, quantity);
    state.fieldTexts.set(recipe.id, fromExpected ? formatFixed(quantity, 2) : std::string());
  }
  return state;
}

}  // namespace crumbwise
