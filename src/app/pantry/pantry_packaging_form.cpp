/*
 * Carries the sheet through opening, checking, handing over and closing. openFor() fills the
 * fields and takes a snapshot of them, save() submits the record validatedRecord() builds, and
 * close() clears up for the next use. The setters signal only on a real change, which is why
 * openFor() and close() also send signals themselves.
 */
#include "pantry/pantry_packaging_form.h"

#include "pantry/price_terms.h"
#include "util/format.h"
#include "util/uuid.h"

namespace crumbwise::app {

PantryPackagingForm::PantryPackagingForm(QObject* parent) : QObject(parent) {}

QString PantryPackagingForm::title() const {
  return isAdding() ? QStringLiteral("Add Packaging") : QStringLiteral("Edit Packaging");
}

QString PantryPackagingForm::saveButtonText() const {
  return isAdding() ? QStringLiteral("Add") : QStringLiteral("Update");
}

void PantryPackagingForm::openFor(const std::optional<PackagingItem>& item) {
  editing_ = item;
  setErrors({}, {});
  setName(item ? QString::fromStdString(item->name) : QString());
  setCost(item ? QString::fromStdString(formatFixed(item->costPerUnit, 2)) : QString());
  emit modeChanged();
  // Taken after the setters, so a freshly opened sheet has no unsaved changes.
  openedName_ = name_;
  openedCost_ = cost_;
  if (!open_) {
    open_ = true;
    emit openChanged();
  }
  // The setters signalled against the previous snapshot or stayed silent; this makes bindings read
  // the new result.
  emit editedChanged();
}

std::optional<PackagingItem> PantryPackagingForm::validatedRecord() {
  const std::string name = trim(name_.toStdString());
  const PackagingCostResult cost = applyPackagingCost(PackagingItem{}, cost_.toStdString());
  // Both messages are set before returning, so two bad fields are reported together.
  setErrors(name.empty() ? QStringLiteral("Please enter a name.") : QString(), QString::fromStdString(cost.costError));
  if (name.empty() || !cost.item) return std::nullopt;

  PackagingItem record;
  // An edit keeps its id, so the record still stands for the same item.
  record.id = editing_ ? editing_->id : newUuid();
  record.name = name;
  record.costPerUnit = cost.item->costPerUnit;
  return record;
}

bool PantryPackagingForm::save() {
  // A successful save closes the form, so a repeated call submits nothing.
  if (!open_) return false;
  const std::optional<PackagingItem> record = validatedRecord();
  if (!record) return false;
  if (submit_) submit_(*record);
  close();
  return true;
}

void PantryPackagingForm::close() {
  setName({});
  setCost({});
  setErrors({}, {});
  if (editing_) {
    editing_.reset();
    emit modeChanged();
  }
  // hasUnsavedChanges() depends on open_, so it is announced again once open_ is false.
  if (open_) {
    open_ = false;
    emit openChanged();
    emit editedChanged();
  }
}

void PantryPackagingForm::setName(const QString& text) {
  if (text == name_) return;
  name_ = text;
  emit nameChanged();
  emit editedChanged();
}

void PantryPackagingForm::setCost(const QString& text) {
  if (text == cost_) return;
  cost_ = text;
  emit costChanged();
  emit editedChanged();
}

void PantryPackagingForm::setErrors(const QString& name, const QString& cost) {
  if (name == nameError_ && cost == costError_) return;
  nameError_ = name;
  costError_ = cost;
  emit errorsChanged();
}

}  // namespace crumbwise::app
