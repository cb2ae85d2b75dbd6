// The tabs of the home screen: the one list the bottom bar, the home screen's stacks and the
// tests read.
//
// How to add a screen:
// 1. Make a folder src/app/<feature>/ holding the screen's view-models, list models and QML pages,
//    with a CMakeLists.txt that declares it as the QML module Crumbwise.<Feature> (copy
//    pantry/CMakeLists.txt and list its files), and add_subdirectory() it in src/app/CMakeLists.txt
//    before shell; link it to crumbwise_shell in shell/CMakeLists.txt.
// 2. View-models and models carry QML_ELEMENT (QML_UNCREATABLE when QML must not make them);
//    rows a page lists are list models over ListModelBase (common/), never maps of strings. The
//    page declares `required property <Feature>ViewModel viewModel`, imports what it uses by URI
//    (Crumbwise.Common for the theme and shared components, and its own module for its C++ types,
//    which Qt 6.4 does not give a page through its folder) and takes every colour and font size
//    from Theme. A file whose delegates use ids from outside them starts with
//    `pragma ComponentBehavior: Bound` (not a file with a Loader: Qt 6.4 does not load bound
//    components). The qmllint_* and qml_load_all tests check all of this.
// 3. Here: give the tab its page and a make<Feature>ViewModel() that makes the view-model as a
//    child of `parent`, shows it the lists it needs now and on their change signals, and routes
//    its changes to the controller's change operations (see makePantryViewModel).
// A page pushed over a tab (an editor, the details, the starter calculator over the bulk
// results) belongs to the screen that opens it: that view-model makes the page's view-model as
// its own child, returns it to its page to push (`{ viewModel: ... }`), and takes the result
// through a signal of the page's view-model; the controller has no member for it.
#include "shell/app_tabs.h"

#include "pantry/pantry_view_model.h"
#include "platform/platform_services.h"
#include "recipes/recipes_list_view_model.h"
#include "shell/app_controller.h"
#include "starter/starter_calculator_view_model.h"
#include "starter/starter_ratio_store.h"

namespace crumbwise::app {

namespace {

QUrl pageOf(const char* module, const char* file) {
  return QUrl(QStringLiteral("qrc:/qt/qml/Crumbwise/%1/%2").arg(QLatin1String(module), QLatin1String(file)));
}

QObject* makeStarterViewModel(AppController& app, QObject* parent) {
  auto& platform = app.context().platform;
  return new StarterCalculatorViewModel(starterRatioStore(app.context().folder), platform.share(), platform.print(), 0,
                                        QStringLiteral("g"), parent);
}

QObject* makePantryViewModel(AppController& app, QObject* parent) {
  auto* vm = new PantryViewModel(parent);
  vm->setPantryCallbacks([&app](const CostCatalogItem& item) { app.addOrUpdateCostCatalogItem(item); },
                         [&app](const CostCatalogItem& item) { app.deleteCostCatalogItem(item); });
  vm->setPackagingCallbacks([&app](const PackagingItem& item) { app.addOrUpdatePackagingItem(item); },
                            [&app](const PackagingItem& item) { app.deletePackagingItem(item); });
  const auto showPantry = [vm, &app] { vm->setPantryItems(app.costCatalogItems()); };
  const auto showPackaging = [vm, &app] { vm->setPackagingItems(app.packagingItems()); };
  QObject::connect(&app, &AppController::costCatalogItemsChanged, vm, showPantry);
  QObject::connect(&app, &AppController::packagingItemsChanged, vm, showPackaging);
  showPantry();
  showPackaging();
  return vm;
}

QObject* makeRecipesViewModel(AppController& app, QObject* parent) {
  auto* vm = new RecipesListViewModel(app.context().folder, &app.context().recipeProvider, parent);
  vm->setCallbacks([&app](const Recipe& recipe) { app.addOrUpdateRecipe(recipe); },
                   [&app](const std::string& recipeId) { app.deleteRecipe(recipeId); },
                   [&app](const Recipe& recipe) { app.addOrUpdateRecipe(recipe); });
  QObject::connect(vm, &RecipesListViewModel::noticeRequested, &app, &AppController::showNotice);
  const auto showPantry = [vm, &app] { vm->setPantryItems(app.costCatalogItems()); };
  QObject::connect(&app, &AppController::recipesChanged, vm, [vm, &app] { vm->setRecipes(app.recipes()); });
  QObject::connect(&app, &AppController::costCatalogItemsChanged, vm, showPantry);
  showPantry();
  // Before the first load: shown, but not synced with the folders.
  vm->setRecipes(app.recipes(), false);
  return vm;
}

}  // namespace

std::vector<TabEntry> appTabs(AppController& app) {
  using Make = std::function<QObject*(QObject*)>;
  return {
      // The Home tab's app bar and menu are the home screen's own.
      {"home", "Home", "home", {}, {}, false, {}},
      {"starter", "Starter", "calculate", pageOf("Starter", "StarterCalculatorScreen.qml"), {}, false,
       Make([&app](QObject* parent) { return makeStarterViewModel(app, parent); })},
      {"recipes", "Recipes", "menu_book", pageOf("Recipes", "RecipesListScreen.qml"), {}, false,
       Make([&app](QObject* parent) { return makeRecipesViewModel(app, parent); })},
      {"pantry", "Pantry", "dining", pageOf("Pantry", "PantryTab.qml"), {}, false,
       Make([&app](QObject* parent) { return makePantryViewModel(app, parent); })},
      {"bulk", "Bulk Calc", "scale", {}, "Bulk Calculator", false, {}},
      {"sales", "Sales", "shopping_cart", {}, "My Sales Events", false, {}},
      {"profit", "Profit", "money", {}, "Profit Analytics", true, {}},
  };
}

}  // namespace crumbwise::app
