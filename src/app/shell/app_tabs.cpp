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

#include <QPointer>
#include <cmath>
#include <functional>
#include <memory>

#include <QTimer>

#include "costing/event_snapshot.h"
#include "home/home_view_model.h"
#include "production/expected_batches.h"
#include "sales/sale_event_details_view_model.h"
#include "pantry/cost_changes_view_model.h"
#include "pantry/pantry_view_model.h"
#include "pantry/price_history_view_model.h"
#include "platform/platform_services.h"
#include "profit/yearly_profit_view_model.h"
#include "production/bulk_calculator_view_model.h"
#include "sales/sales_list_view_model.h"
#include "recipes/recipes_list_view_model.h"
#include "shell/app_controller.h"
#include "starter/starter_calculator_view_model.h"
#include "starter/starter_ratio_store.h"

namespace crumbwise::app {

namespace {

BulkCalculatorViewModel* makeEventBulkViewModel(AppController& app, const SaleEvent& event, QObject* parent);
// `shownOn`: the tab whose stack holds its page, so its cards redraw while that tab is shown.
QObject* makeSalesViewModel(AppController& app, QObject* parent, const QString& shownOn = QStringLiteral("sales"));
SaleEventDetailsViewModel* makeEventDetails(AppController& app, const SaleEvent& event, QObject* parent);

QUrl pageOf(const char* module, const char* file) {
  return QUrl(QStringLiteral("qrc:/qt/qml/Crumbwise/%1/%2").arg(QLatin1String(module), QLatin1String(file)));
}

QObject* makeStarterViewModel(AppController& app, QObject* parent) {
  auto& platform = app.context().platform;
  return new StarterCalculatorViewModel(starterRatioStore(app.context().folder), platform.share(), platform.print(), 0,
                                        QStringLiteral("g"), parent);
}

// An item's price history, following the item as it is saved; null when the item is not in the
// lists (deleted meanwhile).
PriceHistoryViewModel* makePriceHistory(AppController& app, int kind, const QString& itemId, QObject* parent) {
  const std::string id = itemId.toStdString();
  PriceHistoryViewModel* vm = nullptr;
  const DateTime now = DateTime::now();
  if (kind == static_cast<int>(PricedItemKind::Pantry)) {
    for (const CostCatalogItem& item : app.costCatalogItems()) {
      if (item.id == id) vm = new PriceHistoryViewModel(app.context().folder, item, now, parent);
    }
  } else {
    for (const PackagingItem& item : app.packagingItems()) {
      if (item.id == id) vm = new PriceHistoryViewModel(app.context().folder, item, now, parent);
    }
  }
  if (vm == nullptr) return nullptr;
  QObject::connect(&app, &AppController::costCatalogItemsChanged, vm, [vm, &app] {
    for (const CostCatalogItem& item : app.costCatalogItems()) vm->setItem(item);
    vm->reload(DateTime::now());
  });
  QObject::connect(&app, &AppController::packagingItemsChanged, vm, [vm, &app] {
    for (const PackagingItem& item : app.packagingItems()) vm->setItem(item);
    vm->reload(DateTime::now());
  });
  return vm;
}

// Answers a screen's request for an item's price history with the page, keeping only the latest.
template <typename Screen>
void pushPriceHistoryOn(AppController& app, Screen* screen) {
  auto page = std::make_shared<QPointer<QObject>>();
  QObject::connect(screen, &Screen::priceHistoryRequested, screen, [screen, &app, page](int kind, const QString& id) {
    PriceHistoryViewModel* vm = makePriceHistory(app, kind, id, screen);
    if (vm == nullptr) return;
    if (*page) (*page)->deleteLater();
    *page = vm;
    emit screen->pageRequested(pageOf("Pantry", "PriceHistoryPage.qml"), vm);
  });
}

// The Cost Changes page, recomputed after every load and whenever it is opened again.
CostChangesViewModel* makeCostChanges(AppController& app, QObject* parent) {
  auto& platform = app.context().platform;
  auto* vm = new CostChangesViewModel(app.context().folder, platform.share(), platform.clipboard(), DateTime::now(),
                                      parent);
  QObject::connect(vm, &CostChangesViewModel::noticeRequested, &app, &AppController::showNotice);
  const auto show = [vm, &app] { vm->setLists(app.costCatalogItems(), app.packagingItems(), app.recipes()); };
  QObject::connect(&app, &AppController::listsChanged, vm, show);
  pushPriceHistoryOn(app, vm);
  show();
  return vm;
}

// Answers a screen's request for the Cost Changes page, keeping only the latest.
template <typename Screen>
void pushCostChangesOn(AppController& app, Screen* screen) {
  auto page = std::make_shared<QPointer<QObject>>();
  QObject::connect(screen, &Screen::costChangesRequested, screen, [screen, &app, page] {
    if (*page) (*page)->deleteLater();
    *page = makeCostChanges(app, screen);
    emit screen->pageRequested(pageOf("Pantry", "CostChangesPage.qml"), page->data());
  });
}

QObject* makeHomeViewModel(AppController& app, QObject* parent) {
  const AppContext& context = app.context();
  HomeActions actions;
  actions.openTab = [&app](const QString& name) { app.selectTabNamed(name); };
  actions.setFlag = [&app](const char* key) { app.setOnboardingFlag(key); };
  actions.replayOnboarding = [&app] { app.replayOnboardingTutorial(); };
  actions.showNotice = [&app](const QString& text) { app.showNotice(text); };
  actions.showNoticeWithAction = [&app](const QString& text, const QString& actionText, std::function<void()> action) {
    app.showNoticeWithAction(text, actionText, std::move(action));
  };
  actions.reload = [&app](bool replaced) { return app.reload(replaced); };
  auto* vm = new HomeViewModel({context.folder, context.platform, context.recipeProvider, context.saleEventProvider},
                               std::move(actions), parent);
  // Each list is copied when it changed, and the page recomputes once per load.
  QObject::connect(&app, &AppController::recipesChanged, vm, [vm, &app] { vm->setRecipes(app.recipes()); });
  QObject::connect(&app, &AppController::costCatalogItemsChanged, vm,
                   [vm, &app] { vm->setCostCatalogItems(app.costCatalogItems()); });
  QObject::connect(&app, &AppController::salesEventsChanged, vm, [vm, &app] { vm->setSalesEvents(app.salesEvents()); });
  QObject::connect(&app, &AppController::packagingItemsChanged, vm,
                   [vm, &app] { vm->setPackagingItems(app.packagingItems()); });
  const auto showLists = [vm] { vm->showChangedLists(); };
  const auto showFlags = [vm, &app] { vm->setFlags(app.onboardingFlags()); };
  // The welcome dialog is offered after every load and replay while it has not been seen, once
  // the page has had a frame.
  const auto offerWelcome = [vm] { QTimer::singleShot(0, vm, &HomeViewModel::showOnboardingWelcomeDialog); };
  QObject::connect(&app, &AppController::listsChanged, vm, showLists);
  QObject::connect(&app, &AppController::listsChanged, vm, offerWelcome);
  QObject::connect(&app, &AppController::onboardingFlagsChanged, vm, showFlags);
  QObject::connect(&app, &AppController::onboardingFlagsChanged, vm, offerWelcome);
  // A recent event opens its details over the Home tab, so nothing open on the Sales tab is
  // touched; Back returns to Home. Only the latest is kept: to open another, that page has left.
  auto details = std::make_shared<QPointer<QObject>>();
  QObject::connect(vm, &HomeViewModel::saleEventDetailsRequested, vm, [vm, &app, details](const QString& eventId) {
    const std::string id = eventId.toStdString();
    for (const SaleEvent& event : app.salesEvents()) {
      if (event.id != id) continue;
      if (*details) (*details)->deleteLater();
      *details = makeEventDetails(app, event, vm);
      emit vm->pageRequested(pageOf("Sales", "SaleEventDetailsPage.qml"), details->data());
      return;
    }
  });
  pushCostChangesOn(app, vm);
  showLists();
  showFlags();
  return vm;
}

QObject* makePantryViewModel(AppController& app, QObject* parent) {
  auto* vm = new PantryViewModel(parent);
  vm->setPantryCallbacks([&app](const CostCatalogItem& item) { app.addOrUpdateCostCatalogItem(item); },
                         [&app](const CostCatalogItem& item) { app.deleteCostCatalogItem(item); });
  vm->setPackagingCallbacks([&app](const PackagingItem& item) { app.addOrUpdatePackagingItem(item); },
                            [&app](const PackagingItem& item) { app.deletePackagingItem(item); });
  QObject::connect(&app, &AppController::recipesChanged, vm, [vm, &app] { vm->setRecipes(app.recipes()); });
  vm->setRecipes(app.recipes());
  const auto showPantry = [vm, &app] { vm->setPantryItems(app.costCatalogItems()); };
  const auto showPackaging = [vm, &app] { vm->setPackagingItems(app.packagingItems()); };
  QObject::connect(&app, &AppController::costCatalogItemsChanged, vm, showPantry);
  QObject::connect(&app, &AppController::packagingItemsChanged, vm, showPackaging);
  pushPriceHistoryOn(app, vm);
  pushCostChangesOn(app, vm);
  showPantry();
  showPackaging();
  return vm;
}

// For a tab whose figures cover every sale event (each redraw works through thousands of them):
// `rebuild` runs once per load in which the events, recipes or packaging changed, while the tab is
// shown; a change made while it is hidden (an edit on another tab) is drawn when it is next shown.
void whileShownRebuildOnce(AppController& app, const QString& tab, QObject* vm, const std::function<void()>& rebuild) {
  auto pending = std::make_shared<bool>(false);
  const auto markPending = [pending] { *pending = true; };
  const auto rebuildIfShown = [&app, tab, pending, rebuild] {
    if (!*pending || app.selectedIndex() != app.tabs()->indexOf(tab)) return;
    *pending = false;
    rebuild();
  };
  QObject::connect(&app, &AppController::salesEventsChanged, vm, markPending);
  QObject::connect(&app, &AppController::recipesChanged, vm, markPending);
  QObject::connect(&app, &AppController::packagingItemsChanged, vm, markPending);
  QObject::connect(&app, &AppController::listsChanged, vm, rebuildIfShown);
  QObject::connect(&app, &AppController::selectedIndexChanged, vm, rebuildIfShown);
}

// Built on the first visit. The controller counts each opening as the getting-started visit.
QObject* makeProfitViewModel(AppController& app, QObject* parent) {
  auto& platform = app.context().platform;
  auto* vm = new YearlyProfitViewModel(app.context().folder, platform.share(), platform.clipboard(), DateTime::now(),
                                       parent);
  QObject::connect(vm, &YearlyProfitViewModel::noticeRequested, &app, &AppController::showNotice);
  const auto showLists = [vm, &app] { vm->setListsSharingEvents(app.recipes(), app.sharedSalesEvents(), app.packagingItems()); };
  // One rebuild per load, however many of its three lists changed; a new pantry list alone
  // changes no figure.
  whileShownRebuildOnce(app, QStringLiteral("profit"), vm, showLists);
  // A product of the breakdown table opens a sales list filtered to it and the period over the
  // Profit tab; the Sales tab keeps its own filters and pages.
  auto drillDown = std::make_shared<QPointer<QObject>>();
  QObject::connect(vm, &YearlyProfitViewModel::productDrillDownRequested, vm, [vm, &app, drillDown] {
    if (!vm->lastDrillDown()) return;
    if (*drillDown) (*drillDown)->deleteLater();
    auto* sales = static_cast<SalesListViewModel*>(makeSalesViewModel(app, vm, QStringLiteral("profit")));
    const ProfitDrillDown& drill = *vm->lastDrillDown();
    sales->applyDrillDown(drill.searchText, drill.rangeStart, drill.rangeEnd);
    *drillDown = sales;
    emit vm->pageRequested(pageOf("Sales", "SalesTab.qml"), sales);
  });
  showLists();
  return vm;
}


// The bulk calculator over a sale event's details: a page of the Sales tab, so the Bulk Calc tab
// keeps what the baker typed there.
BulkCalculatorViewModel* makeBulkCalculator(AppController& app, QObject* parent) {
  auto& platform = app.context().platform;
  auto* vm = new BulkCalculatorViewModel(app.recipes(), app.costCatalogItems(),
                                         starterRatioStore(app.context().folder), platform.share(), platform.print(),
                                         parent);
  QObject::connect(&app, &AppController::recipesChanged, vm, [vm, &app] { vm->setRecipes(app.recipes()); });
  QObject::connect(&app, &AppController::costCatalogItemsChanged, vm,
                   [vm, &app] { vm->setCostCatalogItems(app.costCatalogItems()); });
  QObject::connect(vm, &BulkCalculatorViewModel::noticeRequested, &app, &AppController::showNotice);
  return vm;
}

// The bulk calculator in event mode is given the event itself, so it finds the batches as the
// command line does: the expected batches, else the event's prepared products.
BulkCalculatorViewModel* makeEventBulkViewModel(AppController& app, const SaleEvent& event, QObject* parent) {
  auto* vm = makeBulkCalculator(app, parent);
  vm->enterEventMode(event, expectedRecipeBatchesByRecipeId(event, app.recipes()));
  return vm;
}

// A sale event's details opened from outside the Sales tab (Home's recent events), wired to the
// controller's change operations as the Sales tab wires its own.
SaleEventDetailsViewModel* makeEventDetails(AppController& app, const SaleEvent& event, QObject* parent) {
  auto* details =
      new SaleEventDetailsViewModel(event, app.recipes(), app.costCatalogItems(), app.packagingItems(), parent);
  details->setShareService(&app.context().platform.share());
  details->setCallbacks(
      [&app](const SaleEvent& edited) {
        app.addOrUpdateSaleEvent(
            finalizeEventSnapshot(edited, app.packagingItems(), app.costCatalogItems(), app.recipes()));
      },
      [&app](const std::string& id) { app.deleteSaleEvent(id); });
  // It shows the stored event after every change.
  QObject::connect(&app, &AppController::salesEventsChanged, details, [details, &app] {
    for (const SaleEvent& stored : app.salesEvents()) {
      if (stored.id == details->displayedEvent().id) {
        details->showEvent(stored);
        break;
      }
    }
  });
  auto bulk = std::make_shared<QPointer<QObject>>();
  QObject::connect(details, &SaleEventDetailsViewModel::bulkCalculatorRequested, details,
                   [details, &app, bulk](const SaleEvent& shown) {
                     if (*bulk) (*bulk)->deleteLater();
                     *bulk = makeEventBulkViewModel(app, shown, details);
                     emit details->pageRequested(pageOf("Production", "BulkCalculatorScreen.qml"), bulk->data());
                   });
  return details;
}

QObject* makeSalesViewModel(AppController& app, QObject* parent, const QString& shownOn) {
  auto* vm = new SalesListViewModel(parent);
  vm->setCallbacks([&app](const SaleEvent& event) { return app.addOrUpdateSaleEvent(event); },
                   [&app](const std::string& id) { return app.deleteSaleEvent(id); },
                   [&app](const QString& text) { app.showNotice(text); });
  vm->setPlannerServices(&app.context().folder, &app.context().saleEventProvider);
  vm->setPlatform(&app.context().platform);
  const auto show = [vm, &app] {
    vm->setListsSharingEvents(app.sharedSalesEvents(), app.recipes(), app.costCatalogItems(), app.packagingItems());
  };
  // The cards are redrawn once per load when the events, recipes or packaging changed; a pantry
  // edit only reaches the editors opened next.
  QObject::connect(&app, &AppController::costCatalogItemsChanged, vm,
                   [vm, &app] { vm->setPantryItems(app.costCatalogItems()); });
  whileShownRebuildOnce(app, shownOn, vm, show);
  // A details page's "Bulk Calculator": the bulk calculator in event mode is pushed over it, with
  // the event's expected batches in the order the event lists its recipes.
  // Only the latest one is kept: the page of an earlier one has been closed to reach a details page.
  auto eventBulk = std::make_shared<QPointer<QObject>>();
  QObject::connect(vm, &SalesListViewModel::bulkCalculatorRequested, vm,
                   [vm, &app, eventBulk](const SaleEvent& event) {
                     if (*eventBulk) (*eventBulk)->deleteLater();
                     *eventBulk = makeEventBulkViewModel(app, event, vm);
                     emit vm->pageRequested(pageOf("Production", "BulkCalculatorScreen.qml"), eventBulk->data());
                   });
  show();
  return vm;
}

QObject* makeRecipesViewModel(AppController& app, QObject* parent) {
  auto* vm = new RecipesListViewModel(app.context().folder, &app.context().recipeProvider, parent);
  vm->setCallbacks([&app](const Recipe& recipe) { return app.addOrUpdateRecipe(recipe); },
                   [&app](const std::string& recipeId) { return app.deleteRecipe(recipeId); },
                   [&app](const Recipe& recipe) { return app.addOrUpdateRecipe(recipe); });
  // A pantry item opened from a cost note is saved like one edited on the Pantry tab.
  vm->setPantryItemSave([&app](const CostCatalogItem& item) { app.addOrUpdateCostCatalogItem(item); });
  QObject::connect(vm, &RecipesListViewModel::noticeRequested, &app, &AppController::showNotice);
  const auto showPantry = [vm, &app] { vm->setPantryItems(app.costCatalogItems()); };
  QObject::connect(&app, &AppController::recipesChanged, vm, [vm, &app] { vm->setRecipes(app.recipes()); });
  QObject::connect(&app, &AppController::costCatalogItemsChanged, vm, showPantry);
  showPantry();
  // Before the first load: shown, but not synced with the folders.
  vm->setRecipes(app.recipes(), false);
  return vm;
}

// The tab list; `app` is only used by the view-model makers, which run when a tab is built, so
// the list can be read without a controller (null) for its names and labels.
std::vector<TabEntry> tabList(AppController* app) {
  using Make = std::function<QObject*(QObject*)>;
  return {
      // The Home tab's app bar and menu are the home screen's own.
      {"home", "Home", "home", pageOf("Home", "HomeTab.qml"), {}, false,
       Make([app](QObject* parent) { return makeHomeViewModel(*app, parent); })},
      {"starter", "Starter", "calculate", pageOf("Starter", "StarterCalculatorScreen.qml"), {}, false,
       Make([app](QObject* parent) { return makeStarterViewModel(*app, parent); })},
      {"recipes", "Recipes", "menu_book", pageOf("Recipes", "RecipesListScreen.qml"), {}, false,
       Make([app](QObject* parent) { return makeRecipesViewModel(*app, parent); })},
      {"pantry", "Pantry", "dining", pageOf("Pantry", "PantryTab.qml"), {}, false,
       Make([app](QObject* parent) { return makePantryViewModel(*app, parent); })},
      {"bulk", "Bulk Calc", "scale", pageOf("Production", "BulkCalculatorScreen.qml"), "Bulk Calculator", false,
       Make([app](QObject* parent) { return makeBulkCalculator(*app, parent); })},
      {"sales", "Sales", "shopping_cart", pageOf("Sales", "SalesTab.qml"), {}, false,
       Make([app](QObject* parent) { return makeSalesViewModel(*app, parent); })},
      {"profit", "Profit", "money", pageOf("Profit", "YearlyProfitScreen.qml"), {}, true,
       Make([app](QObject* parent) { return makeProfitViewModel(*app, parent); })},
  };
}

}  // namespace

std::vector<TabEntry> appTabs(AppController& app) { return tabList(&app); }

QStringList appTabLabels() {
  QStringList labels;
  for (const TabEntry& tab : tabList(nullptr)) labels << tab.label;
  return labels;
}

}  // namespace crumbwise::app
