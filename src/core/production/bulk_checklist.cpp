/*
 * Lays out a finished bulk calculation as a printable document of tick-box tables.
 * bulkChecklistDocument writes the title, cost and batch list, then appends the blocks of
 * buildCombinedChecklist and buildPerRecipeChecklists in that order. Both builders take their
 * header from checklistTable and their body rows from checklistRow, so those two have to agree on
 * the same four columns. Amounts come ready from the bulk results functions; only the units within
 * one ingredient are reordered here.
 */
#include "production/bulk_checklist.h"

#include <algorithm>
#include <string>
#include <utility>

#include "production/bulk_sectioned_lines.h"

namespace crumbwise {
namespace {

constexpr double kCellMargin = 6;

doc::Table checklistTable(double headerFontSize, double headerPadding) {
  doc::Table table;
  table.columns = {{0.3, doc::Align::Left}, {2.5, doc::Align::Left}, {0.8, doc::Align::Right}, {0.8, doc::Align::Left}};
  table.fontSize = 11;
  table.verticalAlign = doc::VAlign::Middle;
  table.borderWidth = 0;
  table.tickBox = doc::TickBoxStyle{14, 0.8, 2};

  doc::TableRow header;
  header.background = doc::kHeaderGrey;
  header.padding = doc::Margins::all(headerPadding);
  // The empty first cell sits over the tick boxes and keeps the three titles above their own
  // columns.
  header.cell("");
  for (const char* title : {"Ingredient", "Qty", "Unit"}) header.boldCell(title);
  for (doc::TableCell& cell : header.cells) cell.fontSize = headerFontSize;
  table.header = std::move(header);
  return table;
}

// Room above and below every cell, beside the box and before the unit; none elsewhere, so the
// columns line up with the header.
doc::TableRow checklistRow(const std::string& name, double amount, const std::string& unit) {
  doc::TableRow row;
  row.padding = doc::Margins{kCellMargin, 0, kCellMargin, 0};
  row.tickBoxCell().cell(capitalizeFirst(name)).cell(formatBulkAmount(amount)).cell(unit);
  // Cells are addressed by position, 0 for the tick box and 3 for the unit, so these indexes
  // depend on the order in which the cells are added above.
  row.cells[0].padding = doc::Margins{kCellMargin, kCellMargin, kCellMargin, 0};
  row.cells[3].padding = doc::Margins{kCellMargin, 0, kCellMargin, kCellMargin};
  return row;
}

doc::Paragraph boldText(std::string text, double size, double spaceAfter = 0) {
  doc::Paragraph p;
  p.text = std::move(text);
  p.fontSize = size;
  p.bold = true;
  p.spaceAfter = spaceAfter;
  return p;
}

// A bold heading kept on one page with the first rows of the table under it.
doc::Paragraph headingText(std::string text, double size, double spaceAfter = 0) {
  doc::Paragraph p = boldText(std::move(text), size, spaceAfter);
  p.keepWithNext = true;
  return p;
}

}  // namespace

std::vector<doc::Block> buildCombinedChecklist(const BulkIngredientTotals& combinedTotals) {
  const std::vector<BulkCombinedIngredient> ingredients = bulkCombinedIngredients(combinedTotals);
  if (ingredients.empty()) {
    doc::Paragraph none;
    none.text = BulkResultsText::kNoIngredients;
    none.fontSize = 10;
    return {none};
  }
  doc::Table table = checklistTable(10, 6);
  for (const BulkCombinedIngredient& ingredient : ingredients) {
    std::vector<std::pair<std::string, double>> units = ingredient.units;
    // Plain numbers are compared with no unit conversion, so 500 g is listed before 2 kg. Equal
    // amounts keep their first-appearance order.
    std::stable_sort(units.begin(), units.end(), [](const auto& a, const auto& b) {
      return largestFirstKey(a.second) > largestFirstKey(b.second);
    });
    // One row per unit: an ingredient measured in both g and cups appears twice under the same
    // name.
    for (const auto& [unit, amount] : units) table.rows.push_back(checklistRow(ingredient.key, amount, unit));
  }
  return {table};
}

std::vector<doc::Block> buildPerRecipeChecklists(const BulkResults& results) {
  std::vector<doc::Block> blocks;
  for (const BulkBreakdownEntry& entry : bulkBreakdownEntries(results)) {
    if (entry.lines.empty()) continue;
    blocks.push_back(doc::Gap{12});
    blocks.push_back(headingText(entry.label, 14));
    blocks.push_back(doc::Gap{6});

    std::vector<doc::TableRow> rows;
    // Points at the current section's name inside entry.lines. Null means no heading has been
    // written yet, so a first section with an empty name still gets one.
    const std::string* section = nullptr;
    // Emits the rows gathered so far as one table and leaves rows empty for the next section.
    // Without rows it adds nothing, as on the call before the first heading.
    auto flushSectionTable = [&]() {
      if (rows.empty()) return;
      doc::Table table = checklistTable(9, 4);
      table.header->cells[0].bold = false;
      table.rows = std::move(rows);
      blocks.push_back(std::move(table));
      // A moved-from vector has no guaranteed content, so it is emptied before more rows are
      // added.
      rows.clear();
    };
    for (const BulkPerRecipeSectionLine& line : entry.lines) {
      // The previous table is closed before the new heading is written, otherwise its rows would
      // land under the wrong section. Lines in Dough, Dough, Filling give a Dough table of two
      // rows and a Filling table of one; a section that returns later gets a second heading.
      if (!section || *section != line.section) {
        flushSectionTable();
        if (section) blocks.push_back(doc::Gap{8});
        section = &line.section;
        blocks.push_back(headingText(line.section, 11, 4));
      }
      rows.push_back(checklistRow(line.name, line.quantity, line.unit));
    }
    // No change of section follows the last one, so its rows would be lost without this call.
    flushSectionTable();
  }
  return blocks;
}

doc::Document bulkChecklistDocument(const BulkResults& results, const DateTime& generatedAt) {
  doc::Document document;
  document.title = "Crumbwise Bulk Checklist";
  document.page = doc::PageSize::a4();
  document.margins = doc::Margins::all(24);

  document.heading("Crumbwise \u2013 Bulk Checklist", 0, 18);
  document.paragraph("Generated: " + generatedAt.format("yyyy-MM-dd HH:mm"));
  document.gap(8);
  document.add(boldText(bulkEstimatedCostLine(results.calculation.estimatedTotalCost), 12));

  // Listed in the quantities' order, while the per-recipe tables further down go by name.
  const std::vector<BulkChosenRecipe> selected = bulkChosenRecipesInEntryOrder(results);
  if (!selected.empty()) {
    document.gap(6);
    document.add(headingText("Selected Batches:", 12));
    // The recipes share a single bullet, such as "Rye: 2 • Baguette: 1", with the separator only
    // between entries.
    std::string joined;
    for (const BulkChosenRecipe& chosen : selected) {
      if (!joined.empty()) joined += " \u2022 ";
      joined += chosen.name + ": " + formatBatchCount(chosen.wholeBatches);
    }
    document.bullet(joined);
  }

  document.gap(14);
  document.add(headingText("Combined Ingredients (Checklist)", 14));
  document.gap(6);
  for (doc::Block& block : buildCombinedChecklist(results.calculation.combinedTotals)) document.add(std::move(block));

  document.gap(16);
  document.add(headingText("Per-Recipe Checklists", 14));
  for (doc::Block& block : buildPerRecipeChecklists(results)) document.add(std::move(block));
  return document;
}

}  // namespace crumbwise
