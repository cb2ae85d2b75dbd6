/*
 * Tests the bulk calculator's view model from typed quantities to results, sharing and printing.
 * Each test sets quantities on a small fixed set of recipes, or hands over a sale event, then
 * calls calculate and reads the texts and list models a screen would show. Results belong to the
 * last calculate call, so quantities have to be set before it. Shared text and printed PDFs land
 * in a temporary outbox folder, where they are read back. The print checks run the command line
 * tools pdftotext and pdftocairo, which must be installed.
 */
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <memory>
#include <string>
#include <vector>

#include "platform/outbox_services.h"
#include "production/bulk_calculator_view_model.h"
#include "record_builders.h"
#include "starter/starter_calculator_view_model.h"
#include "starter/starter_ratio_store.h"
#include "storage/data_folder.h"

namespace crumbwise::app {
namespace {

using testing_support::ingredientLine;
using testing_support::pantryItem;
using testing_support::productLine;
using testing_support::recipe;

// Returns an empty string when the file is missing, so a check on its content fails without a
// crash.
QString readFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Waits at most 30 seconds and returns standard output only. A program that cannot be started
// gives an empty string, which shows up as failed text checks in the caller.
QString run(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  p.waitForFinished(30000);
  return QString::fromUtf8(p.readAllStandardOutput());
}

// The PDF's text as pdftotext reads it (plain letters, no ligature characters), runs of spaces as one.
QString pdfText(const QString& pdf) {
  // The "-" argument sends the text to standard output, where run picks it up. The -layout option
  // keeps an ingredient and its amount on one line, and joining the spaces lets "Bread flour
  // 1300.00 g" match however wide the gap is.
  return run("pdftotext", {"-layout", pdf, "-"}).replace(QRegularExpression(" +"), " ");
}

// Reads one role from top to bottom as text, so a single comparison checks both the values and the
// row order.
QStringList column(const QAbstractListModel& model, int role) {
  QStringList out;
  for (int row = 0; row < model.rowCount(); ++row) out << model.data(model.index(row), role).toString();
  return out;
}

// Three recipes in the home screen's order: a loaf with starter, buns with an icing section and
// a tart without ingredients. Bread flour is priced at $5.00 per kg.
std::vector<Recipe> bakeryRecipes() {
  // The expected numbers in the tests follow from these amounts. One batch takes 500 g of bread
  // flour for the loaf and 300 g for the buns; sugar appears twice in the buns, 50 g without a
  // section and 80 g under Icing.
  return {
      recipe("r-loaf", "country loaf",
             {ingredientLine("Bread flour", 500, "g"), ingredientLine("Sourdough starter", 100, "g"),
              ingredientLine("Salt", 10, "g")},
             2, "loaves"),
      recipe("r-bun", "Brioche buns",
             {ingredientLine("Bread flour", 300, "g"), ingredientLine("Sugar", 50, "g"),
              ingredientLine("Sugar", 80, "g", std::nullopt, "Icing")},
             12, "buns"),
      recipe("r-bare", "apple tart", {}, 1, "tart"),
  };
}

// Builds a fresh view model for each test over two temporary folders, one for the app's data and
// one for what is shared or printed.
class BulkScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dataDir.isValid());
    ASSERT_TRUE(outboxDir.isValid());
    // Created here and not as a plain member, so that the folder checks above come first.
    folder = std::make_unique<DataFolder>(dataDir.path().toStdString());
    // The pantry name is in capitals while the recipes say "Bread flour", so the cost checks pass
    // only if the price is matched regardless of case.
    vm = std::make_unique<BulkCalculatorViewModel>(bakeryRecipes(),
                                                   std::vector<CostCatalogItem>{pantryItem("p1", "BREAD FLOUR", 5.0, "kg", 1.0)},
                                                   starterRatioStore(*folder), share, print);
  }

  QStringList rowNames() const { return column(*vm->rows(), BulkRecipeRowListModel::NameRole); }
  QString outboxFile(const QString& name) const { return outboxDir.path() + QLatin1Char('/') + name; }

  QTemporaryDir dataDir;
  QTemporaryDir outboxDir;
  std::unique_ptr<DataFolder> folder;
  // Both services work on the same folder; the prefixes share- and print- keep their files apart.
  OutboxShareService share{Outbox(outboxDir.path())};
  OutboxPrintService print{Outbox(outboxDir.path())};
  // Declared last so that it is destroyed first, while the data folder and the two services it was
  // given still exist.
  std::unique_ptr<BulkCalculatorViewModel> vm;
};

TEST_F(BulkScreenTest, RowsAreSortedAndSearchedAndKeepTheirTypedQuantities) {
  // Follows the row model through the searches and the new recipe list below, and aborts the test
  // if the model's change signals do not fit its rows.
  QAbstractItemModelTester tester(vm->rows(), QAbstractItemModelTester::FailureReportingMode::Fatal);
  EXPECT_EQ(vm->title(), "Bulk Calculator");
  EXPECT_EQ(vm->heading(), "Select recipes and desired quantities for bulk preparation:");
  // Sorting ignores case. By plain character codes "Brioche buns" would come before "apple tart".
  EXPECT_EQ(rowNames(), QStringList({"apple tart", "Brioche buns", "country loaf"}));
  EXPECT_EQ(column(*vm->rows(), BulkRecipeRowListModel::YieldTextRole),
            QStringList({"Yield: 1.0 tart", "Yield: 12.0 buns", "Yield: 2.0 loaves"}));
  EXPECT_EQ(vm->countLine(), "3 recipes");
  vm->setQuantity("r-bun", "2.5");

  struct Case {
    QString search;
    QStringList names;
    QString countLine;
    bool hasQuery, noneFound;
  };
  // A search is trimmed and ignores case, so "  BUN " finds the buns. Blanks alone count as no
  // search: all rows return and the count line loses its "of 3".
  const std::vector<Case> cases = {
      {"  BUN ", {"Brioche buns"}, "1 of 3 recipes", true, false},
      {"zzz", {}, "0 of 3 recipes", true, true},
      {"   ", {"apple tart", "Brioche buns", "country loaf"}, "3 recipes", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.search.toStdString());
    vm->setSearchText(c.search);
    EXPECT_EQ(rowNames(), c.names);
    EXPECT_EQ(vm->countLine(), c.countLine);
    EXPECT_EQ(vm->hasQuery(), c.hasQuery);
    EXPECT_EQ(vm->noRecipesFound(), c.noneFound);
  }
  vm->setSearchText("bun");
  vm->clearSearch();
  EXPECT_EQ(vm->searchText(), "");
  // The quantity was typed before the searches hid and restored its row, so it is kept per recipe
  // and not per visible row.
  EXPECT_EQ(column(*vm->rows(), BulkRecipeRowListModel::QuantityTextRole), QStringList({"", "2.5", ""}));

  // A count too large to compute with is refused under its field and counts as nothing.
  vm->setQuantity("r-bun", "1e308");
  EXPECT_EQ(column(*vm->rows(), BulkRecipeRowListModel::QuantityErrorRole),
            QStringList({"", "Too large: at most 1,000,000,000", ""}));
  // A usable number in the same field removes the error again.
  vm->setQuantity("r-bun", "2.5");
  EXPECT_EQ(column(*vm->rows(), BulkRecipeRowListModel::QuantityErrorRole), QStringList({"", "", ""}));

  // Fresh lists from the home screen keep what was typed.
  std::vector<Recipe> more = bakeryRecipes();
  more.push_back(recipe("r-new", "Bagels"));
  vm->setRecipes(more);
  // The new recipe is sorted in between the others, and the typed 2.5 stays with its recipe id
  // even though the row has moved down.
  EXPECT_EQ(rowNames(), QStringList({"apple tart", "Bagels", "Brioche buns", "country loaf"}));
  EXPECT_EQ(vm->quantityText("r-bun"), "2.5");
  EXPECT_EQ(vm->countLine(), "4 recipes");
}

TEST_F(BulkScreenTest, ARecipeListWithOneRecipeOrNoneReadsSo) {
  vm->setRecipes({recipe("r-1", "Focaccia")});
  EXPECT_EQ(vm->countLine(), "1 recipe");
  EXPECT_TRUE(vm->hasRecipes());
  vm->setRecipes({});
  EXPECT_FALSE(vm->hasRecipes());
  EXPECT_FALSE(vm->noRecipesFound()) << "no recipes at all is not an empty search";
}

TEST_F(BulkScreenTest, CalculationFillsTheResultsDialog) {
  QSignalSpy ready(vm.get(), &BulkCalculatorViewModel::resultsReady);
  // Batches are rounded up to whole ones: 1.2 becomes 2, which doubles each ingredient of the
  // loaf.
  vm->setQuantity("r-loaf", "1.2");  // made twice
  vm->setQuantity("r-bun", "1");
  vm->setQuantity("r-bare", "1");
  vm->setQuantity("r-bare", "-3");  // negative counts as nothing
  vm->calculate();
  ASSERT_EQ(ready.count(), 1);

  // Two loaf batches and one bun batch need 2 x 500 + 300 = 1300 g of flour, and 1.3 kg at $5.00
  // is $6.50. The other ingredients have no pantry price and add nothing.
  EXPECT_EQ(vm->estimatedCostLine(), "Estimated Total Cost: $6.50");
  // The same ingredient is summed across recipes and sections: the buns' sugar gives 50 + 80 = 130
  // g in one line.
  EXPECT_EQ(vm->combinedLines(), QStringList({"• Bread flour: 1300.00 g", "• Sourdough starter: 200.00 g",
                                              "• Sugar: 130.00 g", "• Salt: 20.00 g"}));
  EXPECT_FALSE(vm->noBreakdown());
  EXPECT_TRUE(vm->canCalculateStarter());

  BulkBreakdownListModel& breakdown = *vm->breakdown();
  QAbstractItemModelTester tester(&breakdown, QAbstractItemModelTester::FailureReportingMode::Fatal);
  // Entries are sorted by name, so the buns come first although the loaf leads the recipe list.
  // The word after the count is singular for 1 batch.
  EXPECT_EQ(column(breakdown, BulkBreakdownListModel::LabelRole),
            QStringList({"Brioche buns (1 batch)", "country loaf (2 batches)"}));
  // Here, unlike in the combined list, sections stay apart and sugar is listed twice. Ingredients
  // without a section appear under the heading "Main".
  const std::vector<BulkBreakdownListModel::Line> bunLines = {
      {true, "Main"}, {false, "• Bread flour: 300.00 g"}, {false, "• Sugar: 50.00 g"}, {true, "Icing"},
      {false, "• Sugar: 80.00 g"}};
  EXPECT_EQ(breakdown.rows()[0].lines, bunLines);
  // The role hands out each line as a map with the keys "text" and "sectionHeading"; index 3 is
  // the Icing heading.
  const QVariantList asShown = breakdown.data(breakdown.index(0), BulkBreakdownListModel::LinesRole).toList();
  ASSERT_EQ(asShown.size(), 5);
  EXPECT_EQ(asShown[3].toMap().value("text").toString(), "Icing");
  EXPECT_TRUE(asShown[3].toMap().value("sectionHeading").toBool());

  // Entries open one at a time and a new calculation starts them all collapsed.
  EXPECT_FALSE(breakdown.rows()[0].expanded);
  breakdown.toggleExpanded(1);
  EXPECT_TRUE(breakdown.data(breakdown.index(1), BulkBreakdownListModel::ExpandedRole).toBool());
  EXPECT_FALSE(breakdown.rows()[0].expanded);
  // The second calculation uses the same quantities, so only the collapsed state can differ.
  vm->calculate();
  EXPECT_FALSE(breakdown.rows()[1].expanded);
}

TEST_F(BulkScreenTest, EmptyResultsSayNothingIsRequiredAndPrintNothing) {
  QSignalSpy notices(vm.get(), &BulkCalculatorViewModel::noticeRequested);
  // Text that is not a number counts as nothing, so the calculation runs but selects no recipe.
  vm->setQuantity("r-loaf", "abc");
  vm->calculate();
  EXPECT_EQ(vm->estimatedCostLine(), "Estimated Total Cost: $0.00");
  EXPECT_TRUE(vm->combinedLines().isEmpty());
  EXPECT_TRUE(vm->noBreakdown());
  EXPECT_FALSE(vm->canCalculateStarter());
  // Callers have to expect null here: without starter in the results there is no amount to hand
  // over.
  EXPECT_EQ(vm->openStarterCalculator(), nullptr);

  EXPECT_FALSE(vm->printResults());
  // The spy has been listening since the start, so the one notice comes from printing; calculating
  // and opening the starter calculator raise none.
  ASSERT_EQ(notices.count(), 1);
  EXPECT_EQ(notices[0][0].toString(), "No results to print yet.");
  EXPECT_TRUE(QDir(outboxDir.path()).entryList({"print-*"}).isEmpty());
}

TEST_F(BulkScreenTest, CalculateStarterOpensTheStarterCalculatorWithTheStarterGrams) {
  // Three batches with 100 g of sourdough starter each give the 300 g expected below.
  vm->setQuantity("r-loaf", "3");
  vm->calculate();
  auto* starter = qobject_cast<StarterCalculatorViewModel*>(vm->openStarterCalculator());
  ASSERT_NE(starter, nullptr);
  // The view model is the Qt parent and deletes the starter calculator along with itself, so the
  // test must not delete it.
  EXPECT_EQ(starter->parent(), vm.get());
  EXPECT_DOUBLE_EQ(starter->suggestedAmount(), 300.0);
  EXPECT_EQ(starter->unit(), "g");
  EXPECT_EQ(starter->amountText(), "300");
  EXPECT_EQ(starter->useSuggestedLabel(), "Use 300 g");
}

TEST_F(BulkScreenTest, ShareHandsOverTheSummaryWithItsSubject) {
  vm->setQuantity("r-loaf", "1.2");
  vm->calculate();
  vm->shareResults();
  const QString shared = readFile(outboxFile("share-001.txt"));
  // The outbox file has the subject line, a blank line and then exactly the text that
  // shareableText returns.
  EXPECT_EQ(shared, "Subject: Crumbwise Bulk Calculation\n\n" + vm->shareableText());
  EXPECT_TRUE(shared.contains("\ncountry loaf (2 batches):\n  --- Main ---\n  • Bread flour: 1000.00 g\n"));
}

TEST_F(BulkScreenTest, PrintSendsTheTickBoxChecklist) {
  vm->setQuantity("r-loaf", "1.2");
  vm->setQuantity("r-bun", "1");
  // The tart has no ingredients, so it adds no checklist rows, yet it still has to be listed among
  // the selected batches.
  vm->setQuantity("r-bare", "1");
  vm->calculate();
  ASSERT_TRUE(vm->printResults());
  const QString pdf = outboxFile("print-001.pdf");
  ASSERT_TRUE(QFile::exists(pdf));

  const QString text = pdfText(pdf);
  // The selected batches follow the order of the recipe list, loaf first, and not the order by
  // name used for the rows on screen.
  for (const char* expected : {"Crumbwise – Bulk Checklist", "Estimated Total Cost: $6.50", "Selected Batches:",
                               "country loaf: 2 • Brioche buns: 1 • apple tart: 1",
                               "Combined Ingredients (Checklist)", "Bread flour 1300.00 g", "Salt 20.00 g",
                               "Per-Recipe Checklists", "Brioche buns (1 batch)", "Icing", "Sugar 80.00 g",
                               "country loaf (2 batches)", "Sourdough starter 200.00 g"}) {
    EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
  }
  // Text is filled and only tick boxes are stroked: 4 combined rows, 3 for the buns, 3 for the loaf.
  const QString svgPath = outboxFile("checklist.svg");
  // pdftocairo writes to the given path, so the output returned by run is ignored. If the tool
  // fails, the file is missing, the count is 0 and the check fails.
  run("pdftocairo", {"-svg", pdf, svgPath});
  EXPECT_EQ(readFile(svgPath).count(QRegularExpression("<path[^>]*stroke-width")), 10);
}

TEST_F(BulkScreenTest, EventModeShowsTheHandedOverBatchesAndTakesNoTyping) {
  QSignalSpy mode(vm.get(), &BulkCalculatorViewModel::modeChanged);
  // Typed before the event arrives and dropped by it: the tart shows "Batches: 0" further down.
  vm->setQuantity("r-bare", "4");
  BatchesByRecipeId expected;
  // Both values are fractions, so rounding up is visible: 2.5 batches become 3 and 0.2 becomes 1.
  expected.set("r-loaf", 2.5);
  expected.set("r-bun", 0.2);
  vm->enterEventMode(testing_support::saleEvent("sat", DateTime::local(2025, 6, 7)), expected);
  EXPECT_EQ(mode.count(), 1);
  EXPECT_TRUE(vm->eventMode());
  EXPECT_EQ(vm->eventName(), "Market sat");
  EXPECT_EQ(vm->title(), "Bulk Calculator (from Event)");
  EXPECT_EQ(vm->heading(), "Bulk ingredient breakdown from Sale Event:");
  EXPECT_EQ(column(*vm->rows(), BulkRecipeRowListModel::BatchesTextRole),
            QStringList({"Batches: 0", "Batches: 1", "Batches: 3"}));
  // The quantity keeps its exact value with two decimals; only the batch count shown in the row is
  // rounded.
  EXPECT_EQ(vm->quantityText("r-loaf"), "2.50");

  // In event mode the quantities belong to the event, so this call must change nothing.
  vm->setQuantity("r-loaf", "9");
  EXPECT_EQ(vm->quantityText("r-loaf"), "2.50");
  vm->calculate();
  EXPECT_EQ(column(*vm->breakdown(), BulkBreakdownListModel::LabelRole),
            QStringList({"Brioche buns (1 batch)", "country loaf (3 batches)"}));
}

TEST_F(BulkScreenTest, EventModeWithoutExpectedBatchesTakesThemFromThePreparedProducts) {
  // 4 packages of 6 buns from a batch of 12: 2 batches.
  SaleProduct buns = productLine("Bun box", "r-bun", 4, 0, 9.0);
  buns.itemsPerPackage = 6;
  buns.fromRecipeBatch = 12;
  const SaleEvent event = testing_support::saleEvent("e1", DateTime::local(2025, 6, 1), {buns});
  // The empty map makes the view model work out the batches from the event's products. Recipes
  // without a product in the event stay at 0.
  vm->enterEventMode(event, {});
  EXPECT_EQ(vm->eventName(), "Market e1");
  EXPECT_EQ(column(*vm->rows(), BulkRecipeRowListModel::BatchesTextRole),
            QStringList({"Batches: 0", "Batches: 2", "Batches: 0"}));
}

TEST_F(BulkScreenTest, QuantitiesOfDeletedRecipesAreSkipped) {
  // Set while the loaf still exists, so its quantity is already there when the recipe goes away.
  vm->setQuantity("r-loaf", "2");
  vm->setQuantity("r-bun", "1");
  std::vector<Recipe> rest = bakeryRecipes();
  rest.erase(rest.begin());  // the loaf is deleted meanwhile
  vm->setRecipes(rest);
  vm->calculate();
  EXPECT_EQ(column(*vm->breakdown(), BulkBreakdownListModel::LabelRole), QStringList({"Brioche buns (1 batch)"}));
  // Only the loaf contains starter, so the button's condition would still hold if the deleted
  // recipe were counted.
  EXPECT_FALSE(vm->canCalculateStarter());
  EXPECT_FALSE(vm->shareableText().contains("country loaf"));
  ASSERT_TRUE(vm->printResults());
  EXPECT_FALSE(pdfText(outboxFile("print-001.pdf")).contains("country loaf"));
}

TEST_F(BulkScreenTest, ATabMadeBeforeTheFirstLoadListsSelectedBatchesInRecipeOrder) {
  // Starts with no recipes, no pantry prices and no ratio store, so quantities must work once
  // setRecipes has supplied the list.
  BulkCalculatorViewModel tab({}, {}, nullptr, share, print);
  tab.setRecipes(bakeryRecipes());
  tab.setQuantity("r-bare", "1");
  tab.setQuantity("r-loaf", "1");
  std::vector<std::string> order;
  // The tart was typed before the loaf, yet the ids come in recipe list order. The buns are
  // included although nothing was typed for them.
  for (const auto& [id, quantity] : tab.quantities()) order.push_back(id);
  EXPECT_EQ(order, (std::vector<std::string>{"r-loaf", "r-bun", "r-bare"}));
}

}  // namespace
}  // namespace crumbwise::app
