#include "recipes/recipe_running_cost.h"

#include "costing/recipe_cost_calculator.h"
#include "util/diagnostics.h"
#include "util/finite_figures.h"
#include "util/format.h"

namespace crumbwise {

RunningCost calculateRecipeCosts(const std::vector<Ingredient>& lines, const std::string& yieldText,
                                 const std::vector<CostCatalogItem>& pantryItems) {
  const RecipeCostCalculator calculator(pantryItems);
  double total = 0.0;
  for (const Ingredient& line : lines) {
    const std::string link = line.costCatalogItemId.value_or("");
    bool found = false;
    for (const CostCatalogItem& item : pantryItems) {
      if (item.id == link) {
        found = true;
        break;
      }
    }
    if (found) {
      total = addFinite(total, calculator.getIngredientCost(line), "The cost of " + line.name);
    } else if (!link.empty()) {
      diag::log("⚠️ CostCatalogItem not found for ingredient id " + link + " (" + line.name + ")");
    }
  }
  double yield = 1.0;
  if (!parseDouble(yieldText, yield)) yield = 1.0;
  return RunningCost{total, yield > 0 ? finiteOrZero(total / yield, "The cost per serving") : 0.0};
}

}  // namespace crumbwise
