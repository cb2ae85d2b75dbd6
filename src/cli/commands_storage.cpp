// Commands over the stored data: show a stored value, list and count the record lists, generate a
// synthetic data set.
#include <iostream>
#include <string>
#include <vector>

#include "command.h"
#include "generate/synthetic_data.h"
#include "generate/synthetic_folder.h"
#include "storage/cost_catalog_service.h"
#include "storage/data_folder.h"
#include "storage/folder_lock.h"
#include "storage/packaging_service.h"
#include "storage/record_list.h"
#include "storage/recipe_service.h"
#include "storage/sales_data_service.h"
#include "stored_data.h"
#include "util/format.h"
#include "util/json.h"

namespace crumbwise::cli {
namespace {

// Works for a record type with a toJson() that can be called on a const object; an empty list
// gives [].
template <class Record>
std::string jsonArray(const std::vector<Record>& records) {
  Json array = Json::array();
  for (const auto& record : records) array.push_back(record.toJson());
  return dumpJson(array);
}

// Looks in one of three places, chosen by the key: the packaging file, a record list or a plain
// preference. What it finds is printed as text, without building records from it.
int showCommand(const Args& args) {
  const std::string key = args.positional(0);
  // Reading must not create a data folder.
  DataFolder folder(args.dataDir(), DataFolder::Access::ReadOnly);
  std::optional<std::string> value;
  if (key == kPackagingFileName) {
    value = folder.files().read(folder.packagingFilePath());
  } else if (isRecordList(key)) {
    // In the list form, whether the list is kept as rows or (older layout) as one text.
    if (auto list = readStoredListValue(folder.preferences(), key)) value = std::move(list->text);
  } else {
    value = folder.preferences().rawValue(key);
  }
  // Tests for a missing value, not an empty one: an empty stored text would print as a blank line.
  if (!value) throw InputError("no value for " + key);
  std::cout << *value << "\n";
  return 0;
}

int listCommand(const Args& args) {
  const std::string what = args.positional(0);
  StoredData data(args);
  if (what == "recipes") {
    std::cout << jsonArray(data.recipes()) << "\n";
  } else if (what == "pantry") {
    std::cout << jsonArray(data.pantry()) << "\n";
  } else if (what == "events") {
    std::cout << jsonArray(data.events()) << "\n";
  } else if (what == "packaging") {
    std::cout << jsonArray(data.packaging()) << "\n";
  } else {
    throw UsageError("unknown list: " + what + " (use recipes, pantry, events or packaging)");
  }
  return 0;
}

// "N" or "N (unreadable)", from one read of the list; its decode message stays out of the way.
template <class Record>
std::string countLine(const RecordListRead<Record>& read) {
  // The fixed 0 avoids counting records from a list that did not decode, and the added word keeps
  // it apart from a list that is really empty, which gives plain "0".
  if (read.state == StoredListState::Unreadable) return "0 (unreadable)";
  return std::to_string(read.records.size());
}

// Does the work of countLine in two steps, because this service is asked for its state and its
// items separately. The items are loaded only when neither early return applied.
std::string packagingCountLine(PackagingService service) {
  const StoredListState state = service.storedState();
  if (state == StoredListState::Unreadable) return "0 (unreadable)";
  if (state == StoredListState::Absent) return "0";
  return std::to_string(service.loadPackagingItems().size());
}

// Opens the folder read-only, as show does, so that counting does not create it. The four counts
// are finished before printing starts, and an unreadable list is marked on its own line.
int statsCommand(const Args& args) {
  DataFolder folder(args.dataDir(), DataFolder::Access::ReadOnly);
  const std::string recipes = countLine(RecipeService(folder).readStored());
  const std::string pantry = countLine(CostCatalogService(folder).readStored());
  const std::string events = countLine(SalesDataService(folder).readStored());
  const std::string packaging = packagingCountLine(PackagingService(folder));
  std::cout << "recipes: " << recipes << "\n"
            << "pantry items: " << pantry << "\n"
            << "sale events: " << events << "\n"
            << "packaging items: " << packaging << "\n";
  return 0;
}

// The limit also keeps the cast to int in generateCommand exact, as 1000000 fits a 32-bit int. The
// --events help text repeats the number by hand, so change both together.
constexpr long long kMaxGeneratedEvents = 1000000;

int generateCommand(const Args& args) {
  long long events = 0;
  const std::string eventsText = *args.value("--events");
  // parseInt comes first, so that events is compared only after it has been filled. 0 and 1000000
  // pass; -1 and 1000001 do not.
  if (!parseInt(eventsText, events) || events < 0 || events > kMaxGeneratedEvents) {
    throw UsageError("--events takes a whole number from 0 to " + std::to_string(kMaxGeneratedEvents));
  }
  long long seed = 1;
  if (const auto seedText = args.value("--seed")) {
    // Without the test for negative seeds, the later cast to an unsigned 64-bit type would turn -1
    // into 18446744073709551615.
    if (!parseInt(*seedText, seed) || seed < 0) throw UsageError("--seed takes a whole number of 0 or more");
  }

  // Unlike scale --save and move, this does not ask for the folder to exist, as it may be filling
  // a new one. The arguments have been checked by now, so bad usage takes no lock.
  const auto root = args.dataDir();
  std::string whyNot;
  const auto lock = FolderLock::tryAcquire(root, whyNot);
  if (!lock) throw InputError(whyNot);

  DataFolder folder(root);
  // The whole data set is built in memory before the records are written, so a failure while
  // generating leaves none of them in the folder.
  const SyntheticData data = generateSyntheticData(static_cast<int>(events), static_cast<std::uint64_t>(seed));
  // Only the refusal of a folder that is not empty is turned into an InputError, whose message
  // main prints as it is; other failures pass on to main's own handlers.
  try {
    fillEmptyDataFolder(folder, data);
  } catch (const FolderNotEmptyError& e) {
    throw InputError(e.what());
  }
  std::cout << "generated " << data.pantry.size() << " pantry items, " << data.recipes.size() << " recipes, "
            << data.packaging.size() << " packaging items and " << data.events.size() << " sale events in "
            << root.string() << "\n";
  return 0;
}

const CommandRegistrar kShow({
    .name = "show",
    .arguments = {{.name = "KEY", .help = "A preference key (such as recipes, saleEvents or profit_timeframe), "
                                          "or packaging_items.json for the packaging file."}},
    .run = showCommand,
    .usage = "show KEY    (a preference key, or packaging_items.json)",
    .summary = "Print one stored value exactly as it is stored.",
    .details = "A key that holds nothing is an error. Nothing is created or changed.",
});
const CommandRegistrar kList({
    .name = "list",
    .arguments = {{.name = "recipes|pantry|events|packaging", .help = "The list to print."}},
    .run = listCommand,
    .summary = "Print one record list as a JSON array, as the app reads it.",
    .details = "A list that is not stored, or does not read, prints as []; a data folder that cannot be read at "
               "all is an error.",
});
const CommandRegistrar kStats({
    .name = "stats",
    .run = statsCommand,
    .summary = "Count the recipes, pantry items, sale events and packaging items.",
    .details = "A stored list that does not read counts as \"0 (unreadable)\".",
});
const CommandRegistrar kGenerate({
    .name = "generate",
    .options = {{.name = "--events", .valueName = "N", .required = true,
                 .help = "How many sale events to make, from 0 to 1000000."},
                {.name = "--seed", .valueName = "S", .help = "The seed of the random choices (default 1); the same "
                                                             "seed gives the same data."}},
    .run = generateCommand,
    .summary = "Fill an empty data folder with a synthetic data set, for trying out and measuring.",
    .details = "Pantry items, recipes, packaging items and N sale events are written all at once; a folder that "
               "already holds data is refused.",
});

}  // namespace
}  // namespace crumbwise::cli
