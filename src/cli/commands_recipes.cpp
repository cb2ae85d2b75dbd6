// Recipe commands: the recipes list with its folder filter, a recipe's details, the scaler, and
// the recipe folders, all computed by the core recipe rules.
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "command.h"
#include "recipes/recipe_category_store.h"
#include "recipes/recipe_details.h"
#include "recipes/recipe_scaler.h"
#include "recipes/recipes_list.h"
#include "storage/data_folder.h"
#include "storage/folder_lock.h"
#include "storage/recipe_service.h"
#include "stored_data.h"
#include "util/format.h"
#include "util/json.h"
#include "util/number_entry.h"

namespace crumbwise::cli {
namespace {

void printJson(const Json& value) { std::cout << dumpJson(value) << "\n"; }

// Joins two separate reads, the recipes and the folder store. A missing --folder goes to
// shownRecipes as an empty optional, and a name goes there as typed.
int recipesCommand(const Args& args) {
  StoredData data(args);
  const std::vector<Recipe> recipes = data.recipes();
  RecipeCategoryStore folders(data.folder());
  folders.read();
  for (const Recipe& recipe : shownRecipes(recipes, folders.folders(), args.value("--folder"))) {
    std::cout << recipe.id << "\t" << recipe.name << "\n";
  }
  return 0;
}

// Gives a recipe's details for scripts: costs, subtotals and profits come from the plain fields,
// not from the formatted texts that printDetails uses. Description and instructions are left out.
Json detailsJson(const RecipeDetails& details) {
  Json sections = Json::array();
  for (const IngredientDetailSection& section : details.sections) {
    Json lines = Json::array();
    for (const IngredientDetailRow& row : section.rows) {
      lines.push_back(Json{
          {"id", row.id}, {"name", row.name}, {"cost", row.cost}, {"linked", row.linked}, {"priced", row.priced}});
    }
    sections.push_back(Json{{"section", section.section}, {"lines", lines}, {"subtotal", section.subtotal}});
  }
  Json options = Json::array();
  for (const ProfitEstimate& estimate : details.profitEstimates) {
    options.push_back(Json{{"id", estimate.saleOptionId},
                           {"productName", estimate.productName},
                           {"profitPerBatch", estimate.profitPerBatch},
                           {"profitPerUnit", estimate.profitPerUnit}});
  }
  // Two entries differ from the rest: yield is the page's text, and unpriced is only a count, not
  // the unpriced entries themselves.
  return Json{{"yield", details.yieldText},
              {"sections", sections},
              {"total", details.total},
              {"unpriced", details.unpriced.size()},
              {"saleOptions", options}};
}

// The page's texts, top to bottom.
void printDetails(const Recipe& recipe, const RecipeDetails& details) {
  using namespace recipe_details_text;
  std::cout << recipe.name << "\n" << recipe.description << "\n" << kYieldPrefix << details.yieldText << "\n"
            << kIngredientsHeading << "\n";
  for (const IngredientDetailSection& section : details.sections) {
    std::cout << section.section << "\n";
    for (const IngredientDetailRow& row : section.rows) {
      std::cout << "  " << row.amountText << row.linkNote << ": " << row.costText << "\n";
    }
    std::cout << "  " << section.subtotalText << "\n";
  }
  std::cout << kTotalLabel << " " << details.totalText << "\n";
  // Without sale options the heading is dropped too; the instructions below have the same guard.
  if (!details.profitEstimates.empty()) std::cout << kProfitHeading << "\n";
  for (const ProfitEstimate& estimate : details.profitEstimates) {
    std::cout << estimate.heading << "\n"
              << "  " << estimate.usageText << "\n"
              << "  " << kBatchProfitLabel << " " << estimate.batchText << "\n"
              << "  " << kUnitProfitLabel << " " << estimate.unitText << "\n";
  }
  if (!details.instructions.empty()) std::cout << kInstructionsHeading << "\n";
  for (const std::string& step : details.instructions) std::cout << step << "\n";
}

int recipeDetailsCommand(const Args& args) {
  StoredData data(args);
  const std::vector<Recipe> recipes = data.recipes();
  const Recipe& recipe = StoredData::findRecipe(recipes, args.positional(0));
  const std::vector<CostCatalogItem> pantry = data.pantry();
  const RecipeDetails details = buildRecipeDetails(recipe, pantry);
  if (args.flag("--json")) {
    printJson(detailsJson(details));
  } else {
    printDetails(recipe, details);
  }
  return 0;
}

// The scaler's target from --weight or --servings: exactly one, a number above zero.
RecipeScalerState scalerState(const Args& args) {
  const std::optional<std::string> weight = args.value("--weight");
  const std::optional<std::string> servings = args.value("--servings");
  // Equal has_value() results mean that both options were given (true, true) or neither (false,
  // false); just one of the two passes.
  if (weight.has_value() == servings.has_value()) throw UsageError("give either --weight GRAMS or --servings N");
  const std::string option = weight ? "--weight" : "--servings";
  const std::string text = weight ? *weight : *servings;
  double target = 0.0;
  // Refused like the scaler's target field refuses it.
  if (numberTooLargeMessage(text)) throw InputError(option + " is too large: " + text + " (at most " + kLargestEnteredNumberText + ")");
  // Text that is no number counts as bad usage, which main answers with the usage line and status
  // 2; a number out of range is an InputError, status 1.
  if (!parseDouble(text, target)) throw UsageError(option + " is not a number: " + text);
  // Negated rather than written as target <= 0, so that a NaN, which compares false with any
  // number, would be refused along with 0 and negative numbers.
  if (!(target > 0)) throw InputError(option + " must be greater than 0, not " + text);

  RecipeScalerState state;
  // The state carries the typed text, not target, which served only for the checks above. Mode and
  // filled field must agree: --servings 12 gives byServings with "12" in targetServingsText and
  // leaves targetWeightText as it was.
  state.mode = weight ? ScaleMode::byWeight : ScaleMode::byServings;
  (weight ? state.targetWeightText : state.targetServingsText) = text;
  return state;
}

// Takes the state by value, since it puts the recipe in before computing the factor while the
// caller's state is const. The result is returned by value, so it does not depend on the list the
// recipe came from.
Recipe scaledRecipe(RecipeScalerState state, const Recipe& recipe) {
  // The read-only base fields only matter on screen; the factor takes its base from the recipe.
  state.recipe = recipe;
  const std::optional<Recipe> scaled = buildScaledRecipe(state, computeScalingFactor(state));
  if (!scaled) throw InputError("cannot scale " + recipe.name + " to that target: the quantities would be too large");
  return *scaled;
}

// Checks the target before touching stored data, then takes one of two paths. Without --save it
// only reads and prints. With --save it goes lock, load, scale, append, save, print, and that
// order matters.
int scaleCommand(const Args& args) {
  const RecipeScalerState target = scalerState(args);
  const std::string id = args.positional(0);
  if (!args.flag("--save")) {
    StoredData data(args);
    const std::vector<Recipe> recipes = data.recipes();
    printJson(scaledRecipe(target, StoredData::findRecipe(recipes, id)).toJson());
    return 0;
  }

  const auto root = args.dataDir();
  // A folder that does not exist holds no recipe; do not create one to say so.
  if (!std::filesystem::exists(root)) throw InputError("unknown recipe id: " + id);
  std::string whyNot;
  // Held until the command returns, so that loading and saving count as one step against another
  // process that takes the same lock. If it were released in between, a recipe added by such a
  // process could be overwritten by the older list.
  const auto lock = FolderLock::tryAcquire(root, whyNot);
  if (!lock) throw InputError(whyNot);
  DataFolder folder(root);
  RecipeService service(folder);
  // A list that could not be read throws here, and one that did not decode has no such recipe:
  // either way nothing is saved over it.
  std::vector<Recipe> recipes = service.loadRecipes();
  // Finished before push_back, because growing the vector may move its elements and leave a
  // reference into it dangling.
  const Recipe scaled = scaledRecipe(target, StoredData::findRecipe(recipes, id));
  recipes.push_back(scaled);
  // Writes the entire list back, the original recipe included. Printing comes afterwards, so a
  // save that throws leaves no JSON that looks like success.
  service.saveRecipes(recipes);
  printJson(scaled.toJson());
  return 0;
}

int foldersCommand(const Args& args) {
  StoredData data(args);
  RecipeCategoryStore folders(data.folder());
  folders.read();
  for (const std::string& name : folders.categories()) std::cout << name << "\n";
  return 0;
}

// Goes through the same existence check and lock as scale --save. The recipe list is read only to
// check the id; what changes is the folder store.
int moveCommand(const Args& args) {
  const std::string id = args.positional(0);
  // An empty optional stands for no folder: assignRecipe then takes the recipe out of the one it
  // is in.
  const std::optional<std::string> target = args.has(1) ? std::optional<std::string>(args.positional(1)) : std::nullopt;
  const auto root = args.dataDir();
  if (!std::filesystem::exists(root)) throw InputError("unknown recipe id: " + id);
  std::string whyNot;
  const auto lock = FolderLock::tryAcquire(root, whyNot);
  if (!lock) throw InputError(whyNot);
  DataFolder folder(root);
  const std::vector<Recipe> recipes = RecipeService(folder).loadRecipes();
  // Called only for its exception on an unknown id; the result is not needed. It must run before
  // assignRecipe, or an id without a recipe could be filed.
  StoredData::findRecipe(recipes, id);
  RecipeCategoryStore folders(folder);
  folders.load();
  folders.assignRecipe(target, id);
  return 0;
}

// Shared by recipe-details, scale and move. It stays above them because objects at namespace scope
// in one file are initialised from top to bottom, and the registrars read it while they are being
// built.
const ArgumentDef kRecipeId{.name = "RECIPE_ID", .help = "A recipe's id (see recipes)."};

const CommandRegistrar recipesRegistrar({
    .name = "recipes",
    .options = {{.name = "--folder", .valueName = "NAME", .help = "Only the recipes filed in this folder."}},
    .run = recipesCommand,
    .summary = "List the recipes as the Recipes tab shows them: id and name, separated by a tab, one a line.",
});
const CommandRegistrar recipeDetailsRegistrar({
    .name = "recipe-details",
    .arguments = {kRecipeId},
    .options = {{.name = "--json", .help = "Print JSON instead of text."}},
    .run = recipeDetailsCommand,
    .summary = "Print a recipe's details page: yield, ingredients with their costs per section, the total, "
               "the profit of each sale option and the instructions.",
});
// Neither --weight nor --servings is marked required, as just one of them must be given;
// scalerState enforces that, and the handwritten usage shows it.
const CommandRegistrar scaleRegistrar({
    .name = "scale",
    .arguments = {kRecipeId},
    .options = {{.name = "--weight", .valueName = "GRAMS", .help = "Scale to this total dough weight."},
                {.name = "--servings", .valueName = "N", .help = "Scale to this number of servings."},
                {.name = "--save", .help = "Store the scaled recipe as a new recipe."}},
    .run = scaleCommand,
    .usage = "scale RECIPE_ID (--weight GRAMS | --servings N) [--save]",
    .summary = "Print a recipe scaled by dough weight or by servings, as a new recipe in JSON.",
});
const CommandRegistrar foldersRegistrar({
    .name = "folders",
    .run = foldersCommand,
    .summary = "List the recipe folders, one a line.",
});
const CommandRegistrar moveRegistrar({
    .name = "move",
    .arguments = {kRecipeId, {.name = "FOLDER", .optional = true,
                              .help = "The folder to file it in; left out, the recipe leaves its folder."}},
    .run = moveCommand,
    .summary = "File a recipe in a folder, or take it out of its folder.",
});

}  // namespace
}  // namespace crumbwise::cli
