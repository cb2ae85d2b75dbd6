/*
 * Prepares the texts and rows of the bulk calculator's recipe list. Search text passes through
 * bulkSearchQuery first, and bulkRecipeRows then filters, sorts and formats the recipes against
 * that folded query. The count line takes the same query to choose its wording.
 */
#include "production/bulk_recipe_list.h"

#include <algorithm>

#include "util/format.h"
#include "util/text_fold.h"

namespace crumbwise {

std::string bulkCalculatorTitle(bool eventMode) {
  return eventMode ? "Bulk Calculator (from Event)" : "Bulk Calculator";
}

std::string bulkCalculatorHeading(bool eventMode) {
  return eventMode ? "Bulk ingredient breakdown from Sale Event:"
                   : "Select recipes and desired quantities for bulk preparation:";
}

std::string bulkSearchQuery(const std::string& fieldText) { return foldForSearch(trim(fieldText)); }

std::vector<BulkRecipeRow> bulkRecipeRows(const std::vector<Recipe>& recipes, const std::string& query,
                                          const BulkQuantities& quantities, bool eventMode) {
  // Each key is built once per recipe and serves both the search and the sort. The pointers refer
  // into recipes, and the finished rows copy what they need from them.
  std::vector<std::pair<NameSortKey, const Recipe*>> shown;
  for (const Recipe& recipe : recipes) {
    NameSortKey key(recipe.name);
    // An empty query is found in every name, so it keeps all recipes.
    if (key.loose.find(query) != std::string::npos) shown.emplace_back(std::move(key), &recipe);
  }
  std::stable_sort(shown.begin(), shown.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

  std::vector<BulkRecipeRow> rows;
  rows.reserve(shown.size());
  for (const auto& [key, recipe] : shown) {
    BulkRecipeRow row{recipe->id, recipe->name,
                      "Yield: " + formatShortest(recipe->yieldQuantity) + " " + recipe->yieldUnit, ""};
    if (eventMode) {
      const double* quantity = quantities.find(recipe->id);
      // A recipe without a stored quantity shows 0; a quantity of 2.25 shows "Batches: 3".
      row.batchesText = "Batches: " + formatBatchCount(bulkWholeBatches(quantity ? *quantity : 0.0));
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

std::string bulkRecipeCountLine(std::size_t shown, std::size_t total, const std::string& query) {
  // The singular applies only without a query; a search with one match reads "1 of 5 recipes".
  if (query.empty()) return std::to_string(shown) + (shown == 1 ? " recipe" : " recipes");
  return std::to_string(shown) + " of " + std::to_string(total) + " recipes";
}

}  // namespace crumbwise
