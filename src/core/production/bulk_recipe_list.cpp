#include "production/bulk_recipe_list.h"

#include <algorithm>

#include "util/format.h"

namespace crumbwise {

std::string bulkCalculatorTitle(bool eventMode) {
  return eventMode ? "Bulk Calculator (from Event)" : "Bulk Calculator";
}

std::string bulkCalculatorHeading(bool eventMode) {
  return eventMode ? "Bulk ingredient breakdown from Sale Event:"
                   : "Select recipes and desired quantities for bulk preparation:";
}

std::string bulkSearchQuery(const std::string& fieldText) { return toLower(trim(fieldText)); }

std::vector<BulkRecipeRow> bulkRecipeRows(const std::vector<Recipe>& recipes, const std::string& query,
                                          const BulkQuantities& quantities, bool eventMode) {
  std::vector<const Recipe*> shown;
  for (const Recipe& recipe : recipes) {
    if (toLower(recipe.name).find(query) != std::string::npos) shown.push_back(&recipe);
  }
  std::stable_sort(shown.begin(), shown.end(),
                   [](const Recipe* a, const Recipe* b) { return toLower(a->name) < toLower(b->name); });

  std::vector<BulkRecipeRow> rows;
  rows.reserve(shown.size());
  for (const Recipe* recipe : shown) {
    BulkRecipeRow row{recipe->id, recipe->name,
                      "Yield: " + formatShortest(recipe->yieldQuantity) + " " + recipe->yieldUnit, ""};
    if (eventMode) {
      const double* quantity = quantities.find(recipe->id);
      row.batchesText = "Batches: " + formatBatchCount(bulkWholeBatches(quantity ? *quantity : 0.0));
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

std::string bulkRecipeCountLine(std::size_t shown, std::size_t total, const std::string& query) {
  if (query.empty()) return std::to_string(shown) + (shown == 1 ? " recipe" : " recipes");
  return std::to_string(shown) + " of " + std::to_string(total) + " recipes";
}

}  // namespace crumbwise
