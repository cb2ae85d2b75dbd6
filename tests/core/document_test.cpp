/*
 * Checks the document model that output is built from: how column weights become widths, how table
 * rows are fitted to a column count, and how chained builder calls add blocks in order. The width
 * cases are a parameter table run through a single test body, while the other tests build a small
 * row or document and read its parts back.
 */
#include "document/document.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace crumbwise::doc {
namespace {

// The name ends up in the test's own name, so it may hold only letters, digits and underscores.
struct WidthCase {
  const char* name;
  std::vector<double> weights;
  double total;
  std::vector<double> expected;
};

class ColumnWidths : public ::testing::TestWithParam<WidthCase> {};

TEST_P(ColumnWidths, SplitTheTotalByWeight) {
  const WidthCase& c = GetParam();
  std::vector<TableColumn> columns;
  for (double w : c.weights) columns.push_back(TableColumn{w, Align::Left});
  const auto widths = resolveColumnWidths(columns, c.total);
  ASSERT_EQ(widths.size(), c.expected.size());
  // Widths come from divisions, so they are compared with a small tolerance instead of exactly.
  for (std::size_t i = 0; i < widths.size(); ++i) EXPECT_NEAR(widths[i], c.expected[i], 1e-9) << "column " << i;
}

constexpr double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::nan("");

// The checklist weights add up to 4.4, so 440 gives 100 for each unit of weight. Unusable weights
// are left out of the sum: 1 and 3 share 100 as 25 and 75. When no weight is usable, or the sum
// overflows as 1e308 + 1e308 does, the columns get equal shares.
INSTANTIATE_TEST_SUITE_P(
    Document, ColumnWidths,
    ::testing::Values(
        // The bulk checklist's columns.
        WidthCase{"checklist", {0.3, 2.5, 0.8, 0.8}, 440, {30, 250, 80, 80}},
        WidthCase{"profit", {2.5, 0.9, 1.2, 1.4, 1.2}, 72, {25, 9, 12, 14, 12}},
        WidthCase{"single", {5}, 300, {300}},
        WidthCase{"zero_and_negative_get_nothing", {1, 0, -2, 3}, 100, {25, 0, 0, 75}},
        WidthCase{"nan_gets_nothing", {1, kNaN, 1}, 100, {50, 0, 50}},
        WidthCase{"all_unusable_share_equally", {0, -1, kNaN, kInf}, 100, {25, 25, 25, 25}},
        WidthCase{"overflowing_sum_shares_equally", {1e308, 1e308}, 100, {50, 50}},
        WidthCase{"no_columns", {}, 100, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DocumentTableRow, CellsArePaddedOrCutToTheColumns) {
  TableRow row;
  row.cell("a").boldCell("b").tickBoxCell();

  // The row has three cells, so five columns add two blank ones at the end and two columns drop
  // the tick box.
  const auto padded = cellsForColumns(row, 5);
  ASSERT_EQ(padded.size(), 5u);
  EXPECT_EQ(padded[0].text, "a");
  EXPECT_FALSE(padded[0].bold);
  EXPECT_TRUE(padded[1].bold);
  EXPECT_TRUE(padded[2].tickBox);
  EXPECT_EQ(padded[3].text, "");
  EXPECT_FALSE(padded[4].tickBox);

  const auto cut = cellsForColumns(row, 2);
  ASSERT_EQ(cut.size(), 2u);
  EXPECT_EQ(cut[1].text, "b");
}

TEST(DocumentBuilder, KeepsBlocksInOrderWithTheirSettings) {
  Document d;
  d.heading("Title", 0, 18).paragraph("Body", 12, true).gap(8).bullet("One").tickBoxLine("Flour").pageBreak();

  ASSERT_EQ(d.blocks.size(), 6u);
  // std::get throws if the block is of another kind, so each of these reads also checks the
  // block's type and its position.
  const auto& h = std::get<Heading>(d.blocks[0]);
  EXPECT_EQ(h.text, "Title");
  EXPECT_EQ(h.fontSize, 18);
  const auto& p = std::get<Paragraph>(d.blocks[1]);
  EXPECT_EQ(p.fontSize, 12);
  EXPECT_TRUE(p.bold);
  EXPECT_EQ(std::get<Gap>(d.blocks[2]).points, 8);
  EXPECT_EQ(std::get<Bullet>(d.blocks[3]).text, "One");
  EXPECT_EQ(std::get<TickBoxLine>(d.blocks[4]).text, "Flour");
  EXPECT_TRUE(std::holds_alternative<PageBreak>(d.blocks[5]));
}

TEST(DocumentPlainText, IsOneElevenPointBlockWithFortyPointMarginsOnA4) {
  const Document d = plainTextDocument("Step 1\nStep 2", 40, 11, "Starter Build Plan");
  EXPECT_EQ(d.title, "Starter Build Plan");
  // A4 is 210 by 297 mm; at 72 points to 25.4 mm that is 595.28 by 841.89 points.
  EXPECT_NEAR(d.page.width, 595.28, 0.01);
  EXPECT_NEAR(d.page.height, 841.89, 0.01);
  EXPECT_EQ(d.margins, Margins::all(40));
  EXPECT_EQ(d.fontSize, 11);
  // The line break stays inside the one paragraph; it does not start a second block.
  ASSERT_EQ(d.blocks.size(), 1u);
  EXPECT_EQ(std::get<Paragraph>(d.blocks[0]).text, "Step 1\nStep 2");
}

}  // namespace
}  // namespace crumbwise::doc
