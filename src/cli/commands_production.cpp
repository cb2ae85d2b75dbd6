// Bulk calculation: the shareable summary of the Bulk Calc tab for typed batch quantities or a
// sale event's expected batches, and optionally its printed tick-box checklist.
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "command.h"
#include "pdf_output.h"
#include "production/bulk_calculation.h"
#include "production/bulk_checklist.h"
#include "production/bulk_quantities.h"
#include "production/bulk_results.h"
#include "production/bulk_share_text.h"
#include "production/expected_batches.h"
#include "stored_data.h"
#include "util/date_time.h"
#include "util/format.h"
#include "util/number_entry.h"

namespace crumbwise::cli {
namespace {

struct TypedQuantity {
  std::string recipeId;
  std::string text;
};

// Shapes are checked before anything is read, so bad usage never depends on the data folder.
std::vector<TypedQuantity> typedQuantities(const std::vector<std::string>& arguments) {
  std::vector<TypedQuantity> typed;
  for (const std::string& argument : arguments) {
    const auto equals = argument.rfind('=');
    if (equals == std::string::npos) throw UsageError("expected RECIPE_ID=BATCHES, not \"" + argument + "\"");
    typed.push_back({argument.substr(0, equals), argument.substr(equals + 1)});
  }
  return typed;
}

int bulkCommand(const Args& args) {
  const std::optional<std::string> eventId = args.value("--event");
  if (eventId && !args.positionals().empty()) throw UsageError("give RECIPE_ID=BATCHES or --event, not both");
  if (!eventId && args.positionals().empty()) throw UsageError("missing RECIPE_ID=BATCHES or --event EVENT_ID");
  const std::vector<TypedQuantity> typed = typedQuantities(args.positionals());

  StoredData data(args);
  // In the app's load order.
  const std::vector<Recipe> recipes = data.recipes();
  const std::vector<CostCatalogItem> pantry = data.pantry();

  BulkResults results;
  if (eventId) {
    const std::vector<SaleEvent> events = data.events();
    const SaleEvent& event = StoredData::findEvent(events, *eventId);
    const BatchesByRecipeId expected = expectedRecipeBatchesByRecipeId(event, recipes);
    results.quantities = initialBulkState(recipes, event, expected).quantities;
  } else {
    results.quantities = initialBulkState(recipes, std::nullopt, std::nullopt).quantities;
    // Typed into the Qty fields one after another: a recipe given twice keeps the last.
    for (const TypedQuantity& q : typed) {
      StoredData::findRecipe(recipes, q.recipeId);
      double number = 0.0;
      // The Qty field's own limit: a count that large would overflow every amount.
      if (numberTooLargeMessage(q.text)) {
        throw InputError("quantity for recipe " + q.recipeId + " is too large: \"" + q.text + "\" (at most " +
                         kLargestEnteredNumberText + ")");
      }
      if (!parseDouble(q.text, number)) {
        throw InputError("quantity for recipe " + q.recipeId + " is not a number: \"" + q.text + "\"");
      }
      _updateQuantity(results.quantities, q.recipeId, q.text);
    }
  }
  results.calculation = calculateBulkTotals(recipes, pantry, results.quantities);
  results.recipes = recipes;

  std::cout << bulkShareableText(results);
  if (const std::optional<std::string> pdf = args.value("--pdf")) {
    // The app prints nothing then either; an empty checklist file would read as success.
    if (!bulkHasPrintableResults(results.calculation)) throw InputError(BulkResultsText::kNothingToPrint);
    writePdfFile(bulkChecklistDocument(results, DateTime::now()), *pdf);
  }
  return 0;
}

const CommandRegistrar bulkRegistrar({
    .name = "bulk",
    .arguments = {{.name = "RECIPE_ID=BATCHES", .optional = true, .repeated = true,
                   .help = "A recipe's id and the number of batches to make of it."}},
    .options = {{.name = "--event", .valueName = "EVENT_ID",
                 .help = "Take the batches a sale event is expected to need instead."},
                {.name = "--pdf", .valueName = "FILE", .help = "Also write the printable tick-box checklist to FILE."}},
    .run = bulkCommand,
    .usage = "bulk (RECIPE_ID=BATCHES [RECIPE_ID=BATCHES …] | --event EVENT_ID) [--pdf FILE]",
    .summary = "Print the Bulk Calc tab's combined shopping and mixing list for several recipes, with its "
               "estimated cost and a per-recipe breakdown.",
    .details = "Give the batches per recipe, or a sale event whose expected batches to use, not both.",
});

}  // namespace
}  // namespace crumbwise::cli
