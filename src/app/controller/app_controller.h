#pragma once
#include <QObject>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <memory>
#include <string>
#include <vector>

#include "records/cost_catalog_item.h"
#include "records/packaging_item.h"
#include "records/recipe.h"
#include "records/sale_event.h"
#include "viewmodels/pantry_view_model.h"
#include "viewmodels/starter_calculator_view_model.h"

namespace crumbwise {
class DataFolder;
class PreferenceStore;
class PlatformServices;
class RecipeProvider;
class SaleEventProvider;
}  // namespace crumbwise

namespace crumbwise::app {

// What the home screen works with; all of it outlives the controller.
struct AppContext {
  DataFolder& folder;
  PlatformServices& platform;
  RecipeProvider& recipeProvider;
  SaleEventProvider& saleEventProvider;
};

// The home screen: sole owner of the four record lists, the selected tab and the notices.
// Tabs read the lists and hand every change back through the change callbacks, which save the
// whole list and reload everything.
class AppController : public QObject {
  Q_OBJECT
  Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY selectedIndexChanged)
  Q_PROPERTY(bool profitTabOpened READ profitTabOpened NOTIFY profitTabOpenedChanged)
  // The notice shown at the foot of the screen; empty when none.
  Q_PROPERTY(QString notice READ notice NOTIFY noticeChanged)
  // Why the data folder could not be read at the last load; empty when every list loaded. While
  // it is set the app works read-only: the lists that failed are not saved over.
  Q_PROPERTY(QString loadError READ loadError NOTIFY loadErrorChanged)
  Q_PROPERTY(QString aboutTitle READ aboutTitle CONSTANT)
  Q_PROPERTY(QString aboutText READ aboutText CONSTANT)

  // ---- Tab view-models: one CONSTANT Q_PROPERTY per tab, added by the tab's owner ----
  Q_PROPERTY(crumbwise::app::StarterCalculatorViewModel* starter READ starter CONSTANT)
  Q_PROPERTY(crumbwise::app::PantryViewModel* pantry READ pantry CONSTANT)

 public:
  static constexpr int kTabCount = 7;
  static constexpr int kProfitTab = 6;
  static constexpr int kNoticeMilliseconds = 4000;

  explicit AppController(const AppContext& context, QObject* parent = nullptr);
  ~AppController() override;

  const AppContext& context() const { return context_; }

  // The lists as last loaded or changed (sale events newest first after every load).
  const std::vector<Recipe>& recipes() const { return recipes_; }
  const std::vector<CostCatalogItem>& costCatalogItems() const { return costCatalogItems_; }
  const std::vector<SaleEvent>& salesEvents() const { return salesEvents_; }
  const std::vector<PackagingItem>& packagingItems() const { return packagingItems_; }

  StarterCalculatorViewModel* starter() { return starter_.get(); }
  PantryViewModel* pantry() { return &pantry_; }

  // The starter calculator as a page of its own over another screen (the bulk results); the
  // page owns it and disposes it when it goes away.
  Q_INVOKABLE crumbwise::app::StarterCalculatorViewModel* newStarterCalculator(double suggestedAmount,
                                                                                const QString& unit);

  int selectedIndex() const { return selectedIndex_; }
  bool profitTabOpened() const { return profitTabOpened_; }
  QString notice() const { return notice_; }
  QString loadError() const { return loadError_; }
  // Whether the last load of that list failed (so it must not be saved over).
  enum class StoredList { Recipes, Pantry, SaleEvents, Packaging };
  bool lastLoadFailed(StoredList list) const { return loadFailed_[static_cast<int>(list)]; }
  QString aboutTitle() const;
  QString aboutText() const;

  // Loads all four lists and makes sure the protected starter item exists. A list whose store
  // cannot be read keeps what is in memory, is marked as failed and sets loadError.
  Q_INVOKABLE void _loadAllData();
  // "Try again" of the storage error banner.
  Q_INVOKABLE void retryLoad();

  // Change callbacks: change the list, save it, reload everything, then log. A failed save
  // keeps the change in memory, reports it in a notice and reloads nothing.
  void _addOrUpdateRecipe(const Recipe& recipe);
  void _deleteRecipe(const std::string& recipeId);
  void _addOrUpdateCostCatalogItem(const CostCatalogItem& item);
  void _deleteCostCatalogItem(const CostCatalogItem& item);
  void _addOrUpdatePackagingItem(const PackagingItem& item);
  void _deletePackagingItem(const PackagingItem& item);
  void _addOrUpdateSaleEvent(const SaleEvent& event);
  void _deleteSaleEvent(const std::string& eventId);

  // Bottom bar: 0 to 5 select the tab; 6 opens the Profit tab (built on first selection).
  Q_INVOKABLE void selectTab(int index);
  Q_INVOKABLE void _tryOpenProfitTab();

  // Overflow menu of the Home tab: "privacy_policy", "support" or "about".
  Q_INVOKABLE void _onMenuSelected(const QString& value);
  void _launchExternalUri(const QUrl& url);
  Q_INVOKABLE void _showAboutDialog();

  Q_INVOKABLE void showNotice(const QString& text);

  static QUrl privacyPolicyUrl();
  static QUrl supportMailUrl();

 signals:
  // After every change of a list and after every load.
  void listsChanged();
  void selectedIndexChanged();
  void profitTabOpenedChanged();
  void noticeChanged();
  void loadErrorChanged();
  void aboutDialogRequested();

 private:
  void _ensureProtectedStarterItem();
  PreferenceStore* starterStore();
  void saveCostCatalogItems();
  // Runs a save; on failure shows the notice and returns false.
  template <typename Save>
  bool trySave(Save&& save);
  // The steps of every change callback after the list changed in memory: show it, save it,
  // reload everything. False when the save failed (the change then stays in memory only).
  template <typename Save>
  bool commitChange(StoredList list, Save&& save);
  // The failed-save notice for a list that must not be saved now; false when saving is allowed.
  bool refuseSaveOfUnreadList(StoredList list);

  AppContext context_;
  int selectedIndex_ = 0;
  bool profitTabOpened_ = false;
  std::vector<Recipe> recipes_;
  std::vector<CostCatalogItem> costCatalogItems_;
  std::vector<SaleEvent> salesEvents_;
  std::vector<PackagingItem> packagingItems_;

  QString notice_;
  QTimer noticeTimer_;
  QString loadError_;
  bool loadFailed_[4] = {false, false, false, false};

  // ---- Tab view-models (members), in tab order ----
  std::unique_ptr<StarterCalculatorViewModel> starter_;
  PantryViewModel pantry_;
};

}  // namespace crumbwise::app
