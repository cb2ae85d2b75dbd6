// Stored numbers are not limited the way typed ones are: a backup or an old list can hold 1e308,
// −1e308 or a subnormal 1e−320. Fed through every computation a user sees, none of them may show
// "inf", "nan" or a minus zero, and every total stays a finite number.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <variant>
#include <vector>

#include "analytics/product_breakdown.h"
#include "analytics/profit_chart.h"
#include "analytics/profit_processing.h"
#include "analytics/profit_report.h"
#include "analytics/profit_screen_text.h"
#include "costing/event_snapshot.h"
#include "costing/profit_rollup.h"
#include "production/bulk_calculation.h"
#include "production/bulk_checklist.h"
#include "production/bulk_results.h"
#include "production/bulk_share_text.h"
#include "record_builders.h"
#include "recipes/recipe_details.h"
#include "recipes/recipe_running_cost.h"
#include "recipes/recipe_scaler.h"
#include "sales/event_details.h"
#include "sales/event_report.h"
#include "sales/product_card.h"
#include "sales/sales_event_query.h"
#include "sales/sales_list.h"
#include "util/diagnostics.h"

namespace crumbwise {
namespace {

using namespace testing_support;
using Texts = std::vector<std::string>;

// Taking a vector lets callers pass a braced list of single strings as well as a ready list of
// lines.
void add(Texts& texts, const std::vector<std::string>& more) { texts.insert(texts.end(), more.begin(), more.end()); }

// Every text of a document: headings, paragraphs, bullets and table cells.
void add(Texts& texts, const doc::Document& document) {
  for (const doc::Block& block : document.blocks) {
    std::visit(
        [&texts](const auto& b) {
          using T = std::decay_t<decltype(b)>;
          // The test on the type has to happen at compile time, because the visitor is compiled
          // for every kind of block and b.text must not be compiled for one without such a member.
          // Kinds that match neither branch add nothing.
          if constexpr (std::is_same_v<T, doc::Heading> || std::is_same_v<T, doc::Paragraph> ||
                        std::is_same_v<T, doc::Bullet> || std::is_same_v<T, doc::TickBoxLine>) {
            texts.push_back(b.text);
          } else if constexpr (std::is_same_v<T, doc::Table>) {
            for (const doc::TableRow& row : b.rows) {
              for (const doc::TableCell& cell : row.cells) texts.push_back(cell.text);
            }
          }
        },
        block);
  }
}

// Searches for plain substrings, so "inf" inside an ordinary word would fail too. The line break
// in the last pattern limits it to a minus zero at the end of a line; without it a proper figure
// such as -0.05 would match.
void expectReadable(const Texts& texts, const std::string& where) {
  for (const std::string& text : texts) {
    for (const char* bad : {"inf", "nan", "Infinity", "NaN", "-0.00", "-$0.00", "$-0.00", "-0.0\n"}) {
      EXPECT_EQ(text.find(bad), std::string::npos) << where << " shows " << bad << " in: " << text;
    }
  }
}

// Checks the numbers themselves, since a formatter may turn an infinity into harmless-looking text
// that expectReadable would accept.
void expectFinite(std::initializer_list<double> figures, const std::string& where) {
  for (double x : figures) EXPECT_TRUE(std::isfinite(x)) << where << ": " << x;
}

struct Extreme {
  const char* name;
  double value;
};
// GoogleTest finds this function by argument type and uses it to show the parameter by name in its
// output.
void PrintTo(const Extreme& e, std::ostream* os) { *os << e.name; }

// One small bakery whose every stored number is `v`: a flour bought for v per v grams, a free
// (price 0) item used v grams at a time, a recipe of yield v, a sale option at v, an event
// selling v of v at v with v in fees.
class ExtremeFiguresTest : public ::testing::TestWithParam<Extreme> {
 protected:
  // Members are initialised in the order they are declared, and the pantry, packaging and recipes
  // below all read v. It has to stay above them.
  const double v = GetParam().value;
  const std::string where = GetParam().name;
  diag::Capture capture;  // the overflow lines are checked elsewhere; here they stay off the console
  std::vector<CostCatalogItem> pantry{pantryItem("p-flour", "Flour", v, "g", v), pantryItem("p-free", "Free", 0.0, "g", 1)};
  std::vector<PackagingItem> packaging{packagingItem("box", "Box", v)};
  // withOption is called while the fixture is still being constructed. That works because it uses
  // no member but v, which is already set.
  std::vector<Recipe> recipes{withOption(recipe("r-loaf", "Loaf",
                                                {ingredientLine("Flour", v, "g", "p-flour"),
                                                 ingredientLine("Free", v, "g", "p-free"),
                                                 ingredientLine("Water", 1, "g")},
                                                v, "g"))};
  DateTime day = DateTime::local(2025, 3, 8, 9, 0);

  // The total cost is stored on the recipe and not worked out from its lines, so code that reads
  // the stored figure meets the extreme value as well.
  Recipe withOption(Recipe r) {
    r.totalIngredientCost = v;
    r.saleProducts.push_back(saleOption("Loaf", "r-loaf", 1, v, "box"));
    return r;
  }

  // Two lines hit different traps. At 1e308 the priced line multiplies v by v, which is infinite;
  // the free line has a price of 0, and an infinity times 0 is NaN. For a negative v, v times 0 is
  // minus zero.
  SaleEvent event() const {
    SaleProduct priced = productLine("Loaf", "r-loaf", v, v, v);
    priced.packagingTypeId = "box";
    SaleEvent e = saleEvent("e", day, {priced, productLine("Free", "r-loaf", v, v, 0.0)});
    e.miscFees = v;
    e.discountPercentage = 0.1;
    return e;
  }
};

TEST_P(ExtremeFiguresTest, BulkCalculationAndItsTexts) {
  BulkResults results;
  results.quantities.set("r-loaf", 2);  // twice v overflows; a price of 0 times that would be NaN
  // The quantities, the calculation and the recipes all go into the one results object, because
  // the share text and the checklist below are built from it as a whole.
  results.calculation = calculateBulkTotals(recipes, pantry, results.quantities);
  results.recipes = recipes;
  expectFinite({results.calculation.estimatedTotalCost, results.calculation.totalStarterGrams}, where);
  // The totals are nested, first by ingredient and then by unit, so every amount is checked
  // separately and the message names the ingredient.
  for (const auto& [key, units] : results.calculation.combinedTotals) {
    for (const auto& [unit, amount] : units) expectFinite({amount}, where + " " + key);
  }
  Texts texts = _buildIngredientList(results.calculation.combinedTotals);
  texts.push_back(bulkEstimatedCostLine(results.calculation.estimatedTotalCost));
  texts.push_back(bulkShareableText(results));
  // The batch count matches the quantity set above, so the sectioned list doubles the amounts too.
  for (const BulkListItem& item : _buildPerRecipeSectionedList(recipes[0], 2)) texts.push_back(item.text);
  add(texts, bulkChecklistDocument(results, day));
  expectReadable(texts, where);
}

TEST_P(ExtremeFiguresTest, ScalerFactorAndScaledLines) {
  RecipeScalerState state = startRecipeScaler(recipes[0]);
  // The target weight is given as text, so the factor is worked out from the state's text field.
  state.targetWeightText = "1500";
  const double factor = computeScalingFactor(state);
  expectFinite({factor}, where);
  Texts texts{scalingFactorText(factor), state.baseDoughWeightText};
  // Scaling may yield no recipe. Only the direct look at its lines needs the guard, as
  // scaledIngredientRows takes the optional itself and its rows are checked either way.
  const std::optional<Recipe> scaled = buildScaledRecipe(state, factor);
  if (scaled) {
    for (const Ingredient& line : scaled->ingredients) expectFinite({line.quantity}, where);
    texts.push_back(scaled->name);
  }
  for (const ScaledIngredientRow& row : scaledIngredientRows(scaled)) texts.push_back(row.amountText);
  expectReadable(texts, where);
}

TEST_P(ExtremeFiguresTest, EditorEstimates) {
  // The servings are passed as text as well; the free ingredient and the priced one are costed in
  // the same call.
  const RunningCost running = calculateRecipeCosts(recipes[0].ingredients, "1", pantry);
  expectFinite({running.totalIngredientCost, running.costPerServing}, where);
  const std::optional<product_card::Estimate> e =
      product_card::estimate(event().productsPrepared[0], packaging, pantry, recipes);
  // The estimate is optional, and the lines below dereference it, so the test has to stop here if
  // there is none.
  ASSERT_TRUE(e);
  expectFinite({e->cogs, e->revenue, e->profit}, where);
  Texts texts{formatMoney(running.totalIngredientCost), formatMoney(running.costPerServing), e->cogsLine,
              e->revenueLine, e->profitLine};
  const RecipeDetails d = buildRecipeDetails(recipes[0], pantry);
  texts.push_back(d.totalText);
  for (const IngredientDetailSection& section : d.sections) {
    texts.push_back(section.subtotalText);
    // Notes are collected along with amounts and costs, because a bad figure could be shown in any
    // of the three.
    for (const IngredientDetailRow& row : section.rows) add(texts, {row.amountText, row.linkNote, row.costText});
  }
  for (const ProfitEstimate& p : d.profitEstimates) add(texts, {p.batchText, p.unitText});
  expectReadable(texts, where);
}

TEST_P(ExtremeFiguresTest, EventFinancialsCardsAndReport) {
  // The same checks run twice, on the event as entered and on a copy that went through
  // finalizeEventSnapshot, so that figures read from a snapshot are covered as well as those of a
  // plain event.
  for (const SaleEvent& e : {event(), finalizeEventSnapshot(event(), packaging, pantry, recipes)}) {
    const EventFinancials f = computeStampedEventFinancials(e, packaging, recipes);
    expectFinite({f.cogs, f.revenueNet, f.potentialRevenueGross, f.potentialRevenueNet, f.profit, f.potentialProfit,
                  f.miscFees},
                 where);
    Texts texts;
    const event_details::Details d = event_details::details(e, packaging, recipes);
    // The rows are separate members of the details, so a list of pointers lets one loop read them
    // without copying.
    for (const auto* row : {&d.estimatedCogs, &d.estimatedRevenue, &d.estimatedProfit, &d.actualRevenue, &d.actualProfit}) {
      texts.push_back(row->amount);
    }
    for (const event_details::ProductCard& card : d.products) {
      add(texts, {card.quantityLine, card.priceLine, card.estimatedCogsLine, card.estimatedRevenueLine,
                  card.estimatedProfitLine, card.actualRevenueLine, card.actualProfitLine});
    }
    const sales_list::EventCard card = sales_list::eventCard(e, packaging, recipes);
    add(texts, {card.estimatedLines.begin(), card.estimatedLines.end()});
    add(texts, {card.actualRevenueLine, card.actualProfitLine});
    // The totals are taken over a list holding just this event, so an overflow here comes from
    // within the event and not from adding several.
    for (const sales_list::TotalsColumn& c : sales_list::totalsCard(SalesEventQuery::totals({e}, packaging, recipes))) {
      add(texts, {c.estimated, c.actual});
    }
    const std::string report = EventReport::generateEventReportText(e, packaging, recipes, day);
    texts.push_back(report);
    // The PDF document is built from the report text, so both the text and the blocks made from it
    // are searched.
    add(texts, EventReport::pdfDocument(report));
    expectReadable(texts, where);
  }
}

TEST_P(ExtremeFiguresTest, ProfitFiguresReportCsvAndPdf) {
  const std::vector<SaleEvent> events{event(), event()};  // two of them: sums overflow before lines do
  for (const char* mode : {"Gross", "Net"}) {
    ProfitSettings settings = ProfitSettings::defaults(day);
    settings.timeframe = "Monthly";
    settings.mode = mode;
    // Each stage feeds the next: the processed results give the totals and the chart, and these
    // give the texts. Checking the numbers at each stage shows where a figure first went wrong.
    const ProfitResults results = ProfitAnalytics::processData(events, recipes, packaging, settings);
    const SummaryTotals totals = ProfitAnalytics::computeSummaryTotals(results);
    expectFinite({totals.revenue, totals.cost, totals.outcome}, where);
    const ProfitChart chart = ProfitChart::build(results, settings);
    expectFinite({chart.axisTop, chart.axisBottom}, where);
    Texts texts;
    for (const ChartSeries& s : chart.series) {
      // The series values are not required to be finite here; what counts is the tooltip text made
      // from them.
      for (double x : s.values) texts.push_back(ProfitChart::tooltipText(x));
    }
    for (const auto& c : ProfitScreenText::summaryCards(totals, settings.isNet())) texts.push_back(c.value);
    add(texts, ProfitScreenText::topProfitLines(results));
    add(texts, ProfitScreenText::topUnitsLines(results));
    texts.push_back(ProfitReport::generateProfitReportText(results, settings));
    add(texts, ProfitReport::exportDocument(events, recipes, packaging, results, settings, std::nullopt));
    // The breakdown starts from the raw events and not from the processed results, so it has to
    // cope with the extremes on its own.
    const ProductBreakdown table = ProductBreakdown::build(events, recipes, packaging, ProfitView::monthly, day,
                                                           settings.isNet(), std::nullopt);
    texts.push_back(table.csv());
    texts.push_back(table.footer);
    expectReadable(texts, where + " " + mode);
  }
}

// Doubling 1e308 or the largest double passes the limit of about 1.8e308. The negative value
// brings in signs and minus zeros. Dividing by the subnormal 1e-320 overflows, since 1 / 1e-320
// would be 1e320, and its square underflows to 0.
INSTANTIATE_TEST_SUITE_P(StoredExtremes, ExtremeFiguresTest,
                         ::testing::Values(Extreme{"1e308", 1e308}, Extreme{"minus 1e308", -1e308},
                                           Extreme{"1e-320", 1e-320},
                                           Extreme{"largest double", std::numeric_limits<double>::max()}),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           // GoogleTest allows only letters, digits and underscores here, so
                           // "minus 1e308" becomes minus_1e308. The cast is needed because
                           // std::isalnum is undefined for negative char values.
                           for (char& c : name) {
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

// The left-out figures say so on the console, once per figure.
TEST(ExtremeFiguresLog, AnOverflowingAmountIsLeftOutWithOneLine) {
  diag::Capture capture;
  BulkQuantities quantities;
  quantities.set("r", 2);
  // Two batches need 2e308 of Yeast, which no double can hold, so that total is dropped, while
  // Salt still adds up to 2 × 10 = 20. The estimated cost is 0 because the only pantry item has a
  // price of 0.
  const BulkCalculation result = calculateBulkTotals(
      {recipe("r", "Loaf", {ingredientLine("Yeast", 1e308, "g"), ingredientLine("Salt", 10, "g")})},
      {pantryItem("p", "Yeast", 0.0, "g", 1)}, quantities);
  BulkIngredientTotals expected;
  expected["salt"]["g"] = 20;
  EXPECT_EQ(result.combinedTotals, expected);
  EXPECT_EQ(result.estimatedTotalCost, 0.0);
  // Comparing the whole list also proves that the line is written once and that Salt causes none.
  EXPECT_EQ(capture.lines(),
            (std::vector<std::string>{"⚠️ The amount of Yeast in Loaf is too large to work out and was left out."}));
}

}  // namespace
}  // namespace crumbwise
