/*
 * Puts the app into the state each picture should show. screenshotShots() returns pairs of a
 * picture name and a function; run with a ShotContext, the function selects a tab, takes its
 * view-model and drives it until the wanted page, dialog or notice is in view. Parts that only the
 * QML side has are found by object name and worked through properties and invokeMethod. Heights
 * and positions are right only once the event loop has laid the page out, so waits come before the
 * scrolling. The shots act on a running app, and some leave stored changes behind, such as plans
 * and Profit settings.
 */
#include <QDate>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>

#include "backup/backup_format.h"
#include "backup/data_backup_util.h"
#include "home/home_view_model.h"
#include "onboarding/sample_bundle_seed.h"
#include "pantry/cost_changes_view_model.h"
#include "pantry/pantry_view_model.h"
#include "profit/yearly_profit_view_model.h"
#include "production/bulk_calculator_view_model.h"
#include "sales/event_planner_view_model.h"
#include "sales/sale_event_editor_view_model.h"
#include "sales/sales_list_view_model.h"
#include "recipes/recipe_details_view_model.h"
#include "recipes/recipe_editor_view_model.h"
#include "recipes/recipe_scaler_view_model.h"
#include "recipes/recipes_list_view_model.h"
#include "screenshots/screenshot_runner.h"
#include "shell/app_controller.h"
#include "starter/starter_calculator_view_model.h"

namespace crumbwise::app {

namespace {

// A year of markets for the Profit tab's pictures, shown to its view-model only (nothing is
// stored, so the other pictures keep the small data set).
void showYearOfEvents(YearlyProfitViewModel& vm, const AppController& app) {
  // A copy of the app's list, so the two made-up recipes added below never reach AppController or
  // its store.
  std::vector<Recipe> recipes = app.recipes();
  Recipe rolls;
  rolls.id = "shot-rolls";
  rolls.name = "Cinnamon Rolls";
  Recipe rye;
  rye.id = "shot-rye";
  rye.name = "Seeded Rye";
  recipes.push_back(rolls);
  recipes.push_back(rye);
  // The loaf lines borrow the id of the first recipe in the list, so their sales count towards a
  // recipe the app itself knows.
  const std::string loafId = recipes.empty() ? std::string() : recipes.front().id;

  // Builds one product line from the empty product, so fields not set here keep that product's
  // values.
  const auto line = [](std::string name, std::string recipeId, double quantity, double sold, double price,
                       double cogsEach) {
    SaleProduct p = SaleProduct::empty();
    p.productName = std::move(name);
    p.recipeId = std::move(recipeId);
    p.quantity = quantity;
    p.actualQuantitySold = sold;
    p.pricePerUnit = price;
    p.cogsPerPackage = cogsEach;
    // The cost covers everything prepared, sold or not: 12 roll boxes at 3.1 each cost 37.2 even
    // in a week that sells 8 of them.
    p.cogsForPrepared = cogsEach * quantity;
    return p;
  };
  // Indexed by week % 4, so the 40 weeks split into 20 farmers markets, 10 pop-ups and 10 local
  // shop days. The "Farmers Market" picture therefore has half of the events to show.
  const SaleChannel channels[] = {SaleChannel::FarmersMarket, SaleChannel::FarmersMarket, SaleChannel::PopUp,
                                  SaleChannel::LocalShop};
  std::vector<SaleEvent> events;
  for (int week = 0; week < 40; ++week) {
    // A week is 604,800,000,000 microseconds, more than 32 bits hold, so the product is worked out
    // in 64 bits. Week 0 falls on 1 February 2025 and week 39, 273 days later, on 1 November 2025.
    const DateTime date = DateTime::local(2025, 2, 1, 8).addMicros(std::int64_t(week) * 7 * 24 * 3600 * 1000000LL);
    // Climbs from 1.0 to 1.5 over 13 weeks and then drops back, which gives the charts a shape.
    // Week 0 prepares 20 loaves, week 6 prepares 25 and sells 23 (6 % 4 is 2 left over), week 12
    // prepares 30, and week 13 is at 20 again.
    const double season = 1.0 + 0.5 * ((week % 13) / 12.0);
    std::vector<SaleProduct> lines = {
        line("Whole loaf", loafId, 20 * season, 20 * season - (week % 4), 12.0, 3.4),
        line("Cinnamon roll box", rolls.id, 12, 12 - (week % 5), 9.0, 3.1),
    };
    // Every third week also has rye, 14 weeks in all. Between 6 and 9 of the 10 are sold, so the
    // rye never sells out and always has a cost without a sale.
    if (week % 3 == 0) lines.push_back(line("Rye half loaf", rye.id, 10, 6 + (week % 4), 6.5, 2.9));
    SaleEvent event = SaleEvent::create("Market week " + std::to_string(week + 1), date, channels[week % 4], lines);
    // week % 4 == 2 is also the pop-up's place in `channels`, so the fee falls on pop-ups only.
    // Change the two together if the fee should stay with that channel.
    if (week % 4 == 2) event.miscFees = 35.0;
    events.push_back(event);
  }
  // The extended recipe list goes in together with the events, because the event lines refer to
  // the ids "shot-rolls" and "shot-rye", which app.recipes() does not have.
  vm.setLists(recipes, events, app.packagingItems());
}

// The position of the recipe card called `name`, or -1.
int recipeRow(RecipesListViewModel& list, const std::string& name) {
  // Takes the first exact match. The names are compared as UTF-8 bytes, so accents and case have
  // to be the same as in the stored name.
  for (int row = 0; row < list.cards()->count(); ++row) {
    if (list.cards()->at(row)->name == name) return row;
  }
  return -1;
}

// The position of the pantry card called `name`, or -1.
int pantryRow(PantryViewModel& pantry, const QString& name) {
  PantryItemListModel* items = pantry.pantryItems();
  // Reads the name through the model's role, as a view would. The row returned is good only until
  // the list changes, so look it up again after an edit.
  for (int row = 0; row < items->rowCount(); ++row) {
    if (items->data(items->index(row), PantryItemListModel::NameRole).toString() == name) return row;
  }
  return -1;
}

// The Profit tab with a year of events and the settings given (each picture sets all of them,
// as the settings are stored).
YearlyProfitViewModel* showProfit(ShotContext& c, const char* timeframe, const char* mode, const char* channel,
                                  const char* chartStyle) {
  // Selected before its view-model is asked for, since AppController::selectTab builds a tab
  // before showing it. The other shots keep the same order.
  c.selectTab(QStringLiteral("profit"));
  auto* vm = c.tab<YearlyProfitViewModel>(QStringLiteral("profit"));
  if (!vm) return nullptr;
  showYearOfEvents(*vm, c.app());
  vm->setTimeframe(QString::fromLatin1(timeframe));
  vm->setMode(QString::fromLatin1(mode));
  vm->setChannel(QString::fromLatin1(channel));
  vm->setChartStyle(QString::fromLatin1(chartStyle));
  // A fixed day inside the made-up season (February to November 2025), so the chart shows the same
  // period whatever day the pictures are taken. The sample events have fixed dates too; move both
  // together.
  vm->setAnchorDay(QDate(2025, 9, 10));
  return vm;
}

// The Bulk Calc tab with a batch count typed for every sample recipe.
BulkCalculatorViewModel* bulkWithQuantities(ShotContext& c) {
  c.selectTab(QStringLiteral("bulk"));
  auto* bulk = c.tab<BulkCalculatorViewModel>(QStringLiteral("bulk"));
  // Typed as text, as the field takes it, with one fraction among them. The counts go round: a
  // fourth recipe would get "3" again.
  const QStringList counts = {QStringLiteral("3"), QStringLiteral("1.5"), QStringLiteral("2")};
  int next = 0;
  for (const Recipe& recipe : c.app().recipes())
    bulk->setQuantity(QString::fromStdString(recipe.id), counts[next++ % counts.size()]);
  return bulk;
}

SalesListViewModel* salesTab(ShotContext& c) {
  c.selectTab(QStringLiteral("sales"));
  return c.tab<SalesListViewModel>(QStringLiteral("sales"));
}

// The page view-model the next action of the Sales tab (or a page of it) asks to push.
template <typename ViewModel, typename Source, typename Action>
ViewModel* pushedBy(Source* source, Action&& action) {
  // Listens to pageRequested only while `action` runs, so the signal has to be emitted within that
  // call; otherwise the result is null. The first view-model of the wanted type is kept:
  // qobject_cast gives null for other types, and the search goes on. The signal's other receivers
  // get it as usual, so the page still opens.
  ViewModel* pushed = nullptr;
  const auto connection = QObject::connect(source, &Source::pageRequested, source, [&pushed](const QUrl&, QObject* vm) {
    if (!pushed) pushed = qobject_cast<ViewModel*>(vm);
  });
  action();
  // Needed before returning: the slot writes to the local `pushed` through a reference, and a
  // later page request would write to a variable that no longer exists.
  QObject::disconnect(connection);
  return pushed;
}

// Opens a new sale event and fills in its heading fields and up to two product cards. Nothing is
// saved, so the editor stays open with typed values; null means no editor was pushed.
SaleEventEditorViewModel* editorWithProducts(ShotContext& c) {
  SalesListViewModel* sales = salesTab(c);
  auto* editor = pushedBy<SaleEventEditorViewModel>(sales, [sales] { sales->addEvent(); });
  if (!editor) return nullptr;
  editor->setName(QStringLiteral("Riverside Market"));
  editor->setLocation(QStringLiteral("Riverside Park"));
  editor->setDiscountText(QStringLiteral("10"));
  // A new editor already has card 0, so only the second round adds one. Card 0 takes the first
  // recipe with quantity 12, card 1 the second with 8; with a single recipe there is one card, and
  // with none the cards stay untouched.
  for (int card = 0; card < 2 && card < static_cast<int>(editor->recipeChoices().size()); ++card) {
    if (card > 0) editor->addCard();
    editor->chooseRecipe(card, card);
    editor->chooseSaleLabel(card, 0);
    editor->choosePackaging(card, 1);
    editor->setQuantityText(card, card == 0 ? QStringLiteral("12") : QStringLiteral("8"));
  }
  return editor;
}

// Keeps handling events while it waits, which a plain sleep would not: layout, bindings and
// animations go on meanwhile. The timer is set before exec(), since exec() returns only once
// quit() has been called.
void wait(int milliseconds) {
  QEventLoop loop;
  QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
  loop.exec();
}

// Scrolls the flickable called `name` so that its content from `y` (or its end) is in view.
void scrollTo(ShotContext& c, const QString& name, double y) {
  // Before the lookup, so that a page just opened has been created and has its final content
  // height.
  wait(300);
  auto* flick = c.find(name);
  if (!flick) return;
  // The furthest contentY that still fills the view: content 1400 high in a view of 800 gives 600.
  const double bottom = flick->property("contentHeight").toDouble() - flick->property("height").toDouble();
  // With an end of 600, a `y` of 250 stays 250 and 1e9 becomes 600. Content shorter than the view
  // makes `bottom` negative; the inner max turns that into 0, as std::clamp needs an upper bound
  // no lower than the lower one.
  flick->setProperty("contentY", std::clamp(y, 0.0, std::max(0.0, bottom)));
}

// The Home tab as a baker sees it right after the first start, shown from the sample bundle
// without touching the stored data the other pictures use.
void showNewUser(ShotContext& c) {
  c.selectTab(QStringLiteral("home"));
  auto* home = c.tab<HomeViewModel>(QStringLiteral("home"));
  const SampleBundleData bundle = buildSampleBundle();
  HomeLists lists;
  // The sample bundle's items are put behind the starter item, which AppController adds by itself
  // to a pantry that lacks one, so the lists look as they would after a real first start.
  lists.costCatalogItems.push_back(defaultStarterItem());
  lists.costCatalogItems.insert(lists.costCatalogItems.end(), bundle.pantryItems.begin(), bundle.pantryItems.end());
  lists.packagingItems = {bundle.packagingItem};
  lists.recipes = {bundle.recipe};
  home->setLists(lists);
  // Given to the view-model alone; AppController's own flags and the stored ones stay as they are.
  // welcomeSeen is set here, and the home-welcome shot opens that dialog itself.
  OnboardingFlags flags;
  flags.sampleBundleSeeded = true;
  flags.welcomeSeen = true;
  home->setFlags(flags);
}

}  // namespace

// Only builds the list; no step runs until a shot's function is called. The functions capture
// nothing from here, so the list can be kept and run in any order the caller likes.
std::vector<Shot> screenshotShots() {
  return {
      {"home", [](ShotContext& c) { c.selectTab(QStringLiteral("home")); }},
      {"home-import-confirm", [](ShotContext& c) {
         c.selectTab(QStringLiteral("home"));
         // The file chosen in the picker; the question comes before anything is read or replaced.
         qputenv("CRUMBWISE_OUTBOX_PICK", "crumbwise_backup.json");
         // The environment variable holds for the whole process, so it is set just around this
         // call and removed straight after, before another shot could pick up the file by mistake.
         c.tab<HomeViewModel>(QStringLiteral("home"))->importData();
         qunsetenv("CRUMBWISE_OUTBOX_PICK");
       }},
      {"home-import-undo", [](ShotContext& c) {
         c.selectTab(QStringLiteral("home"));
         // A real import of the bakery's own backup: the lists stay as they are, and the notice
         // offers to undo it.
         QTemporaryDir dir;
         // The directory is deleted with `dir` when this function ends, so the import has to read
         // the file within the call below. `out` is declared later and so is destroyed first,
         // before its directory goes.
         const QString file = dir.path() + QStringLiteral("/crumbwise_backup.json");
         QFile out(file);
         if (!dir.isValid() || !out.open(QIODevice::WriteOnly)) return;
         out.write(QByteArray::fromStdString(DataBackupUtil(c.app().context().folder).exportDataAsJson()));
         // Closing writes out what is still buffered; without it the import could read a file that
         // is cut short.
         out.close();
         c.tab<HomeViewModel>(QStringLiteral("home"))->runImportFile(file);
       }},
      {"home-restore-confirm", [](ShotContext& c) {
         c.selectTab(QStringLiteral("home"));
         c.tab<HomeViewModel>(QStringLiteral("home"))->restoreBeforeImport();
       }},
      // The folder holds a copy from before an import (see prepareShotFolder), so the menu offers it.
      {"home-menu", [](ShotContext& c) {
         c.selectTab(QStringLiteral("home"));
         if (auto* menu = c.find(QStringLiteral("overflowMenu"))) QMetaObject::invokeMethod(menu, "open");
       }},
      {"home-theme-menu", [](ShotContext& c) {
         c.selectTab(QStringLiteral("home"));
         if (auto* menu = c.find(QStringLiteral("overflowMenu"))) QMetaObject::invokeMethod(menu, "open");
         // Lets the menu finish opening before its submenu and entry are looked up and used.
         wait(300);
         // The submenu opens from its entry in the menu, as a click on "Theme: …" opens it.
         auto* themeMenu = c.find(QStringLiteral("menuTheme"));
         // The check on themeMenu also protects the comparison: an object without a subMenu
         // property yields null, so a null themeMenu would match the first such object.
         auto* entry = themeMenu ? c.findWhere([themeMenu](QObject* o) {
           return o->property("subMenu").value<QObject*>() == themeMenu;
         }) : nullptr;
         if (entry) QMetaObject::invokeMethod(entry, "triggered");
       }},
      {"home-new-user", showNewUser},
      {"home-welcome", [](ShotContext& c) {
         showNewUser(c);
         if (auto* dialog = c.find(QStringLiteral("welcomeDialog"))) QMetaObject::invokeMethod(dialog, "open");
       }},
      {"home-shortcuts", [](ShotContext& c) {
         c.selectTab(QStringLiteral("home"));
         // scrollTo waits as well, but the grid's `y` is read before scrollTo is entered, so the
         // layout has to be settled by now.
         wait(300);
         if (auto* grid = c.find(QStringLiteral("shortcutGridScroll")))
           scrollTo(c, QStringLiteral("homeScroll"), grid->property("y").toDouble());
       }},
      {"home-recent-events", [](ShotContext& c) {
         c.selectTab(QStringLiteral("home"));
         // Far beyond any content height, so scrollTo stops at the end of the page.
         scrollTo(c, QStringLiteral("homeScroll"), 1e9);
       }},
      {"home-about", [](ShotContext& c) { c.app().showAboutDialog(); }},
      {"home-keyboard-shortcuts", [](ShotContext& c) {
         c.selectTab(QStringLiteral("home"));
         if (auto* dialog = c.find(QStringLiteral("shortcutsDialog"))) QMetaObject::invokeMethod(dialog, "open");
       }},
      {"starter", [](ShotContext& c) {
         c.selectTab(QStringLiteral("starter"));
         c.tab<StarterCalculatorViewModel>(QStringLiteral("starter"))->setAmountText(QStringLiteral("500"));
       }},
      {"starter-plan", [](ShotContext& c) {
         c.selectTab(QStringLiteral("starter"));
         c.tab<StarterCalculatorViewModel>(QStringLiteral("starter"))->setAmountText(QStringLiteral("500"));
         // Let the plan lay out, then scroll to its end.
         QEventLoop loop;
         QTimer::singleShot(300, &loop, &QEventLoop::quit);
         loop.exec();
         if (auto* scroll = c.find(QStringLiteral("starterScroll"))) {
           // The scroll view itself does not scroll; its contentItem has contentHeight and
           // contentY. scrollTo sets contentY on the named item directly, so the inner item is
           // fetched here instead.
           if (auto* flick = scroll->property("contentItem").value<QObject*>()) {
             const double bottom = flick->property("contentHeight").toDouble() - flick->property("height").toDouble();
             flick->setProperty("contentY", std::max(0.0, bottom));
           }
         }
       }},
      {"starter-empty", [](ShotContext& c) {
         c.selectTab(QStringLiteral("starter"));
         c.tab<StarterCalculatorViewModel>(QStringLiteral("starter"))->setAmountText(QString());
       }},
      {"recipes", [](ShotContext& c) { c.selectTab(QStringLiteral("recipes")); }},
      {"recipes-folder", [](ShotContext& c) {
         c.selectTab(QStringLiteral("recipes"));
         c.tab<RecipesListViewModel>(QStringLiteral("recipes"))->selectChip(2);
       }},
      {"recipes-move-to-folder", [](ShotContext& c) {
         c.selectTab(QStringLiteral("recipes"));
         c.tab<RecipesListViewModel>(QStringLiteral("recipes"))->activateMenuEntry(0, 1);
       }},
      {"recipe-editor-new", [](ShotContext& c) {
         c.selectTab(QStringLiteral("recipes"));
         c.tab<RecipesListViewModel>(QStringLiteral("recipes"))->addRecipe();
       }},
      {"recipe-editor-errors", [](ShotContext& c) {
         c.selectTab(QStringLiteral("recipes"));
         auto* list = c.tab<RecipesListViewModel>(QStringLiteral("recipes"));
         list->addRecipe();
         if (auto* editor = qobject_cast<RecipeEditorViewModel*>(list->openPage())) {
           // A fractional count and a name never typed: the picture relies on save() turning these
           // down and leaving the editor open with its messages.
           editor->setSaleOptionItemsPerPackage(0, QStringLiteral("2.5"));
           editor->save();
         }
       }},
      {"recipe-editor-discard", [](ShotContext& c) {
         c.selectTab(QStringLiteral("recipes"));
         auto* list = c.tab<RecipesListViewModel>(QStringLiteral("recipes"));
         list->addRecipe();
         if (auto* editor = qobject_cast<RecipeEditorViewModel*>(list->openPage())) {
           editor->setName(QStringLiteral("Seeded rye"));
         }
         // The page is looked up by its object name next, so it needs time to be created first.
         wait(200);
         // Esc with typed text: the page asks before throwing it away.
         if (auto* page = c.find(QStringLiteral("addRecipeScreen"))) QMetaObject::invokeMethod(page, "leave");
       }},
      {"recipe-editor-clone", [](ShotContext& c) {
         c.selectTab(QStringLiteral("recipes"));
         c.tab<RecipesListViewModel>(QStringLiteral("recipes"))->activateMenuEntry(1, 3);
       }},
      {"recipe-details", [](ShotContext& c) {
         c.selectTab(QStringLiteral("recipes"));
         c.tab<RecipesListViewModel>(QStringLiteral("recipes"))->openDetails(1);
       }},
      {"recipe-editor-costs", [](ShotContext& c) {
         c.selectTab(QStringLiteral("recipes"));
         auto* list = c.tab<RecipesListViewModel>(QStringLiteral("recipes"));
         // Found by name, so the shot does not depend on the list's order. If there is no such
         // recipe, recipeRow gives -1 and no editor is opened.
         if (const int row = recipeRow(*list, "Tart with Crème Fraîche"); row >= 0) list->editRecipe(row);
         // Down to the running cost, its note and the sale option's margin.
         if (auto* scroll = c.find(QStringLiteral("editorScroll"))) {
           wait(300);
           if (auto* flick = scroll->property("contentItem").value<QObject*>()) {
             const double bottom = flick->property("contentHeight").toDouble() - flick->property("height").toDouble();
             flick->setProperty("contentY", std::max(0.0, bottom));
           }
         }
       }},
      {"recipe-details-unpriced", [](ShotContext& c) {
         c.selectTab(QStringLiteral("recipes"));
         auto* list = c.tab<RecipesListViewModel>(QStringLiteral("recipes"));
         if (const int row = recipeRow(*list, "Tart with Crème Fraîche"); row >= 0) list->openDetails(row);
       }},
      {"recipe-scaler", [](ShotContext& c) {
         c.selectTab(QStringLiteral("recipes"));
         auto* list = c.tab<RecipesListViewModel>(QStringLiteral("recipes"));
         list->activateMenuEntry(1, 0);
         // The cast gives null when the open page is something other than the scaler, or when
         // there is none; then no weight is typed.
         if (auto* scaler = qobject_cast<RecipeScalerViewModel*>(list->openPage()))
           scaler->setTargetWeightText(QStringLiteral("1500"));
       }},
      {"pantry", [](ShotContext& c) { c.selectTab(QStringLiteral("pantry")); }},
      {"pantry-packaging", [](ShotContext& c) {
         c.selectTab(QStringLiteral("pantry"));
         c.tab<PantryViewModel>(QStringLiteral("pantry"))->setCurrentTab(PantryViewModel::PackagingTab);
       }},
      {"pantry-add-form", [](ShotContext& c) {
         c.selectTab(QStringLiteral("pantry"));
         c.tab<PantryViewModel>(QStringLiteral("pantry"))->add();
       }},
      {"pantry-form-weights", [](ShotContext& c) {
         c.selectTab(QStringLiteral("pantry"));
         auto* pantry = c.tab<PantryViewModel>(QStringLiteral("pantry"));
         for (int row = 0; row < pantry->pantryItems()->count(); ++row) {
           if (pantry->pantryItems()->at(row)->name == "Crème fraîche") pantry->editPantryItem(row);
         }
       }},
      {"pantry-starter-form", [](ShotContext& c) {
         c.selectTab(QStringLiteral("pantry"));
         // Found by its protected mark rather than by name. AppController puts that mark back on
         // the starter item whenever it has read the pantry, so there is an item to find.
         for (const CostCatalogItem& item : c.app().costCatalogItems())
           if (item.isProtected) c.tab<PantryViewModel>(QStringLiteral("pantry"))->showAddEditCostCatalogItemDialog(item);
       }},
      // A year of prices (see seedScreenshotData): the butter's rises as a line and a list.
      {"pantry-price-history", [](ShotContext& c) {
         c.selectTab(QStringLiteral("pantry"));
         auto* pantry = c.tab<PantryViewModel>(QStringLiteral("pantry"));
         pantry->showPantryPriceHistory(pantryRow(*pantry, QStringLiteral("Unsalted Butter")));
       }},
      {"pantry-cost-changes", [](ShotContext& c) {
         c.selectTab(QStringLiteral("pantry"));
         auto* pantry = c.tab<PantryViewModel>(QStringLiteral("pantry"));
         pushedBy<CostChangesViewModel>(pantry, [pantry] { pantry->showCostChanges(); });
       }},
      // The largest rise opened to the items that drove it, and the products below.
      {"pantry-cost-changes-products", [](ShotContext& c) {
         c.selectTab(QStringLiteral("pantry"));
         auto* pantry = c.tab<PantryViewModel>(QStringLiteral("pantry"));
         auto* page = pushedBy<CostChangesViewModel>(pantry, [pantry] { pantry->showCostChanges(); });
         if (!page) return;
         // A day inside the year of prices, so every "then" is a price the bakery paid.
         page->pickSince(QDate::currentDate().addDays(-300).toString(Qt::ISODate));
         page->toggleRecipe(0);
         // The opened recipe changes the page's height, and `y` is read before scrollTo does its
         // own waiting.
         wait(300);
         if (auto* recipes = c.find(QStringLiteral("costChangesRecipes")))
           scrollTo(c, QStringLiteral("costChangesScroller"), recipes->property("y").toDouble());
       }},
      {"pantry-form-errors", [](ShotContext& c) {
         c.selectTab(QStringLiteral("pantry"));
         auto* pantry = c.tab<PantryViewModel>(QStringLiteral("pantry"));
         PantryItemForm* form = pantry->pantryForm();
         pantry->add();
         // Typed after add() has opened the form, so save() meets both a zero quantity and a
         // negative price.
         form->setQuantity(QStringLiteral("0"));
         form->setPrice(QStringLiteral("-2"));
         form->save();
       }},
      {"pantry-packaging-form", [](ShotContext& c) {
         c.selectTab(QStringLiteral("pantry"));
         auto* pantry = c.tab<PantryViewModel>(QStringLiteral("pantry"));
         pantry->setCurrentTab(PantryViewModel::PackagingTab);
         pantry->editPackagingItem(0);
       }},
      {"pantry-delete-confirm", [](ShotContext& c) {
         c.selectTab(QStringLiteral("pantry"));
         // An item a recipe uses, so the question says what its lines become.
         auto* pantry = c.tab<PantryViewModel>(QStringLiteral("pantry"));
         const int row = pantryRow(*pantry, QString::fromUtf8("Crème fraîche"));
         // If the item is missing, pantryRow gives -1 and max(0, -1) asks about the first item
         // instead of passing on a row that does not exist.
         pantry->confirmDeletePantryItem(std::max(0, row));
       }},
      {"bulk-calc", [](ShotContext& c) { bulkWithQuantities(c); }},
      {"bulk-results", [](ShotContext& c) {
         auto* bulk = bulkWithQuantities(c);
         bulk->calculate();
         // After calculate(), because row 0 is a row of its results.
         bulk->breakdown()->setExpanded(0, true);
       }},
      {"bulk-results-empty", [](ShotContext& c) {
         c.selectTab(QStringLiteral("bulk"));
         c.tab<BulkCalculatorViewModel>(QStringLiteral("bulk"))->calculate();
       }},
      {"sales", [](ShotContext& c) { c.selectTab(QStringLiteral("sales")); }},
      {"profit-empty", [](ShotContext& c) {
         c.selectTab(QStringLiteral("profit"));
         // Empties the lists in the view-model only; the stored events and recipes stay for the
         // other pictures.
         if (auto* vm = c.tab<YearlyProfitViewModel>(QStringLiteral("profit"))) vm->setLists({}, {}, {});
       }},
      {"profit-bars", [](ShotContext& c) { showProfit(c, "Monthly", "Gross", "All", "Bars"); }},
      {"profit-lines", [](ShotContext& c) { showProfit(c, "Weekly", "Gross", "All", "Lines"); }},
      {"profit-net-channel", [](ShotContext& c) { showProfit(c, "Monthly", "Net", "Farmers Market", "Bars"); }},
      {"profit-details", [](ShotContext& c) {
         auto* vm = showProfit(c, "Monthly", "Gross", "All", "Bars");
         if (!vm) return;
         vm->setDetailsExpanded(true);
         QEventLoop loop;
         // The expanded details make the page longer, so its height is read only after this wait.
         QTimer::singleShot(300, &loop, &QEventLoop::quit);
         loop.exec();
         if (auto* scroll = c.find(QStringLiteral("profitScroll"))) {
           if (auto* flick = scroll->property("contentItem").value<QObject*>()) {
             const double bottom = flick->property("contentHeight").toDouble() - flick->property("height").toDouble();
             // Stops 120 short of the end to keep a little of what is above in view: an end of 600
             // gives 480, while an end of 80 gives -40, which becomes 0.
             flick->setProperty("contentY", std::max(0.0, bottom - 120));
           }
         }
       }},
      {"sales-filtered", [](ShotContext& c) {
         SalesListViewModel* sales = salesTab(c);
         sales->setSearchText(QStringLiteral("market"));
         sales->setDateRange(QStringLiteral("2025-01-01"), QStringLiteral("2025-12-31"));
       }},
      {"sales-editor-new", [](ShotContext& c) { salesTab(c)->addEvent(); }},
      {"sales-editor-products", [](ShotContext& c) { editorWithProducts(c); }},
      {"sales-editor-errors", [](ShotContext& c) {
         SalesListViewModel* sales = salesTab(c);
         auto* editor = pushedBy<SaleEventEditorViewModel>(sales, [sales] { sales->addEvent(); });
         if (!editor) return;
         // Several mistakes at once: a negative fee, and on the second card 6 sold out of 4
         // prepared. The first card is left as it came.
         editor->setMiscFeesText(QStringLiteral("-5"));
         editor->addCard();
         editor->chooseRecipe(1, 0);
         editor->setQuantityText(1, QStringLiteral("4"));
         editor->setSoldText(1, QStringLiteral("6"));
         editor->save();
       }},
      {"sales-details", [](ShotContext& c) {
         SalesListViewModel* sales = salesTab(c);
         // front() on an empty list is undefined, so without events the picture stays on the plain
         // list.
         if (!sales->shownEvents().empty()) sales->openDetails(QString::fromStdString(sales->shownEvents().front().id));
       }},
      {"sales-planner", [](ShotContext& c) {
         SalesListViewModel* sales = salesTab(c);
         auto* planner = pushedBy<EventPlannerViewModel>(sales, [sales] { sales->openPlanner(); });
         // The plans below are stored, so a run that finds some already there adds no second set.
         if (!planner || !planner->storedPlans().empty()) return;
         // Two plans on the selected day (today) and one a week on.
         const struct { const char* title; int hour; const char* location; } plans[] = {
             {"Harvest Fair", -1, "Town Square"}, {"Bakery pop-up", 10, "Maple Street"}};
         // An hour of -1 leaves the time as addPlan() set it; the other plan turns all-day off
         // before picking 10:30.
         for (const auto& plan : plans) {
           planner->addPlan();
           PlanDialogForm* dialog = planner->dialog();
           dialog->setTitleText(QString::fromUtf8(plan.title));
           dialog->setLocationText(QString::fromUtf8(plan.location));
           if (plan.hour >= 0) {
             dialog->setAllDay(false);
             dialog->pickTime(plan.hour, 30);
           }
           dialog->save();
         }
         // Seven cells on is the same weekday a week later. The grid has 42 cells (6 weeks of 7),
         // so a selected cell of 34 reaches the last one, 41, and from 35 on no third plan is
         // added. The loop ends at the first match, so one plan is added even if adding it moves
         // the selection.
         for (int cell = 0; cell < planner->days()->count(); ++cell)
           if (planner->days()->value(cell, "selected").toBool() && cell + 7 < 42) {
             planner->addPlanOn(cell + 7);
             planner->dialog()->setTitleText(QStringLiteral("Holiday orders"));
             planner->dialog()->save();
             break;
           }
       }},
      {"sales-planner-dialog", [](ShotContext& c) {
         SalesListViewModel* sales = salesTab(c);
         auto* planner = pushedBy<EventPlannerViewModel>(sales, [sales] { sales->openPlanner(); });
         if (!planner) return;
         // There is no save() here: the dialog stays open for the picture and this plan is not
         // stored.
         planner->addPlan();
         planner->dialog()->setTitleText(QStringLiteral("Winter Market"));
         planner->dialog()->setAllDay(false);
         planner->dialog()->pickTime(9, 0);
         planner->dialog()->setLocationText(QStringLiteral("Old Mill Hall"));
       }},
      {"notice", [](ShotContext& c) {
         c.selectTab(QStringLiteral("home"));
         // The words _deleteCostCatalogItem uses, shown without trying to delete anything.
         // AppController's timer clears a notice after a while, so the picture has to be taken
         // before that.
         c.app().showNotice(QStringLiteral("Protected items cannot be deleted."));
       }},
      // A notice with its leading emoji (drawn from the colour emoji font).
      {"notice-emoji", [](ShotContext& c) {
         c.selectTab(QStringLiteral("home"));
         c.app().showNotice(QString::fromUtf8(kExportSavedMessage));
       }},
  };
}

}  // namespace crumbwise::app
