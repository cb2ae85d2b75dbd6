/*
 * Decides whether an installation is empty enough for the sample records, and builds those records
 * in memory. The eligibility check only reads the caller's lists. The builder makes the pantry
 * items and the bag first, then writes a recipe whose links use the fixed sample ids and the
 * starter item's id. That recipe starts without a cost and gets one from a calculator fed with
 * exactly the items it links to.
 */
#include "onboarding/sample_bundle_seed.h"

#include <algorithm>

#include "costing/recipe_cost_calculator.h"
#include "util/uuid.h"

namespace crumbwise {
namespace {

// The cost per unit is passed in, not divided out here, so a changed price or quantity needs it
// changed as well: 4.0 / 2000 g = 0.002 for the flour.
CostCatalogItem samplePantryItem(const char* id, const char* name, double price, const char* unit, double quantity,
                                 double costPerUnit) {
  CostCatalogItem item;
  item.id = id;
  item.brandName = "Sample Pantry";
  item.name = name;
  item.purchasePrice = price;
  item.purchaseUnit = unit;
  item.quantity = quantity;
  item.unit = unit;
  item.costPerUnit = costPerUnit;
  item.isProtected = false;
  return item;
}

Recipe sampleRecipe() {
  Recipe recipe;
  recipe.id = kSampleRecipeId;
  recipe.name = "Sample Country Loaf";
  recipe.description = "Example recipe with sample pantry links—you can edit or delete it.";
  recipe.yieldQuantity = 1.0;
  recipe.yieldUnit = "loaf";
  recipe.prepTimeMinutes = 30;
  recipe.bakeTimeMinutes = 45;
  recipe.ingredients = {
      Ingredient::create("Sourdough Starter", 100.0, "g", std::string(kStarterItemId)),
      Ingredient::create("Bread Flour", 450.0, "g", std::string(kSamplePantryBreadFlourId)),
      Ingredient::create("Water", 320.0, "ml", std::string(kSamplePantryWaterId)),
      Ingredient::create("Fine Salt", 10.0, "g", std::string(kSamplePantrySaltId)),
  };
  recipe.instructions = {"Mix ingredients until smooth.", "Bulk ferment, then shape and proof.", "Bake until golden."};
  recipe.imageUrl = "";

  SaleProduct option = SaleProduct::empty();
  option.productName = "Country loaf";
  option.recipeId = kSampleRecipeId;
  option.quantity = 1.0;
  option.actualQuantitySold = 0.0;
  option.pricePerUnit = 9.0;
  option.unit = "loaf";
  option.fromRecipeBatch = 1.0;
  option.itemsPerPackage = 1;
  option.packagingTypeId = std::string(kSamplePackagingId);
  recipe.saleProducts = {option};
  return recipe;
}

}  // namespace

bool pantryHasOnlyProtectedStarter(const std::vector<CostCatalogItem>& pantryItems) {
  return std::all_of(pantryItems.begin(), pantryItems.end(),
                     [](const CostCatalogItem& item) { return item.id == kStarterItemId; });
}

bool isEligibleToSeed(const std::vector<PackagingItem>& packagingItems, const std::vector<CostCatalogItem>& pantryItems,
                      const std::vector<Recipe>& recipes, const std::vector<SaleEvent>& saleEvents,
                      bool alreadySeeded) {
  // A single recipe, sale event or packaging item is enough to refuse. The pantry is tested
  // separately because it may already hold the starter item.
  if (alreadySeeded || !recipes.empty() || !saleEvents.empty() || !packagingItems.empty()) return false;
  return pantryHasOnlyProtectedStarter(pantryItems);
}

SampleBundleData buildSampleBundle() {
  SampleBundleData bundle;
  bundle.pantryItems = {
      samplePantryItem(kSamplePantryBreadFlourId, "Bread Flour", 4.0, "g", 2000.0, 0.002),
      samplePantryItem(kSamplePantrySaltId, "Fine Salt", 2.0, "g", 500.0, 0.004),
      samplePantryItem(kSamplePantryWaterId, "Water", 0.5, "ml", 1000.0, 0.0005),
  };
  bundle.packagingItem = PackagingItem::create(std::string(kSamplePackagingId), "Kraft bread bag", 0.25);

  // Costed against a list of its own, so the result never depends on what the baker has stored.
  std::vector<CostCatalogItem> costing = {defaultStarterItem()};
  costing.insert(costing.end(), bundle.pantryItems.begin(), bundle.pantryItems.end());
  Recipe recipe = sampleRecipe();
  // Flour gives 450 × 0.002 = 0.90, water 320 × 0.0005 = 0.16 and salt 10 × 0.004 = 0.04, together
  // 1.10.
  const double total = RecipeCostCalculator(costing).calculateRecipeCost(recipe);
  // Keeps the division below defined if the yield is ever set to 0. With the yield of 1.0 the cost
  // per serving equals the total.
  const double yield = recipe.yieldQuantity > 0 ? recipe.yieldQuantity : 1.0;
  Recipe::Changes changes;
  changes.totalIngredientCost = total;
  changes.costPerServing = total / yield;
  bundle.recipe = recipe.copyWith(changes);
  return bundle;
}

}  // namespace crumbwise
