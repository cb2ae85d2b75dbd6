#pragma once
#include <vector>

#include "document/document.h"
#include "production/bulk_calculation.h"
#include "production/bulk_results.h"
#include "util/date_time.h"

namespace crumbwise {

// The combined tick-box table: each ingredient's units with the largest amount first (unlike
// the dialog and the share text); a short text when nothing is required.
std::vector<doc::Block> buildCombinedChecklist(const BulkIngredientTotals& combinedTotals);

// One block per chosen recipe with sectioned lines, in name order: its batch label and one
// tick-box table per section, each under the section's name.
std::vector<doc::Block> buildPerRecipeChecklists(const BulkResults& results);

// The printable bulk checklist on A4 with 24-point margins, stamped with `generatedAt`.
// Call only when bulkHasPrintableResults holds; the dialog shows kNothingToPrint otherwise.
doc::Document bulkChecklistDocument(const BulkResults& results, const DateTime& generatedAt);

}  // namespace crumbwise
