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

void printJson(const Json& value) { std::cout << dumpJson(value) << "\n"; }

DateTime requiredDate(const Args& args, const std::string& option) {
  const std::string text = *args.value(option);
  std::optional<DateTime> parsed = DateTime::parseIso(text);
  if (!parsed) throw UsageError(option + " is not an ISO-8601 date-time: " + text);
  return *parsed;
}

int convertCommand(const Args& args) {
  double amount = 0.0;
  if (!parseDouble(args.positional(0), amount)) throw UsageError("AMOUNT is not a number: " + args.positional(0));
  if (args.value("--ingredient") && args.value("--item")) throw UsageError("give --ingredient or --item, not both");
  const std::optional<std::string> ingredient = args.value("--ingredient");
  const std::optional<std::string> itemId = args.value("--item");
  const std::string from = args.positional(1);
  const std::string to = args.positional(2);

  std::optional<double> result;
  if (itemId) {
    StoredData data(args);
    const std::vector<CostCatalogItem> pantry = data.pantry();
    const auto item = std::find_if(pantry.begin(), pantry.end(), [&](const CostCatalogItem& c) { return c.id == *itemId; });
    if (item == pantry.end()) throw InputError("unknown pantry item id: " + *itemId);
    result = UnitConverter::convertByIngredient(amount, from, to, *item);
  } else if (ingredient) {
    result = UnitConverter::convertByIngredient(amount, from, to, *ingredient);
  } else {
    result = UnitConverter::convertUnits(amount, from, to);
  }
  std::cout << (result ? formatShortest(*result) : std::string("no result")) << "\n";
  return 0;
}

int recipeCostCommand(const Args& args) {
  StoredData data(args);
  const std::vector<Recipe> recipes = data.recipes();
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
  for (const Ingredient& line : recipe->ingredients) {
    const IngredientPrice price = calculator.priceIngredient(line);
    if (!price.priced) ++unpriced;
    lines.push_back(Json{{"id", line.id}, {"name", line.name}, {"cost", price.cost}, {"priced", price.priced}});
  }

  if (args.flag("--json")) {
    printJson(Json{{"lines", lines}, {"total", total}, {"unpriced", unpriced}});
  } else {
    for (const auto& line : lines) {
      std::cout << line["name"].get<std::string>() << ": " << formatMoney(line["cost"].get<double>()) << "\n";
    }
    std::cout << "Total: " << formatMoney(total) << "\n";
  }
  return 0;
}

int productCogsCommand(const Args& args) {
  StoredData data(args);
  const std::vector<SaleEvent> events = data.events();
  const SaleEvent& event = StoredData::findEvent(events, args.positional(0));
  const SaleProduct* line = nullptr;
  for (const SaleProduct& candidate : event.productsPrepared) {
    if (candidate.id == args.positional(1)) {
      line = &candidate;
      break;
    }
  }
  if (!line) {
    throw InputError("unknown product line id: " + args.positional(1) + " in sale event " + args.positional(0));
  }

  // One load per statement: C++ leaves argument evaluation order open, and the loads' messages must
  // come in the app's order (recipes before pantry items).
  const std::vector<Recipe> recipes = data.recipes();
  const std::vector<CostCatalogItem> pantry = data.pantry();
  const std::vector<PackagingItem> packaging = data.packaging();
  const double cogs = calculateSingleProductCogs(packaging, pantry, recipes, *line);
  if (args.flag("--json")) {
    printJson(Json{{"cogs", cogs}});
  } else {
    std::cout << "COGS: " << formatMoney(cogs) << "\n";
  }
  return 0;
}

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

int rollupCommand(const Args& args) {
  const ProfitRange range = ProfitRange::ordered(requiredDate(args, "--from"), requiredDate(args, "--to"));
  std::optional<SaleChannel> channel;
  if (std::optional<std::string> name = args.value("--channel")) {
    channel = saleChannelFromName(*name);
    if (!channel) throw UsageError("unknown channel: " + *name + " (expected a stored name such as FarmersMarket)");
  }

  StoredData data(args);
  const std::vector<Recipe> recipes = data.recipes();
  const std::vector<SaleEvent> events = data.events();
  const std::vector<PackagingItem> packaging = data.packaging();
  const std::vector<ProductRollupRow> rows = rollupProducts(channel, events, packaging, range, recipes);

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

const OptionDef kJson{"--json"};

const CommandRegistrar convertRegistrar({"convert",
                                         {{"AMOUNT"}, {"FROM"}, {"TO"}},
                                         {{"--ingredient", "NAME"}, {"--item", "PANTRY_ID"}},
                                         convertCommand,
                                         "convert AMOUNT FROM TO [--ingredient NAME | --item PANTRY_ID]"});
const CommandRegistrar recipeCostRegistrar({"recipe-cost", {{"RECIPE_ID"}}, {kJson}, recipeCostCommand});
const CommandRegistrar productCogsRegistrar({"product-cogs", {{"EVENT_ID"}, {"LINE_ID"}}, {kJson}, productCogsCommand});
const CommandRegistrar finalizeRegistrar({"finalize", {{"EVENT_ID"}}, {}, finalizeCommand});
const CommandRegistrar eventFinancialsRegistrar({"event-financials", {{"EVENT_ID"}}, {kJson}, eventFinancialsCommand});
const CommandRegistrar rollupRegistrar({"rollup",
                                        {},
                                        {{"--from", "ISO", true}, {"--to", "ISO", true}, {"--channel", "NAME"}, kJson},
                                        rollupCommand});

}  // namespace
}  // namespace crumbwise::cli
