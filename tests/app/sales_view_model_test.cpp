/*
 * Runs the Sales tab's view-models on a real data folder and checks both what they show and what
 * ends up stored. A test starts empty or writes its sale events first, then calls start(), which
 * builds the app, loads the folder and keeps the list view-model. No page is drawn: a view-model
 * asks for one by signal, the fixture notes the request in pushed, and lastPage hands back the
 * newest with its type. Because start() does the loading, seeding has to come before it. Stored
 * results are read through a fresh DataFolder, so they show what was written and not what the app
 * holds in memory.
 */
#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <memory>
#include <string>
#include <vector>

#include "platform/platform_services.h"
#include "production/bulk_calculator_view_model.h"
#include "record_builders.h"
#include "sales/event_planner_view_model.h"
#include "sales/planned_event_store.h"
#include "sales/sale_event_details_view_model.h"
#include "sales/sale_event_editor_view_model.h"
#include "sales/sales_list_view_model.h"
#include "shell/app_controller.h"
#include "shell/app_root.h"
#include "storage/cost_catalog_service.h"
#include "storage/data_folder.h"
#include "storage/packaging_service.h"
#include "storage/recipe_service.h"
#include "storage/sales_data_service.h"

namespace crumbwise::app {
namespace {

using testing_support::ingredientLine;
using testing_support::packagingItem;
using testing_support::pantryItem;
using testing_support::productLine;
using testing_support::recipe;
using testing_support::saleEvent;
using testing_support::saleOption;

// Flour at $2.00 per kg; a loaf recipe of 1 kg of flour yielding 24 rolls, sold as 6-packs at $12.
Recipe rolls() {
  // The line points at pantry item p-flour by id, so a later change to that item's price reaches
  // this recipe's cost. The frozen-cost test depends on that link.
  Recipe r = recipe("r-rolls", "Dinner rolls", {ingredientLine("Flour", 1000, "g", std::string("p-flour"))}, 24,
                    "rolls");
  // The option carries the price as well as the size: picking it on an editor card puts 12.00 in
  // the price field, which the first test checks without typing a price.
  r.saleProducts = {saleOption("6-pack", "r-rolls", 6, 12.0)};
  return r;
}
// The lower-case name is deliberate test data. Sorted by character code it would come after
// "Dinner rolls"; ignoring case it comes first, and the recipe index in fillRollsCard counts on
// that.
Recipe cookies() {
  Recipe r = recipe("r-cookies", "cookies", {ingredientLine("Flour", 500, "g", std::string("p-flour"))}, 12,
                    "cookies");
  return r;
}

// The app on a temporary data folder with the real SQLite store and outbox services; the Sales
// tab's view-model as the home screen makes it, and the pages it asks to push.
class SalesScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    // The seeding folder lives just until the end of SetUp, so the app that start() builds finds
    // its pantry, recipes and packaging in storage.
    DataFolder seed(dir.path().toStdString());
    CostCatalogService(seed).savecostCatalogItems({pantryItem("p-flour", "Flour", 2.0, "kg", 1.0)});
    RecipeService(seed).saveRecipes({rolls(), cookies()});
    PackagingService(seed).savePackagingItems({packagingItem("k-box", "Box", 0.5)});
  }

  // Kept apart from SetUp so that a test can write events into the folder first; loadAllData would
  // not have seen them otherwise. An ASSERT in here leaves this function but not the calling test.
  void start() {
    root = std::make_unique<AppRoot>(std::make_unique<DataFolder>(dir.path().toStdString()),
                                     PlatformServices::createOutbox(outboxPath()));
    app().setNoticeInterval(50);
    app().loadAllData();
    // Shown, as when the baker works in it (a hidden Sales tab redraws when it is shown again).
    app().selectTabNamed(QStringLiteral("sales"));
    list = app().tabs()->viewModel<SalesListViewModel>(QStringLiteral("sales"));
    ASSERT_NE(list, nullptr);
    // Stands in for the page stack. The connection covers the list's own requests; pages that a
    // details or planner view-model asks for by its own signal need a further connection, which
    // the tests concerned make themselves.
    QObject::connect(list, &SalesListViewModel::pageRequested,
                     [this](const QUrl& url, QObject* vm) { pushed.push_back({url.fileName(), vm}); });
  }

  AppController& app() { return root->controller(); }
  QString outboxPath() const { return dir.path() + QStringLiteral("/outbox"); }
  // Opens the folder anew at each call, so the result is what a later run would find. It works
  // while the app has the same folder open.
  std::vector<SaleEvent> storedEvents() {
    DataFolder reader(dir.path().toStdString());
    return SalesDataService(reader).loadSalesEvents();
  }
  // Looks at the newest request alone and gives null when nothing was pushed, when the file name
  // differs or when the object has another type. Tests therefore assert on the pointer before
  // using it.
  template <typename ViewModel>
  ViewModel* lastPage(const QString& file) {
    if (pushed.empty() || pushed.back().first != file) return nullptr;
    return qobject_cast<ViewModel*>(pushed.back().second);
  }
  // The first card as a baker fills it: rolls as 6-packs, boxed.
  static void fillRollsCard(SaleEventEditorViewModel& editor, int card, const QString& quantity) {
    editor.chooseRecipe(card, 1);  // "cookies" sorts before "Dinner rolls" ignoring case
    editor.chooseSaleLabel(card, 0);
    // The seed holds a single packaging item and index 1 reaches it: the stored packaging cost of
    // 0.5 in the first test is the Box's price.
    editor.choosePackaging(card, 1);
    editor.setQuantityText(card, quantity);
  }

  // Declared first and so destroyed last: the app in root is gone before its folder is removed.
  QTemporaryDir dir;
  std::unique_ptr<AppRoot> root;
  // Borrowed from the app's tabs; valid as long as root is.
  SalesListViewModel* list = nullptr;
  std::vector<std::pair<QString, QObject*>> pushed;
};

// Walks one event through two refused saves and one accepted save, using the same editor
// throughout, so an error must not stop the next attempt.
TEST_F(SalesScreenTest, NewEventIsValidatedThenSavedFinalizedAndStored) {
  start();
  // The three body states are pinned down across these tests: 0 with no events at all, 1 when
  // filters leave nothing to show, 2 when there are rows.
  EXPECT_EQ(list->bodyState(), 0);
  list->addEvent();
  auto* editor = lastPage<SaleEventEditorViewModel>(QStringLiteral("SaleEventEditorPage.qml"));
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->title(), "Add Sales Event");
  ASSERT_EQ(editor->cards()->count(), 1);

  // Nothing filled in: the messages show under their fields and nothing is stored.
  editor->setMiscFeesText(QStringLiteral("-3"));
  // Counts close requests from here on. It has to stay at 0 while a save is refused and reach 1
  // with the save that succeeds, or the baker would lose a half-filled page.
  QSignalSpy closed(editor, &SaleEventEditorViewModel::closeRequested);
  EXPECT_FALSE(editor->save());
  EXPECT_EQ(editor->nameError(), "Please enter an event name.");
  EXPECT_EQ(editor->miscFeesError(), "Enter a valid non-negative amount");
  EXPECT_EQ(editor->cards()->value(0, "recipeError").toString(), "Please select a recipe.");
  EXPECT_EQ(editor->cards()->value(0, "quantityError").toString(), "Enter quantity.");
  EXPECT_EQ(editor->cards()->value(0, "priceError").toString(), "Enter price.");
  EXPECT_EQ(closed.count(), 0);

  // The blanks around the name are there to be trimmed: the stored name further down has none.
  editor->setName(QStringLiteral("  Saturday market "));
  editor->setMiscFeesText(QStringLiteral("5"));
  fillRollsCard(*editor, 0, QStringLiteral("10"));
  // Live estimate: 10 packs × 6 rolls = 2.5 batches × $2.00 flour + 10 boxes × $0.50.
  EXPECT_EQ(editor->cards()->value(0, "cogsLine").toString(), "Est. COGS (prepared quantity): $10.00");
  // Potential revenue goes by what was prepared, 10 packs × $12, because nothing has been entered
  // as sold yet.
  EXPECT_EQ(editor->cards()->value(0, "revenueLine").toString(), "Est. Potential Revenue: $120.00");
  EXPECT_EQ(editor->cards()->value(0, "priceText").toString(), "12.00");
  // One more than the 10 prepared. The sold quantity may not exceed the prepared one, and the
  // message repeats that limit with one decimal.
  editor->setSoldText(0, QStringLiteral("11"));
  EXPECT_FALSE(editor->save());
  EXPECT_EQ(editor->cards()->value(0, "soldError").toString(), "Cannot exceed prepared quantity (10.0)");
  editor->setSoldText(0, QStringLiteral("8"));
  EXPECT_TRUE(editor->save());
  EXPECT_EQ(closed.count(), 1);
  EXPECT_EQ(app().notice(), "Sale event saved.");

  const std::vector<SaleEvent> stored = storedEvents();
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].name, "Saturday market");
  ASSERT_EQ(stored[0].productsPrepared.size(), 1u);
  // The cost is stored with the line and not just shown as an estimate. That copy is what stays
  // frozen when ingredient prices move later.
  EXPECT_DOUBLE_EQ(*stored[0].productsPrepared[0].cogsForPrepared, 10.0);
  EXPECT_DOUBLE_EQ(*stored[0].productsPrepared[0].packagingCostPerPackage, 0.5);
  EXPECT_EQ(list->bodyState(), 2);
  // Actual revenue goes by the sold quantity: 8 packs × $12 = $96. The $5 of fees is not taken off
  // in this line, and the list shows the new event without a reload.
  EXPECT_EQ(list->events()->value(0, "actualRevenueLine").toString(), "• Revenue: $96.00");
}

// A saved line keeps the cost of its day. Changing what was sold or the price leaves it alone,
// while changing the prepared quantity prices the whole line again at current costs.
TEST_F(SalesScreenTest, EditingKeepsFrozenCostsUnlessACostInputChanged) {
  start();
  list->addEvent();
  auto* editor = lastPage<SaleEventEditorViewModel>(QStringLiteral("SaleEventEditorPage.qml"));
  ASSERT_NE(editor, nullptr);
  editor->setName(QStringLiteral("Market"));
  fillRollsCard(*editor, 0, QStringLiteral("10"));
  ASSERT_TRUE(editor->save());
  // The event gets its id on saving, so the test has to fetch it from storage before it can open
  // the details.
  const std::string id = storedEvents().at(0).id;

  // Flour doubles in price after the market.
  app().addOrUpdateCostCatalogItem(pantryItem("p-flour", "Flour", 4.0, "kg", 1.0));

  ASSERT_TRUE(list->openDetails(QString::fromStdString(id)));
  auto* details = lastPage<SaleEventDetailsViewModel>(QStringLiteral("SaleEventDetailsPage.qml"));
  ASSERT_NE(details, nullptr);
  // The editor opened from the details is requested by the details view-model itself, so its
  // signal must feed pushed too or lastPage would find no editor.
  QObject::connect(details, &SaleEventDetailsViewModel::pageRequested,
                   [this](const QUrl& url, QObject* vm) { pushed.push_back({url.fileName(), vm}); });

  // The steps build on each other: the second edits the event as the first one saved it.
  struct Step {
    const char* what;
    QString sold, price, quantity;
    double cogs;  // stored cogsForPrepared after the save
  };
  // At the new price the first step would cost 2.5 batches × $4.00 + 10 × $0.50 = $15.00, so a
  // stored 10.0 shows that nothing was recalculated. In the second, 12 packs × 6 rolls / 24 = 3
  // batches, giving $12.00 of flour + $6.00 of boxes = $18.00.
  const Step steps[] = {
      {"sold and price only: frozen", "9", "13", "10", 10.0},
      {"quantity 10 -> 12: priced at today's flour", "9", "13", "12", 3.0 * 4.0 + 12 * 0.5},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    details->edit();
    auto* edit = lastPage<SaleEventEditorViewModel>(QStringLiteral("SaleEventEditorPage.qml"));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->title(), "Edit Sales Event");
    edit->setQuantityText(0, step.quantity);
    edit->setSoldText(0, step.sold);
    edit->setPriceText(0, step.price);
    ASSERT_TRUE(edit->save());
    const SaleProduct line = storedEvents().at(0).productsPrepared.at(0);
    EXPECT_DOUBLE_EQ(*line.cogsForPrepared, step.cogs);
    // Gross revenue is sold × price, 117.00 in both steps; raising the prepared quantity does not
    // touch it.
    EXPECT_DOUBLE_EQ(*line.actualRevenueGross, 9 * 13.0);
  }
  // The details page that was open all along shows the cost from the last save, so it follows
  // edits made over it. The cost comes first in this list, whereas the Sales tab's totals below
  // hold it at index 1.
  EXPECT_EQ(details->estimatedAmounts().at(0), "$18.00");
}

// Checks the totals over both events, then applies one filter at a time, and finally the texts and
// states around an empty result and a date range.
TEST_F(SalesScreenTest, FiltersTotalsAndDrillDown) {
  SaleEvent market = saleEvent("e-1", DateTime::local(2025, 7, 12, 9), {productLine("6-pack", "r-rolls", 10, 8, 12)});
  // The costs are set by hand, far above the revenue, to get a thousands separator and a negative
  // profit into the totals.
  market.productsPrepared[0].cogsForPrepared = 1000.0;
  market.productsPrepared[0].cogsPerPackage = 100.0;
  SaleEvent shop = saleEvent("e-2", DateTime::local(2025, 8, 2, 15), {productLine("Croissant Box", "r-rolls", 4, 4, 5)},
                             SaleChannel::LocalShop);
  // Events from the saleEvent helper are called "Market" plus their id, so under its default name
  // this one would match the search for "market" as well.
  shop.name = "Corner shop";
  shop.productsPrepared[0].cogsForPrepared = 20.0;
  shop.productsPrepared[0].cogsPerPackage = 5.0;
  {
    DataFolder writer(dir.path().toStdString());
    SalesDataService(writer).saveSalesEvents({market, shop});
  }
  start();
  ASSERT_EQ(list->events()->count(), 2);
  EXPECT_EQ(list->events()->value(0, "eventId").toString(), "e-2");  // newest first
  // Estimated revenue is 10 × $12 + 4 × $5 = $140, the cost 1000 + 20 = $1,020, and the profit the
  // difference, -$880.
  EXPECT_EQ(list->totalsEstimated().at(0), "Est: $140.00");
  EXPECT_EQ(list->totalsEstimated().at(1), "Est: $1,020.00");
  // The actual cost equals the estimated one although 2 of the 10 packs were not sold: unsold
  // goods were still baked. Counting sold packs alone would give 8 × 100 + 4 × 5 = $820.
  EXPECT_EQ(list->totalsActual().at(1), "Act: $1,020.00");
  EXPECT_EQ(list->totalsEstimated().at(2), "Est: -$880.00");

  struct Case {
    const char* what;
    std::function<void()> apply;
    std::vector<QString> ids;
  };
  // The actions run later, inside the loop. The product search ignores case, the date case ends on
  // the very day of the 09:00 event, which must still count, and the drill-down sets a product
  // name together with a range of exact times.
  const std::vector<Case> cases = {
      {"market finds the FarmersMarket channel", [&] { list->setSearchText(QStringLiteral("market")); }, {"e-1"}},
      {"a product name", [&] { list->setSearchText(QStringLiteral("croissant")); }, {"e-2"}},
      {"channel", [&] { list->setChannelIndex(4); }, {"e-2"}},  // Local Shop
      {"range holds the whole last day", [&] { list->setDateRange("2025-07-01", "2025-07-12"); }, {"e-1"}},
      {"drill-down from Profit",
       [&] { list->applyDrillDown("Croissant Box", "2025-08-01T00:00:00.000", "2025-08-31T23:59:59.999"); },
       {"e-2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Filters stay in force until cleared, so without this a case would be narrowed by the one
    // before it.
    list->clearFilters();
    c.apply();
    std::vector<QString> shown;
    for (int row = 0; row < list->events()->count(); ++row) shown.push_back(list->events()->value(row, "eventId").toString());
    EXPECT_EQ(shown, c.ids);
  }
  list->setSearchText(QStringLiteral("nothing like this"));
  EXPECT_EQ(list->bodyState(), 1);
  list->clearFilters();
  EXPECT_EQ(list->bodyState(), 2);
  EXPECT_EQ(list->dateRangeText(), "Any dates");
  // Whole days go in as ISO dates and come out in the short form without leading zeros.
  list->setDateRange("2025-07-05", "2025-08-02");
  EXPECT_EQ(list->dateRangeText(), "7/5/25 → 8/2/25");
  list->clearDateRange();  // a cancelled range picker
  EXPECT_EQ(list->events()->count(), 2);
}

// Covers both ways to delete: from the list, where the answer is no, and from the details page,
// where it is yes.
TEST_F(SalesScreenTest, DeleteAsksFirstAndOnlyDeleteRemoves) {
  {
    DataFolder writer(dir.path().toStdString());
    SalesDataService(writer).saveSalesEvents({saleEvent("e-1", DateTime::local(2025, 7, 12))});
  }
  start();
  // Asking to delete just opens the dialog; storage changes when answerDelete gets true.
  list->requestDelete(QStringLiteral("e-1"));
  EXPECT_TRUE(list->deleteDialogOpen());
  EXPECT_EQ(list->deleteDialogMessage(), "Are you sure you want to delete “Market e-1”?");
  list->answerDelete(false);
  EXPECT_EQ(storedEvents().size(), 1u);

  // From the details page: its own dialog is the only question, and the page closes.
  ASSERT_TRUE(list->openDetails(QStringLiteral("e-1")));
  auto* details = lastPage<SaleEventDetailsViewModel>(QStringLiteral("SaleEventDetailsPage.qml"));
  ASSERT_NE(details, nullptr);
  QSignalSpy closed(details, &SaleEventDetailsViewModel::closeRequested);
  details->requestDelete();
  EXPECT_EQ(details->deleteDialogMessage(),
            "Are you sure you want to delete \"Market e-1\"? This action cannot be undone.");
  // One answer has to do everything: close the page, remove the event from storage and show the
  // notice, without the list opening its own dialog on top.
  details->answerDelete(true);
  EXPECT_EQ(closed.count(), 1);
  EXPECT_FALSE(list->deleteDialogOpen()) << "not asked a second time";
  EXPECT_TRUE(storedEvents().empty());
  EXPECT_EQ(app().notice(), "Sale event deleted.");
  // An id that no longer exists is refused by the return value, so a stale card cannot open a
  // page.
  EXPECT_FALSE(list->openDetails(QStringLiteral("e-1")));
}

TEST_F(SalesScreenTest, DetailsShareThePdfAndAskForTheBulkCalculator) {
  SaleEvent event = saleEvent("e-1", DateTime::local(2025, 7, 12, 9),
                              {productLine("6-pack", "r-rolls", 10, 8, 12), productLine("Dozen", "r-cookies", 2, 2, 9)});
  // Batches come from packages × items per package / recipe yield, so the items have to be set for
  // both lines.
  event.productsPrepared[0].itemsPerPackage = 6;
  event.productsPrepared[1].itemsPerPackage = 12;
  {
    DataFolder writer(dir.path().toStdString());
    SalesDataService(writer).saveSalesEvents({event});
  }
  start();
  ASSERT_TRUE(list->openDetails(QStringLiteral("e-1")));
  auto* details = lastPage<SaleEventDetailsViewModel>(QStringLiteral("SaleEventDetailsPage.qml"));
  ASSERT_NE(details, nullptr);

  // Rolls: 10 × 6 / 24 = 2.5 batches. Cookies: 2 × 12 / 12 = 2. The fractions are kept here;
  // rounding up happens in the calculator.
  const BatchesByRecipeId expected = details->expectedBatches();
  EXPECT_DOUBLE_EQ(*expected.find("r-rolls"), 2.5);
  EXPECT_DOUBLE_EQ(*expected.find("r-cookies"), 2.0);
  // Just the list's signal is connected in this test, so the calculator's page request has to
  // arrive through the list.
  details->openBulkCalculator();
  // The bulk calculator opens over the details in event mode with those batches, rounded up.
  auto* eventBulk = lastPage<BulkCalculatorViewModel>(QStringLiteral("BulkCalculatorScreen.qml"));
  ASSERT_NE(eventBulk, nullptr);
  EXPECT_TRUE(eventBulk->eventMode());
  EXPECT_EQ(eventBulk->eventName(), "Market e-1");
  std::vector<std::pair<QString, QString>> batchRows;
  for (const auto& row : eventBulk->rows()->rows()) batchRows.emplace_back(row.recipeId, row.batchesText);
  // Rows come in order of recipe name ignoring case, cookies before Dinner rolls, and not in the
  // order of the event's products. 2.5 batches become 3.
  EXPECT_EQ(batchRows, (std::vector<std::pair<QString, QString>>{{"r-cookies", "Batches: 2"}, {"r-rolls", "Batches: 3"}}));
  EXPECT_EQ(app().tabs()->nameAt(app().selectedIndex()), "sales")
      << "it opens on the Sales tab; the Bulk Calc tab keeps its own quantities";

  // Both calls leave a file starting with "share-" in the outbox, so the text and the PDF are told
  // apart by their endings.
  ASSERT_TRUE(details->shareReport());
  ASSERT_TRUE(details->exportPdf());
  const QDir outbox(outboxPath());
  const QStringList texts = outbox.entryList({"share-*.txt"});
  ASSERT_EQ(texts.size(), 1);
  QFile text(outbox.filePath(texts[0]));
  ASSERT_TRUE(text.open(QIODevice::ReadOnly));
  const QString shared = QString::fromUtf8(text.readAll());
  EXPECT_TRUE(shared.startsWith("Subject: Sale Event Summary\n\nCrumbwise – Sale Event Summary\nEvent: Market e-1\n"));

  const QStringList pdfs = outbox.entryList({"share-*sale_event_summary.pdf"});
  ASSERT_EQ(pdfs.size(), 1);
  // Needs the pdftotext program on the machine. If it cannot be started, waitForFinished returns
  // false and the assertion below ends the test.
  QProcess pdftotext;
  pdftotext.start(QStringLiteral("pdftotext"), {outbox.filePath(pdfs[0]), QStringLiteral("-")});
  ASSERT_TRUE(pdftotext.waitForFinished(30000));
  // Justified lines stretch their blanks; the letters come back plain (no "Proﬁt"), the title once.
  const QString pdfText = QString::fromUtf8(pdftotext.readAllStandardOutput()).simplified();
  EXPECT_EQ(pdfText.count("Crumbwise – Sale Event Summary"), 1) << pdfText.toStdString();
  EXPECT_TRUE(pdfText.contains("Est. Profit: $")) << pdfText.toStdString();
  EXPECT_TRUE(pdfText.contains("6-pack Qty: 10.0 (sold: 8.0) Unit Price: $12.00")) << pdfText.toStdString();
  EXPECT_TRUE(pdfText.contains("Actual Profit (after fees):")) << pdfText.toStdString();
}

// The bulk calculator opened from a sale event's details gives the same rows as
// `crumbwise-cli bulk --event ID`, whatever the event holds.
TEST_F(SalesScreenTest, EventBulkCalculatorAgreesWithTheCommandLine) {
  // Name, sold quantity and price are fixed because the batch count is to depend on the recipe,
  // the packages and the items per package.
  const auto line = [](std::string recipeId, double packages, int items) {
    SaleProduct p = productLine("p", std::move(recipeId), packages, 0, 5);
    p.itemsPerPackage = items;
    return p;
  };
  // The yield of 0 leaves nothing to divide by, which is what sends e-no-yield down the other
  // path.
  Recipe flat = recipe("r-flat", "Flatbread", {ingredientLine("Flour", 300, "g", std::string("p-flour"))}, 0, "breads");
  // Worked through: e-plain has 60 / 24 = 2.5 and 36 / 12 = 3, so 3 and 3. In e-negative, netting
  // 60 - 24 = 36 rolls would give 1.5, rounded up to 2, so the expected 3 proves that the negative
  // line is dropped. In e-no-items, 30 × 1 / 24 = 1.25 becomes 2. In e-deleted the unknown recipe
  // gets no row.
  const std::vector<SaleEvent> events = {
      saleEvent("e-plain", DateTime::local(2025, 7, 1), {line("r-rolls", 10, 6), line("r-cookies", 3, 12)}),
      // Every recipe with a yield of 0: no expected batches, so the prepared products decide.
      saleEvent("e-no-yield", DateTime::local(2025, 7, 2), {line("r-flat", 4, 1)}),
      // 10 packages of 6 over 24 plus -4 packages: 3 batches, the negative line adds nothing.
      saleEvent("e-negative", DateTime::local(2025, 7, 3), {line("r-rolls", 10, 6), line("r-rolls", -4, 6)}),
      // No items per package counts as one.
      saleEvent("e-no-items", DateTime::local(2025, 7, 4), {line("r-rolls", 30, 0)}),
      saleEvent("e-deleted", DateTime::local(2025, 7, 5), {line("r-gone", 5, 1), line("r-cookies", 1, 12)}),
  };
  {
    DataFolder writer(dir.path().toStdString());
    RecipeService(writer).saveRecipes({rolls(), cookies(), flat});
    SalesDataService(writer).saveSalesEvents(events);
  }
  start();
  // One entry per stored recipe, in row order; a recipe the event does not use is still listed,
  // with 0 batches.
  const std::vector<std::pair<std::string, QStringList>> expectedBatches = {
      {"e-plain", {"Batches: 3", "Batches: 3", "Batches: 0"}},
      {"e-no-yield", {"Batches: 0", "Batches: 0", "Batches: 4"}},
      {"e-negative", {"Batches: 0", "Batches: 3", "Batches: 0"}},
      {"e-no-items", {"Batches: 0", "Batches: 2", "Batches: 0"}},
      {"e-deleted", {"Batches: 1", "Batches: 0", "Batches: 0"}},
  };
  for (const auto& [id, batches] : expectedBatches) {
    SCOPED_TRACE(id);
    ASSERT_TRUE(list->openDetails(QString::fromStdString(id)));
    auto* details = lastPage<SaleEventDetailsViewModel>(QStringLiteral("SaleEventDetailsPage.qml"));
    ASSERT_NE(details, nullptr);
    details->openBulkCalculator();
    auto* bulk = lastPage<BulkCalculatorViewModel>(QStringLiteral("BulkCalculatorScreen.qml"));
    ASSERT_NE(bulk, nullptr);
    QStringList shown;
    for (const auto& row : bulk->rows()->rows()) shown << row.batchesText;  // rows by name: cookies, rolls, flat
    EXPECT_EQ(shown, batches);
    // The shareable text is compared after an explicit calculation, since opening the page fills
    // in the batches.
    bulk->calculate();

    QProcess cli;
    // The binary's path comes in as a macro. The program reads the same folder while the app in
    // this test still has it open.
    cli.start(QStringLiteral(CRUMBWISE_CLI_BINARY),
              {QStringLiteral("--data-dir"), dir.path(), QStringLiteral("bulk"), QStringLiteral("--event"),
               QString::fromStdString(id)});
    ASSERT_TRUE(cli.waitForFinished(60000));
    EXPECT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
    // The full texts must be equal, so a change of wording or layout on either side has to be made
    // on the other as well.
    EXPECT_EQ(bulk->shareableText(), QString::fromUtf8(cli.readAllStandardOutput()));
  }
}

// Follows a plan from the dialog to a stored sale event. The plan must survive until the editor
// really saves, and then be gone from the page and from storage.
TEST_F(SalesScreenTest, PlannerAddsPlansAndConvertsOneThroughTheEditor) {
  start();
  list->openPlanner();
  auto* planner = lastPage<EventPlannerViewModel>(QStringLiteral("EventPlannerPage.qml"));
  ASSERT_NE(planner, nullptr);
  QObject::connect(planner, &EventPlannerViewModel::pageRequested,
                   [this](const QUrl& url, QObject* vm) { pushed.push_back({url.fileName(), vm}); });
  // Six weeks of seven days. Five would not do for a 31-day month that begins on the last day of a
  // week: 6 + 31 = 37 cells.
  ASSERT_EQ(planner->days()->count(), 42);
  // A screen reader reads a day cell out by its date.
  const QDate firstCell = QDate::fromString(planner->days()->value(0, "dateIso").toString(), Qt::ISODate);
  EXPECT_EQ(planner->days()->value(0, "dayName").toString(),
            QLocale(QLocale::English).toString(firstCell, QStringLiteral("MMM d, yyyy")));

  planner->addPlan();
  PlanDialogForm* dialog = planner->dialog();
  ASSERT_TRUE(dialog->isOpen());
  EXPECT_EQ(dialog->title(), "New Planned Event");
  dialog->setTitleText(QStringLiteral("   "));
  EXPECT_FALSE(dialog->save());  // an empty title keeps it open
  EXPECT_TRUE(dialog->isOpen());
  // The blanks at both ends are trimmed before storing, as the title read back below shows.
  dialog->setTitleText(QStringLiteral(" Harvest fair "));
  dialog->setAllDay(false);
  dialog->pickTime(9, 5);
  EXPECT_EQ(dialog->timeButtonText(), "09:05");
  dialog->setLocationText(QStringLiteral("Town square"));
  ASSERT_TRUE(dialog->save());
  ASSERT_EQ(planner->plans()->count(), 1);
  EXPECT_EQ(planner->plans()->value(0, "timeLine").toString(), "Time: 09:05");
  EXPECT_EQ(planner->plans()->value(0, "locationLine").toString(), "Location: Town square");
  {
    DataFolder reader(dir.path().toStdString());
    PlannedEventStore stored(reader);
    stored.load();
    ASSERT_EQ(stored.items().size(), 1u);
    EXPECT_EQ(stored.items()[0].title, "Harvest fair");
  }

  // Leaving the editor without saving keeps the plan and the planner.
  planner->convertPlan(0);
  auto* cancelled = lastPage<SaleEventEditorViewModel>(QStringLiteral("SaleEventEditorPage.qml"));
  ASSERT_NE(cancelled, nullptr);
  EXPECT_EQ(planner->plans()->count(), 1);

  // Attached after the abandoned conversion, so the one close request counted below belongs to the
  // save.
  QSignalSpy plannerClosed(planner, &EventPlannerViewModel::closeRequested);
  planner->convertPlan(0);
  auto* editor = lastPage<SaleEventEditorViewModel>(QStringLiteral("SaleEventEditorPage.qml"));
  ASSERT_NE(editor, nullptr);
  // The editor is in edit mode, already filled from the plan, although no sale event has been
  // stored yet.
  EXPECT_EQ(editor->title(), "Edit Sales Event");
  EXPECT_EQ(editor->name(), "Harvest fair");
  EXPECT_EQ(editor->location(), "Town square");
  fillRollsCard(*editor, 0, QStringLiteral("4"));
  ASSERT_TRUE(editor->save());

  // Saving the editor reaches back to the planner, which drops the plan and asks to close.
  EXPECT_EQ(plannerClosed.count(), 1);
  EXPECT_EQ(planner->plans()->count(), 0);
  const std::vector<SaleEvent> stored = storedEvents();
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].name, "Harvest fair");
  // The plan's 09:05 is not carried over; just its date is.
  EXPECT_EQ(stored[0].eventDate.hour(), 0);  // the plan's day at midnight
  // 4 packs of 6 are one batch: $2.00 of flour + 4 × $0.50 = $4.00. The check merely asks that a
  // cost was worked out on this path too.
  EXPECT_GT(*stored[0].productsPrepared[0].cogsForPrepared, 0.0);
  EXPECT_EQ(app().notice(), "Sale event created from planner.");
  DataFolder reader(dir.path().toStdString());
  PlannedEventStore plans(reader);
  plans.load();
  EXPECT_TRUE(plans.items().empty());
}

}  // namespace
}  // namespace crumbwise::app
