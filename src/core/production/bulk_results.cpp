/*
 * Derives what the results dialog, share text and checklist show from a BulkResults snapshot,
 * without changing it. Quantities are first narrowed to chosen recipes, which are then sorted by
 * name and expanded into breakdown entries with sectioned lines. Combined totals take a separate
 * path: they are sorted by size in bulkCombinedIngredients and then written as text lines. The
 * small formatting functions are shared so that labels and amounts read alike.
 */
#include "production/bulk_results.h"

#include <algorithm>

#include "util/format.h"
#include "util/text_fold.h"

namespace crumbwise {
namespace {

const Recipe* firstRecipeWithId(const std::vector<Recipe>& recipes, const std::string& id) {
  for (const Recipe& recipe : recipes) {
    if (recipe.id == id) return &recipe;
  }
  return nullptr;
}

// The id must belong to a recipe in results, as the pointer is dereferenced unchecked.
// bulkBreakdownEntries meets this by passing only ids of chosen recipes, which were already looked
// up.
const Recipe& recipeOf(const BulkResults& results, const std::string& id) {
  return *firstRecipeWithId(results.recipes, id);
}

// Adds the bare numbers across units without converting them: 500 g and 2 cups give 502. The
// result serves only as a sorting weight, not as an amount to show.
double sumOf(const std::vector<std::pair<std::string, double>>& units) {
  double sum = 0.0;
  for (const auto& [unit, amount] : units) sum += amount;
  return sum;
}

}  // namespace

std::vector<BulkChosenRecipe> bulkChosenRecipesInEntryOrder(const BulkResults& results) {
  std::vector<BulkChosenRecipe> chosen;
  for (const auto& [recipeId, quantity] : results.quantities) {
    // Written as a negation so that NaN is skipped along with zero and negative quantities.
    if (!(quantity > 0)) continue;
    // Quantities outlive deleted recipes; those are left out everywhere.
    const Recipe* recipe = firstRecipeWithId(results.recipes, recipeId);
    if (!recipe) continue;
    const BulkIngredientTotals* totals = results.calculation.perRecipeTotals.find(recipeId);
    // A recipe that was made but has no ingredients has an empty totals entry, so it stays chosen
    // with hasBreakdown false.
    chosen.push_back({recipeId, recipe->name, bulkWholeBatches(quantity), totals && !totals->empty()});
  }
  return chosen;
}

std::vector<BulkChosenRecipe> bulkChosenRecipes(const BulkResults& results) {
  std::vector<BulkChosenRecipe> chosen = bulkChosenRecipesInEntryOrder(results);
  std::stable_sort(chosen.begin(), chosen.end(), [](const BulkChosenRecipe& a, const BulkChosenRecipe& b) {
    return nameLess(a.name, b.name);
  });
  return chosen;
}

std::vector<BulkBreakdownEntry> bulkBreakdownEntries(const BulkResults& results) {
  std::vector<BulkBreakdownEntry> entries;
  for (const BulkChosenRecipe& chosen : bulkChosenRecipes(results)) {
    if (!chosen.hasBreakdown) continue;
    // The stored totals only decide whether a recipe appears; its lines are worked out again from
    // the recipe and the whole batch count.
    entries.push_back({chosen.recipeId, bulkBatchLabel(chosen.name, chosen.wholeBatches),
                       bulkPerRecipeSectionedLines(recipeOf(results, chosen.recipeId), chosen.wholeBatches)});
  }
  return entries;
}

std::vector<BulkCombinedIngredient> bulkCombinedIngredients(const BulkIngredientTotals& combinedTotals) {
  std::vector<BulkCombinedIngredient> ingredients;
  ingredients.reserve(combinedTotals.size());
  for (const auto& [key, units] : combinedTotals) ingredients.push_back({key, units.entries()});
  // The order ignores units, so 900 g of flour comes before 2 kg of butter. Ingredients with equal
  // sums keep their first-appearance order.
  std::stable_sort(ingredients.begin(), ingredients.end(),
                   [](const BulkCombinedIngredient& a, const BulkCombinedIngredient& b) {
                     return largestFirstKey(sumOf(a.units)) > largestFirstKey(sumOf(b.units));
                   });
  return ingredients;
}

std::string bulkBatchLabel(const std::string& recipeName, double wholeBatches) {
  // Comparing with 1 exactly works because callers pass counts already rounded up to whole
  // numbers.
  return recipeName + " (" + formatBatchCount(wholeBatches) + " batch" + (wholeBatches == 1 ? "" : "es") + ")";
}

std::string formatBulkAmount(double amount) { return formatFixed(amount, 2); }

std::string bulkAmountLine(const std::string& name, double amount, const std::string& unit) {
  return "\u2022 " + name + ": " + formatBulkAmount(amount) + " " + unit;
}

std::string bulkEstimatedCostLine(double estimatedTotalCost) {
  return "Estimated Total Cost: " + formatMoney(estimatedTotalCost);
}

std::vector<std::string> _buildIngredientList(const BulkIngredientTotals& combinedTotals) {
  std::vector<std::string> lines;
  for (const BulkCombinedIngredient& ingredient : bulkCombinedIngredients(combinedTotals)) {
    for (const auto& [unit, amount] : ingredient.units) {
      lines.push_back(bulkAmountLine(capitalizeFirst(ingredient.key), amount, unit));
    }
  }
  return lines;
}

std::vector<BulkListItem> _buildPerRecipeSectionedList(const Recipe& recipe, double wholeBatches) {
  std::vector<BulkListItem> items;
  const std::string* section = nullptr;
  // Kept in a named variable because section points into its elements throughout the loop.
  const std::vector<BulkPerRecipeSectionLine> lines = bulkPerRecipeSectionedLines(recipe, wholeBatches);
  for (const BulkPerRecipeSectionLine& line : lines) {
    // Only neighbouring lines are compared, so a section name that comes back later gets another
    // heading. The null check gives the first line its heading even when its section name is
    // empty.
    if (!section || *section != line.section) {
      section = &line.section;
      items.push_back({true, line.section});
    }
    items.push_back({false, bulkAmountLine(capitalizeFirst(line.name), line.quantity, line.unit)});
  }
  return items;
}

// A recipe made without ingredients still has an entry in perRecipeTotals, so empty here means
// that no recipe was made.
bool bulkHasNoBreakdown(const BulkCalculation& calculation) { return calculation.perRecipeTotals.empty(); }

std::optional<BulkStarterSuggestion> bulkStarterSuggestion(const BulkCalculation& calculation) {
  if (!(calculation.totalStarterGrams > 0)) return std::nullopt;
  return BulkStarterSuggestion{calculation.totalStarterGrams, "g"};
}

bool bulkHasPrintableResults(const BulkCalculation& calculation) {
  // A made recipe without ingredients is enough to print; the combined part then shows
  // kNoIngredients.
  return !calculation.combinedTotals.empty() || !calculation.perRecipeTotals.empty();
}

}  // namespace crumbwise
