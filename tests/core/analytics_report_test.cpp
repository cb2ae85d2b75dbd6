/*
 * Pins down the profit report in its two forms, plain text and a document of headings, paragraphs,
 * pictures and tables. Results are written by hand or made by processData, then passed with
 * settings to ProfitReport; outline() and rowTexts() flatten the returned document into strings
 * that can be compared. The document repeats the text, which covers every period in the results,
 * but builds its product table from the events of the one period that holds the anchor date. The
 * remaining tests cover the chart's legend and the warning for a picture that could not be taken.
 */
#include "analytics/profit_report.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "analytics/profit_chart.h"
#include "record_builders.h"
#include "util/diagnostics.h"
#include "util/format.h"

namespace crumbwise {
namespace {

using namespace testing_support;

// Channel comes before mode and both are strings, so a swapped pair compiles and shows up only in
// the results. The anchor decides which month or week the document's product table covers.
ProfitSettings settingsFor(std::string timeframe, std::string channel = "All", std::string mode = "Gross",
                           DateTime anchor = DateTime::local(2025, 3, 15)) {
  ProfitSettings s = ProfitSettings::defaults(anchor);
  s.timeframe = std::move(timeframe);
  s.channel = std::move(channel);
  s.mode = std::move(mode);
  return s;
}

// 12 rather than 12.0.
std::string num(double x) {
  // The length check keeps the position size - 2 in range. A number such as 481.89 has no .0 at
  // its end and passes unchanged.
  std::string s = formatShortest(x);
  if (s.size() > 2 && s.compare(s.size() - 2, 2, ".0") == 0) s.resize(s.size() - 2);
  return s;
}

// One line per block, enough to see the document's order and styling at a glance.
std::vector<std::string> outline(const doc::Document& d) {
  // Every block yields exactly one line, so an index into the outline is also an index into
  // d.blocks. A table shows only as a word, so its cells need checks of their own.
  std::vector<std::string> lines;
  for (const doc::Block& block : d.blocks) {
    if (const auto* h = std::get_if<doc::Heading>(&block)) {
      lines.push_back("heading " + num(h->fontSize.value_or(0)) + ": " + h->text);
    } else if (const auto* p = std::get_if<doc::Paragraph>(&block)) {
      // Bold and size appear only when set, which leaves a plain paragraph as "paragraph : " with
      // a space before the colon. A heading without a size shows 0 instead.
      std::string style = p->bold ? "bold " : "";
      if (p->fontSize) style += num(*p->fontSize) + " ";
      lines.push_back("paragraph " + style + ": " + p->text);
    } else if (const auto* g = std::get_if<doc::Gap>(&block)) {
      lines.push_back("gap " + num(g->points));
    } else if (const auto* i = std::get_if<doc::Image>(&block)) {
      lines.push_back("image " + num(i->width) + ": " + i->png);
    } else if (std::holds_alternative<doc::Table>(block)) {
      lines.push_back("table");
    } else {
      lines.push_back("other");
    }
  }
  return lines;
}

// Takes the cell text alone; bold and background have to be checked on the cells themselves.
std::vector<std::string> rowTexts(const doc::TableRow& row) {
  std::vector<std::string> texts;
  for (const doc::TableCell& cell : row.cells) texts.push_back(cell.text);
  return texts;
}

TEST(ProfitReportTest, ReportTextListsPeriodsInOrderAndTheTopProducts) {
  // The months go in newest first and must come out oldest first. The products go in largest
  // first, and the fourth, Scones, is left out of the text.
  ProfitResults r;
  r.periodTotals = {{"2025-03", {1234.5, 20, 1214.5}}, {"2025-02", {0, 15, -15}}};
  r.productsByProfit = {{"Loaf (Country loaf)", 1200}, {"Buns (Buns)", 14.5}, {"Rolls (Country loaf)", -4.5},
                        {"Scones (Scones)", -10}};
  r.productsByUnits = {{"Loaf (Country loaf)", 300}, {"Rolls (Country loaf)", 7.0}};
  // Amounts here have two decimals, no thousands separator and the minus after the dollar sign, as
  // in $-15.00. The document's product table writes -$4.50 and $2,000.00, so the two formats are
  // not interchangeable. Units drop a zero fraction: 7.0 reads 7 sold.
  EXPECT_EQ(ProfitReport::_generateProfitReportText(r, settingsFor("Monthly", "Pop Up")),
            "Crumbwise – Profit Analytics\n"
            "Timeframe: Monthly\n"
            "Sales Channel: Pop Up\n"
            "\n"
            "--- Revenue, Cost, and Profit ---\n"
            "2025-02:\n"
            "  Revenue:  $0.00\n"
            "  Cost:     $15.00\n"
            "  Profit:   $-15.00\n"
            "\n"
            "2025-03:\n"
            "  Revenue:  $1234.50\n"
            "  Cost:     $20.00\n"
            "  Profit:   $1214.50\n"
            "\n"
            "\n"
            "--- Products by Profit (3 shown) ---\n"
            "Loaf (Country loaf): $1200.00\n"
            "Buns (Buns): $14.50\n"
            "Rolls (Country loaf): $-4.50\n"
            "\n"
            "--- Units Sold Summary (3 shown) ---\n"
            "Loaf (Country loaf): 300 sold\n"
            "Rolls (Country loaf): 7 sold\n");
}

TEST(ProfitReportTest, ReportTextWithoutEventsSaysNone) {
  // All gives no channel line. An empty product list prints None, while an empty period section
  // has just its heading.
  EXPECT_EQ(ProfitReport::_generateProfitReportText({}, settingsFor("Yearly")),
            "Crumbwise – Profit Analytics\n"
            "Timeframe: Yearly\n"
            "\n"
            "--- Revenue, Cost, and Profit ---\n"
            "\n"
            "--- Products by Profit (3 shown) ---\n"
            "None\n"
            "\n"
            "--- Units Sold Summary (3 shown) ---\n"
            "None\n");
}

class ProfitReportPdfTest : public ::testing::Test {
 protected:
  std::vector<Recipe> recipes{recipe("r-loaf", "Country loaf")};
  std::vector<PackagingItem> packaging;

  // The prepared quantity equals the sold one, so a product is charged the whole of cogs, which is
  // the cost of the line and not of one unit: 7 at 0.5 with a cost of 8 gives 3.5 - 8 = -4.5.
  static SaleEvent event(std::string id, DateTime date, std::string product, double sold, double price, double cogs,
                         SaleChannel channel = SaleChannel::PopUp) {
    SaleProduct line = productLine(std::move(product), "r-loaf", sold, sold, price);
    line.cogsForPrepared = cogs;
    return saleEvent(std::move(id), date, {line}, channel);
  }
};

TEST_F(ProfitReportPdfTest, DocumentWithoutAPictureSaysSoAndTablesTheAnchorMonth) {
  // The sale at 20:00 on 31 March lies in the last hours of the anchor's month, so a range ending
  // at the start of that day would lose it. The February sale must stay out of the table.
  const std::vector<SaleEvent> events{
      event("feb", DateTime::local(2025, 2, 10), "Loaf", 10, 5, 10),
      event("mar", DateTime::local(2025, 3, 31, 20), "Rolls", 7, 0.5, 8),
      event("mar2", DateTime::local(2025, 3, 3), "Loaf", 2, 1000, 500),
  };
  const ProfitSettings settings = settingsFor("Monthly", "Pop Up", "Net");
  // No event carries a discount or fees, so Net changes only the wording here and the amounts
  // equal those of Gross.
  const ProfitResults results = ProfitAnalytics::processData(events, recipes, packaging, settings);
  const std::string text = ProfitReport::_generateProfitReportText(results, settings);
  const doc::Document pdf = ProfitReport::exportDocument(events, recipes, packaging, results, settings, std::nullopt);

  EXPECT_EQ(pdf.margins, doc::Margins::all(24));
  // Without a picture, one sentence stands where the chart's heading, image and legend would be.
  // The report text loses its first line because the document has a title of its own; find + 1
  // skips past the line break.
  EXPECT_EQ(outline(pdf), (std::vector<std::string>{
                              "heading 20: Crumbwise Profit Analytics Summary",
                              "paragraph : Sales Channel: Pop Up",
                              "paragraph : Timeframe: Monthly",
                              "gap 12",
                              "paragraph : (Chart image unavailable in this export)",
                              "paragraph : " + text.substr(text.find('\n') + 1),
                              "gap 12",
                              "paragraph bold 14 : Product Breakdown (Net) • Pop Up",
                              "gap 6",
                              "table",
                          }));
  EXPECT_NE(text.find("2025-02:"), std::string::npos) << "the text covers every month";

  // std::get throws if the last block is not a table, so a changed layout fails here instead of
  // being misread.
  const auto& table = std::get<doc::Table>(pdf.blocks.back());
  ASSERT_EQ(table.columns.size(), 5u);
  const double weights[] = {2.5, 0.9, 1.2, 1.4, 1.2};
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(table.columns[i].weight, weights[i]);
    EXPECT_EQ(table.columns[i].align, i == 0 ? doc::Align::Left : doc::Align::Right);
  }
  // The header is optional, so it is asserted before it is dereferenced.
  ASSERT_TRUE(table.header);
  EXPECT_EQ(rowTexts(*table.header),
            (std::vector<std::string>{"Product", "Units", "Cost", "Revenue (Net)", "Profit"}));
  EXPECT_TRUE(table.header->cells[0].bold);
  EXPECT_EQ(table.fontSize, 10);
  // Only March, in roll-up order (most profitable first); the loss in currency style.
  ASSERT_EQ(table.rows.size(), 4u);
  // The table names the bare product, where the report text would say Loaf (Country loaf).
  // February's 10 loaves would have made 12 units, so the 2 shows they were left out.
  EXPECT_EQ(rowTexts(table.rows[0]), (std::vector<std::string>{"Loaf", "2", "$500.00", "$2,000.00", "$1,500.00"}));
  EXPECT_EQ(rowTexts(table.rows[1]), (std::vector<std::string>{"Rolls", "7", "$8.00", "$3.50", "-$4.50"}));
  // An empty row of full width parts the products from the totals, so the last two rows are not
  // products.
  EXPECT_EQ(rowTexts(table.rows[2]), (std::vector<std::string>{"", "", "", "", ""}));
  // The loss is taken off the total: 1500 - 4.5 = 1495.5, which is also 2003.5 - 508.
  EXPECT_EQ(rowTexts(table.rows[3]), (std::vector<std::string>{"Totals", "9", "$508.00", "$2,003.50", "$1,495.50"}));
}

TEST_F(ProfitReportPdfTest, DocumentWithAPictureAndNoSalesInThePeriod) {
  const std::vector<SaleEvent> events{event("feb", DateTime::local(2025, 2, 10), "Loaf", 10, 5, 10)};
  // The anchor is 15 March and the only sale is on 10 February, so the anchor's week is empty
  // although the results still hold a period for the sale.
  const ProfitSettings settings = settingsFor("Weekly");
  const ProfitResults results = ProfitAnalytics::processData(events, recipes, packaging, settings);
  const doc::Document pdf =
      ProfitReport::exportDocument(events, recipes, packaging, results, settings, std::string("PNGBYTES"));
  const std::vector<std::string> lines = outline(pdf);
  // The asserted length protects the fixed indexes below. With no channel line, everything from
  // the timeframe on sits one place earlier than it would with a named channel.
  ASSERT_EQ(lines.size(), 14u);
  EXPECT_EQ(lines[1], "paragraph : Timeframe: Weekly") << "no channel line for All";
  EXPECT_EQ(lines[3], "paragraph bold 14 : Chart");
  EXPECT_EQ(lines[4], "gap 6");
  // The bytes go into the document as given. They are not a real PNG, so exportDocument must not
  // need to decode them.
  EXPECT_EQ(lines[5], "image 481.89: PNGBYTES");
  EXPECT_EQ(lines[6], "gap 6");
  EXPECT_EQ(lines[7], "table") << "the legend";
  EXPECT_EQ(lines[8], "gap 16");
  EXPECT_EQ(lines[11], "paragraph bold 14 : Product Breakdown (Gross)");
  EXPECT_EQ(lines[13], "paragraph : No product sales in selected period.");
  // Both headings stay on one page with what they head.
  EXPECT_TRUE(std::get<doc::Paragraph>(pdf.blocks[3]).keepWithNext);
  EXPECT_TRUE(std::get<doc::Paragraph>(pdf.blocks[11]).keepWithNext);
}

// The picture of the chart carries no legend of its own: a swatch of each series' colour and its
// label in the mode's wording follow it.
TEST(ProfitReportLegend, SwatchAndLabelPerSeries) {
  // Series i uses cells 2i and 2i + 1: the second series has its swatch in cell 2 and its label in
  // cell 3. Three series therefore take six columns.
  for (const bool net : {false, true}) {
    const doc::Table legend = ProfitReport::chartLegend(net);
    ASSERT_EQ(legend.rows.size(), 1u);
    ASSERT_EQ(legend.columns.size(), 6u);
    const std::vector<doc::TableCell>& cells = legend.rows[0].cells;
    ASSERT_EQ(cells.size(), 6u);
    // The expected colours and labels come from ProfitChart, so the report has to follow the
    // chart. The literal values after the loop catch a change that alters both together.
    const auto series = ProfitChart::legend(net);
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(cells[2 * i].text, "");
      EXPECT_EQ(cells[2 * i].background, doc::Rgb::fromHex(series[i].colour));
      EXPECT_EQ(cells[2 * i + 1].text, series[i].legendLabel);
      EXPECT_FALSE(cells[2 * i + 1].background);
    }
  }
  EXPECT_EQ(ProfitReport::chartLegend(true).rows[0].cells[1].text, "Revenue (Net)");
  EXPECT_EQ(ProfitReport::chartLegend(false).rows[0].cells[3].text, "Cost (COGS)");
  EXPECT_EQ(ProfitReport::chartLegend(false).rows[0].cells[0].background, (doc::Rgb{0x38, 0x8E, 0x3C}));
  EXPECT_EQ(doc::Rgb::fromHex("#D32F2F"), (doc::Rgb{0xD3, 0x2F, 0x2F}));
  // A colour needs a # and six hexadecimal digits. Five or seven digits, letters past F, and a
  // text of the right length without the # all give no colour.
  for (const char* bad : {"", "#12345", "#GGGGGG", "123456 ", "#1234567"}) EXPECT_FALSE(doc::Rgb::fromHex(bad)) << bad;
}

TEST(ProfitReportTest, ChartCaptureFailureIsOneConsoleWarning) {
  // The capture has to exist before the call. Comparing the whole list also rules out a second
  // line.
  diag::Capture capture;
  ProfitReport::logChartCaptureFailure("nothing painted yet");
  EXPECT_EQ(capture.lines(), std::vector<std::string>{"⚠️ Failed to capture chart image: nothing painted yet"});
}

}  // namespace
}  // namespace crumbwise
