#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "records/cost_catalog_item.h"
#include "records/recipe.h"

namespace crumbwise {

// Scales a recipe to a target dough weight in grams or a target number of servings, into a new
// recipe. The base it compares the target with comes from the recipe: its yield when that is in
// grams or servings, else an estimate of the dough weight from the ingredient lines.

enum class ScaleMode { byWeight, byServings };

// "By Final Dough Weight (g)" or "By Servings".
std::string scaleModeLabel(ScaleMode mode);

// A scaler field as a number: the trimmed text, 0 when it is empty or not a number.
double parseScalerNumber(const std::string& text);

// The dough weight in grams summed from the lines: what the unit converter gives in grams, else by
// a table of mass unit names it does not know ("gram", "kilograms", "pounds", "ounce", ...); lines
// in other units add nothing, unless the line's pantry item gives its own weight per cup or per piece.
// Can be 0.
double estimateBaseDoughWeightGrams(const Recipe& recipe, const std::vector<CostCatalogItem>& pantryItems = {});

// The screen's state: the recipe, the two read-only base fields filled once at start, the mode
// and the two target fields (each keeps its text when the mode changes).
struct RecipeScalerState {
  Recipe recipe;
  std::vector<CostCatalogItem> pantryItems;  // for the weights of cups and pieces
  std::string baseDoughWeightText;
  std::string baseServingsText;
  ScaleMode mode = ScaleMode::byWeight;
  std::string targetWeightText;
  std::string targetServingsText;
};

// The state as the screen opens, with the base fields filled from the recipe.
RecipeScalerState startRecipeScaler(const Recipe& recipe, const std::vector<CostCatalogItem>& pantryItems = {});

// The base the weight target is compared with: a gram yield, else the estimate, else the base field.
double baseWeightGrams(const RecipeScalerState& state);
// The base the servings target is compared with: a servings yield, else 0.
double baseServings(const RecipeScalerState& state);
// The target of the current mode, as a number; 0 when it is not one or is too large to enter.
double currentTarget(const RecipeScalerState& state);
// The message under the target field: kNumberTooLarge for a target past the limit, else none.
std::optional<std::string> targetFieldError(const RecipeScalerState& state);

// Target ÷ base of the current mode when both are above zero, otherwise 1 (also when the base is
// so small that the quotient overflows).
double computeScalingFactor(const RecipeScalerState& state);

// The new recipe for the factor: new ids, quantities times the factor (gram-like units rounded to
// whole grams, halves away from zero), the yield set by the target where it applies, and a name
// saying how it was scaled. None when the factor is not above zero, or when it is so large that a
// quantity no longer fits a number (such a recipe could not be stored and read back).
std::optional<Recipe> buildScaledRecipe(const RecipeScalerState& state, double factor);

// "Save as New Recipe" is enabled: the current target and the factor are above zero, and the
// scaled recipe can be built.
bool canSaveScaledRecipe(const RecipeScalerState& state);

// "1.500x"
std::string scalingFactorText(double factor);

// One row of the scaled ingredient list: the name, and the quantity with no decimals for gram-like
// units or two decimals otherwise, a blank and the unit.
struct ScaledIngredientRow {
  std::string name;
  std::string amountText;

  bool operator==(const ScaledIngredientRow&) const = default;
};
std::vector<ScaledIngredientRow> scaledIngredientRows(const std::optional<Recipe>& scaled);

// The scaled batch's cost at the pantry's prices: "Estimated batch cost: $4.63", and the note on
// what it leaves out (empty when nothing). Both empty without a scaled recipe.
struct ScaledCost {
  std::string text;
  std::string note;
};
ScaledCost scaledRecipeCost(const std::optional<Recipe>& scaled, const std::vector<CostCatalogItem>& pantryItems);

// "Scale: " and the recipe's name.
std::string scalerTitle(const Recipe& recipe);
// "Scaled recipe added." when the recipe holder took it, "Scaled recipe saved." when it failed.
std::string scaledRecipeSavedMessage(bool holderSucceeded);

namespace recipe_scaler_text {
inline constexpr std::string_view kBaseHeading = "Base (from recipe)";
inline constexpr std::string_view kBaseWeightLabel = "Base Dough Weight (g)";
inline constexpr std::string_view kBaseServingsLabel = "Base Servings";
inline constexpr std::string_view kModeHeading = "Choose scaling mode & target";
inline constexpr std::string_view kTargetWeightLabel = "Target Dough Weight (g)";
inline constexpr std::string_view kTargetWeightHint = "e.g. 1500";
inline constexpr std::string_view kTargetServingsLabel = "Target Servings";
inline constexpr std::string_view kTargetServingsHint = "e.g. 24";
inline constexpr std::string_view kFactorPrefix = "Scaling factor: ";
inline constexpr std::string_view kScaledHeading = "Scaled Ingredients (grams rounded to nearest g)";
inline constexpr std::string_view kSaveButton = "Save as New Recipe";
}  // namespace recipe_scaler_text

}  // namespace crumbwise
