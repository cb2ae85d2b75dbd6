/*
 * Turns a recipe and a batch count into breakdown lines grouped by section. Each pass of the
 * section loop scales the matching ingredients, merges them by folded name and then by lower-cased
 * unit, and sorts the merged entries before adding them to the result. Sections never mix: the map
 * is rebuilt for each one, so an ingredient used in two sections yields separate lines.
 */
#include "production/bulk_sectioned_lines.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "production/ordered_map.h"
#include "util/diagnostics.h"
#include "util/finite_figures.h"
#include "util/format.h"
#include "util/json.h"
#include "util/text_fold.h"

namespace crumbwise {
namespace {

struct SectionIngredient {
  std::string name;  // first written
  OrderedMap<double> amounts;  // unit key -> amount
  double sum = 0.0;
};

}  // namespace

double largestFirstKey(double value) {
  return std::isnan(value) ? -std::numeric_limits<double>::infinity() : value;
}

std::vector<BulkPerRecipeSectionLine> bulkPerRecipeSectionedLines(const Recipe& recipe, double wholeBatches) {
  std::vector<BulkPerRecipeSectionLine> lines;
  // Written as a negated comparison so that a NaN batch count is turned away along with counts
  // below 1.
  if (!(wholeBatches >= 1) || recipe.ingredients.empty()) return lines;

  for (const char* section : kIngredientSections) {
    OrderedMap<SectionIngredient> byKey;
    for (const Ingredient& ingredient : recipe.ingredients) {
      if (Ingredient::normalizeSection(Json(ingredient.section)) != section) continue;
      const double amount = ingredient.quantity * wholeBatches;
      // As in the combined totals: an amount past a double is left out.
      const std::string what = "The amount of " + ingredient.name + " in " + recipe.name;
      if (!std::isfinite(amount)) {
        diag::log(figureLeftOutLine(what));
        continue;
      }
      const std::string key = foldCase(ingredient.name);
      // Must be asked before the operator[] below, which inserts the key and would make every name
      // look already known.
      const bool first = !byKey.contains(key);
      SectionIngredient& entry = byKey[key];
      if (first) entry.name = ingredient.name;
      // A new unit starts at 0.0. With 2 batches, "Flour" 200 g followed by "flour" 100 G gives
      // one entry named "Flour" with g at 400 + 200 = 600.
      double& total = entry.amounts[toLower(ingredient.unit)];
      total = addFinite(total, amount, what);
    }

    std::vector<SectionIngredient> ordered;
    ordered.reserve(byKey.size());
    for (const auto& [key, entry] : byKey) {
      SectionIngredient copy = entry;
      for (const auto& [unit, amount] : copy.amounts) copy.sum += amount;
      ordered.push_back(std::move(copy));
    }
    std::stable_sort(ordered.begin(), ordered.end(), [](const SectionIngredient& a, const SectionIngredient& b) {
      return largestFirstKey(a.sum) > largestFirstKey(b.sum);
    });

    for (const SectionIngredient& entry : ordered) {
      std::vector<std::pair<std::string, double>> units = entry.amounts.entries();
      std::stable_sort(units.begin(), units.end(), [](const auto& a, const auto& b) {
        return largestFirstKey(a.second) > largestFirstKey(b.second);
      });
      for (const auto& [unit, amount] : units) lines.push_back({section, entry.name, unit, amount});
    }
  }
  return lines;
}

}  // namespace crumbwise
