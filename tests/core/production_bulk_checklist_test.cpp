/*
 * Checks the printable checklist built from bulk results, both its wording and its layout. A
 * helper runs the real calculation over a few recipes, the checklist builders turn the results
 * into document blocks, and outline flattens those blocks into short text lines that can be
 * compared as a whole. What the outline does not show, such as column weights, padding, borders
 * and which paragraphs stay with the next block, is read from the blocks directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "production/bulk_calculation.h"
#include "production/bulk_checklist.h"
#include "record_builders.h"
#include "util/format.h"

namespace crumbwise {
namespace {

using namespace testing_support;
using Lines = std::vector<std::string>;

// Points without a trailing ".0".
std::string points(double x) {
  std::string text = formatShortest(x);
  return text.ends_with(".0") ? text.substr(0, text.size() - 2) : text;
}
// A dash stands for a block that sets no font size of its own.
std::string size(const std::optional<double>& s) { return s ? points(*s) : "-"; }

// The document as short lines: what a reader of the checklist sees and how it is set.
Lines outline(const std::vector<doc::Block>& blocks) {
  Lines out;
  for (const doc::Block& block : blocks) {
    std::visit(
        [&out](const auto& b) {
          using T = std::decay_t<decltype(b)>;
          if constexpr (std::is_same_v<T, doc::Heading>) {
            out.push_back("heading " + size(b.fontSize) + ": " + b.text);
          } else if constexpr (std::is_same_v<T, doc::Paragraph>) {
            out.push_back(std::string(b.bold ? "bold " : "text ") + size(b.fontSize) + ": " + b.text);
          } else if constexpr (std::is_same_v<T, doc::Bullet>) {
            out.push_back("bullet: " + b.text);
          } else if constexpr (std::is_same_v<T, doc::Gap>) {
            out.push_back("gap " + points(b.points));
          } else if constexpr (std::is_same_v<T, doc::Table>) {
            std::string header = "table";
            for (const doc::TableCell& c : b.header->cells) header += " [" + c.text + "]";
            out.push_back(header);
            for (const doc::TableRow& row : b.rows) {
              std::string line = " ";
              // A tick-box cell prints as "[ ]" and its text is ignored, while the empty header
              // cell above it prints as "[]".
              for (const doc::TableCell& c : row.cells) line += c.tickBox ? " [ ]" : " " + c.text;
              out.push_back(line);
            }
          } else {
            // A block of another kind still yields a line, so an unexpected one makes the
            // comparison fail instead of going unnoticed.
            out.push_back("other");
          }
        },
        block);
  }
  return out;
}

BulkResults calculate(std::vector<Recipe> recipes, std::initializer_list<std::pair<std::string, double>> quantities) {
  BulkResults results;
  for (const auto& [id, q] : quantities) results.quantities.set(id, q);
  results.calculation = calculateBulkTotals(recipes, {}, results.quantities);
  // Must come after the calculation, which still reads the recipes; the move leaves the local
  // vector without dependable contents.
  results.recipes = std::move(recipes);
  return results;
}

TEST(BulkChecklistTest, WholeDocument) {
  // Flour first met as 2 kg, then as 500 g; a recipe with Main and Icing; one without
  // ingredients; a deleted recipe's leftover quantity.
  const BulkResults results =
      calculate({recipe("r-loaf", "Loaf", {ingredientLine("Flour", 1, "kg")}),
                 recipe("r-bun", "Iced bun",
                        {ingredientLine("Sugar", 30, "g", std::nullopt, "Icing"), ingredientLine("flour", 500, "g")}),
                 recipe("r-bare", "Bare dough")},
                {{"r-loaf", 1.5}, {"r-gone", 2}, {"r-bare", 1}, {"r-bun", 1}});
  const doc::Document d = bulkChecklistDocument(results, DateTime::local(2025, 7, 12, 21, 5));
  EXPECT_EQ(d.margins, doc::Margins::all(24));
  EXPECT_EQ(d.page.width, doc::PageSize::a4().width);
  // Three orders meet here. The selected batches follow the quantity entries, loaf, bare, bun,
  // with the deleted recipe skipped; the per-recipe part goes by name, so Iced bun precedes Loaf;
  // and Main precedes Icing although the bun lists its icing line first. Loaf's 1.5 rounds up to 2
  // batches, hence 2.00 kg. Bare dough is listed as selected but has no checklist. The cost is
  // zero because the helper passes no pantry.
  EXPECT_EQ(outline(d.blocks), (Lines{"heading 18: Crumbwise \u2013 Bulk Checklist",
                                      "text -: Generated: 2025-07-12 21:05",
                                      "gap 8",
                                      "bold 12: Estimated Total Cost: $0.00",
                                      "gap 6",
                                      "bold 12: Selected Batches:",
                                      "bullet: Loaf: 2 \u2022 Bare dough: 1 \u2022 Iced bun: 1",
                                      "gap 14",
                                      "bold 14: Combined Ingredients (Checklist)",
                                      "gap 6",
                                      "table [] [Ingredient] [Qty] [Unit]",
                                      "  [ ] Flour 500.00 g",  // larger number first, units ignored
                                      "  [ ] Flour 2.00 kg",
                                      "  [ ] Sugar 30.00 g",
                                      "gap 16",
                                      "bold 14: Per-Recipe Checklists",
                                      "gap 12",
                                      "bold 14: Iced bun (1 batch)",
                                      "gap 6",
                                      "bold 11: Main",
                                      "table [] [Ingredient] [Qty] [Unit]",
                                      "  [ ] Flour 500.00 g",
                                      "gap 8",
                                      "bold 11: Icing",
                                      "table [] [Ingredient] [Qty] [Unit]",
                                      "  [ ] Sugar 30.00 g",
                                      "gap 12",
                                      "bold 14: Loaf (2 batches)",
                                      "gap 6",
                                      "bold 11: Main",
                                      "table [] [Ingredient] [Qty] [Unit]",
                                      "  [ ] Flour 2.00 kg"}));
  // Every heading keeps with what it heads; the cost line heads nothing.
  Lines kept;
  // Collects only paragraphs that ask to stay with the following block, so that a page break
  // cannot part a title from its table. The document's first heading is a different block kind and
  // is not looked at.
  for (const doc::Block& block : d.blocks) {
    if (const auto* p = std::get_if<doc::Paragraph>(&block); p && p->keepWithNext) kept.push_back(p->text);
  }
  EXPECT_EQ(kept, (Lines{"Selected Batches:", "Combined Ingredients (Checklist)", "Per-Recipe Checklists",
                         "Iced bun (1 batch)", "Main", "Icing", "Loaf (2 batches)", "Main"}));
}

TEST(BulkChecklistTest, TableLayout) {
  const BulkResults results = calculate({recipe("r", "Loaf", {ingredientLine("flour", 1, "kg")})}, {{"r", 1}});
  const std::vector<doc::Block> combined = buildCombinedChecklist(results.calculation.combinedTotals);
  const std::vector<doc::Block> perRecipe = buildPerRecipeChecklists(results);
  // Stops the test here if the count is wrong, since the next line indexes the first block.
  ASSERT_EQ(combined.size(), 1u);
  const auto& table = std::get<doc::Table>(combined[0]);
  // With a single recipe the blocks end in its table; std::get would throw if the last block were
  // of another kind.
  const auto& recipeTable = std::get<doc::Table>(perRecipe.back());

  std::vector<double> weights;
  for (const doc::TableColumn& c : table.columns) weights.push_back(c.weight);
  EXPECT_EQ(weights, (std::vector<double>{0.3, 2.5, 0.8, 0.8}));
  EXPECT_EQ(table.columns[2].align, doc::Align::Right);
  EXPECT_EQ(table.borderWidth, 0);
  EXPECT_EQ(table.verticalAlign, doc::VAlign::Middle);
  EXPECT_EQ(table.tickBox.size, 14);
  EXPECT_EQ(table.tickBox.borderWidth, 0.8);
  EXPECT_EQ(table.tickBox.cornerRadius, 2);
  EXPECT_EQ(table.fontSize, 11);

  // Header rows: grey, bold titles (10 pt with 6-point margins combined, 9 pt with 4 per recipe).
  for (const auto& [t, size, margin] : {std::tuple{&table, 10.0, 6.0}, std::tuple{&recipeTable, 9.0, 4.0}}) {
    const doc::TableRow& header = *t->header;
    EXPECT_EQ(header.background, doc::kHeaderGrey);
    EXPECT_EQ(header.padding, doc::Margins::all(margin));
    for (std::size_t i = 0; i < header.cells.size(); ++i) {
      EXPECT_EQ(header.cells[i].fontSize, size);
      // The first header cell sits above the tick boxes and has no title, so it alone is not bold.
      EXPECT_EQ(header.cells[i].bold, i > 0) << i;
    }
  }

  const doc::TableRow& row = table.rows.at(0);
  EXPECT_TRUE(row.cells[0].tickBox);
  // The row has 0 as its second and fourth margin. The first cell differs from it only in the
  // second and the last cell only in the fourth, so the extra 6 points appear once at each end of
  // the row and not between cells.
  EXPECT_EQ(row.cells[0].padding, (doc::Margins{6, 6, 6, 0}));
  EXPECT_EQ(row.padding, (doc::Margins{6, 0, 6, 0}));
  EXPECT_EQ(row.cells[3].padding, (doc::Margins{6, 0, 6, 6}));
}

TEST(BulkChecklistTest, NothingToBreakDown) {
  const BulkResults results = calculate({recipe("r", "Bare dough")}, {{"r", 1}});
  // The recipe is made but has no ingredients, so the combined part is one sentence instead of a
  // table with a header and no rows.
  EXPECT_EQ(outline(buildCombinedChecklist(results.calculation.combinedTotals)),
            (Lines{"text 10: No ingredients required."}));
  EXPECT_TRUE(buildPerRecipeChecklists(results).empty());
  const Lines whole = outline(bulkChecklistDocument(results, DateTime::local(2025, 1, 2, 3, 4)).blocks);
  // The section title is printed even with nothing under it, and no gap follows it.
  EXPECT_EQ(whole.back(), "bold 14: Per-Recipe Checklists");
  // Index 6 is the line after "Selected Batches:", counting the title, date, cost and two gaps
  // before it.
  EXPECT_EQ(whole[6], "bullet: Bare dough: 1");
}

}  // namespace
}  // namespace crumbwise
