// Costing commands: unit conversion, recipe batch cost, product cost of goods, the event cost
// snapshot, event financials and the product roll-up, all computed by the core costing engine.
#include <algorithm>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "command.h"
#include "costing/event_snapshot.h"
#include "costing/financial_calculator.h"
#include "costing/profit_rollup.h"
#include "costing/recipe_cost_calculator.h"
#include "costing/unit_converter.h"
#include "records/sale_channel.h"
#include "stored_data.h"
#include "util/date_time.h"
#include "util/diagnostics.h"
#include "util/format.h"
#include "util/json.h"

namespace crumbwise::cli {
namespace {

// Ends the JSON with one line break, so the commands here print it alike.
void printJson(const Json& value) { std::cout << dumpJson(value) << "\n"; }

// Dereferences the option's value without testing it, so it may be called just for options
// registered with `.required = true`, as --from and --to are. Text that does not parse is reported
// with the option's name.
DateTime requiredDate(const Args& args, const std::string& option) {
  const std::string text = *args.value(option);
  std::optional<DateTime> parsed = DateTime::parseIso(text);
  if (!parsed) throw UsageError(option + " is not an ISO-8601 date-time: " + text);
  return *parsed;
}

// Converts in one of three ways: with a pantry item, with an ingredient name, or by units alone.
// The positionals are AMOUNT, FROM and TO, at 0, 1 and 2.
int convertCommand(const Args& args) {
  double amount = 0.0;
  if (!parseDouble(args.positional(0), amount)) throw UsageError("AMOUNT is not a number: " + args.positional(0));
  // The two options name rival sources for the conversion. Without this test --item would win
  // silently, as it is tried first below.
  if (args.value("--ingredient") && args.value("--item")) throw UsageError("give --ingredient or --item, not both");
  const std::optional<std::string> ingredient = args.value("--ingredient");
  const std::optional<std::string> itemId = args.value("--item");
  const std::string from = args.positional(1);
  const std::string to = args.positional(2);

  // Stays empty when the units do not convert, which is told apart from a result of 0.
  std::optional<double> result;
  // The stored data is opened in this branch alone, so the other two conversions work without
  // reading the pantry.
  if (itemId) {
    StoredData data(args);
    const std::vector<CostCatalogItem> pantry = data.pantry();
    const auto item = std::find_if(pantry.begin(), pantry.end(), [&](const CostCatalogItem& c) { return c.id == *itemId; });
    // An id that the pantry lacks is an InputError and not a UsageError: the command line is well
    // formed, but the data has no such item.
    if (item == pantry.end()) throw InputError("unknown pantry item id: " + *itemId);
    // Passes the whole item and not just its name, so that its own weights can be used.
    result = UnitConverter::convertByIngredient(amount, from, to, *item);
  } else if (ingredient) {
    result = UnitConverter::convertByIngredient(amount, from, to, *ingredient);
  } else {
    result = UnitConverter::convertUnits(amount, from, to);
  }
  // No conversion counts as an answer and not as a failure: the exit code is 0 as well, so a
  // script has to look at the text.
  std::cout << (result ? formatShortest(*result) : std::string("no result")) << "\n";
  return 0;
}

// Costs the recipe twice: once as a whole for the total and once line by line for the listing. The
// total is the calculator's own figure and not a sum of the lines printed.
int recipeCostCommand(const Args& args) {
  StoredData data(args);
  const std::vector<Recipe> recipes = data.recipes();
  // The recipe is reached through a pointer to what findRecipe picks out of `recipes`, so that
  // vector stays a named local, unchanged, to the end of the command.
  const Recipe* recipe = &StoredData::findRecipe(recipes, args.positional(0));

  const std::vector<CostCatalogItem> pantry = data.pantry();
  const RecipeCostCalculator calculator(pantry);
  double total = 0.0;
  {
    // The per-line pass below writes the diagnostics; the total pass would only repeat them.
    diag::Capture quiet;
    total = calculator.calculateRecipeCost(*recipe);
  }

  Json lines = Json::array();
  int unpriced = 0;
  // The capture above has ended with its block, so messages from this pass do come out.
  for (const Ingredient& line : recipe->ingredients) {
    const IngredientPrice price = calculator.priceIngredient(line);
    // A line without a price is still listed and only counted here. The count and the per-line
    // flag appear in the JSON but not in the text.
    if (!price.priced) ++unpriced;
    lines.push_back(Json{{"id", line.id}, {"name", line.name}, {"cost", price.cost}, {"priced", price.priced}});
  }

  if (args.flag("--json")) {
    printJson(Json{{"lines", lines}, {"total", total}, {"unpriced", unpriced}});
  } else {
    // The text is read back from the JSON lines, so both outputs show the same figures. Renaming
    // "name" or "cost" above without changing this loop would compile and then fail at run time.
    for (const auto& line : lines) {
      std::cout << line["name"].get<std::string>() << ": " << formatMoney(line["cost"].get<double>()) << "\n";
    }
    std::cout << "Total: " << formatMoney(total) << "\n";
  }
  return 0;
}

// Finds the event by the first positional and the product line within that event by the second,
// then costs that line at today's prices.
int productCogsCommand(const Args& args) {
  StoredData data(args);
  const std::vector<SaleEvent> events = data.events();
  const SaleEvent& event = StoredData::findEvent(events, args.positional(0));
  // Null means not found. Otherwise it points into the event's own list, so `events` must outlive
  // its use.
  const SaleProduct* line = nullptr;
  for (const SaleProduct& candidate : event.productsPrepared) {
    if (candidate.id == args.positional(1)) {
      line = &candidate;
      // The first line with the id wins if the id occurs more than once.
      break;
    }
  }
  // Tested before recipes, pantry and packaging are loaded, so an unknown line id is reported
  // without reading them and the pointer is never followed while null.
  if (!line) {
    throw InputError("unknown product line id: " + args.positional(1) + " in sale event " + args.positional(0));
  }

  // One load per statement: C++ leaves argument evaluation order open, and the loads' messages must
  // come in the app's order (recipes before pantry items).
  const std::vector<Recipe> recipes = data.recipes();
  const std::vector<CostCatalogItem> pantry = data.pantry();
  const std::vector<PackagingItem> packaging = data.packaging();
  // The parameters come in another order than the loads above: packaging, pantry, recipes.
  const double cogs = calculateSingleProductCogs(packaging, pantry, recipes, *line);
  if (args.flag("--json")) {
    printJson(Json{{"cogs", cogs}});
  } else {
    std::cout << "COGS: " << formatMoney(cogs) << "\n";
  }
  return 0;
}

// Works out the snapshot from the event and the current lists and prints the returned event. The
// result is not handed to any store, and there is no text form, hence no --json option.
int finalizeCommand(const Args& args) {
  StoredData data(args);
  const std::vector<SaleEvent> events = data.events();
  const SaleEvent& event = StoredData::findEvent(events, args.positional(0));
  // In the app's load order, as in product-cogs.
  const std::vector<Recipe> recipes = data.recipes();
  const std::vector<CostCatalogItem> pantry = data.pantry();
  const std::vector<PackagingItem> packaging = data.packaging();
  printJson(finalizeEventSnapshot(event, packaging, pantry, recipes).toJson());
  return 0;
}

// The pantry is not loaded here, unlike in finalize: the calculation gets the event, packaging and
// recipes, so today's pantry prices are not an input.
int eventFinancialsCommand(const Args& args) {
  StoredData data(args);
  const std::vector<SaleEvent> events = data.events();
  const SaleEvent& event = StoredData::findEvent(events, args.positional(0));
  const std::vector<Recipe> recipes = data.recipes();
  const std::vector<PackagingItem> packaging = data.packaging();
  const EventFinancials f = computeStampedEventFinancials(event, packaging, recipes);

  if (args.flag("--json")) {
    printJson(Json{{"cogs", f.cogs},
                   {"revenueNet", f.revenueNet},
                   {"potentialRevenueGross", f.potentialRevenueGross},
                   {"potentialRevenueNet", f.potentialRevenueNet},
                   {"profit", f.profit},
                   {"potentialProfit", f.potentialProfit},
                   {"discount", f.discount},
                   {"miscFees", f.miscFees}});
  } else {
    // The discount is printed as a plain number, while the other figures are formatted as money.
    std::cout << "COGS: " << formatMoney(f.cogs) << "\n"
              << "Net revenue: " << formatMoney(f.revenueNet) << "\n"
              << "Potential gross revenue: " << formatMoney(f.potentialRevenueGross) << "\n"
              << "Potential net revenue: " << formatMoney(f.potentialRevenueNet) << "\n"
              << "Profit: " << formatMoney(f.profit) << "\n"
              << "Potential profit: " << formatMoney(f.potentialProfit) << "\n"
              << "Discount: " << formatShortest(f.discount) << "\n"
              << "Misc fees: " << formatMoney(f.miscFees) << "\n";
  }
  return 0;
}

// The dates and the channel are checked before any data is loaded, so a mistake on the command
// line is reported first.
int rollupCommand(const Args& args) {
  const ProfitRange range = ProfitRange::ordered(requiredDate(args, "--from"), requiredDate(args, "--to"));
  // Left empty when --channel is not given, which means no channel filter.
  std::optional<SaleChannel> channel;
  if (std::optional<std::string> name = args.value("--channel")) {
    // The option is registered without choices, so the name is checked here. It is the stored
    // name, such as FarmersMarket, and not the label that the profit commands take.
    channel = saleChannelFromName(*name);
    if (!channel) throw UsageError("unknown channel: " + *name + " (expected a stored name such as FarmersMarket)");
  }

  StoredData data(args);
  const std::vector<Recipe> recipes = data.recipes();
  const std::vector<SaleEvent> events = data.events();
  const std::vector<PackagingItem> packaging = data.packaging();
  const std::vector<ProductRollupRow> rows = rollupProducts(channel, events, packaging, range, recipes);

  // With no rows the JSON form prints [], while the text form prints nothing.
  if (args.flag("--json")) {
    Json out = Json::array();
    for (const ProductRollupRow& row : rows) {
      out.push_back(Json{{"productName", row.productName},
                         {"recipeId", row.recipeId},
                         {"unitsSold", row.unitsSold},
                         {"revenueGross", row.revenueGross},
                         {"revenueNet", row.revenueNet},
                         {"cogs", row.cogs}});
    }
    printJson(out);
  } else {
    for (const ProductRollupRow& row : rows) {
      std::cout << row.productName << ": units " << formatShortest(row.unitsSold) << ", gross "
                << formatMoney(row.revenueGross) << ", net " << formatMoney(row.revenueNet) << ", cogs "
                << formatMoney(row.cogs) << "\n";
    }
  }
  return 0;
}

// Shared by several registrars below and defined before them on purpose: namespace-scope objects
// in one source file are initialized from top to bottom, and the registrars copy this one while
// they are constructed.
const OptionDef kJson{.name = "--json", .help = "Print JSON instead of text."};
// Must also stay above the registrars that copy it.
const ArgumentDef kEventId{.name = "EVENT_ID", .help = "A sale event's id (see list events)."};

// The order of the arguments is the order of the positional indexes that convertCommand reads, so
// moving one here means changing the handler too.
const CommandRegistrar convertRegistrar({
    .name = "convert",
    .arguments = {{.name = "AMOUNT", .help = "A number."},
                  {.name = "FROM", .help = "The unit it is in, such as g, kg, cup, tbsp, oz or each."},
                  {.name = "TO", .help = "The unit wanted."}},
    .options = {{.name = "--ingredient", .valueName = "NAME",
                 .help = "Convert between mass and volume with this ingredient's density (flour, sugar, …)."},
                {.name = "--item", .valueName = "PANTRY_ID",
                 .help = "Convert with this pantry item's own weights of a cup and of a piece, then the density "
                         "of its name (see list pantry). Not with --ingredient."}},
    .run = convertCommand,
    .summary = "Convert an amount between kitchen units.",
    .details = "Prints the shortest number that reads back exactly, or \"no result\" when the units do not "
               "convert.",
});
const CommandRegistrar recipeCostRegistrar({
    .name = "recipe-cost",
    .arguments = {{.name = "RECIPE_ID", .help = "A recipe's id (see recipes)."}},
    .options = {kJson},
    .run = recipeCostCommand,
    .summary = "Print what each ingredient line of a recipe costs at today's pantry prices, and the batch total.",
});
// EVENT_ID is positional 0 and LINE_ID positional 1 in the handler.
const CommandRegistrar productCogsRegistrar({
    .name = "product-cogs",
    .arguments = {kEventId, {.name = "LINE_ID", .help = "The id of one of its product lines."}},
    .options = {kJson},
    .run = productCogsCommand,
    .summary = "Print the cost of goods of one product line of a sale event at today's prices.",
});
const CommandRegistrar finalizeRegistrar({
    .name = "finalize",
    .arguments = {kEventId},
    .run = finalizeCommand,
    .summary = "Print a sale event as JSON with the costs of its lines worked out and frozen, as saving it does.",
    .details = "Nothing is stored.",
});
const CommandRegistrar eventFinancialsRegistrar({
    .name = "event-financials",
    .arguments = {kEventId},
    .options = {kJson},
    .run = eventFinancialsCommand,
    .summary = "Print a sale event's money figures: cost of goods, revenue, profit, discount and fees.",
});
// requiredDate relies on --from and --to being required. As the end is not counted, June is given
// as 2025-06-01 to 2025-07-01, and adjoining ranges do not count a moment twice.
const CommandRegistrar rollupRegistrar({
    .name = "rollup",
    .options = {{.name = "--from", .valueName = "ISO", .required = true,
                 .help = "The first moment counted, as an ISO-8601 date-time."},
                {.name = "--to", .valueName = "ISO", .required = true,
                 .help = "The moment the range ends (not counted)."},
                {.name = "--channel", .valueName = "NAME",
                 .help = "Only events of this channel, by its stored name (FarmersMarket, OnlineOrder, "
                         "PersonalRequest, LocalShop, PopUp, WholesaleAccount, Other)."},
                kJson},
    .run = rollupCommand,
    .summary = "Print units sold, gross and net revenue and cost of goods per product over a date range.",
});

}  // namespace
}  // namespace crumbwise::cli
