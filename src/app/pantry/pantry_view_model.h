#pragma once
#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>
#include <variant>
#include <vector>

#include "pantry/pantry_item_form.h"
#include "pantry/pantry_item_list_model.h"
#include "pantry/pantry_packaging_form.h"
#include "pantry/pantry_packaging_list_model.h"
#include "records/cost_catalog_item.h"
#include "records/packaging_item.h"
#include "records/recipe.h"

namespace crumbwise::app {

// The Pantry tab: pantry and packaging lists, their add/edit sheets and delete confirmation.
// It owns no records; every change goes out through the callbacks and comes back as new lists.
// A page can also be built on one of its own, without the home screen's lists.
class PantryViewModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(crumbwise::app::PantryItemListModel* pantryItems READ pantryItems CONSTANT)
  Q_PROPERTY(crumbwise::app::PantryPackagingListModel* packagingItems READ packagingItems CONSTANT)
  Q_PROPERTY(crumbwise::app::PantryItemForm* pantryForm READ pantryForm CONSTANT)
  Q_PROPERTY(crumbwise::app::PantryPackagingForm* packagingForm READ packagingForm CONSTANT)
  // 0: "Pantry", 1: "Packaging".
  Q_PROPERTY(int currentTab READ currentTab WRITE setCurrentTab NOTIFY currentTabChanged)
  Q_PROPERTY(bool deleteDialogOpen READ deleteDialogOpen NOTIFY deleteDialogChanged)
  Q_PROPERTY(QString deleteDialogTitle READ deleteDialogTitle NOTIFY deleteDialogChanged)
  Q_PROPERTY(QString deleteDialogMessage READ deleteDialogMessage NOTIFY deleteDialogChanged)
  Q_PROPERTY(QString priceHistoryToolTip READ priceHistoryToolTip CONSTANT)
  Q_PROPERTY(QString costChangesToolTip READ costChangesToolTip CONSTANT)

 public:
  enum Tab { PantryTab = 0, PackagingTab = 1 };
  Q_ENUM(Tab)

  using PantryCallback = std::function<void(const CostCatalogItem&)>;
  using PackagingCallback = std::function<void(const PackagingItem&)>;

  explicit PantryViewModel(QObject* parent = nullptr);

  // The home screen's lists; the view-model shows sorted copies.
  void setPantryItems(const std::vector<CostCatalogItem>& items);
  void setPackagingItems(const std::vector<PackagingItem>& items);
  // The recipes, so that a delete confirmation can say which use the item.
  void setRecipes(std::vector<Recipe> recipes) { recipes_ = std::move(recipes); }
  void setPantryCallbacks(PantryCallback addOrUpdate, PantryCallback remove);
  void setPackagingCallbacks(PackagingCallback addOrUpdate, PackagingCallback remove);

  PantryItemListModel* pantryItems() { return &pantryItems_; }
  PantryPackagingListModel* packagingItems() { return &packagingItems_; }
  PantryItemForm* pantryForm() { return &pantryForm_; }
  PantryPackagingForm* packagingForm() { return &packagingForm_; }

  int currentTab() const { return currentTab_; }
  void setCurrentTab(int tab);

  // The "Add" button: a new item of the kind the selected tab shows.
  Q_INVOKABLE void add();
  // Rows are positions in the sorted lists the page shows.
  Q_INVOKABLE void editPantryItem(int row);
  Q_INVOKABLE void editPackagingItem(int row);
  // The card's history button: the item's price history on a page over the tab.
  Q_INVOKABLE void showPantryPriceHistory(int row);
  Q_INVOKABLE void showPackagingPriceHistory(int row);
  // The app bar's button: the Cost Changes page over the tab.
  Q_INVOKABLE void showCostChanges() { emit costChangesRequested(); }
  QString priceHistoryToolTip() const { return QStringLiteral("Price history"); }
  QString costChangesToolTip() const { return QStringLiteral("Cost changes"); }
  // Asks before deleting; the protected item is never offered.
  Q_INVOKABLE void confirmDeletePantryItem(int row);
  Q_INVOKABLE void confirmDeletePackagingItem(int row);
  // The dialog's answer: true for "Delete"; false for "Cancel" or a dismissal.
  Q_INVOKABLE void answerDelete(bool confirmed);

  void showAddEditCostCatalogItemDialog(const std::optional<CostCatalogItem>& item);
  void showAddEditPackagingDialog(const std::optional<PackagingItem>& item);

  bool deleteDialogOpen() const { return !std::holds_alternative<std::monostate>(pendingDelete_); }
  // Kept after the answer so the closing dialog does not change its title.
  QString deleteDialogTitle() const { return deleteDialogTitle_; }
  // Names the item and, for a pantry item, how many recipes use it. Kept after the answer too.
  QString deleteDialogMessage() const { return deleteDialogMessage_; }

 signals:
  void currentTabChanged();
  void deleteDialogChanged();
  // `kind` is a PricedItemKind.
  void priceHistoryRequested(int kind, const QString& itemId);
  void costChangesRequested();
  // A page to push over the tab with its view-model (made by whoever answers the requests above).
  void pageRequested(const QUrl& page, QObject* viewModel);

 private:
  PantryItemListModel pantryItems_;
  PantryPackagingListModel packagingItems_;
  PantryItemForm pantryForm_;
  PantryPackagingForm packagingForm_;
  PantryCallback addOrUpdatePantry_, deletePantry_;
  PackagingCallback addOrUpdatePackaging_, deletePackaging_;
  int currentTab_ = PantryTab;
  // A copy of the item asked about, so a reload while the dialog is up cannot change the target.
  std::variant<std::monostate, CostCatalogItem, PackagingItem> pendingDelete_;
  QString deleteDialogTitle_;
  QString deleteDialogMessage_;
  std::vector<Recipe> recipes_;
};

}  // namespace crumbwise::app
