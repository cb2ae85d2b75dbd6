#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "production/bulk_quantities.h"
#include "records/recipe.h"

namespace crumbwise {

// The bulk calculator screen's fixed texts.
struct BulkCalculatorText {
  static constexpr const char* kNoRecipes = "No recipes available to calculate.";
  static constexpr const char* kSearchHint = "Search recipes...";
  static constexpr const char* kNoRecipesFound = "No recipes found";
  static constexpr const char* kTryDifferentSearch = "Try a different search term";
  static constexpr const char* kQtyLabel = "Qty";
  static constexpr const char* kQtyHint = "e.g. 0.0";
  static constexpr const char* kCalculateButton = "Calculate Ingredients & Cost";
};

// "Bulk Calculator", or "Bulk Calculator (from Event)" in event mode.
std::string bulkCalculatorTitle(bool eventMode);
// The centred heading above the recipe list.
std::string bulkCalculatorHeading(bool eventMode);

// The search field's text as a query: trimmed and folded for searching (foldForSearch).
std::string bulkSearchQuery(const std::string& fieldText);

// One recipe row of the list.
struct BulkRecipeRow {
  std::string recipeId;
  std::string name;
  std::string yieldText;    // "Yield: 12.0 loaves"
  std::string batchesText;  // event mode only: "Batches: 3"

  bool operator==(const BulkRecipeRow&) const = default;
};

// The rows shown: all recipes in name order (nameLess), keeping those whose name folded for
// searching contains the query. Event mode rows carry their fixed batch count.
std::vector<BulkRecipeRow> bulkRecipeRows(const std::vector<Recipe>& recipes, const std::string& query,
                                          const BulkQuantities& quantities, bool eventMode);

// "1 recipe", "2 recipes", or with a query "0 of 5 recipes".
std::string bulkRecipeCountLine(std::size_t shown, std::size_t total, const std::string& query);

}  // namespace crumbwise
