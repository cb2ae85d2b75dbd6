#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "production/bulk_calculation.h"
#include "production/bulk_quantities.h"
#include "production/bulk_sectioned_lines.h"
#include "records/recipe.h"
#include "util/text_fold.h"  // capitalizeFirst of the amount lines

namespace crumbwise {

// The results dialog's texts.
struct BulkResultsText {
  static constexpr const char* kTitle = "Bulk Calculation Summary";
  static constexpr const char* kOverallTotals = "Overall Totals:";
  static constexpr const char* kCombinedHeading = "Total Ingredients Required (Combined):";
  static constexpr const char* kBreakdownHeading = "Breakdown Per Recipe Batch:";
  static constexpr const char* kNoIngredients = "No ingredients required.";
  static constexpr const char* kNoBreakdown = "No recipes selected for breakdown.";
  static constexpr const char* kCalculateStarterAction = "Calculate Starter";
  static constexpr const char* kPrintAction = "Print";
  static constexpr const char* kShareAction = "Share";
  static constexpr const char* kCloseAction = "Close";
  static constexpr const char* kShareSubject = "Crumbwise Bulk Calculation";
  static constexpr const char* kNothingToPrint = "No results to print yet.";
};

// What the results dialog, the share text and the checklist read: the recipes, the quantities
// and the calculation as they were when the dialog opened.
struct BulkResults {
  std::vector<Recipe> recipes;
  BulkQuantities quantities;
  BulkCalculation calculation;
};

// A recipe with a quantity above 0 that still exists, made in whole batches.
struct BulkChosenRecipe {
  std::string recipeId;
  std::string name;
  double wholeBatches = 0.0;
  bool hasBreakdown = false;  // its per-recipe totals hold at least one ingredient

  bool operator==(const BulkChosenRecipe&) const = default;
};

// Chosen recipes in name order (nameLess; equal names keep the quantities' order).
std::vector<BulkChosenRecipe> bulkChosenRecipes(const BulkResults& results);
// Chosen recipes in the quantities' order, as "Selected Batches:" lists them.
std::vector<BulkChosenRecipe> bulkChosenRecipesInEntryOrder(const BulkResults& results);

// One expandable entry of the breakdown: a chosen recipe with a breakdown, in name order.
struct BulkBreakdownEntry {
  std::string recipeId;
  std::string label;  // the batch label
  std::vector<BulkPerRecipeSectionLine> lines;
};
std::vector<BulkBreakdownEntry> bulkBreakdownEntries(const BulkResults& results);

// A combined ingredient with its amounts per unit in first-appearance order.
struct BulkCombinedIngredient {
  std::string key;
  std::vector<std::pair<std::string, double>> units;
};
// Combined ingredients with the largest sum over all units first.
std::vector<BulkCombinedIngredient> bulkCombinedIngredients(const BulkIngredientTotals& combinedTotals);

// "Country loaf (1 batch)", "Country loaf (3 batches)".
std::string bulkBatchLabel(const std::string& recipeName, double wholeBatches);
// Amounts are always written with two decimals.
std::string formatBulkAmount(double amount);
// "• Bread flour: 2000.00 g"
std::string bulkAmountLine(const std::string& name, double amount, const std::string& unit);
// "Estimated Total Cost: $12.50"
std::string bulkEstimatedCostLine(double estimatedTotalCost);

// The combined list view's lines, ingredients by largest sum and units in first-appearance
// order; empty when nothing is required (the view then shows kNoIngredients in italics).
std::vector<std::string> _buildIngredientList(const BulkIngredientTotals& combinedTotals);

// One item of a recipe's sectioned list view: a bold section heading or an amount line.
struct BulkListItem {
  bool sectionHeading = false;
  std::string text;

  bool operator==(const BulkListItem&) const = default;
};
// A heading wherever the section changes, then its lines; empty when there are no lines (the
// view then shows kNoIngredients in italics).
std::vector<BulkListItem> _buildPerRecipeSectionedList(const Recipe& recipe, double wholeBatches);

// The results dialog's breakdown shows kNoBreakdown when no recipe was made at all.
bool bulkHasNoBreakdown(const BulkCalculation& calculation);

// The starter calculator's input offered by "Calculate Starter"; absent (no action) unless
// some starter converted to grams.
struct BulkStarterSuggestion {
  double amount = 0.0;
  std::string unit;
};
std::optional<BulkStarterSuggestion> bulkStarterSuggestion(const BulkCalculation& calculation);

// Printing needs combined ingredients or at least one recipe made.
bool bulkHasPrintableResults(const BulkCalculation& calculation);

}  // namespace crumbwise
