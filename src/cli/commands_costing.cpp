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
#include "storage/cost_catalog_service.h"
#include "storage/data_folder.h"
#include "storage/packaging_service.h"
#include "storage/recipe_service.h"
#include "storage/sales_data_service.h"
#include "util/date_time.h"
#include "util/diagnostics.h"
#include "util/format.h"
#include "util/json.h"

namespace crumbwise::cli {
namespace {

// The stored lists, read without creating anything: these commands never write.
class StoredData {
 public:
  explicit StoredData(const Context& ctx) : folder_(ctx.dataDir(), DataFolder::Access::ReadOnly) {}

  std::vector<Recipe> recipes() { return RecipeService(folder_).loadRecipes(); }
  std::vector<CostCatalogItem> pantry() { return CostCatalogService(folder_).loadcostCatalogItems(); }
  std::vector<SaleEvent> events() { return SalesDataService(folder_).loadSalesEvents(); }
  std::vector<PackagingItem> packaging() { return PackagingService(folder_).loadPackagingItems(); }

 private:
  DataFolder folder_;
};

void printJson(const Json& value) { std::cout << dumpJson(value) << "\n"; }

// The command's positional arguments, exactly `count` of them; any option other than `flags` and
// `optionsWithValue` is bad usage rather than silently ignored.
std::vector<std::string> exactPositionals(const Context& ctx, const std::vector<std::string>& optionsWithValue,
                                          std::size_t count, const std::vector<std::string>& flags = {"--json"}) {
  for (std::size_t i = 0; i < ctx.args.size(); ++i) {
    const std::string& arg = ctx.args[i];
    if (std::find(optionsWithValue.begin(), optionsWithValue.end(), arg) != optionsWithValue.end()) {
      ++i;
    } else if (arg.rfind("--", 0) == 0 && std::find(flags.begin(), flags.end(), arg) == flags.end()) {
      throw UsageError("unknown option: " + arg);
    }
  }
  std::vector<std::string> positionals = ctx.positionals(optionsWithValue);
  if (positionals.size() != count) throw UsageError("expected " + std::to_string(count) + " argument(s)");
  return positionals;
}

const SaleEvent& findEvent(const std::vector<SaleEvent>& events, const std::string& id) {
  for (const SaleEvent& event : events) {
    if (event.id == id) return event;
  }
  throw InputError("unknown sale event id: " + id);
}

DateTime requiredDate(const Context& ctx, const std::string& option) {
  std::optional<std::string> text = ctx.option(option);
  if (!text) throw UsageError(option + " is required");
  std::optional<DateTime> parsed = DateTime::parseIso(*text);
  if (!parsed) throw UsageError(option + " is not an ISO-8601 date-time: " + *text);
  return *parsed;
}

int convertCommand(Context& ctx) {
  const auto args = exactPositionals(ctx, {"--ingredient"}, 3, {});
  double amount = 0.0;
  if (!parseDouble(args[0], amount)) throw UsageError("AMOUNT is not a number: " + args[0]);
  const std::optional<std::string> ingredient = ctx.option("--ingredient");

  const std::optional<double> result = ingredient
                                           ? UnitConverter::convertByIngredient(amount, args[1], args[2], *ingredient)
                                           : UnitConverter::convertUnits(amount, args[1], args[2]);
  std::cout << (result ? formatShortest(*result) : std::string("no result")) << "\n";
  return 0;
}

int recipeCostCommand(Context& ctx) {
  const auto args = exactPositionals(ctx, {}, 1);
  StoredData data(ctx);
  const std::vector<Recipe> recipes = data.recipes();
  const Recipe* recipe = nullptr;
  for (const Recipe& candidate : recipes) {
    if (candidate.id == args[0]) {
      recipe = &candidate;
      break;
    }
  }
  if (!recipe) throw InputError("unknown recipe id: " + args[0]);

  const std::vector<CostCatalogItem> pantry = data.pantry();
  const RecipeCostCalculator calculator(pantry);
  double total = 0.0;
  {
    // The per-line pass below writes the diagnostics; the total pass would only repeat them.
    diag::Capture quiet;
    total = calculator.calculateRecipeCost(*recipe);
  }

  Json lines = Json::array();
  for (const Ingredient& line : recipe->ingredients) {
    const double cost = calculator.getIngredientCost(line);
    lines.push_back(Json{{"id", line.id}, {"name", line.name}, {"cost", cost}});
  }

  if (ctx.hasFlag("--json")) {
    printJson(Json{{"lines", lines}, {"total", total}});
  } else {
    for (const auto& line : lines) {
      std::cout << line["name"].get<std::string>() << ": " << formatMoney(line["cost"].get<double>()) << "\n";
    }
    std::cout << "Total: " << formatMoney(total) << "\n";
  }
  return 0;
}

int productCogsCommand(Context& ctx) {
  const auto args = exactPositionals(ctx, {}, 2);
  StoredData data(ctx);
  const std::vector<SaleEvent> events = data.events();
  const SaleEvent& event = findEvent(events, args[0]);
  const SaleProduct* line = nullptr;
  for (const SaleProduct& candidate : event.productsPrepared) {
    if (candidate.id == args[1]) {
      line = &candidate;
      break;
    }
  }
  if (!line) throw InputError("unknown product line id: " + args[1] + " in sale event " + args[0]);

  // One load per statement: C++ leaves argument evaluation order open, and the loads' messages must
  // come in the app's order (recipes before pantry items).
  const std::vector<Recipe> recipes = data.recipes();
  const std::vector<CostCatalogItem> pantry = data.pantry();
  const std::vector<PackagingItem> packaging = data.packaging();
  const double cogs = calculateSingleProductCogs(packaging, pantry, recipes, *line);
  if (ctx.hasFlag("--json")) {
    printJson(Json{{"cogs", cogs}});
  } else {
    std::cout << "COGS: " << formatMoney(cogs) << "\n";
  }
  return 0;
}

int finalizeCommand(Context& ctx) {
  const auto args = exactPositionals(ctx, {}, 1, {});
  StoredData data(ctx);
  const std::vector<SaleEvent> events = data.events();
  const SaleEvent& event = findEvent(events, args[0]);
  // In the app's load order, as in product-cogs.
  const std::vector<Recipe> recipes = data.recipes();
  const std::vector<CostCatalogItem> pantry = data.pantry();
  const std::vector<PackagingItem> packaging = data.packaging();
  printJson(finalizeEventSnapshot(event, packaging, pantry, recipes).toJson());
  return 0;
}

int eventFinancialsCommand(Context& ctx) {
  const auto args = exactPositionals(ctx, {}, 1);
  StoredData data(ctx);
  const std::vector<SaleEvent> events = data.events();
  const SaleEvent& event = findEvent(events, args[0]);
  const EventFinancials f = computeStampedEventFinancials(event, data.packaging(), data.recipes());

  if (ctx.hasFlag("--json")) {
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

int rollupCommand(Context& ctx) {
  exactPositionals(ctx, {"--from", "--to", "--channel"}, 0);
  const ProfitRange range{requiredDate(ctx, "--from"), requiredDate(ctx, "--to")};
  std::optional<SaleChannel> channel;
  if (std::optional<std::string> name = ctx.option("--channel")) {
    channel = saleChannelFromName(*name);
    if (!channel) throw UsageError("unknown channel: " + *name + " (expected a stored name such as FarmersMarket)");
  }

  StoredData data(ctx);
  const std::vector<ProductRollupRow> rows =
      rollupProducts(channel, data.events(), data.packaging(), range, data.recipes());

  if (ctx.hasFlag("--json")) {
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

const CommandRegistrar convertRegistrar("convert", "convert AMOUNT FROM TO [--ingredient NAME]", convertCommand);
const CommandRegistrar recipeCostRegistrar("recipe-cost", "recipe-cost RECIPE_ID [--json]", recipeCostCommand);
const CommandRegistrar productCogsRegistrar("product-cogs", "product-cogs EVENT_ID LINE_ID [--json]",
                                            productCogsCommand);
const CommandRegistrar finalizeRegistrar("finalize", "finalize EVENT_ID", finalizeCommand);
const CommandRegistrar eventFinancialsRegistrar("event-financials", "event-financials EVENT_ID [--json]",
                                                eventFinancialsCommand);
const CommandRegistrar rollupRegistrar("rollup", "rollup --from ISO --to ISO [--channel NAME] [--json]",
                                       rollupCommand);

}  // namespace
}  // namespace crumbwise::cli
