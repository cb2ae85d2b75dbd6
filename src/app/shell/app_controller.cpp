#include "shell/app_controller.h"

#include <QUrlQuery>
#include <algorithm>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <exception>
#include <utility>

#include "backfill/historical_cogs_backfill.h"
#include "common/list_model_base.h"
#include "common/storage_aside.h"
#include "home/home_lists.h"
#include "onboarding/onboarding_texts.h"
#include "onboarding/sample_bundle_seeding.h"
#include "platform/platform_services.h"
#include "records/record_json_writer.h"
#include "shell/app_tabs.h"
#include "storage/cost_catalog_service.h"
#include "storage/data_folder.h"
#include "storage/packaging_service.h"
#include "storage/recipe_service.h"
#include "storage/sales_data_service.h"
#include "storage/sqlite_preference_store.h"
#include "storage/storage_error.h"
#include "storage/stored_list.h"
#include "util/diagnostics.h"
#include "util/format.h"
#include "util/text_fold.h"

namespace crumbwise::app {

namespace {

CostCatalogItem renamedToStarter(const CostCatalogItem& item) {
  CostCatalogItem::Changes changes;
  changes.name = std::string(kStarterItemName);
  return item.copyWith(changes);
}

CostCatalogItem protectedCopy(const CostCatalogItem& item) {
  CostCatalogItem::Changes changes;
  changes.isProtected = true;
  return item.copyWith(changes);
}

template <typename Record>
void replaceOrAppend(std::vector<Record>& list, const Record& record) {
  auto it = std::find_if(list.begin(), list.end(), [&](const Record& r) { return r.id == record.id; });
  if (it != list.end()) {
    *it = record;
  } else {
    list.push_back(record);
  }
}

template <typename Record>
void removeById(std::vector<Record>& list, const std::string& id) {
  std::erase_if(list, [&](const Record& r) { return r.id == id; });
}

// Whether `record`, stored and read back, is the same record: then a list whose other records were
// read from the store reads back as it is in memory once it has been saved.
template <typename Record>
bool readsBackAsItIs(const Record& record) {
  try {
    const std::vector<Record> back = decodeRecordArray<Record>(writeRecordArray(std::vector<Record>{record}));
    return back.size() == 1 && sameRecord(back.front(), record);
  } catch (const std::exception&) {
    return false;
  }
}

template <typename Record>
bool sameList(const std::vector<Record>& a, const std::vector<Record>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](const Record& x, const Record& y) { return sameRecord(x, y); });
}

std::string bracketedIds(const std::vector<SaleEvent>& events) {
  std::string text = "[";
  for (std::size_t i = 0; i < events.size(); ++i) {
    if (i > 0) text += ", ";
    text += events[i].id;
  }
  return text + "]";
}

RecordChange putChange(const std::string& id, bool listWasAsStored) {
  return RecordChange{RecordChange::Kind::Put, id, listWasAsStored};
}

RecordChange removeChange(const std::string& id, bool listWasAsStored) {
  return RecordChange{RecordChange::Kind::Remove, id, listWasAsStored};
}

const char* const kListKeys[3] = {kRecipesKey, kCostCatalogItemsKey, kSaleEventsKey};

// Absent when the store cannot tell (or cannot be reached, which the load itself then reports).
std::optional<PreferenceStore::ChangeStamp> storedStamp(DataFolder& folder, const char* key) {
  try {
    return folder.preferences().changeStamp(key);
  } catch (const StorageError&) {
    return std::nullopt;
  }
}

}  // namespace

AppController::AppController(const AppContext& context, QObject* parent)
    : QObject(parent),
      context_(context),
      theme_(context.folder, [this](const QString& text) { showNotice(text); }, this),
      tabs_(this) {
  // Before anything is drawn, so the window opens in the chosen colours.
  theme_.load();
  noticeTimer_.setSingleShot(true);
  connect(&noticeTimer_, &QTimer::timeout, this, [this] {
    notice_.clear();
    noticeAction_.clear();
    noticeCallback_ = {};
    emit noticeChanged();
  });
  // Last: the tabs' view-models read the (still empty) lists as they are made.
  tabs_.setTabs(appTabs(*this));
}

AppController::~AppController() = default;

QString AppController::aboutTitle() const { return QStringLiteral("Crumbwise"); }

QString AppController::aboutText() const {
  return QStringLiteral("Version %1 (%2)").arg(QStringLiteral(CRUMBWISE_VERSION), QStringLiteral(CRUMBWISE_BUILD_NUMBER));
}

template <typename Save>
bool AppController::trySave(Save&& save) {
  try {
    save();
    return true;
  } catch (const std::exception& e) {
    // The change stays on screen; reloading now would throw it away.
    showNotice(QStringLiteral("Could not save your changes: ") + QString::fromStdString(e.what()));
    return false;
  }
}

bool AppController::refuseSaveOfUnreadList(StoredList list) {
  if (!lastLoadFailed(list)) return false;
  // What is stored was never read: saving the list in memory would replace it.
  showNotice(QStringLiteral("Could not save your changes: the data folder could not be read, so nothing was "
                            "saved over it. Use \"Try again\" once the folder can be read."));
  return true;
}

template <typename Save>
bool AppController::commitChange(StoredList list, Save&& save, bool readsBack) {
  // The list in memory no longer is what was read, saved or not.
  const int i = static_cast<int>(list);
  const bool wasAsRead = list != StoredList::Packaging && loadedStamps_[i].has_value();
  if (list != StoredList::Packaging) loadedStamps_[i].reset();
  // The save runs aside, so a long list's save does not freeze the window.
  const auto saveAside = [&] { aside([&] { save(wasAsRead); }); };
  if (refuseSaveOfUnreadList(list) || !trySave(saveAside)) {
    // Not saved: the tabs still show the change, which stays in memory only.
    announce(list);
    emit listsChanged();
    return false;
  }
  // A list that was as read before the change, changed by a record that reads back as it is, is
  // now exactly what reading the stored text would give: the reload need not parse it again.
  if (wasAsRead && readsBack) loadedStamps_[i] = storedStamp(context_.folder, kListKeys[i]);
  loadLists(list);
  return true;
}

void AppController::setStorageBusy(bool busy) {
  if (storageBusy_ == busy) return;
  storageBusy_ = busy;
  emit storageBusyChanged();
}

void AppController::aside(const std::function<void()>& work) {
  runStorageAside(work, [this](bool on) { setStorageBusy(on); });
}

void AppController::announce(StoredList list) {
  switch (list) {
    case StoredList::Recipes:
      emit recipesChanged();
      break;
    case StoredList::Pantry:
      emit costCatalogItemsChanged();
      break;
    case StoredList::SaleEvents:
      emit salesEventsChanged();
      break;
    case StoredList::Packaging:
      emit packagingItemsChanged();
      break;
  }
}

void AppController::saveCostCatalogItems() {
  CostCatalogService(context_.folder).savecostCatalogItems(costCatalogItems_);
}

namespace {

// Loads one list; on a storage failure the list in memory stays as it is and the reason is kept.
// A list that is `unchanged` in the store since it was read into memory is not read again.
template <typename Load, typename Record>
bool loadInto(bool unchanged, Load&& load, std::vector<Record>& target, std::string& firstError) {
  if (unchanged) return true;
  try {
    target = load();
    return true;
  } catch (const StorageError& e) {
    if (firstError.empty()) firstError = e.what();
    return false;
  }
}

}  // namespace

void AppController::_loadAllData() { loadLists(std::nullopt); }

void AppController::preloadLists() {
  if (preload_.valid()) return;
  if (!readableFromAnotherConnection(context_.folder)) return;
  PreloadedLists job;
  // Stamped here, before the worker reads: its lists count only while these still hold.
  for (int i = 0; i < 3; ++i) job.stamps[i] = storedStamp(context_.folder, kListKeys[i]);
  if (!job.stamps[0] || !job.stamps[1] || !job.stamps[2]) return;
  const std::filesystem::path root = context_.folder.root();
  preload_ = std::async(std::launch::async, [job = std::move(job), root]() mutable {
    try {
      job.reader = std::make_unique<DataFolder>(root, DataFolder::Access::ReadOnly);
      job.recipes = RecipeService(*job.reader).loadRecipes();
      job.read[0] = true;
      job.pantry = CostCatalogService(*job.reader).loadcostCatalogItems();
      job.read[1] = true;
      job.events = SalesDataService(*job.reader).loadSalesEvents();
      job.read[2] = true;
    } catch (const std::exception&) {
      // What was not read here is read by the load itself, which reports any failure.
    }
    return std::move(job);
  });
}

std::optional<std::string> AppController::reload(bool replaced) {
  // The stamps cannot be trusted over a store whose contents were put back from a copy: a list
  // counter can come back to a value it had before with other rows.
  if (replaced) {
    for (auto& stamp : loadedStamps_) stamp.reset();
  }
  std::string error = loadLists(std::nullopt);
  if (error.empty()) return std::nullopt;
  return error;
}

std::string AppController::loadLists(std::optional<StoredList> changed) {
  // A list whose stored value is as it was when the list in memory was read gives the same list
  // again: thousands of sale events are not parsed (nor compared) again after a pantry edit.
  std::optional<PreferenceStore::ChangeStamp> stamps[3];
  bool unchanged[4] = {false, false, false, false};
  for (int i = 0; i < 3; ++i) {
    stamps[i] = storedStamp(context_.folder, kListKeys[i]);
    unchanged[i] = !loadFailed_[i] && stamps[i] && loadedStamps_[i] == stamps[i];
  }
  std::vector<Recipe> recipes;
  std::vector<CostCatalogItem> pantry;
  std::vector<SaleEvent> events;
  std::vector<PackagingItem> packaging;
  // The lists the worker read count as loaded while their stored values are as they were then.
  bool preloaded[3] = {false, false, false};
  if (preload_.valid()) {
    PreloadedLists pre = preload_.get();
    for (int i = 0; i < 3; ++i) {
      preloaded[i] = !unchanged[i] && pre.read[i] && stamps[i] && pre.stamps[i] == stamps[i];
      if (preloaded[i]) context_.folder.adoptLoadState(*pre.reader, kListKeys[i], stamps[i]);
    }
    if (preloaded[0]) recipes = std::move(pre.recipes);
    if (preloaded[1]) pantry = std::move(pre.pantry);
    if (preloaded[2]) events = std::move(pre.events);
  }
  std::string error;
  bool ok[4];
  // Read aside: thousands of changed sale events (after an import) take a while to parse.
  aside([&] {
    ok[0] = loadInto(unchanged[0] || preloaded[0], [this] { return RecipeService(context_.folder).loadRecipes(); }, recipes,
                     error);
    ok[1] = loadInto(unchanged[1] || preloaded[1], [this] { return CostCatalogService(context_.folder).loadcostCatalogItems(); },
                     pantry, error);
    ok[2] = loadInto(unchanged[2] || preloaded[2], [this] { return SalesDataService(context_.folder).loadSalesEvents(); }, events,
                     error);
    ok[3] = loadInto(false, [this] { return PackagingService(context_.folder).loadPackagingItems(); }, packaging, error);
  });
  // A list not read again, or one that could not be read, stays as it is in memory.
  bool kept[4];
  for (int i = 0; i < 4; ++i) {
    loadFailed_[i] = !ok[i];
    kept[i] = unchanged[i] || !ok[i];
  }
  if (kept[0]) recipes = std::move(recipes_);
  if (kept[1]) pantry = costCatalogItems_;  // a copy: the announcement compares with the one before
  if (kept[2]) events = std::move(*salesEvents_);
  if (kept[3]) packaging = std::move(packagingItems_);

  const std::vector<CostCatalogItem> pantryBefore = std::exchange(costCatalogItems_, std::move(pantry));
  // Repairing the starter item saves the pantry, which is only safe over a pantry that was read.
  if (ok[1]) _ensureProtectedStarterItem();

  // Seeding and the back-fill save lists, so they run only when every list was read.
  if (error.empty()) {
    const bool eventsChecked = eventsBackfillChecked_ && kept[2] &&
                               (changed != StoredList::SaleEvents || eventChangeNeedsNoBackfill_);
    completeLoad(recipes, events, packaging, eventsChecked);
  } else {
    sortEventsLatestFirst(events);
  }
  // What is in memory now is what was read, unless seeding, the starter repair or the back-fill
  // wrote that list meanwhile (or tried to): such a list is read again next time.
  for (int i = 0; i < 3; ++i) {
    const bool stillAsRead = ok[i] && stamps[i] && storedStamp(context_.folder, kListKeys[i]) == stamps[i];
    loadedStamps_[i] = stillAsRead ? stamps[i] : std::nullopt;
  }
  // Only lists that differ from what the tabs were last told about are announced; a list that was
  // just saved is announced anyway. A list kept from memory is the same, unless it was written
  // since it was read (seeding or the back-fill).
  bool differs[4];
  const auto compare = [&](StoredList list, auto&& differ) {
    const int i = static_cast<int>(list);
    if (changed == list) {
      differs[i] = true;
    } else if (kept[i]) {
      differs[i] = unchanged[i] && !loadedStamps_[i];
    } else {
      differs[i] = differ();
    }
  };
  compare(StoredList::Recipes, [&] { return !sameList(recipes_, recipes); });
  compare(StoredList::SaleEvents, [&] { return !sameList(*salesEvents_, events); });
  compare(StoredList::Packaging, [&] { return !sameList(packagingItems_, packaging); });
  // The pantry in memory was replaced above (the starter repair works on it); it is small.
  differs[1] = changed == StoredList::Pantry || !sameList(pantryBefore, costCatalogItems_);
  recipes_ = std::move(recipes);
  *salesEvents_ = std::move(events);
  packagingItems_ = std::move(packaging);
  for (int i = 0; i < 4; ++i) {
    if (differs[i]) announce(static_cast<StoredList>(i));
  }
  emit listsChanged();

  const QString loadError =
      error.empty() ? QString()
                    : QStringLiteral("Crumbwise cannot read its data folder: %1. Nothing has been changed.")
                          .arg(QString::fromStdString(error));
  if (loadError != loadError_) {
    loadError_ = loadError;
    emit loadErrorChanged();
  }
  if (!error.empty()) diag::log("⚠️ The data folder could not be read: " + error);
#if defined(__GLIBC__)
  // Reading the sale events leaves tens of megabytes of text and parse buffers freed but held by
  // the allocator (in the worker's arena too); hand them back, so the app's size is what it keeps.
  if (!unchanged[2]) malloc_trim(0);
#endif
  return error;
}

void AppController::completeLoad(std::vector<Recipe>& recipes, std::vector<SaleEvent>& events,
                                 std::vector<PackagingItem>& packaging, bool eventsChecked) {
  const std::size_t eventsBefore = events.size();
  HomeLists lists{std::move(recipes), std::move(costCatalogItems_), std::move(events), std::move(packaging)};
  trySave([&] { aside([&] { seedSampleBundleIfEligible(context_.folder, lists); }); });
  try {
    takeOnboardingFlags(readOnboardingFlags(context_.folder));
  } catch (const StorageError& e) {
    // The last flags read stay; nothing is written in their place.
    showNotice(QStringLiteral("Could not read your getting-started choices: ") + QString::fromStdString(e.what()));
  }
  sortEventsLatestFirst(lists.salesEvents);
  diag::log("All data loaded. Recipes: " + std::to_string(lists.recipes.size()) +
            ", Pantry Items: " + std::to_string(lists.costCatalogItems.size()) +
            ", Sale Events: " + std::to_string(lists.salesEvents.size()));
  // Repairing thousands of imported events saves them all. Seeding may have added events.
  if (!eventsChecked || lists.salesEvents.size() != eventsBefore) {
    bool repaired = true;
    const bool checked =
        trySave([&] { aside([&] { repaired = backfillHistoricalCogsIfNeeded(context_.folder, lists); }); });
    eventsBackfillChecked_ = checked && !repaired;
  }
  recipes = std::move(lists.recipes);
  costCatalogItems_ = std::move(lists.costCatalogItems);
  events = std::move(lists.salesEvents);
  packaging = std::move(lists.packagingItems);
}

void AppController::takeOnboardingFlags(const OnboardingFlags& flags) {
  if (flags == onboardingFlags_) return;
  onboardingFlags_ = flags;
  emit onboardingFlagsChanged();
}

void AppController::setOnboardingFlag(const char* key) {
  try {
    storeFlag(context_.folder, key, true);
    takeOnboardingFlags(readOnboardingFlags(context_.folder));
  } catch (const std::exception& e) {
    showNotice(QStringLiteral("Could not save your changes: ") + QString::fromStdString(e.what()));
  }
}

void AppController::_replayOnboardingTutorial() {
  try {
    clearOnboardingForReplay(context_.folder);
    takeOnboardingFlags(readOnboardingFlags(context_.folder));
  } catch (const std::exception& e) {
    showNotice(QStringLiteral("Could not save your changes: ") + QString::fromStdString(e.what()));
  }
}

void AppController::_markProfitAnalyticsVisited() {
  try {
    if (!markProfitAnalyticsVisited(context_.folder, onboardingFlags_.visitedProfitAnalytics)) return;
    OnboardingFlags flags = onboardingFlags_;
    flags.visitedProfitAnalytics = true;
    takeOnboardingFlags(flags);
  } catch (const std::exception& e) {
    // The step stays open; the next visit tries again.
    diag::log(std::string("⚠️ The profit analytics visit could not be stored: ") + e.what());
  }
}

void AppController::retryLoad() { _loadAllData(); }

void AppController::_ensureProtectedStarterItem() {
  auto found = std::find_if(costCatalogItems_.begin(), costCatalogItems_.end(),
                            [](const CostCatalogItem& item) { return item.id == kStarterItemId; });
  if (found == costCatalogItems_.end()) {
    found = std::find_if(costCatalogItems_.begin(), costCatalogItems_.end(), [](const CostCatalogItem& item) {
      return foldCase(trim(item.name)) == "sourdough starter";
    });
  }

  if (found == costCatalogItems_.end()) {
    costCatalogItems_.push_back(defaultStarterItem());
    trySave([this] { saveCostCatalogItems(); });
    return;
  }

  CostCatalogItem repaired = *found;
  if (repaired.name != kStarterItemName) repaired = renamedToStarter(repaired);
  if (!repaired.isProtected) repaired = protectedCopy(repaired);
  if (repaired.name == found->name && repaired.isProtected == found->isProtected) return;

  *found = repaired;  // keeps its own id, even when it was found by name
  trySave([this] { saveCostCatalogItems(); });
}

bool AppController::_addOrUpdateRecipe(const Recipe& recipe) {
  // Copied first: the caller may hand a record of the list itself.
  const std::string id = recipe.id;
  const bool readsBack = readsBackAsItIs(recipe);
  replaceOrAppend(recipes_, recipe);
  if (!commitChange(StoredList::Recipes,
                    [&](bool asStored) { RecipeService(context_.folder).saveRecipes(recipes_, putChange(id, asStored)); },
                    readsBack))
    return false;
  diag::log("Recipes updated and saved.");
  return true;
}

bool AppController::_deleteRecipe(const std::string& recipeId) {
  // Copied first: the caller may hand the id of a record that the removal destroys.
  const std::string id = recipeId;
  removeById(recipes_, id);
  if (!commitChange(StoredList::Recipes,
                    [&](bool asStored) { RecipeService(context_.folder).saveRecipes(recipes_, removeChange(id, asStored)); },
                    true))
    return false;
  diag::log("Recipe deleted and saved.");
  return true;
}

bool AppController::_addOrUpdateCostCatalogItem(const CostCatalogItem& item) {
  CostCatalogItem incoming = item;
  auto stored = std::find_if(costCatalogItems_.begin(), costCatalogItems_.end(),
                             [&](const CostCatalogItem& c) { return c.id == item.id; });
  if (stored != costCatalogItems_.end() && stored->isProtected) {
    if (incoming.id == kStarterItemId && incoming.name != kStarterItemName) {
      showNotice(QStringLiteral("Cannot change the name of the Sourdough Starter."));
      incoming = protectedCopy(renamedToStarter(incoming));
    } else if (!incoming.isProtected) {
      showNotice(QStringLiteral("Cannot unprotect this item."));
      incoming = protectedCopy(incoming);
    }
  }

  replaceOrAppend(costCatalogItems_, incoming);
  if (!commitChange(StoredList::Pantry,
                    [&](bool asStored) {
                      CostCatalogService(context_.folder)
                          .savecostCatalogItems(costCatalogItems_, putChange(incoming.id, asStored));
                    },
                    readsBackAsItIs(incoming)))
    return false;
  diag::log("Pantry items updated and saved.");
  return true;
}

bool AppController::_deleteCostCatalogItem(const CostCatalogItem& item) {
  // The stored copy decides too: a stale unprotected copy must not delete a protected item.
  const bool storedProtected = std::any_of(costCatalogItems_.begin(), costCatalogItems_.end(),
                                           [&](const CostCatalogItem& c) { return c.id == item.id && c.isProtected; });
  if (item.isProtected || storedProtected) {
    showNotice(QStringLiteral("Protected items cannot be deleted."));
    return false;
  }

  const std::string id = item.id;
  removeById(costCatalogItems_, id);
  if (!commitChange(StoredList::Pantry,
                    [&](bool asStored) {
                      CostCatalogService(context_.folder).savecostCatalogItems(costCatalogItems_, removeChange(id, asStored));
                    },
                    true))
    return false;
  diag::log("Pantry item deleted and saved.");
  return true;
}

bool AppController::_addOrUpdatePackagingItem(const PackagingItem& item) {
  replaceOrAppend(packagingItems_, item);
  if (!commitChange(StoredList::Packaging,
                    [this](bool) { PackagingService(context_.folder).savePackagingItems(packagingItems_); }, false))
    return false;
  diag::log("Packaging items updated and saved.");
  return true;
}

bool AppController::_deletePackagingItem(const PackagingItem& item) {
  const std::string id = item.id;
  removeById(packagingItems_, id);
  if (!commitChange(StoredList::Packaging,
                    [this](bool) { PackagingService(context_.folder).savePackagingItems(packagingItems_); }, false))
    return false;
  diag::log("Packaging item deleted and saved.");
  return true;
}

bool AppController::_addOrUpdateSaleEvent(const SaleEvent& event) {
  const std::string id = event.id;
  const bool readsBack = readsBackAsItIs(event);
  eventChangeNeedsNoBackfill_ = std::none_of(event.productsPrepared.begin(), event.productsPrepared.end(),
                                             [](const SaleProduct& line) { return lineNeedsBackfill(line); });
  replaceOrAppend(*salesEvents_, event);
  if (!commitChange(StoredList::SaleEvents,
                    [&](bool asStored) {
                      SalesDataService(context_.folder).saveSalesEvents(*salesEvents_, putChange(id, asStored));
                    },
                    readsBack))
    return false;
  diag::log("Sale event added/updated and saved: " + id);
  return true;
}

bool AppController::_deleteSaleEvent(const std::string& eventId) {
  const std::string id = eventId;
  diag::log("💾 HomeScreen deleting " + id + " from _salesEvents");
  removeById(*salesEvents_, id);
  eventChangeNeedsNoBackfill_ = true;
  diag::log("✅ Events after delete: " + bracketedIds(*salesEvents_));
  if (!commitChange(StoredList::SaleEvents,
                    [&](bool asStored) {
                      SalesDataService(context_.folder).saveSalesEvents(*salesEvents_, removeChange(id, asStored));
                    },
                    true))
    return false;

  try {
    std::vector<SaleEvent> stored;
    aside([&] { stored = SalesDataService(context_.folder).loadSalesEvents(); });
    diag::log("📂 Events in storage after save: " + bracketedIds(stored));
  } catch (const StorageError& e) {
    diag::log(std::string("📂 Events in storage after save could not be read: ") + e.what());
  }
  showNotice(QStringLiteral("Sale event deleted!"));
  return true;
}

void AppController::selectTab(int index) {
  if (index < 0 || index >= tabs_.count()) return;
  // Built first, then shown, so a tab built on its first visit never appears empty.
  tabs_.build(index);
  if (selectedIndex_ != index) {
    selectedIndex_ = index;
    emit selectedIndexChanged();
  }
  // Every opening of the Profit tab counts as the visit of the last getting-started step.
  if (index == tabs_.indexOf(QStringLiteral("profit"))) _markProfitAnalyticsVisited();
}

QUrl AppController::privacyPolicyUrl() { return QUrl(QStringLiteral(CRUMBWISE_PRIVACY_POLICY_URL)); }

QUrl AppController::supportMailUrl() {
  QUrl url;
  url.setScheme(QStringLiteral("mailto"));
  url.setPath(QStringLiteral(CRUMBWISE_SUPPORT_EMAIL));
  QUrlQuery query;
  query.addQueryItem(QStringLiteral("subject"), QStringLiteral("Crumbwise Support"));
  url.setQuery(query);
  return url;
}

void AppController::_onMenuSelected(const QString& value) {
  if (value == QLatin1String("privacy_policy")) {
    _launchExternalUri(privacyPolicyUrl());
  } else if (value == QLatin1String("support")) {
    _launchExternalUri(supportMailUrl());
  } else if (value == QLatin1String("about")) {
    _showAboutDialog();
  } else if (value == QLatin1String(onboarding_text::kReplayMenuValue)) {
    _replayOnboardingTutorial();
  }
}

void AppController::_launchExternalUri(const QUrl& url) {
  auto& links = context_.platform.links();
  if (url.scheme() != QLatin1String("mailto") && !links.canOpen(url)) return;
  links.open(url);
}

void AppController::_showAboutDialog() { emit aboutDialogRequested(); }

void AppController::showNotice(const QString& text) { showNoticeWithAction(text, QString(), {}); }

void AppController::showNoticeWithAction(const QString& text, const QString& actionText,
                                         std::function<void()> action) {
  notice_ = text;
  noticeAction_ = action ? actionText : QString();
  noticeCallback_ = action ? std::move(action) : std::function<void()>();
  // A notice with a button stays longer: reading it and deciding takes a moment.
  noticeTimer_.start(noticeAction_.isEmpty() ? noticeMilliseconds_ : noticeMilliseconds_ * 5 / 2);
  emit noticeChanged();
}

void AppController::triggerNoticeAction() {
  if (!noticeCallback_) return;
  // Taken first: the action may show the next notice (or press again before this one has gone).
  const std::function<void()> action = std::exchange(noticeCallback_, {});
  noticeTimer_.stop();
  notice_.clear();
  noticeAction_.clear();
  emit noticeChanged();
  action();
}

HomeViewModel* AppController::homeTab() const { return tabs_.viewModel<HomeViewModel>(QStringLiteral("home")); }

}  // namespace crumbwise::app
