// Commands of price history and cost changes: an item's recorded prices, a new price as the pantry's
// forms set it, and what got dearer since a date.
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "command.h"
#include "pantry/price_terms.h"
#include "pricing/cost_changes.h"
#include "pricing/price_history.h"
#include "storage/cost_catalog_service.h"
#include "storage/folder_lock.h"
#include "storage/packaging_service.h"
#include "storage/record_list.h"
#include "stored_data.h"
#include "util/date_time.h"
#include "util/diagnostics.h"
#include "util/format.h"
#include "util/json.h"

namespace crumbwise::cli {
namespace {

// "2025-06-01 09:30  $5.50 for 1000 g  $0.0055 per g", "… $0.3500 each", with "  (as found)".
std::string entryLine(PricedItemKind kind, const PriceEntry& entry) {
  std::string line = entry.date.toLocal().format("yyyy-MM-dd HH:mm") + "  ";
  // Pantry entries show purchase terms and a cost per unit; packaging entries show a cost per
  // piece alone.
  if (kind == PricedItemKind::Pantry) {
    line += purchaseTermsText(kind, entry) + "  " + costPerUnitText(entry.costPerUnit) + " per " + entry.unit;
  } else {
    line += costPerUnitText(entry.costPerUnit) + " each";
  }
  if (entry.asFound) line += "  (as found)";
  return line;
}

// Finds out first whether the id belongs to the pantry or to packaging, since the history keeps
// the two apart, and then prints that item's entries.
int priceHistoryCommand(const Args& args) {
  const std::string id = args.positional(0);
  StoredData data(args);
  const std::vector<CostCatalogItem> pantry = data.pantry();
  const std::vector<PackagingItem> packaging = data.packaging();
  const PriceHistory history = readPriceHistory(data.folder());
  // A deleted item keeps its history, so its id is still known there.
  std::optional<PricedItemKind> kind;
  // A generic lambda, because the two lists hold different types that share just the `id` member
  // needed here.
  const auto has = [&](const auto& items) {
    return std::any_of(items.begin(), items.end(), [&](const auto& item) { return item.id == id; });
  };
  // The pantry is tried first, so an id known on both sides is treated as a pantry item.
  if (has(pantry) || history.pantry.count(id) > 0) {
    kind = PricedItemKind::Pantry;
  } else if (has(packaging) || history.packaging.count(id) > 0) {
    kind = PricedItemKind::Packaging;
  }
  // Reached with no kind when neither the lists nor the history know the id. A known item without
  // entries is no error: it prints a note, or [] with --json.
  if (!kind) throw InputError("unknown pantry or packaging item id: " + id);

  const std::vector<PriceEntry>& entries = history.entriesOf(*kind, id);
  if (args.flag("--json")) {
    Json out = Json::array();
    for (const PriceEntry& entry : entries) out.push_back(priceEntryToJson(*kind, entry));
    std::cout << dumpJson(out) << "\n";
  } else {
    if (entries.empty()) std::cout << "no prices recorded\n";
    for (const PriceEntry& entry : entries) std::cout << entryLine(*kind, entry) << "\n";
  }
  return 0;
}

// The field's message as the command line names it: "--price: Please enter a valid non-negative price."
void refuse(const char* option, const std::string& message) {
  // An empty message means the field was accepted. Callers can therefore pass the fields in turn,
  // and the first refused one ends the command.
  if (!message.empty()) throw InputError(std::string(option) + ": " + message);
}

// Looks for the id in the pantry and then in packaging, applies the new terms under the folder
// lock, saves, and prints the new cost per unit. All refusals come before the save, so a rejected
// value changes nothing.
int setPriceCommand(const Args& args) {
  const std::string id = args.positional(0);
  // Dereferenced without a test because --price is registered as required.
  const std::string priceText = *args.value("--price");
  const std::optional<std::string> quantityText = args.value("--quantity");
  const std::optional<std::string> unit = args.value("--unit");

  const auto root = args.dataDir();
  // A folder that does not exist holds no item; do not create one to say so.
  if (!std::filesystem::exists(root)) throw InputError("unknown pantry or packaging item id: " + id);
  std::string whyNot;
  // Taken before the lists are loaded and held past the save. Otherwise another process using the
  // lock could save in between, and its change would be overwritten by the older list.
  const auto lock = FolderLock::tryAcquire(root, whyNot);
  if (!lock) throw InputError(whyNot);
  DataFolder folder(root);
  // The services' console lines are the app's; the command prints its answer only.
  diag::Capture quiet;

  CostCatalogService pantryService(folder);
  // A list that could not be read throws here, and one that did not decode has no such item: either
  // way nothing is saved over it.
  std::vector<CostCatalogItem> pantry = pantryService.loadcostCatalogItems();
  const auto item = std::find_if(pantry.begin(), pantry.end(), [&](const CostCatalogItem& c) { return c.id == id; });
  if (item != pantry.end()) {
    // A protected item accepts a new price but no new quantity or unit, so the command is refused
    // just when one of those is given.
    if (item->isProtected && (quantityText || unit)) {
      throw InputError("only the price of " + item->name + " can change");
    }
    // The quantity is handed over as text, as it would be typed. When it is left out, the item's
    // current one is written out instead, so a stored 1000 goes in as "1000". The unit is passed
    // on as an empty optional.
    const PriceTermsResult result =
        applyPriceTerms(*item, priceText, quantityText.value_or(formatShortest(item->quantity)), unit);
    // The three checks have to stand before the result's item is dereferenced below.
    refuse("--price", result.priceError);
    refuse("--quantity", result.quantityError);
    refuse("--unit", result.unitError);
    *item = *result.item;
    // Copied before the list goes to the service, so the figure printed later does not depend on
    // what the save does with the list.
    const CostCatalogItem saved = *item;
    // Passes the complete list together with a note of which record was put, identified by its id.
    pantryService.savecostCatalogItems(pantry, RecordChange{RecordChange::Kind::Put, id, true});
    // Printed after the save has returned, so a number on standard output means the save did not
    // throw. A price of 5.50 for 1000 g gives 0.0055.
    std::cout << formatShortest(saved.costPerUnit) << "\n";
    return 0;
  }

  // Reached just for ids that the pantry does not have, as the branch above returns.
  PackagingService packagingService(folder);
  std::vector<PackagingItem> packaging = packagingService.loadPackagingItems();
  const auto box = std::find_if(packaging.begin(), packaging.end(), [&](const PackagingItem& p) { return p.id == id; });
  if (box == packaging.end()) throw InputError("unknown pantry or packaging item id: " + id);
  // Tested after the lookup, so an unknown id is reported as such even when --quantity or --unit
  // was given.
  if (quantityText || unit) throw InputError("a packaging item has a cost per piece only: give --price alone");
  const PackagingCostResult result = applyPackagingCost(*box, priceText);
  refuse("--price", result.costError);
  *box = *result.item;
  // Taken before the save for the same reason as the pantry copy above.
  const double cost = box->costPerUnit;
  packagingService.savePackagingItems(packaging);
  std::cout << formatShortest(cost) << "\n";
  return 0;
}

// Checks the date, loads the lists and the price history, and has the core compare the costs on
// that date with today's.
int costChangesCommand(const Args& args) {
  const std::string sinceText = *args.value("--since");
  const std::optional<DateTime> since = DateTime::parseIso(sinceText);
  if (!since) throw UsageError("--since is not an ISO-8601 date or date-time: " + sinceText);

  StoredData data(args);
  // In the app's load order: recipes, pantry items, packaging.
  const std::vector<Recipe> recipes = data.recipes();
  const std::vector<CostCatalogItem> pantry = data.pantry();
  const std::vector<PackagingItem> packaging = data.packaging();
  const PriceHistory history = readPriceHistory(data.folder());
  // Declared outside the block so that the result outlives the capture, which ends with the block.
  CostChanges changes;
  {
    // Two costings of every recipe would repeat each line's console notes; the figures carry them.
    diag::Capture quiet;
    changes = computeCostChanges(*since, history, pantry, packaging, recipes);
  }
  if (args.flag("--json")) {
    std::cout << dumpJson(costChangesJson(changes)) << "\n";
  } else {
    // The text is printed as it comes, while the JSON form gets a line break added.
    std::cout << costChangesText(changes);
  }
  return 0;
}

// Shared by two registrars and kept above them, since they copy it during start-up.
const ArgumentDef kItemId{.name = "ITEM_ID", .help = "A pantry or packaging item's id (see list pantry, list packaging)."};

// ITEM_ID covers both kinds of item; the handler works out which one is meant.
const CommandRegistrar kPriceHistory({
    .name = "price-history",
    .arguments = {kItemId},
    .options = {{.name = "--json", .help = "Print JSON instead of text."}},
    .run = priceHistoryCommand,
    .summary = "Print the prices recorded for a pantry or packaging item, oldest first.",
    .details = "Each entry has its local date-time and cost per unit, and for a pantry item the purchase price, "
               "quantity and unit; an entry made for an item that existed when the history was started is marked "
               "as found (\"asFound\": true). A deleted item keeps its history. An unknown id is an error.",
});
// The unit choices come from pantryUnitChoices, so this command keeps no list of units of its own.
// The call runs during start-up, when the registrar is constructed.
const CommandRegistrar kSetPrice({
    .name = "set-price",
    .arguments = {kItemId},
    .options = {{.name = "--price", .valueName = "P", .required = true,
                 .help = "The purchase price of a pantry item, or the cost per piece of a packaging item."},
                {.name = "--quantity", .valueName = "Q", .help = "The quantity bought for that price (pantry items)."},
                {.name = "--unit", .valueName = "U", .choices = pantryUnitChoices(),
                 .help = "The unit of that quantity (pantry items)."}},
    .run = setPriceCommand,
    .summary = "Change an item's price as the Pantry's forms do, and print its new cost per unit.",
    .details = "The same numbers are accepted, with the same messages, and the cost per unit is the price divided "
               "by the quantity; left out, the quantity and unit stay as they are. The Sourdough Starter takes a "
               "price only. The change and its price history entry are stored together.",
});
// Marked as required because costChangesCommand dereferences the value of --since without testing
// it.
const CommandRegistrar kCostChanges({
    .name = "cost-changes",
    .options = {{.name = "--since", .valueName = "ISO_DATE", .required = true,
                 .help = "The date to compare with (a date alone is its start)."},
                {.name = "--json", .help = "Print JSON instead of text."}},
    .run = costChangesCommand,
    .summary = "Print what got dearer since a date: pantry and packaging prices, recipe batch costs with the "
               "ingredients that drove them, and each product's cost, margin and the price that keeps its margin.",
    .details = "Prices then are those in effect on the date (an item's first known price when none is known that "
               "early); prices now are today's, and today's recipes are costed both times. In JSON the figures "
               "are unrounded, changes and margins are fractions (0.25 for 25 %) and null where they cannot be "
               "worked out.",
});

}  // namespace
}  // namespace crumbwise::cli
