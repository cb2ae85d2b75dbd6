// Commands over the stored data: show a stored value, list and count the record lists, generate a
// synthetic data set.
#include <iostream>
#include <string>
#include <vector>

#include "command.h"
#include "generate/synthetic_data.h"
#include "storage/atomic_file.h"
#include "storage/cost_catalog_service.h"
#include "storage/data_folder.h"
#include "storage/folder_lock.h"
#include "storage/packaging_service.h"
#include "storage/recipe_service.h"
#include "storage/sales_data_service.h"
#include "util/format.h"
#include "util/json.h"

namespace crumbwise::cli {
namespace {

template <class Record>
void printJsonArray(const std::vector<Record>& records) {
  Json array = Json::array();
  for (const auto& record : records) array.push_back(record.toJson());
  std::cout << dumpJson(array) << "\n";
}

void expectNoArguments(const Context& ctx) {
  if (!ctx.args.empty()) throw UsageError("unexpected argument: " + ctx.args.front());
}

int showCommand(Context& ctx) {
  const auto positionals = ctx.positionals({});
  if (positionals.size() != 1 || positionals.size() != ctx.args.size()) throw UsageError("show takes one KEY");
  const std::string& key = positionals.front();
  // Reading must not create a data folder.
  DataFolder folder(ctx.dataDir(), DataFolder::Access::ReadOnly);
  std::optional<std::string> value;
  if (key == kPackagingFileName) {
    value = readWholeFile(folder.packagingFilePath());
  } else {
    value = folder.preferences().rawValue(key);
  }
  if (!value) throw InputError("no value for " + key);
  std::cout << *value << "\n";
  return 0;
}

int listCommand(Context& ctx) {
  if (ctx.args.size() != 1) throw UsageError("list takes one of recipes, pantry, events, packaging");
  const std::string& what = ctx.args.front();
  DataFolder folder(ctx.dataDir(), DataFolder::Access::ReadOnly);
  if (what == "recipes") {
    printJsonArray(RecipeService(folder).loadRecipes());
  } else if (what == "pantry") {
    printJsonArray(CostCatalogService(folder).loadcostCatalogItems());
  } else if (what == "events") {
    printJsonArray(SalesDataService(folder).loadSalesEvents());
  } else if (what == "packaging") {
    printJsonArray(PackagingService(folder).loadPackagingItems());
  } else {
    throw UsageError("unknown list: " + what + " (use recipes, pantry, events or packaging)");
  }
  return 0;
}

// "N" or "N (unreadable)"; an unreadable list is not loaded, so its decode message stays out of the way.
template <class Service, class Load>
std::string countLine(Service service, Load load) {
  const StoredListState state = service.storedState();
  if (state == StoredListState::Unreadable) return "0 (unreadable)";
  if (state == StoredListState::Absent) return "0";
  return std::to_string((service.*load)().size());
}

int statsCommand(Context& ctx) {
  expectNoArguments(ctx);
  DataFolder folder(ctx.dataDir(), DataFolder::Access::ReadOnly);
  std::cout << "recipes: " << countLine(RecipeService(folder), &RecipeService::loadRecipes) << "\n";
  std::cout << "pantry items: "
            << countLine(CostCatalogService(folder), &CostCatalogService::loadcostCatalogItems) << "\n";
  std::cout << "sale events: " << countLine(SalesDataService(folder), &SalesDataService::loadSalesEvents) << "\n";
  std::cout << "packaging items: " << countLine(PackagingService(folder), &PackagingService::loadPackagingItems)
            << "\n";
  return 0;
}

constexpr long long kMaxGeneratedEvents = 1000000;

int generateCommand(Context& ctx) {
  const auto stray = ctx.positionals({"--events", "--seed"});
  if (!stray.empty()) throw UsageError("unexpected argument: " + stray.front());
  for (const auto& arg : ctx.args) {
    if (arg.rfind("--", 0) == 0 && arg != "--events" && arg != "--seed") throw UsageError("unknown option: " + arg);
  }
  const auto eventsText = ctx.option("--events");
  if (!eventsText) throw UsageError("generate needs --events N");
  long long events = 0;
  if (!parseInt(*eventsText, events) || events < 0 || events > kMaxGeneratedEvents) {
    throw UsageError("--events takes a whole number from 0 to " + std::to_string(kMaxGeneratedEvents));
  }
  long long seed = 1;
  if (const auto seedText = ctx.option("--seed")) {
    if (!parseInt(*seedText, seed) || seed < 0) throw UsageError("--seed takes a whole number of 0 or more");
  }

  const auto root = ctx.dataDir();
  std::string whyNot;
  const auto lock = FolderLock::tryAcquire(root, whyNot);
  if (!lock) throw InputError(whyNot);

  DataFolder folder(root);
  PreferenceStore& store = folder.preferences();
  const bool holdsData = store.rawValue(kRecipesKey) || store.rawValue(kCostCatalogItemsKey) ||
                         store.rawValue(kSaleEventsKey) || std::filesystem::exists(folder.packagingFilePath());
  if (holdsData) {
    throw InputError("the data folder " + root.string() + " already holds data; generate only fills an empty one");
  }

  const SyntheticData data = generateSyntheticData(static_cast<int>(events), static_cast<std::uint64_t>(seed));
  CostCatalogService(folder).savecostCatalogItems(data.pantry);
  PackagingService(folder).savePackagingItems(data.packaging);
  RecipeService(folder).saveRecipes(data.recipes);
  SalesDataService(folder).saveSalesEvents(data.events);
  std::cout << "generated " << data.pantry.size() << " pantry items, " << data.recipes.size() << " recipes, "
            << data.packaging.size() << " packaging items and " << data.events.size() << " sale events in "
            << root.string() << "\n";
  return 0;
}

const CommandRegistrar kShow("show", "show KEY    (a preference key, or packaging_items.json)", showCommand);
const CommandRegistrar kList("list", "list recipes|pantry|events|packaging", listCommand);
const CommandRegistrar kStats("stats", "stats", statsCommand);
const CommandRegistrar kGenerate("generate", "generate --events N [--seed S]", generateCommand);

}  // namespace
}  // namespace crumbwise::cli
