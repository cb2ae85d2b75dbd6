#include "production/bulk_calculation.h"

#include <cmath>
#include <optional>
#include <unordered_map>

#include "costing/unit_converter.h"
#include "util/diagnostics.h"
#include "util/finite_figures.h"
#include "util/format.h"
#include "util/text_fold.h"

namespace crumbwise {
namespace {

// Matching by name, for lines without a pantry item of their own.
const CostCatalogItem* pantryItemNamed(const std::vector<CostCatalogItem>& items, const std::string& key) {
  for (const CostCatalogItem& item : items) {
    if (foldCase(item.name) == key) return &item;
  }
  return nullptr;
}

std::optional<double> estimatedCost(const CostCatalogItem& item, double amount, const std::string& unit) {
  // A pantry item bought in a zero quantity has no price per unit; dividing by it would make
  // the whole estimate infinite or NaN.
  if (item.quantity == 0) {
    diag::log("Warning: Pantry item \"" + item.name + "\" has zero purchase quantity.");
    return std::nullopt;
  }
  const std::optional<double> converted = UnitConverter::convertUnits(amount, unit, toLower(item.purchaseUnit));
  if (!converted) return std::nullopt;
  return *converted * (item.purchasePrice / item.quantity);
}

// What tells a pantry item apart from another ingredient of the same name: its brand, else its price.
std::string distinction(const CostCatalogItem& item) {
  if (item.brandName && !trim(*item.brandName).empty()) return trim(*item.brandName);
  const double perUnit = item.quantity != 0 ? item.purchasePrice / item.quantity : 0.0;
  return "$" + formatFixed(perUnit, 4) + "/" + item.purchaseUnit;
}

// Combined keys: one per unlinked name, one per linked pantry item.
class IngredientKeys {
 public:
  std::string forName(const std::string& name) {
    const std::string key = foldCase(name);
    const std::string* owner = owners_.find(key);
    if (!owner || owner->empty()) {
      owners_.set(key, "");
      return key;
    }
    // A linked item holds the name already: the unlinked line stays apart.
    return claim(key + " (not linked)", "");
  }

  std::string forItem(const CostCatalogItem& item, const std::string& lineName) {
    if (const auto it = keyOfItem_.find(item.id); it != keyOfItem_.end()) return it->second;
    const std::string owner = "#" + item.id;
    const std::string base = foldCase(lineName);
    const std::string* taken = owners_.find(base);
    std::string key = !taken ? claim(base, owner) : claim(base + " (" + distinction(item) + ")", owner);
    keyOfItem_.emplace(item.id, key);
    return key;
  }

 private:
  std::string claim(const std::string& wanted, const std::string& owner) {
    std::string key = wanted;
    for (int n = 2;; ++n) {
      const std::string* taken = owners_.find(key);
      if (!taken || *taken == owner) break;
      key = wanted + " #" + std::to_string(n);
    }
    owners_.set(key, owner);
    return key;
  }

  OrderedMap<std::string> owners_;  // key -> "" for a name, "#id" for a pantry item
  std::unordered_map<std::string, std::string> keyOfItem_;
};

}  // namespace

bool isStarterIngredientKey(const std::string& ingredientKey) {
  return ingredientKey == "sourdough starter" || ingredientKey == "starter";
}

BulkCalculation calculateBulkTotals(const std::vector<Recipe>& recipes,
                                    const std::vector<CostCatalogItem>& costCatalogItems,
                                    const BulkQuantities& quantities) {
  BulkCalculation result;
  const RecipeCostCalculator calculator(costCatalogItems);
  IngredientKeys keys;
  for (const Recipe& recipe : recipes) {
    const double* quantity = quantities.find(recipe.id);
    const double batches = bulkWholeBatches(quantity ? *quantity : 0.0);
    if (!(batches > 0)) continue;

    BulkIngredientTotals& recipeTotals = result.perRecipeTotals[recipe.id];
    for (const Ingredient& ingredient : recipe.ingredients) {
      const std::string name = foldCase(ingredient.name);
      const CostCatalogItem* linked =
          ingredient.costCatalogItemId ? calculator.findItem(*ingredient.costCatalogItemId) : nullptr;
      const std::string key = linked ? keys.forItem(*linked, ingredient.name) : keys.forName(ingredient.name);
      const std::string unit = toLower(ingredient.unit);
      const double amount = ingredient.quantity * batches;
      // Stored quantities are not limited like typed ones: an amount or cost past a double is
      // left out (with a console line) rather than turning every total into inf or NaN.
      const std::string what = ingredient.name + " in " + recipe.name;
      if (!std::isfinite(amount)) {
        diag::log(figureLeftOutLine("The amount of " + what));
        continue;
      }
      double& combined = result.combinedTotals[key][unit];
      combined = addFinite(combined, amount, "The amount of " + what);
      double& own = recipeTotals[key][unit];
      own = addFinite(own, amount, "The amount of " + what);

      if (isStarterIngredientKey(name)) {
        if (const std::optional<double> grams = UnitConverter::convertUnits(amount, unit, "g")) {
          result.totalStarterGrams = addFinite(result.totalStarterGrams, *grams, "The starter in " + what);
        }
      }
      if (linked) {
        // Priced per batch as the recipe's own cost is, so both figures agree.
        const IngredientPrice price = calculator.priceIngredient(ingredient);
        result.estimatedTotalCost =
            addFinite(result.estimatedTotalCost, finiteOrZero(price.cost * batches, "The cost of " + what),
                      "The cost of " + what);
        if (!price.priced) result.unpriced.push_back(unpricedLineOf(ingredient, *price.reason, linked));
        continue;
      }
      const CostCatalogItem* named = pantryItemNamed(costCatalogItems, name);
      const std::optional<double> cost = named ? estimatedCost(*named, amount, unit) : std::nullopt;
      if (cost) {
        result.estimatedTotalCost =
            addFinite(result.estimatedTotalCost, finiteOrZero(*cost, "The cost of " + what), "The cost of " + what);
      } else if (!(named && named->purchasePrice == 0)) {
        const bool dangling = ingredient.costCatalogItemId.has_value();
        result.unpriced.push_back(unpricedLineOf(
            ingredient, dangling ? UnpricedReason::ItemMissing : UnpricedReason::NotLinked, nullptr));
      }
    }
  }
  return result;
}

}  // namespace crumbwise
