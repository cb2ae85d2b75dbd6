#pragma once
#include <QObject>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "home/home_view_model.h"
#include "onboarding/onboarding_prefs.h"
#include "records/cost_catalog_item.h"
#include "records/packaging_item.h"
#include "records/recipe.h"
#include "records/sale_event.h"
#include "shell/tab_model.h"
#include "shell/theme_settings.h"
#include "storage/preference_store.h"

namespace crumbwise {
class DataFolder;
class PlatformServices;
class RecipeProvider;
class SaleEventProvider;
}  // namespace crumbwise

namespace crumbwise::app {

// The three lists of the preference store as a worker thread read them through its own connection,
// with the main store's stamps taken before it started (see AppController::preloadLists).
struct PreloadedLists {
  std::unique_ptr<DataFolder> reader;
  std::optional<PreferenceStore::ChangeStamp> stamps[3];
  bool read[3] = {false, false, false};
  std::vector<Recipe> recipes;
  std::vector<CostCatalogItem> pantry;
  std::vector<SaleEvent> events;
};

// What the home screen and its tabs work with; all of it outlives the controller.
struct AppContext {
  DataFolder& folder;
  PlatformServices& platform;
  RecipeProvider& recipeProvider;
  SaleEventProvider& saleEventProvider;
};

// The home screen: sole owner of the four record lists, the tabs, the selected tab and the
// notices. Tabs read the lists and hand every change back through the change operations, which
// save the whole list and reload everything. It stays this size as screens are added: a tab's
// view-model is made and wired in app_tabs.cpp, and a page pushed over a tab belongs to the
// screen that opened it.
class AppController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("The app root makes the one controller.")
  Q_PROPERTY(crumbwise::app::TabModel* tabs READ tabs CONSTANT)
  Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY selectedIndexChanged)
  // The notice shown at the foot of the screen; empty when none.
  Q_PROPERTY(QString notice READ notice NOTIFY noticeChanged)
  // The notice's button ("Undo"); empty when it has none.
  Q_PROPERTY(QString noticeAction READ noticeAction NOTIFY noticeChanged)
  // Why the data folder could not be read at the last load; empty when every list loaded. While
  // it is set the app works read-only: the lists that failed are not saved over.
  Q_PROPERTY(QString loadError READ loadError NOTIFY loadErrorChanged)
  // Lists are being saved or read while the window goes on painting (long lists); input waits.
  Q_PROPERTY(bool storageBusy READ storageBusy NOTIFY storageBusyChanged)
  // The Home tab menu's theme choice.
  Q_PROPERTY(crumbwise::app::ThemeSettings* theme READ theme CONSTANT)
  // The Home tab's view-model, for the Home tab's app bar menu, which is the home screen's.
  Q_PROPERTY(crumbwise::app::HomeViewModel* homeTab READ homeTab CONSTANT)
  Q_PROPERTY(QString aboutTitle READ aboutTitle CONSTANT)
  Q_PROPERTY(QString aboutText READ aboutText CONSTANT)

 public:
  static constexpr int kNoticeMilliseconds = 4000;

  explicit AppController(const AppContext& context, QObject* parent = nullptr);
  ~AppController() override;

  const AppContext& context() const { return context_; }

  // The lists as last loaded or changed (sale events newest first after every load).
  const std::vector<Recipe>& recipes() const { return recipes_; }
  const std::vector<CostCatalogItem>& costCatalogItems() const { return costCatalogItems_; }
  const std::vector<SaleEvent>& salesEvents() const { return *salesEvents_; }
  // The same list, for a tab that keeps it instead of a copy (thousands of events are tens of
  // megabytes). It is one list for the life of the controller, changed in place by loads and change
  // operations, which announce it before they return.
  std::shared_ptr<const std::vector<SaleEvent>> sharedSalesEvents() const { return salesEvents_; }
  const std::vector<PackagingItem>& packagingItems() const { return packagingItems_; }

  TabModel* tabs() { return &tabs_; }
  ThemeSettings* theme() { return &theme_; }
  int selectedIndex() const { return selectedIndex_; }
  QString notice() const { return notice_; }
  QString noticeAction() const { return noticeAction_; }
  HomeViewModel* homeTab() const;
  QString loadError() const { return loadError_; }
  bool storageBusy() const { return storageBusy_; }
  // Whether the last load of that list failed (so it must not be saved over).
  enum class StoredList { Recipes, Pantry, SaleEvents, Packaging };
  bool lastLoadFailed(StoredList list) const { return loadFailed_[static_cast<int>(list)]; }
  QString aboutTitle() const;
  QString aboutText() const;

  // Loads all four lists and makes sure the protected starter item exists. A list whose store
  // cannot be read keeps what is in memory, is marked as failed and sets loadError.
  Q_INVOKABLE void loadAllData() { _loadAllData(); }
  // The same load, returning why a list could not be read (loadError says it too). After an
  // import or a restore replaced the stored data (`replaced`), every list is read again, whatever
  // the store's change stamps say.
  std::optional<std::string> reload(bool replaced);
  // Starts reading the stored lists on a worker thread, so that the first load, when the home
  // screen comes after the splash, finds them parsed. A list written meanwhile is read again then.
  void preloadLists();
  // "Try again" of the storage error banner.
  Q_INVOKABLE void retryLoad();

  // The change operations the tabs are given: change the list, save it, reload everything, then
  // log. A failed save keeps the change in memory, reports it in a notice and reloads nothing.
  // Each returns whether the change was saved, so that a success notice is shown only then.
  bool addOrUpdateRecipe(const Recipe& recipe) { return _addOrUpdateRecipe(recipe); }
  bool deleteRecipe(const std::string& recipeId) { return _deleteRecipe(recipeId); }
  bool addOrUpdateCostCatalogItem(const CostCatalogItem& item) { return _addOrUpdateCostCatalogItem(item); }
  bool deleteCostCatalogItem(const CostCatalogItem& item) { return _deleteCostCatalogItem(item); }
  bool addOrUpdatePackagingItem(const PackagingItem& item) { return _addOrUpdatePackagingItem(item); }
  bool deletePackagingItem(const PackagingItem& item) { return _deletePackagingItem(item); }
  bool addOrUpdateSaleEvent(const SaleEvent& event) { return _addOrUpdateSaleEvent(event); }
  bool deleteSaleEvent(const std::string& eventId) { return _deleteSaleEvent(eventId); }

  // The bottom bar: shows the tab at `index`; a tab built on its first visit is built first.
  Q_INVOKABLE void selectTab(int index);
  Q_INVOKABLE void selectTabNamed(const QString& name) { selectTab(tabs_.indexOf(name)); }

  // The getting-started choices as last read or stored.
  const OnboardingFlags& onboardingFlags() const { return onboardingFlags_; }
  // Stores `key` = true, then takes it into the flags; a failed write shows a notice and changes
  // nothing in memory.
  void setOnboardingFlag(const char* key);
  // Clears the four getting-started flags, so the welcome dialog, checklist, tip and profit step
  // come back; the sample-data flags stay.
  Q_INVOKABLE void replayOnboardingTutorial() { _replayOnboardingTutorial(); }

  // The Home tab's overflow menu: "privacy_policy", "support", "about" or "replay_onboarding".
  Q_INVOKABLE void selectMenuEntry(const QString& value) { _onMenuSelected(value); }
  void showAboutDialog() { _showAboutDialog(); }

  // Shows `text` at the foot of the screen for the notice interval; a new notice starts over.
  Q_INVOKABLE void showNotice(const QString& text);
  // The same with a button called `actionText` that runs `action` while the notice shows; the
  // button goes with the notice, or when another notice replaces it.
  void showNoticeWithAction(const QString& text, const QString& actionText, std::function<void()> action);
  // The notice's button was pressed: the notice goes and its action runs, once.
  Q_INVOKABLE void triggerNoticeAction();
  int noticeInterval() const { return noticeMilliseconds_; }
  // Tests shorten the interval so that none waits seconds for a notice to go.
  void setNoticeInterval(int milliseconds) { noticeMilliseconds_ = milliseconds; }

  static QUrl privacyPolicyUrl();
  static QUrl supportMailUrl();

 signals:
  // One list's contents changed, after a load or a change operation. Unchanged lists stay quiet.
  void recipesChanged();
  void costCatalogItemsChanged();
  void salesEventsChanged();
  void packagingItemsChanged();
  // Once after every load or change, following the signals of the lists that changed.
  void listsChanged();
  void selectedIndexChanged();
  void noticeChanged();
  void loadErrorChanged();
  void storageBusyChanged();
  void aboutDialogRequested();
  void onboardingFlagsChanged();

 private:
  void _loadAllData();
  void _ensureProtectedStarterItem();
  bool _addOrUpdateRecipe(const Recipe& recipe);
  bool _deleteRecipe(const std::string& recipeId);
  bool _addOrUpdateCostCatalogItem(const CostCatalogItem& item);
  bool _deleteCostCatalogItem(const CostCatalogItem& item);
  bool _addOrUpdatePackagingItem(const PackagingItem& item);
  bool _deletePackagingItem(const PackagingItem& item);
  bool _addOrUpdateSaleEvent(const SaleEvent& event);
  bool _deleteSaleEvent(const std::string& eventId);
  void _onMenuSelected(const QString& value);
  void _launchExternalUri(const QUrl& url);
  void _showAboutDialog();
  void _replayOnboardingTutorial();
  void _markProfitAnalyticsVisited();
  // Seeding, the flags and the cost back-fill of a load in which every list was read.
  // `eventsChecked`: the events are those the last back-fill check found nothing to repair in, so it
  // is not run again (whether an event needs repair depends on the event alone, see
  // backfillHistoricalCogsIfNeeded).
  void completeLoad(std::vector<Recipe>& recipes, std::vector<SaleEvent>& events, std::vector<PackagingItem>& packaging,
                    bool eventsChecked);
  void takeOnboardingFlags(const OnboardingFlags& flags);

  // Loads every list; `changed` is the list a change operation has just saved, which is
  // announced even when the stored copy reads back the same as the one in memory. Returns why a
  // list could not be read; empty when every one was.
  std::string loadLists(std::optional<StoredList> changed);
  // Emits the signal of one list.
  void announce(StoredList list);
  void saveCostCatalogItems();
  void setStorageBusy(bool busy);
  // Runs storage work aside (see runStorageAside), showing the progress while it is long.
  void aside(const std::function<void()>& work);
  // Runs a save; on failure shows the notice and returns false.
  template <typename Save>
  bool trySave(Save&& save);
  // The steps of every change operation after the list changed in memory: save it and reload
  // everything, or, when it cannot be saved, show the change as it is. False when not saved.
  // `save(asStored)` is told whether the list was, before the change, the stored one (so that only
  // the change's rows need writing). `readsBack`: the change, stored and read back, gives the list
  // as it is in memory.
  template <typename Save>
  bool commitChange(StoredList list, Save&& save, bool readsBack);
  // The failed-save notice for a list that must not be saved now; false when saving is allowed.
  bool refuseSaveOfUnreadList(StoredList list);

  AppContext context_;
  int selectedIndex_ = 0;
  std::vector<Recipe> recipes_;
  std::vector<CostCatalogItem> costCatalogItems_;
  std::shared_ptr<std::vector<SaleEvent>> salesEvents_ = std::make_shared<std::vector<SaleEvent>>();
  std::vector<PackagingItem> packagingItems_;

  QString notice_;
  QString noticeAction_;
  std::function<void()> noticeCallback_;
  QTimer noticeTimer_;
  int noticeMilliseconds_ = kNoticeMilliseconds;
  QString loadError_;
  bool storageBusy_ = false;
  bool loadFailed_[4] = {false, false, false, false};
  // For the three lists kept in the preference store: the stored value's stamp when the list in
  // memory was last read from it. A reload skips a list whose stamp is still the same (the app
  // holds the folder lock, so only its own saves change it); a change operation clears it.
  std::optional<PreferenceStore::ChangeStamp> loadedStamps_[3];
  // The events in memory are those the last back-fill check found nothing to repair in.
  bool eventsBackfillChecked_ = false;
  // The sale event the last change operation wrote (or removed) needs no back-fill itself, so the
  // others, checked before, need no new check.
  bool eventChangeNeedsNoBackfill_ = false;
  std::future<PreloadedLists> preload_;
  OnboardingFlags onboardingFlags_;
  ThemeSettings theme_;

  // Last, so the tabs' view-models go first, while the lists they were given still exist.
  TabModel tabs_;
};

}  // namespace crumbwise::app
