/*
 * Connects the two lists, the two sheets and the delete dialog to the callbacks that take changes.
 * A row number from the page is looked up in the sorted list, and the record found is copied into
 * a sheet or into pendingDelete_. Saved and confirmed records go out through the callbacks; the
 * lists here change only when setPantryItems() or setPackagingItems() brings new ones.
 */
#include "pantry/pantry_view_model.h"

#include <utility>

#include "pantry/pantry_delete_text.h"
#include "pricing/price_history.h"

namespace crumbwise::app {

PantryViewModel::PantryViewModel(QObject* parent) : QObject(parent) {
  // The callback member is read at the time of a save, so it can be set or replaced after
  // construction.
  pantryForm_.setSubmit([this](const CostCatalogItem& item) {
    if (addOrUpdatePantry_) addOrUpdatePantry_(item);
  });
  packagingForm_.setSubmit([this](const PackagingItem& item) {
    if (addOrUpdatePackaging_) addOrUpdatePackaging_(item);
  });
}

void PantryViewModel::setPantryItems(const std::vector<CostCatalogItem>& items) {
  pantryItems_.setItems(items);
  // The form gets the same items, so its check for a name already in use matches the list shown.
  pantryForm_.setExistingItems(items);
}

void PantryViewModel::setPackagingItems(const std::vector<PackagingItem>& items) {
  packagingItems_.setItems(items);
}

void PantryViewModel::setPantryCallbacks(PantryCallback addOrUpdate, PantryCallback remove) {
  addOrUpdatePantry_ = std::move(addOrUpdate);
  deletePantry_ = std::move(remove);
}

void PantryViewModel::setPackagingCallbacks(PackagingCallback addOrUpdate, PackagingCallback remove) {
  addOrUpdatePackaging_ = std::move(addOrUpdate);
  deletePackaging_ = std::move(remove);
}

void PantryViewModel::setCurrentTab(int tab) {
  // The value arrives as a plain int: 2 or -1 is ignored, and choosing the tab already shown sends
  // no signal.
  if (tab != PantryTab && tab != PackagingTab) return;
  if (tab == currentTab_) return;
  currentTab_ = tab;
  emit currentTabChanged();
}

void PantryViewModel::add() {
  if (currentTab_ == PackagingTab) {
    showAddEditPackagingDialog(std::nullopt);
  } else {
    showAddEditCostCatalogItemDialog(std::nullopt);
  }
}

void PantryViewModel::showAddEditCostCatalogItemDialog(const std::optional<CostCatalogItem>& item) {
  packagingForm_.close();  // one sheet at a time
  pantryForm_.openFor(item);
}

void PantryViewModel::showAddEditPackagingDialog(const std::optional<PackagingItem>& item) {
  // Closing clears the pantry sheet, so text typed there and not saved is dropped.
  pantryForm_.close();
  packagingForm_.openFor(item);
}

void PantryViewModel::editPantryItem(int row) {
  // The record is copied into the optional argument, so the sheet does not depend on the row
  // pointer. An out-of-range row does nothing.
  if (const CostCatalogItem* item = pantryItems_.at(row)) showAddEditCostCatalogItemDialog(*item);
}

void PantryViewModel::editPackagingItem(int row) {
  if (const PackagingItem* item = packagingItems_.at(row)) showAddEditPackagingDialog(*item);
}

void PantryViewModel::showPantryPriceHistory(int row) {
  if (const CostCatalogItem* item = pantryItems_.at(row)) {
    // The id is sent, not the row, because rows can shift when a new list arrives.
    emit priceHistoryRequested(static_cast<int>(PricedItemKind::Pantry), QString::fromStdString(item->id));
  }
}

void PantryViewModel::showPackagingPriceHistory(int row) {
  if (const PackagingItem* item = packagingItems_.at(row)) {
    emit priceHistoryRequested(static_cast<int>(PricedItemKind::Packaging), QString::fromStdString(item->id));
  }
}

void PantryViewModel::confirmDeletePantryItem(int row) {
  const CostCatalogItem* item = pantryItems_.at(row);
  if (item == nullptr || item->isProtected) return;
  // Storing the copy is what opens the dialog, since deleteDialogOpen() looks at this variant. The
  // signal waits until both texts are set, so bindings read all three together.
  pendingDelete_ = *item;
  deleteDialogTitle_ = QStringLiteral("Delete Pantry Item?");
  // The message reflects recipes_ at this moment; a later setRecipes() does not reword it.
  deleteDialogMessage_ = QString::fromStdString(pantryItemDeleteMessage(*item, recipes_));
  emit deleteDialogChanged();
}

void PantryViewModel::confirmDeletePackagingItem(int row) {
  const PackagingItem* item = packagingItems_.at(row);
  if (item == nullptr) return;
  pendingDelete_ = *item;
  deleteDialogTitle_ = QStringLiteral("Delete Packaging Item?");
  deleteDialogMessage_ = QString::fromStdString(packagingItemDeleteMessage(*item));
  emit deleteDialogChanged();
}

void PantryViewModel::answerDelete(bool confirmed) {
  // A second answer, such as a dismissal following "Delete", finds nothing pending and is ignored.
  if (!deleteDialogOpen()) return;
  // Clear first: the callback may reload the lists and re-enter the view-model.
  const auto pending = std::exchange(pendingDelete_, std::monostate{});
  emit deleteDialogChanged();
  if (!confirmed) return;
  // The callback gets a reference into the local `pending`, which stays valid even if the lists
  // are replaced during the call.
  if (const auto* pantryItem = std::get_if<CostCatalogItem>(&pending)) {
    if (deletePantry_) deletePantry_(*pantryItem);
  } else if (const auto* packagingItem = std::get_if<PackagingItem>(&pending)) {
    if (deletePackaging_) deletePackaging_(*packagingItem);
  }
}

}  // namespace crumbwise::app
