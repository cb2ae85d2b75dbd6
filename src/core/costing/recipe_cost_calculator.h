#pragma once
#include <optional>
#include <string>
#include <vector>

#include "records/cost_catalog_item.h"
#include "records/ingredient.h"
#include "records/recipe.h"

namespace crumbwise {

// Why a line adds nothing to a cost although it should.
enum class UnpricedReason {
  NotLinked,         // no pantry item chosen
  ItemMissing,       // its pantry item was deleted
  ZeroQuantity,      // the pantry item was bought in a quantity of 0
  NeedsCupWeight,    // volume against mass: the item's weight of 1 cup is unknown
  NeedsPieceWeight,  // pieces against mass or volume: the item's weight of 1 piece is unknown
  NoConversion,      // units that never convert (bag, a unit of the baker's own)
};

// One ingredient line's price.
struct IngredientPrice {
  double cost = 0.0;
  bool priced = false;
  std::optional<UnpricedReason> reason;  // set when not priced

  bool operator==(const IngredientPrice&) const = default;
};

// A line a cost leaves out, as the note under a total names it.
struct UnpricedLine {
  std::string name;                         // the line's name as typed
  std::string unit;                         // the line's unit as typed
  std::optional<std::string> pantryItemId;  // the item to open to mend it, when it exists
  UnpricedReason reason = UnpricedReason::NotLinked;

  bool operator==(const UnpricedLine&) const = default;
};

// A batch cost line by line: the total, each line's price in recipe order and the lines left out.
struct RecipeCostBreakdown {
  double total = 0.0;
  std::vector<IngredientPrice> lines;
  std::vector<UnpricedLine> unpriced;
};

// Prices recipe batches from the current pantry: each line is converted into the purchase unit
// of its linked pantry item and charged at purchase price per purchase quantity. A line that
// cannot be priced costs 0 and leaves diagnostic lines; nothing is thrown.
class RecipeCostCalculator {
 public:
  // Keeps a reference to the pantry list, which must outlive the calculator.
  explicit RecipeCostCalculator(const std::vector<CostCatalogItem>& pantryItems) : pantryItems_(pantryItems) {}
  explicit RecipeCostCalculator(const std::vector<CostCatalogItem>&& pantryItems) = delete;

  // Sum of the line costs in list order, unrounded.
  double calculateRecipeCost(const Recipe& recipe) const;

  double getIngredientCost(const Ingredient& ingredient) const;

  // The cost of a line and whether it is known. A line linked to an item bought for nothing is
  // priced at 0 whatever its unit.
  IngredientPrice priceIngredient(const Ingredient& ingredient) const;

  // Every line priced once, with the same figures and diagnostics as calculateRecipeCost.
  RecipeCostBreakdown breakdown(const std::vector<Ingredient>& lines) const;

  // The first pantry item with this id, or null.
  const CostCatalogItem* findItem(const std::string& id) const;

 private:
  const std::vector<CostCatalogItem>& pantryItems_;
};

// The line as a cost note names it.
UnpricedLine unpricedLineOf(const Ingredient& line, UnpricedReason reason, const CostCatalogItem* item);

}  // namespace crumbwise
