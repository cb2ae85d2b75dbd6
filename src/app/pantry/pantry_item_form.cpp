/*
 * Holds the typed text of a form that adds or edits one pantry item, and turns it into a
 * CostCatalogItem. openFor() fills the fields and sets the mode; save() validates them and then
 * either submits the record or, when the name is already taken, sets it aside with a question that
 * keepBoth() or dontKeepBoth() answers. Submitting hands the record to submit_ and closes the
 * form. Field changes go through the setters, which signal only real changes.
 */
#include "pantry/pantry_item_form.h"

#include <utility>

#include "pantry/price_terms.h"
#include "util/format.h"
#include "util/uuid.h"

namespace crumbwise::app {

PantryItemForm::PantryItemForm(QObject* parent) : QObject(parent) {}

// setUnit() refuses units outside this list and setUnitIndex() takes positions in it, so changing
// the order changes what an index means. The static list lives as long as the program, which makes
// returning a reference valid.
const QStringList& PantryItemForm::unitChoices() {
  static const QStringList units = {"g", "kg", "lb", "oz", "ml", "L", "cup", "tbsp", "tsp", "each"};
  return units;
}

QString PantryItemForm::title() const {
  // Checked first because a protected item is also being edited and would otherwise get the
  // general edit title.
  if (locked_) return QStringLiteral("Edit Sourdough Starter Price");
  return isAdding() ? QStringLiteral("Add New Pantry Item") : QStringLiteral("Edit Pantry Item");
}

QString PantryItemForm::saveButtonText() const {
  return isAdding() ? QStringLiteral("Add Item") : QStringLiteral("Update Item");
}

namespace {

// A weight as the field shows it: "227" rather than "227.0"; empty when not known.
QString weightText(const std::optional<double>& grams) {
  if (!grams) return {};
  return QString::fromStdString(formatPlainNumber(*grams));
}

// An optional weight field: empty is fine, else a finite number above 0.
std::optional<double> parseWeight(const QString& text, QString& message) {
  // An empty field and a bad entry both return nothing, so the caller tells them apart by message,
  // which is written only for the bad one. Spaces alone count as empty, while "0" is a bad entry.
  if (text.trimmed().isEmpty()) return std::nullopt;
  const std::optional<double> grams = parsePositiveEntry(text.trimmed().toStdString());
  if (!grams) message = QStringLiteral("Enter a weight in grams greater than 0, or leave it empty.");
  return grams;
}

}  // namespace

QString PantryItemForm::weightsHint() const {
  return QStringLiteral("Optional. Lets recipes that measure this in cups, spoons or pieces be priced; "
                        "weigh one level cup or one piece.");
}

void PantryItemForm::openFor(const std::optional<CostCatalogItem>& item) {
  // Both mode members are set before the first signal goes out, so a handler never sees the new
  // fields with the old mode.
  editing_ = item;
  locked_ = item.has_value() && item->isProtected;
  // The form may still be open for another item. A duplicate left pending from it would let
  // keepBoth() submit that earlier record.
  setErrors({}, {}, {});
  setDuplicateQuestion({});
  pendingDuplicate_.reset();
  if (item) {
    // setUnit() ignores a unit outside the list, so a stored unit such as "bag" would leave the
    // previous item's unit standing; the default is passed instead.
    const QString unit = QString::fromStdString(item->unit);
    setFields(QString::fromStdString(item->brandName.value_or("")), QString::fromStdString(item->name),
              QString::fromStdString(formatShortest(item->quantity)),
              QString::fromStdString(formatFixed(item->purchasePrice, 2)),
              unitChoices().contains(unit) ? unit : defaultUnit(), weightText(item->gramsPerCup),
              weightText(item->gramsPerPiece));
  } else {
    setFields({}, {}, {}, {}, defaultUnit());
  }
  emit modeChanged();
  // Taken once the fields are filled, so it holds the starting text. The setters sent
  // editedChanged while the older snapshot was still in place, which is why it is sent again at
  // the end.
  openedFields_ = fieldsText();
  if (!open_) {
    open_ = true;
    emit openChanged();
  }
  emit editedChanged();
}

QString PantryItemForm::fieldsText() const {
  // The control character between the parts keeps field borders visible: brand "ab" with name "c"
  // gives a different text from brand "a" with name "bc".
  return QStringList{brand_, name_, quantity_, price_, unit_, gramsPerCup_, gramsPerPiece_}.join(QChar(0x1f));
}

std::optional<CostCatalogItem> PantryItemForm::validatedRecord() {
  // Blank-only names pass here on purpose; the saved name is trimmed.
  const QString nameMessage = !locked_ && name_.isEmpty() ? QStringLiteral("Please enter an item name.") : QString();

  // Price, quantity and unit are checked, and the cost per unit worked out, as every other way of
  // changing a price does it.
  CostCatalogItem terms = locked_ && editing_ ? *editing_ : CostCatalogItem{};
  // A protected item starts from its stored record and passes no unit; any other item starts from
  // an empty record and passes the chosen one.
  const PriceTermsResult checked =
      applyPriceTerms(terms, price_.toStdString(), quantity_.toStdString(),
                      locked_ ? std::nullopt : std::optional<std::string>(unit_.toStdString()));
  const QString priceMessage = QString::fromStdString(checked.priceError);
  const QString quantityMessage = QString::fromStdString(checked.quantityError);

  QString perCupMessage, perPieceMessage;
  // Weights are not parsed for a protected item, so those fields cannot block saving its price.
  const std::optional<double> perCup = locked_ ? std::nullopt : parseWeight(gramsPerCup_, perCupMessage);
  const std::optional<double> perPiece = locked_ ? std::nullopt : parseWeight(gramsPerPiece_, perPieceMessage);

  // All messages are set together before returning, so every wrong field shows at once and a valid
  // form clears the messages of an earlier attempt.
  setErrors(nameMessage, quantityMessage, priceMessage, perCupMessage, perPieceMessage);
  if (!nameMessage.isEmpty() || !quantityMessage.isEmpty() || !priceMessage.isEmpty() ||
      !perCupMessage.isEmpty() || !perPieceMessage.isEmpty()) {
    return std::nullopt;
  }

  // The protected item takes the price only; its per-unit cost stays as stored.
  if (locked_ && editing_) return checked.item;

  CostCatalogItem record;
  // Editing keeps the id, so the record still stands for the same item. A new item gets its id
  // here, and a record set aside as a duplicate keeps it.
  record.id = editing_ ? editing_->id : newUuid();
  const std::string brand = trim(brand_.toStdString());
  // A blank brand stays unset instead of becoming an empty string; openFor() shows an unset brand
  // as an empty field.
  if (!brand.empty()) record.brandName = brand;
  record.name = trim(name_.toStdString());
  record.purchasePrice = checked.item->purchasePrice;
  record.purchaseUnit = unit_.toStdString();
  record.quantity = checked.item->quantity;
  record.unit = unit_.toStdString();
  record.costPerUnit = checked.item->costPerUnit;
  // Protected items have already returned above, so only ordinary ones get here.
  record.isProtected = false;
  record.gramsPerCup = perCup;
  record.gramsPerPiece = perPiece;
  return record;
}

bool PantryItemForm::save() {
  if (!open_) return false;
  const std::optional<CostCatalogItem> record = validatedRecord();
  if (!record) return false;
  if (const CostCatalogItem* other = itemWithSameName(existing_, *record)) {
    // The name is not refused: the validated record waits and the form stays open. The false
    // returned here means "not saved yet" and comes without field errors.
    pendingDuplicate_ = record;
    // Both values go in through one arg() call, which fills them in a single pass; with chained
    // calls a name containing "%2" would itself be filled in.
    setDuplicateQuestion(QStringLiteral("Another pantry item is already called \"%1\"%2. Keep both?")
                             .arg(QString::fromStdString(other->name),
                                  other->brandName && !other->brandName->empty()
                                      ? QStringLiteral(" (%1)").arg(QString::fromStdString(*other->brandName))
                                      : QString()));
    return false;
  }
  return submit(*record);
}

bool PantryItemForm::keepBoth() {
  if (!open_ || !pendingDuplicate_) return false;
  // Moved into a local first, because submit() takes a reference and ends in close(), which resets
  // pendingDuplicate_.
  const CostCatalogItem record = *std::exchange(pendingDuplicate_, std::nullopt);
  setDuplicateQuestion({});
  return submit(record);
}

void PantryItemForm::dontKeepBoth() {
  // The typed fields stay and the form remains open, so the name can be changed and saved again.
  pendingDuplicate_.reset();
  setDuplicateQuestion({});
}

bool PantryItemForm::submit(const CostCatalogItem& record) {
  // Called before close(), so the form still has its fields and mode while submit_ runs.
  if (submit_) submit_(record);
  close();
  return true;
}

void PantryItemForm::setDuplicateQuestion(const QString& text) {
  if (text == duplicateQuestion_) return;
  duplicateQuestion_ = text;
  emit duplicateQuestionChanged();
}

void PantryItemForm::close() {
  setFields({}, {}, {}, {}, defaultUnit());
  setErrors({}, {}, {});
  pendingDuplicate_.reset();
  setDuplicateQuestion({});
  // Remembered before the reset, so modeChanged is sent only when there was a mode to leave.
  const bool modeWasSet = editing_.has_value() || locked_;
  editing_.reset();
  locked_ = false;
  if (modeWasSet) emit modeChanged();
  // Closing a closed form still clears it but sends no openChanged.
  if (open_) {
    open_ = false;
    emit openChanged();
    emit editedChanged();
  }
}

void PantryItemForm::setBrand(const QString& text) {
  // Equal text returns early, which stops a field bound both ways from echoing its own value. The
  // other setters do the same.
  if (text == brand_) return;
  brand_ = text;
  emit brandChanged();
  emit editedChanged();
}

void PantryItemForm::setName(const QString& text) {
  if (text == name_) return;
  name_ = text;
  emit nameChanged();
  emit editedChanged();
}

void PantryItemForm::setQuantity(const QString& text) {
  if (text == quantity_) return;
  quantity_ = text;
  emit quantityChanged();
  emit editedChanged();
}

void PantryItemForm::setPrice(const QString& text) {
  if (text == price_) return;
  price_ = text;
  emit priceChanged();
  emit editedChanged();
}

void PantryItemForm::setGramsPerCup(const QString& text) {
  if (text == gramsPerCup_) return;
  gramsPerCup_ = text;
  emit gramsPerCupChanged();
  emit editedChanged();
}

void PantryItemForm::setGramsPerPiece(const QString& text) {
  if (text == gramsPerPiece_) return;
  gramsPerPiece_ = text;
  emit gramsPerPieceChanged();
  emit editedChanged();
}

void PantryItemForm::setUnit(const QString& unit) {
  if (unit == unit_ || !unitChoices().contains(unit)) return;
  unit_ = unit;
  emit unitChanged();
  emit editedChanged();
}

void PantryItemForm::setUnitIndex(int index) {
  if (index < 0 || index >= unitChoices().size()) return;
  setUnit(unitChoices().at(index));
}

void PantryItemForm::setErrors(const QString& name, const QString& quantity, const QString& price,
                               const QString& perCup, const QString& perPiece) {
  // The five messages share one signal, sent once however many of them changed.
  if (name == nameError_ && quantity == quantityError_ && price == priceError_ && perCup == gramsPerCupError_ &&
      perPiece == gramsPerPieceError_) {
    return;
  }
  nameError_ = name;
  quantityError_ = quantity;
  priceError_ = price;
  gramsPerCupError_ = perCup;
  gramsPerPieceError_ = perPiece;
  emit errorsChanged();
}

void PantryItemForm::setFields(const QString& brand, const QString& name, const QString& quantity,
                               const QString& price, const QString& unit, const QString& perCup,
                               const QString& perPiece) {
  // Using the setters means only fields whose text differs send their signals.
  setBrand(brand);
  setName(name);
  setQuantity(quantity);
  setPrice(price);
  setUnit(unit);
  setGramsPerCup(perCup);
  setGramsPerPiece(perPiece);
}

}  // namespace crumbwise::app
