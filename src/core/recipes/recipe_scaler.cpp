/*
 * Scales a recipe by one factor, the target divided by the base, and builds a new recipe from it.
 * startRecipeScaler copies the recipe and pantry into the state, computeScalingFactor reads that
 * state, and its result goes to buildScaledRecipe, whose optional result the ingredient rows and
 * the cost accept as it is. The factor and the weight estimate are not cached but worked out again
 * from the state on each call. A factor of 1 can also mean that no factor could be established, so
 * it does not prove that a target was entered.
 */
#include "recipes/recipe_scaler.h"

#include <cmath>

#include "costing/recipe_cost_calculator.h"
#include "costing/unit_converter.h"
#include "costing/unpriced_note.h"
#include "recipes/recipe_units.h"
#include "util/diagnostics.h"
#include "util/finite_figures.h"
#include "util/format.h"
#include "util/number_entry.h"
#include "util/uuid.h"

namespace crumbwise {
namespace {

// Grams per unit for mass unit names the unit converter does not know; its own units come first.
std::optional<double> gramsPerNamedUnit(const std::string& unit) {
  const std::string lower = toLower(unit);
  if (lower == "g" || lower == "gram" || lower == "grams") return 1.0;
  if (lower == "kg" || lower == "kilogram" || lower == "kilograms") return 1000.0;
  if (lower == "lb" || lower == "pound" || lower == "pounds") return 453.59237;
  if (lower == "oz" || lower == "ounce" || lower == "ounces") return 28.349523125;
  return std::nullopt;
}

}  // namespace

std::string scaleModeLabel(ScaleMode mode) {
  return mode == ScaleMode::byWeight ? "By Final Dough Weight (g)" : "By Servings";
}

double parseScalerNumber(const std::string& text) {
  double value = 0.0;
  return parseDouble(trim(text), value) ? value : 0.0;
}

double estimateBaseDoughWeightGrams(const Recipe& recipe, const std::vector<CostCatalogItem>& pantryItems) {
  double total = 0.0;
  for (const Ingredient& line : recipe.ingredients) {
    // The pantry item's own weights come first; without them a cup or a piece weighs nothing here.
    const CostCatalogItem* item = nullptr;
    if (line.costCatalogItemId) {
      for (const CostCatalogItem& candidate : pantryItems) {
        if (candidate.id == *line.costCatalogItemId) {
          item = &candidate;
          break;
        }
      }
    }
    // Mass lines skip the item's own weights and go straight to the plain conversion. A volume
    // line needs gramsPerCup and a count line gramsPerPiece; if either is absent or the conversion
    // gives nothing, the line falls through to the steps below.
    const std::string type = UnitConverter::getUnitType(line.unit);
    if (item && ((type == "volume" && item->gramsPerCup) || (type == "count" && item->gramsPerPiece))) {
      if (const auto grams = UnitConverter::convertByIngredient(line.quantity, line.unit, "g", *item)) {
        total += *grams;
        continue;
      }
    }
    if (const auto grams = UnitConverter::convertUnits(line.quantity, line.unit, "g")) {
      total = addFinite(total, finiteOrZero(*grams, "The weight of " + line.name), "The dough weight");
      continue;
    }
    // A line without quantity weighs nothing, whatever its unit.
    if (line.quantity == 0) continue;
    // Last resort by unit name: 2 "pounds" add 2 * 453.59237 = 907.18 g. A unit missing from this
    // table too leaves the total as it is.
    if (const auto factor = gramsPerNamedUnit(line.unit)) {
      total = addFinite(total, finiteOrZero(line.quantity * *factor, "The weight of " + line.name), "The dough weight");
    }
  }
  return total;
}

RecipeScalerState startRecipeScaler(const Recipe& recipe, const std::vector<CostCatalogItem>& pantryItems) {
  RecipeScalerState state;
  state.recipe = recipe;
  state.pantryItems = pantryItems;
  if (isGramLikeUnit(recipe.yieldUnit) && recipe.yieldQuantity > 0) {
    state.baseDoughWeightText = formatFixed(recipe.yieldQuantity, 0);
  } else if (isServingsLikeUnit(recipe.yieldUnit) && recipe.yieldQuantity > 0) {
    state.baseServingsText = formatFixed(recipe.yieldQuantity, 0);
  }
  // The text is still empty here unless the yield was in grams, so a recipe yielding servings can
  // get both base fields. An estimate of 0 leaves the field empty instead of showing "0".
  if (state.baseDoughWeightText.empty()) {
    const double estimate = estimateBaseDoughWeightGrams(recipe, pantryItems);
    if (estimate > 0) state.baseDoughWeightText = formatFixed(estimate, 0);
  }
  return state;
}

// Prefers the exact yield or estimate to the base text, which is rounded to whole grams: an
// estimate of 907.18 shows as "907", but the factor is still computed from 907.18.
double baseWeightGrams(const RecipeScalerState& state) {
  const Recipe& recipe = state.recipe;
  if (isGramLikeUnit(recipe.yieldUnit) && recipe.yieldQuantity > 0) return recipe.yieldQuantity;
  const double estimate = estimateBaseDoughWeightGrams(recipe, state.pantryItems);
  if (estimate > 0) return estimate;
  return parseScalerNumber(state.baseDoughWeightText);
}

double baseServings(const RecipeScalerState& state) {
  const Recipe& recipe = state.recipe;
  return isServingsLikeUnit(recipe.yieldUnit) && recipe.yieldQuantity > 0 ? recipe.yieldQuantity : 0.0;
}

double currentTarget(const RecipeScalerState& state) {
  // A target past the field's limit is refused like one that does not parse.
  return parseEnteredNumber(trim(state.mode == ScaleMode::byWeight ? state.targetWeightText : state.targetServingsText))
      .value_or(0.0);
}

std::optional<std::string> targetFieldError(const RecipeScalerState& state) {
  return numberTooLargeMessage(state.mode == ScaleMode::byWeight ? state.targetWeightText : state.targetServingsText);
}

double computeScalingFactor(const RecipeScalerState& state) {
  const double base = state.mode == ScaleMode::byWeight ? baseWeightGrams(state) : baseServings(state);
  const double target = currentTarget(state);
  // Written as a negation so that a NaN on either side also gives 1. With a base of 1000 and a
  // target of 1500 the factor is 1.5.
  if (!(base > 0 && target > 0)) return 1.0;
  const double factor = target / base;
  // A stored base as small as 1e-320 makes the factor overflow: no factor can be established.
  if (!std::isfinite(factor)) {
    diag::log(figureLeftOutLine("The scaling factor of " + state.recipe.name));
    return 1.0;
  }
  return factor;
}

std::optional<Recipe> buildScaledRecipe(const RecipeScalerState& state, double factor) {
  if (!(factor > 0) || !std::isfinite(factor)) return std::nullopt;
  const Recipe& source = state.recipe;
  // The targets are read from the state again for the label and the yield, and are not compared
  // with the factor. Pass the factor computed from this same state, or the name and yield will
  // disagree with the quantities.
  const double targetWeight = parseScalerNumber(state.targetWeightText);
  const double targetServings = parseScalerNumber(state.targetServingsText);

  Recipe scaled;
  scaled.id = newUuid();
  for (const Ingredient& line : source.ingredients) {
    double quantity = line.quantity * factor;
    // Only gram-like units are rounded: 5 g at a factor of 0.5 becomes 3 g, and 1 g at 0.25
    // becomes 0 g. Other units keep their fraction.
    if (isGramLikeUnit(line.unit)) quantity = std::round(quantity);  // halves away from zero
    // A quantity beyond a double would be written as null and make the stored list unreadable.
    if (!std::isfinite(quantity)) return std::nullopt;
    scaled.ingredients.push_back(
        Ingredient::create(line.name, quantity, line.unit, line.costCatalogItemId, std::nullopt, line.section));
  }

  std::string label;
  scaled.yieldQuantity = source.yieldQuantity;
  scaled.yieldUnit = source.yieldUnit;
  if (state.mode == ScaleMode::byWeight) {
    label = formatFixed(targetWeight, 0) + "g";
    if (targetWeight > 0 && isGramLikeUnit(source.yieldUnit)) {
      scaled.yieldQuantity = targetWeight;
      scaled.yieldUnit = "g";
    }
  } else {
    label = formatFixed(targetServings, 0) + " servings";
    if (targetServings > 0) {
      scaled.yieldQuantity = targetServings;
      // A servings-like unit keeps the wording of the source recipe.
      scaled.yieldUnit = isServingsLikeUnit(source.yieldUnit) ? source.yieldUnit : "servings";
    }
  }

  // Sale options are copied as new records tied to the new recipe, so scaled.id must be set before
  // this loop. Price and items per package stay as they were, the sold figures restart at 0, and
  // only fromRecipeBatch follows the factor: 6 becomes 9 at 1.5.
  for (const SaleProduct& option : source.saleProducts) {
    SaleProduct copy;
    copy.id = newUuid();
    copy.productName = option.productName;
    copy.recipeId = scaled.id;
    copy.quantity = 0.0;
    copy.actualQuantitySold = 0.0;
    copy.pricePerUnit = option.pricePerUnit;
    copy.unit = option.unit;
    copy.fromRecipeBatch = option.fromRecipeBatch * factor;
    if (!std::isfinite(copy.fromRecipeBatch)) return std::nullopt;
    copy.itemsPerPackage = option.itemsPerPackage;
    copy.packagingTypeId = option.packagingTypeId;
    scaled.saleProducts.push_back(std::move(copy));
  }

  // A recipe "Bagels" taken from 1000 g to 1500 g is named "Bagels – Scaled x1.50 (1500g)".
  scaled.name = source.name + " – Scaled x" + formatFixed(factor, 2) + " (" + label + ")";
  scaled.description = source.description;
  return scaled;
}

// The target is checked by itself because the factor falls back to 1 without one. The recipe is
// built and thrown away to learn whether each quantity stays finite, so this agrees with what
// saving would do.
bool canSaveScaledRecipe(const RecipeScalerState& state) {
  const double factor = computeScalingFactor(state);
  return currentTarget(state) > 0 && factor > 0 && buildScaledRecipe(state, factor).has_value();
}

std::string scalingFactorText(double factor) { return formatFixed(factor, 3) + "x"; }

std::vector<ScaledIngredientRow> scaledIngredientRows(const std::optional<Recipe>& scaled) {
  std::vector<ScaledIngredientRow> rows;
  if (!scaled) return rows;
  for (const Ingredient& line : scaled->ingredients) {
    const int digits = isGramLikeUnit(line.unit) ? 0 : 2;
    rows.push_back({line.name, formatFixed(line.quantity, digits) + " " + line.unit});
  }
  return rows;
}

ScaledCost scaledRecipeCost(const std::optional<Recipe>& scaled, const std::vector<CostCatalogItem>& pantryItems) {
  if (!scaled) return {};
  // Costs the scaled lines after rounding, so the figure matches the listed amounts and can differ
  // slightly from the source cost times the factor.
  const RecipeCostBreakdown cost = RecipeCostCalculator(pantryItems).breakdown(scaled->ingredients);
  return {"Estimated batch cost: " + formatMoney(cost.total), unpricedNoteText(cost.unpriced)};
}

std::string scalerTitle(const Recipe& recipe) { return "Scale: " + recipe.name; }

std::string scaledRecipeSavedMessage(bool holderSucceeded) {
  return holderSucceeded ? "Scaled recipe added." : "Scaled recipe saved.";
}

}  // namespace crumbwise
