/*
 * Drives the Recipes tab from the list of cards through the pages it opens: editor, details and
 * scaler. Each test seeds a data folder, starts the app over it and acts on the list's view model,
 * which hands out every page through a signal that the fixture records. Saving in a page goes
 * through the controller to the store and comes back to the cards and folder chips. Results are
 * therefore checked twice, on the view models and in the records read from disk by a separate
 * reader.
 */
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/platform_services.h"
#include "record_builders.h"
#include "recipes/recipe_category_store.h"
#include "recipes/recipe_details_view_model.h"
#include "recipes/recipe_editor_view_model.h"
#include "recipes/recipe_scaler_view_model.h"
#include "recipes/recipes_list_view_model.h"
#include "shell/app_root.h"
#include "storage/cost_catalog_service.h"
#include "storage/data_folder.h"
#include "storage/recipe_service.h"

namespace crumbwise::app {
namespace {

using testing_support::ingredientLine;
using testing_support::recipe;
using testing_support::saleOption;

QString role(const QAbstractListModel& model, int row, int role) { return model.data(model.index(row), role).toString(); }

// Reads one role over all rows in order, so a single comparison covers both the content and the
// sorting of a list.
QStringList column(const QAbstractListModel& model, int role) {
  QStringList values;
  for (int row = 0; row < model.rowCount(); ++row) values.append(model.data(model.index(row), role).toString());
  return values;
}

// Flour at $5.00 a kilogram, priced per gram in the pantry.
CostCatalogItem flour() { return testing_support::pantryItem("flour", "Flour", 5.0, "g", 1000.0); }
// Starts with a small letter on purpose: the picker must still sort it before "Flour".
CostCatalogItem butter() { return testing_support::pantryItem("butter", "butter", 10.0, "kg", 1.0); }

// A loaf with one flour line and a six-pack at $5.00.
Recipe loaf(std::string id, std::string name) {
  // The line is tied to the pantry by the id "flour". 500 g at $5.00 for 1000 g cost $2.50.
  Recipe r = recipe(id, std::move(name), {ingredientLine("Flour", 500.0, "g", "flour")});
  r.saleProducts = {saleOption("Six-pack", id, 6, 5.0)};
  return r;
}

// The Recipes tab as the home screen builds it: the real controller over a temporary data folder
// with the real SQLite store. What was saved is read back through a second reader of the folder.
class RecipesTabTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir.isValid()); }

  std::filesystem::path path() const { return dir.path().toStdString(); }

  // Seeds the folder first and starts the app second, so the app finds the records as if left by
  // an earlier run. filed holds pairs of recipe id and folder name.
  void start(const std::vector<Recipe>& recipes, const std::vector<CostCatalogItem>& pantry = {flour(), butter()},
             const std::vector<std::pair<std::string, std::string>>& filed = {}) {
    {
      // Lives in its own block so that the seeding store is closed before the app opens the same
      // folder.
      DataFolder seed(path());
      RecipeService(seed).saveRecipes(recipes);
      CostCatalogService(seed).savecostCatalogItems(pantry);
      RecipeCategoryStore folders(seed);
      // Mind the order: the pair has the recipe first, assignRecipe takes the folder first.
      for (const auto& [recipeId, folder] : filed) folders.assignRecipe(folder, recipeId);
    }
    root = std::make_unique<AppRoot>(std::make_unique<DataFolder>(path()),
                                     PlatformServices::createOutbox(dir.path() + QStringLiteral("/outbox")));
    app().loadAllData();
    app().selectTabNamed(QStringLiteral("recipes"));
    vm = app().tabs()->viewModel<RecipesListViewModel>(QStringLiteral("recipes"));
    // ASSERT_NE can only be used in a function that returns void, which is why start hands its
    // results over in members.
    ASSERT_NE(vm, nullptr);
    // Attached once the app is running, so the first entry is the first page that a test opens.
    pushes = std::make_unique<QSignalSpy>(vm, &RecipesListViewModel::pushPage);
  }
  AppController& app() { return root->controller(); }

  // Opens the folder anew while the app is running, so it sees what was really written and not
  // what the app holds in memory.
  std::vector<Recipe> storedRecipes() {
    DataFolder reader(path());
    return RecipeService(reader).loadRecipes();
  }
  RecipeFolders storedFolders() {
    DataFolder reader(path());
    RecipeCategoryStore store(reader);
    // A new store is filled by read(); the folders are taken after that.
    store.read();
    return store.folders();
  }
  // The view-model of the page last pushed over the list.
  template <typename ViewModel>
  ViewModel* pushed() {
    // Gives null if no page was pushed or if the last one is of another type, so the tests check
    // the result before using it.
    if (pushes->isEmpty()) return nullptr;
    // The second argument of the signal carries the page's view model.
    return qobject_cast<ViewModel*>(pushes->last().at(1).value<QObject*>());
  }
  QStringList cardTitles() { return column(*vm->cards(), RecipeCardListModel::TitleRole); }
  // Gives -1 for a title that is not shown, for example one hidden by the selected chip.
  int rowOf(const QString& title) { return static_cast<int>(cardTitles().indexOf(title)); }
  // Takes the user's way: the menu entry opens the dialog on the card's recipe, a new folder name
  // is typed and saved. The card has to be visible under the current filter.
  void moveTo(const QString& title, const QString& newFolder) {
    vm->activateMenuEntry(rowOf(title), static_cast<int>(RecipeMenuAction::MoveToFolder));
    vm->moveForm()->setNewFolderText(newFolder);
    vm->moveForm()->save();
  }

  // The order matters on destruction: the spy goes first, then the app that vm points into, and
  // the directory last.
  QTemporaryDir dir;
  std::unique_ptr<AppRoot> root;
  RecipesListViewModel* vm = nullptr;
  std::unique_ptr<QSignalSpy> pushes;
};

TEST_F(RecipesTabTest, CardsAreSortedIgnoringCaseAndFilteredByTheFolderChips) {
  start({loaf("b", "banana bread"), loaf("a", "Apple pie"), loaf("c", "cherry tart")});
  // Stays attached to the end of the test and checks the model's signals and indexes at each
  // change that follows.
  QAbstractItemModelTester cardsTester(vm->cards());
  EXPECT_EQ(cardTitles(), QStringList({"Apple pie", "banana bread", "cherry tart"}));
  EXPECT_EQ(column(*vm->chips(), FolderChipListModel::LabelRole), QStringList({"All"}));

  // The spaces around the name are cut off before it is stored, as the folder list below shows.
  moveTo("cherry tart", "  Cookies ");
  moveTo("Apple pie", "apples");
  // Folders are sorted ignoring case as well; by plain character codes "Cookies" would come before
  // "apples".
  EXPECT_EQ(storedFolders().categories(), (std::vector<std::string>{"apples", "Cookies"}));
  EXPECT_EQ(role(*vm->cards(), rowOf("cherry tart"), RecipeCardListModel::FolderLineRole), "Folder: Cookies");
  EXPECT_EQ(role(*vm->cards(), rowOf("banana bread"), RecipeCardListModel::FolderLineRole), "");
  EXPECT_EQ(column(*vm->chips(), FolderChipListModel::LabelRole), QStringList({"All", "apples", "Cookies"}));

  // Chip 0 is "All", so the folders start at 1 and "Cookies" is 2.
  vm->selectChip(2);
  EXPECT_EQ(cardTitles(), QStringList({"cherry tart"}));
  EXPECT_TRUE(vm->chips()->data(vm->chips()->index(2), FolderChipListModel::SelectedRole).toBool());

  // Its last recipe leaving the folder drops it: no chip is selected and the list is empty.
  vm->activateMenuEntry(0, static_cast<int>(RecipeMenuAction::RemoveFromFolder));
  EXPECT_EQ(app().notice(), "Removed from folder");
  EXPECT_TRUE(cardTitles().isEmpty());
  EXPECT_EQ(column(*vm->chips(), FolderChipListModel::LabelRole), QStringList({"All", "apples"}));
  EXPECT_EQ(storedFolders().categories(), std::vector<std::string>{"apples"});

  // The recipe itself was not deleted, so "All" shows the three cards again.
  vm->selectChip(0);
  EXPECT_EQ(cardTitles().size(), 3);
}

TEST_F(RecipesTabTest, StoredFoldersSurviveStartUpAndOnlyMissingRecipesLoseTheirs) {
  // The tab is built before the first load; its empty list must not count as "no recipes".
  start({loaf("a", "Apple pie"), loaf("b", "Bread")}, {flour()}, {{"a", "Pies"}, {"b", "Breads"}, {"gone", "Old"}});
  // "gone" has no recipe, so its assignment is dropped, and the folder "Old" disappears with it.
  EXPECT_EQ(storedFolders().categories(), (std::vector<std::string>{"Breads", "Pies"}));
  EXPECT_EQ(role(*vm->cards(), 0, RecipeCardListModel::FolderLineRole), "Folder: Pies");
  EXPECT_EQ(column(*vm->chips(), FolderChipListModel::LabelRole), QStringList({"All", "Breads", "Pies"}));
}

TEST_F(RecipesTabTest, TheMenuOffersRemoveOnlyForARecipeInAFolder) {
  start({loaf("a", "Apple pie")});
  vm->openMenu(0);
  // The entry with the empty label is the divider. It takes up a row, so it counts in the indexes.
  EXPECT_EQ(column(*vm->menuEntries(), RecipeMenuListModel::LabelRole),
            QStringList({"Scale recipe", "Clone recipe", "", "Move to folder…"}));
  moveTo("Apple pie", "Pies");
  vm->openMenu(0);
  // Filing the recipe adds one entry at the end and leaves the four before it in place.
  EXPECT_EQ(vm->menuEntries()->count(), 5);
  EXPECT_EQ(role(*vm->menuEntries(), 4, RecipeMenuListModel::LabelRole), "Remove from folder");

  // The dialog starts on the recipe's folder; "— No Folder —" with an empty new folder unfiles it.
  vm->activateMenuEntry(0, static_cast<int>(RecipeMenuAction::MoveToFolder));
  MoveToFolderForm* form = vm->moveForm();
  ASSERT_TRUE(form->isOpen());
  EXPECT_EQ(form->choices(), QStringList({"— No Folder —", "Pies"}));
  // Index 0 is the entry without a folder, so the recipe's own folder "Pies" is 1.
  EXPECT_EQ(form->chosenIndex(), 1);
  form->setChosenIndex(0);
  form->save();
  EXPECT_FALSE(form->isOpen());
  // Checked in the store: the assignment is gone, not merely hidden in the list.
  EXPECT_TRUE(storedFolders().names.empty());
}

TEST_F(RecipesTabTest, TheEmptyListSaysSoAndTheAddButtonStillWorks) {
  start({});
  EXPECT_TRUE(vm->empty());
  EXPECT_EQ(vm->emptyTitle(), "No recipes yet.");
  EXPECT_EQ(vm->emptyHint(), "Tap + to add your first recipe.");

  // Pushes the editor page; the recipe is added when the editor saves.
  vm->addRecipe();
  auto* editor = pushed<RecipeEditorViewModel>();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->title(), "Add New Recipe");
  EXPECT_EQ(editor->saveButtonText(), "Save Recipe");
  EXPECT_EQ(editor->yieldLabel(), "Number of servings (full recipe)");
  EXPECT_EQ(editor->yieldUnitLabel(), "Measured as");
  EXPECT_EQ(editor->yieldUnitText(), "Servings");
  // A new recipe opens with one blank line of each kind, so row 0 can be filled in at once and
  // further rows need an add call.
  EXPECT_EQ(editor->ingredientRows()->count(), 1);
  EXPECT_EQ(editor->saleOptionRows()->count(), 1);
  // The picker lists the pantry (with the starter item the home screen keeps) by name ignoring case.
  EXPECT_EQ(editor->pickerNames(), QStringList({"butter", "Flour", "Sourdough Starter"}));

  // Attached before saving, as the page asks to be closed during save().
  QSignalSpy closes(editor, &RecipeEditorViewModel::closeRequested);
  editor->setName(QStringLiteral(" Sourdough loaf "));
  editor->setYieldText(QStringLiteral("12"));
  // The index is a position in the sorted picker names above, not in the pantry: 1 is Flour and 0
  // is butter.
  editor->chooseIngredient(0, 1);  // Flour, priced per kilogram
  editor->setIngredientQuantity(0, QStringLiteral("500"));
  editor->addIngredient();
  editor->chooseIngredient(1, 0);
  // Puts the second line into the section at index 1, which is stored as "Topping".
  editor->chooseSection(1, 1);
  editor->setIngredientQuantity(1, QStringLiteral("100"));
  editor->setSaleOptionName(0, QStringLiteral("Six-pack"));
  editor->setSaleOptionItemsPerPackage(0, QStringLiteral("6"));
  editor->setSaleOptionPrice(0, QStringLiteral("5.00"));
  editor->addSaleOption();
  editor->setSaleOptionName(1, QStringLiteral("Single"));
  editor->setSaleOptionItemsPerPackage(1, QStringLiteral("1"));
  editor->setSaleOptionPrice(1, QStringLiteral("1.25"));
  // 500 g of flour at $5.00/kg and 100 g of butter at $10.00/kg: the lines are converted.
  EXPECT_DOUBLE_EQ(editor->totalIngredientCost(), 3.5);
  // Returns true when the fields pass their checks, after the recipe has been stored.
  ASSERT_TRUE(editor->save());
  EXPECT_EQ(closes.count(), 1);

  EXPECT_FALSE(vm->empty());
  // The spaces typed around the name are gone, both here and on the card.
  EXPECT_EQ(cardTitles(), QStringList({"Sourdough loaf"}));
  const std::vector<Recipe> stored = storedRecipes();
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].yieldUnit, "Servings");
  // 500 g × $0.005 = $2.50 for the flour and 100 g × $0.01 = $1.00 for the butter.
  EXPECT_DOUBLE_EQ(stored[0].totalIngredientCost, 3.5);
  ASSERT_EQ(stored[0].saleProducts.size(), 2u);
  // The batch cost is spread over the servings and multiplied by the pack size: $3.50 / 12 × 6 =
  // $1.75.
  EXPECT_DOUBLE_EQ(*stored[0].saleProducts[0].ingredientCostPerPackage, 6 * 3.5 / 12);
  EXPECT_EQ(stored[0].ingredients[1].section, "Topping");
}

TEST_F(RecipesTabTest, SavingShowsEveryFieldMessageAndRowMessagesAtTheFoot) {
  start({}, {flour()});
  vm->addRecipe();
  auto* editor = pushed<RecipeEditorViewModel>();
  ASSERT_NE(editor, nullptr);
  // A fraction does not count as a number of items, so 2.5 gets the same message as an empty
  // field.
  editor->setSaleOptionItemsPerPackage(0, QStringLiteral("2.5"));
  // One attempt fills in the messages of all fields at once, so the user does not meet them one by
  // one.
  EXPECT_FALSE(editor->save());
  EXPECT_EQ(editor->nameError(), "Please enter a recipe name");
  EXPECT_EQ(editor->yieldError(), "Enter a number");
  const auto& rows = *editor->ingredientRows();
  EXPECT_EQ(role(rows, 0, IngredientEditorRowListModel::IngredientErrorRole), "Choose an ingredient");
  EXPECT_EQ(role(rows, 0, IngredientEditorRowListModel::QuantityErrorRole), "Enter qty");
  // The unit has a value from the start, so an untouched line gets no message for it.
  EXPECT_EQ(role(rows, 0, IngredientEditorRowListModel::UnitErrorRole), "");
  const auto& options = *editor->saleOptionRows();
  EXPECT_EQ(role(options, 0, SaleOptionEditorRowListModel::NameErrorRole), "Required");
  EXPECT_EQ(role(options, 0, SaleOptionEditorRowListModel::ItemsPerPackageErrorRole), "Required");
  EXPECT_EQ(role(options, 0, SaleOptionEditorRowListModel::PriceErrorRole), "Required");
  // Messages at the fields do not raise a notice as well; the notice is kept for rules that belong
  // to no single field.
  EXPECT_EQ(app().notice(), "");

  // With the fields right, removing every line gives the row-level message; nothing is saved.
  editor->setName(QStringLiteral("Rolls"));
  editor->setYieldText(QStringLiteral("8"));
  // Takes away the only line, so there is no field left that could show the message.
  editor->removeIngredient(0);
  editor->setSaleOptionName(0, QStringLiteral("Single"));
  editor->setSaleOptionItemsPerPackage(0, QStringLiteral("1"));
  editor->setSaleOptionPrice(0, QStringLiteral("2"));
  EXPECT_FALSE(editor->save());
  EXPECT_EQ(editor->nameError(), "");
  EXPECT_EQ(app().notice(), "Please add at least one ingredient.");
  EXPECT_TRUE(storedRecipes().empty());
}

TEST_F(RecipesTabTest, RemovingAMiddleLineKeepsEachRowsTextAndMessages) {
  start({}, {flour()});
  vm->addRecipe();
  auto* editor = pushed<RecipeEditorViewModel>();
  ASSERT_NE(editor, nullptr);
  editor->addIngredient();
  editor->addIngredient();
  // The middle row stays blank, so the rows on either side can be told apart by their quantities.
  editor->setIngredientQuantity(0, QStringLiteral("1"));
  editor->setIngredientQuantity(2, QStringLiteral("3"));
  // Just the last row has an ingredient, so the messages differ from row to row too.
  editor->chooseIngredient(2, 0);
  // Expected to fail, as the name is missing among others. It is called to put the messages on the
  // rows.
  editor->save();
  // The former row 2 moves up to 1 and has to bring along its "3" and its empty message. Text and
  // messages kept by position would now belong to the wrong line.
  editor->removeIngredient(1);
  const auto& rows = *editor->ingredientRows();
  EXPECT_EQ(column(rows, IngredientEditorRowListModel::QuantityTextRole), QStringList({"1", "3"}));
  EXPECT_EQ(column(rows, IngredientEditorRowListModel::IngredientErrorRole),
            QStringList({"Choose an ingredient", ""}));
}

TEST_F(RecipesTabTest, CloningOpensTheEditorOnACopyAndLeavingItAddsNothing) {
  Recipe source = loaf("a", "Apple pie");
  // A sold quantity other than zero, so that the reset in the clone can be seen.
  source.saleProducts[0].actualQuantitySold = 10;
  start({source});
  vm->activateMenuEntry(0, static_cast<int>(RecipeMenuAction::Clone));
  auto* editor = pushed<RecipeEditorViewModel>();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->title(), "Clone Recipe");
  // Two suffixes are expected here, and the stored name keeps both.
  EXPECT_EQ(editor->name(), "Apple pie – Copy (Copy)");
  EXPECT_EQ(storedRecipes().size(), 1u);  // nothing until saved

  editor->setYieldText(QStringLiteral("12"));
  ASSERT_TRUE(editor->save());
  const std::vector<Recipe> stored = storedRecipes();
  ASSERT_EQ(stored.size(), 2u);
  // New recipes are added at the end of the stored list, so the source stays at index 0.
  const Recipe& clone = stored[1];
  EXPECT_NE(clone.id, "a");
  EXPECT_EQ(clone.name, "Apple pie – Copy (Copy)");
  ASSERT_EQ(clone.saleProducts.size(), 1u);
  // Sale options get ids of their own; with shared ids the source's option and the clone's could
  // not be told apart.
  EXPECT_NE(clone.saleProducts[0].id, source.saleProducts[0].id);
  // The copied option has to point to the clone, or it would still belong to the source recipe.
  EXPECT_EQ(clone.saleProducts[0].recipeId, clone.id);
  EXPECT_EQ(clone.saleProducts[0].actualQuantitySold, 0);
  EXPECT_EQ(cardTitles(), QStringList({"Apple pie", "Apple pie – Copy (Copy)"}));
}

TEST_F(RecipesTabTest, EditingFromTheCardUpdatesTheStoredRecipe) {
  start({loaf("a", "Apple pie")});
  vm->editRecipe(0);
  auto* editor = pushed<RecipeEditorViewModel>();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->title(), "Edit Recipe");
  EXPECT_EQ(editor->saveButtonText(), "Update Recipe");
  editor->setName(QStringLiteral("Apple crumble"));
  ASSERT_TRUE(editor->save());
  const std::vector<Recipe> stored = storedRecipes();
  // Saving replaces the record with the same id, so the list does not grow.
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].id, "a");
  EXPECT_EQ(stored[0].name, "Apple crumble");
  EXPECT_EQ(cardTitles(), QStringList({"Apple crumble"}));
}

TEST_F(RecipesTabTest, DetailsShowCostsProfitsAndDeleteDropsTheRecipeAndItsFolder) {
  // $12.00 of flour for 12 servings, sold as six-packs at $5.00: a loss of $1.00 a pack.
  Recipe r = recipe("a", "Apple pie",
                    {ingredientLine("Flour", 2400.0, "g", "flour"), ingredientLine("sugar", 1.0, "cup", "gone", "Icing")});
  // A yield of 12 servings makes two six-packs, sold for $10.00 together.
  r.saleProducts = {saleOption("Six-pack", "a", 6, 5.0)};
  r.instructions = {"Mix", "Bake"};
  start({r, loaf("b", "Bread")});
  moveTo("Apple pie", "Pies");

  vm->openDetails(rowOf("Apple pie"));
  auto* details = pushed<RecipeDetailsViewModel>();
  ASSERT_NE(details, nullptr);
  EXPECT_EQ(details->yieldLine(), "Yield: 12.0 Servings");
  const auto& rows = *details->ingredientRows();
  // The sections are laid out as one flat list, each with a heading, its lines and a total. The
  // sugar line is therefore row 4, after heading, flour, total and the second heading.
  EXPECT_EQ(column(rows, IngredientDetailListModel::TextRole),
            QStringList({"Main", "2400.0 g Flour", "Total (1 ingredient) $12.00", "Icing", "1.0 cup sugar",
                         "Total (1 ingredient) $0.00"}));
  // The line refers to the pantry id "gone", which does not exist. It shows no cost of its own and
  // adds nothing to the total.
  EXPECT_EQ(role(rows, 4, IngredientDetailListModel::NoteRole), " (Not linked or missing cost/quantity data)");
  EXPECT_FALSE(rows.data(rows.index(4), IngredientDetailListModel::NoteLinkedRole).toBool());
  EXPECT_EQ(role(rows, 4, IngredientDetailListModel::CostTextRole), "N/A");
  EXPECT_EQ(details->totalText(), "$12.00");
  const auto& profits = *details->profitEstimates();
  ASSERT_EQ(profits.count(), 1);
  // $10.00 for the two packs less $12.00 of ingredients gives −$2.00 for the batch, or −$1.00 a
  // pack.
  EXPECT_EQ(role(profits, 0, ProfitEstimateListModel::BatchTextRole), "$-2.00");
  EXPECT_EQ(role(profits, 0, ProfitEstimateListModel::UnitTextRole), "$-1.00");
  EXPECT_TRUE(profits.data(profits.index(0), ProfitEstimateListModel::BatchLossRole).toBool());
  EXPECT_EQ(details->instructions(), QStringList({"1. Mix", "2. Bake"}));

  QSignalSpy closes(details, &RecipeDetailsViewModel::closeRequested);
  details->confirmDelete();
  EXPECT_TRUE(details->deleteDialogOpen());
  EXPECT_EQ(details->deleteDialogMessage(), "Are you sure you want to delete \"Apple pie\"?");
  // Answering no leaves the record in place, and the page stays open: the single close signal
  // comes from the second answer.
  details->answerDelete(false);
  EXPECT_EQ(storedRecipes().size(), 2u);
  details->confirmDelete();
  details->answerDelete(true);
  EXPECT_EQ(closes.count(), 1);
  EXPECT_EQ(cardTitles(), QStringList({"Bread"}));
  EXPECT_EQ(testing_support::idsOf(storedRecipes()), std::vector<std::string>{"b"});
  // The recipe was the last one in "Pies", so deleting it also clears the assignment and removes
  // the chip.
  EXPECT_TRUE(storedFolders().names.empty());
  EXPECT_EQ(column(*vm->chips(), FolderChipListModel::LabelRole), QStringList({"All"}));
}

TEST_F(RecipesTabTest, EditingFromTheDetailsShowsAndStoresTheEditedRecipe) {
  start({loaf("a", "Apple pie")});
  vm->openDetails(0);
  auto* details = pushed<RecipeDetailsViewModel>();
  ASSERT_NE(details, nullptr);
  // The details page pushes the editor through its own signal, which the fixture's spy on the list
  // does not see.
  QSignalSpy detailPushes(details, &RecipeDetailsViewModel::pushPage);
  details->edit();
  ASSERT_EQ(detailPushes.count(), 1);
  auto* editor = qobject_cast<RecipeEditorViewModel*>(detailPushes.last().at(1).value<QObject*>());
  ASSERT_NE(editor, nullptr);
  editor->setName(QStringLiteral("Apple tart"));
  ASSERT_TRUE(editor->save());
  // The open details page follows the saved recipe without being opened again.
  EXPECT_EQ(details->name(), "Apple tart");
  EXPECT_EQ(storedRecipes()[0].name, "Apple tart");
}

TEST_F(RecipesTabTest, TheScalerSavesTheScaledCopyAsANewRecipe) {
  Recipe r = recipe("a", "Dough", {ingredientLine("Flour", 333.0, "g", "flour"), ingredientLine("Milk", 10.0, "ml")},
                    1000.0, "g");
  start({r});
  vm->activateMenuEntry(0, static_cast<int>(RecipeMenuAction::Scale));
  auto* scaler = pushed<RecipeScalerViewModel>();
  ASSERT_NE(scaler, nullptr);
  EXPECT_EQ(scaler->title(), "Scale: Dough");
  // The base weight is taken from the yield, as that is given in grams.
  EXPECT_EQ(scaler->baseDoughWeightText(), "1000");
  EXPECT_EQ(scaler->factorText(), "Scaling factor: 1.000x");
  // Without a target there is nothing to scale, so no copy can be saved.
  EXPECT_FALSE(scaler->canSave());
  // save() refuses by itself too and does not rely on a disabled button.
  EXPECT_FALSE(scaler->save());

  scaler->setTargetWeightText(QStringLiteral("1500"));
  // 1500 / 1000 = 1.5.
  EXPECT_EQ(scaler->factorText(), "Scaling factor: 1.500x");
  EXPECT_TRUE(scaler->canSave());
  // 333 × 1.5 = 499.5, shown as whole grams; 10 × 1.5 = 15, shown with two decimals because the
  // unit is not grams.
  EXPECT_EQ(column(*scaler->scaledRows(), ScaledIngredientListModel::AmountTextRole), QStringList({"500 g", "15.00 ml"}));

  // The servings target keeps its own text; with no servings base a target alone gives factor 1.
  scaler->setMode(1);
  EXPECT_EQ(scaler->targetServingsText(), "");
  // The weight typed earlier does not count in this mode, so saving is off again.
  EXPECT_FALSE(scaler->canSave());
  // Back to the weight mode before saving, so the factor of 1.5 applies again.
  scaler->setMode(0);
  EXPECT_EQ(scaler->targetWeightText(), "1500");

  QSignalSpy closes(scaler, &RecipeScalerViewModel::closeRequested);
  ASSERT_TRUE(scaler->save());
  EXPECT_EQ(closes.count(), 1);
  const std::vector<Recipe> stored = storedRecipes();
  // The scaled recipe is added next to the source, which stays in the list.
  ASSERT_EQ(stored.size(), 2u);
  // The name is made from the factor with two decimals and the target weight, so copies at
  // different sizes can be told apart.
  EXPECT_EQ(stored[1].name, "Dough – Scaled x1.50 (1500g)");
  EXPECT_EQ(app().notice(), "Saved scaled recipe: Dough – Scaled x1.50 (1500g)");
  EXPECT_EQ(cardTitles().size(), 2);
}

}  // namespace
}  // namespace crumbwise::app
