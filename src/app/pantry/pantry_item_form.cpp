#include "pantry/pantry_item_form.h"

#include <cmath>

#include "common/number_input.h"
#include "util/format.h"
#include "util/uuid.h"

namespace crumbwise::app {

PantryItemForm::PantryItemForm(QObject* parent) : QObject(parent) {}

const QStringList& PantryItemForm::unitChoices() {
  static const QStringList units = {"g", "kg", "lb", "oz", "ml", "L", "cup", "tbsp", "tsp", "each"};
  return units;
}

QString PantryItemForm::title() const {
  if (locked_) return QStringLiteral("Edit Sourdough Starter Price");
  return isAdding() ? QStringLiteral("Add New Pantry Item") : QStringLiteral("Edit Pantry Item");
}

QString PantryItemForm::saveButtonText() const {
  return isAdding() ? QStringLiteral("Add Item") : QStringLiteral("Update Item");
}

void PantryItemForm::openFor(const std::optional<CostCatalogItem>& item) {
  editing_ = item;
  locked_ = item.has_value() && item->isProtected;
  setErrors({}, {}, {});
  if (item) {
    const QString unit = QString::fromStdString(item->unit);
    setFields(QString::fromStdString(item->brandName.value_or("")), QString::fromStdString(item->name),
              QString::fromStdString(formatShortest(item->quantity)),
              QString::fromStdString(formatFixed(item->purchasePrice, 2)),
              unitChoices().contains(unit) ? unit : defaultUnit());
  } else {
    setFields({}, {}, {}, {}, defaultUnit());
  }
  emit modeChanged();
  if (!open_) {
    open_ = true;
    emit openChanged();
  }
}

std::optional<CostCatalogItem> PantryItemForm::validatedRecord() {
  // Blank-only names pass here on purpose; the saved name is trimmed.
  const QString nameMessage = !locked_ && name_.isEmpty() ? QStringLiteral("Please enter an item name.") : QString();

  const std::optional<double> price = parseNonNegative(price_);
  const QString priceMessage =
      price ? QString() : numberTooLarge(price_, QStringLiteral("Please enter a valid non-negative price."));

  std::optional<double> quantity;
  QString quantityMessage;
  if (!locked_) {
    quantity = parsePositive(quantity_);
    // A quantity so small that the cost per unit overflows would store an unreadable number.
    if (quantity && price && !std::isfinite(*price / *quantity)) quantity.reset();
    if (!quantity) {
      quantityMessage = numberTooLarge(quantity_, QStringLiteral("Please enter a valid positive quantity/weight."));
    }
  }

  setErrors(nameMessage, quantityMessage, priceMessage);
  if (!nameMessage.isEmpty() || !quantityMessage.isEmpty() || !priceMessage.isEmpty()) return std::nullopt;

  if (locked_ && editing_) {
    CostCatalogItem kept = *editing_;
    // Only the price changes; the per-unit cost stays as stored.
    kept.purchasePrice = *price;
    return kept;
  }

  CostCatalogItem record;
  record.id = editing_ ? editing_->id : newUuid();
  const std::string brand = trim(brand_.toStdString());
  if (!brand.empty()) record.brandName = brand;
  record.name = trim(name_.toStdString());
  record.purchasePrice = *price;
  record.purchaseUnit = unit_.toStdString();
  record.quantity = *quantity;
  record.unit = unit_.toStdString();
  record.costPerUnit = *price / *quantity;
  record.isProtected = false;
  return record;
}

bool PantryItemForm::save() {
  if (!open_) return false;
  const std::optional<CostCatalogItem> record = validatedRecord();
  if (!record) return false;
  if (submit_) submit_(*record);
  close();
  return true;
}

void PantryItemForm::close() {
  setFields({}, {}, {}, {}, defaultUnit());
  setErrors({}, {}, {});
  const bool modeWasSet = editing_.has_value() || locked_;
  editing_.reset();
  locked_ = false;
  if (modeWasSet) emit modeChanged();
  if (open_) {
    open_ = false;
    emit openChanged();
  }
}

void PantryItemForm::setBrand(const QString& text) {
  if (text == brand_) return;
  brand_ = text;
  emit brandChanged();
}

void PantryItemForm::setName(const QString& text) {
  if (text == name_) return;
  name_ = text;
  emit nameChanged();
}

void PantryItemForm::setQuantity(const QString& text) {
  if (text == quantity_) return;
  quantity_ = text;
  emit quantityChanged();
}

void PantryItemForm::setPrice(const QString& text) {
  if (text == price_) return;
  price_ = text;
  emit priceChanged();
}

void PantryItemForm::setUnit(const QString& unit) {
  if (unit == unit_ || !unitChoices().contains(unit)) return;
  unit_ = unit;
  emit unitChanged();
}

void PantryItemForm::setUnitIndex(int index) {
  if (index < 0 || index >= unitChoices().size()) return;
  setUnit(unitChoices().at(index));
}

void PantryItemForm::setErrors(const QString& name, const QString& quantity, const QString& price) {
  if (name == nameError_ && quantity == quantityError_ && price == priceError_) return;
  nameError_ = name;
  quantityError_ = quantity;
  priceError_ = price;
  emit errorsChanged();
}

void PantryItemForm::setFields(const QString& brand, const QString& name, const QString& quantity,
                               const QString& price, const QString& unit) {
  setBrand(brand);
  setName(name);
  setQuantity(quantity);
  setPrice(price);
  setUnit(unit);
}

}  // namespace crumbwise::app
