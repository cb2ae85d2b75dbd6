/*
 * Builds the shareable text top to bottom by appending lines to one string: the cost and combined
 * totals first, then a block for each breakdown entry. An empty breakdown ends the text early with
 * its own message. Both ways out finish with a blank line.
 */
#include "production/bulk_share_text.h"

namespace crumbwise {

std::string bulkShareableText(const BulkResults& results) {
  std::string out;
  auto line = [&out](const std::string& text) {
    out += text;
    out += '\n';
  };
  const BulkCalculation& calc = results.calculation;

  line("Crumbwise Bulk Calculation Summary");
  line("");
  line("--- Overall Totals ---");
  line(bulkEstimatedCostLine(calc.estimatedTotalCost));
  line("--- Total Ingredients Required (Combined) ---");
  if (calc.combinedTotals.empty()) {
    line(BulkResultsText::kNoIngredients);
  } else {
    for (const std::string& text : _buildIngredientList(calc.combinedTotals)) line(text);
  }
  line("");

  line("--- Breakdown Per Recipe Batch ---");
  if (bulkHasNoBreakdown(calc)) {
    line(BulkResultsText::kNoBreakdown);
    line("");
    return out;
  }
  for (const BulkBreakdownEntry& entry : bulkBreakdownEntries(results)) {
    line("");
    line(entry.label + ":");
    // Null until the first line, then points at the section last printed. A heading appears only
    // when the section changes, so this relies on lines of one section standing next to each
    // other. The pointer refers into entry.lines and is reset for each entry.
    const std::string* section = nullptr;
    for (const BulkPerRecipeSectionLine& l : entry.lines) {
      if (!section || *section != l.section) {
        section = &l.section;
        line("  --- " + l.section + " ---");
      }
      line("  " + bulkAmountLine(capitalizeFirst(l.name), l.quantity, l.unit));
    }
  }
  line("");
  return out;
}

}  // namespace crumbwise
