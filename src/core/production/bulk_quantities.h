#pragma once
#include <optional>
#include <string>
#include <vector>

#include "production/ordered_map.h"
#include "records/recipe.h"
#include "records/sale_event.h"

namespace crumbwise {

// Requested batches per recipe id, never negative, possibly fractional. Insertion order is the
// recipes' order when the calculator opened; recipes given a quantity later are appended.
using BulkQuantities = OrderedMap<double>;
// Expected batches per recipe id as a sale event hands them over (fractional).
using BatchesByRecipeId = OrderedMap<double>;

// What the Qty field holds as a quantity: text that is not a finite number, a number too large to
// compute with, and anything negative, count as 0.
double parseBulkQuantity(const std::string& text);
// The message under the Qty field: kNumberTooLarge for a count past the limit, else none.
std::optional<std::string> bulkQuantityError(const std::string& fieldText);

// `_updateQuantity`: stores the field text's quantity under the recipe id. Nothing is computed.
void _updateQuantity(BulkQuantities& quantities, const std::string& recipeId, const std::string& fieldText);

// Whole batches to make for a requested quantity: rounded up (0.2 -> 1, 1.0 -> 1, 1.01 -> 2);
// 0 when nothing is requested. A double, as a typed quantity may exceed every integer type.
double bulkWholeBatches(double quantity);

// A whole batch count as written in labels and lists ("3").
std::string formatBatchCount(double wholeBatches);

// The calculator as it opens: the quantities and the starting text of each recipe's Qty field.
struct BulkStartState {
  BulkQuantities quantities;
  OrderedMap<std::string> fieldTexts;  // recipe id -> text
};

// Quantities for a new calculator. With a non-empty expected-batches map each recipe takes its
// entry (0 without one) and its field shows it with two decimals; otherwise, in event mode
// (a sale event given), each recipe takes the batches its prepared products need, and in normal
// mode 0, with empty fields.
BulkStartState initialBulkState(const std::vector<Recipe>& recipes, const std::optional<SaleEvent>& saleEvent,
                                const std::optional<BatchesByRecipeId>& initialBatchesByRecipeId);

}  // namespace crumbwise
