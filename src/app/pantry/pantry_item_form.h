#pragma once
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>
#include <vector>

#include "records/cost_catalog_item.h"

namespace crumbwise::app {

// State of the pantry item sheet: its fields, the chosen unit, validation messages and the
// record it builds. The fields are cleared and the unit reset every time the sheet closes.
class PantryItemForm : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Part of PantryViewModel.")
  Q_PROPERTY(bool open READ isOpen NOTIFY openChanged)
  Q_PROPERTY(bool adding READ isAdding NOTIFY modeChanged)
  // The protected starter item: only its price may change.
  Q_PROPERTY(bool locked READ isLocked NOTIFY modeChanged)
  Q_PROPERTY(QString title READ title NOTIFY modeChanged)
  Q_PROPERTY(QString saveButtonText READ saveButtonText NOTIFY modeChanged)
  Q_PROPERTY(QString brand READ brand WRITE setBrand NOTIFY brandChanged)
  Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
  Q_PROPERTY(QString quantity READ quantity WRITE setQuantity NOTIFY quantityChanged)
  Q_PROPERTY(QString price READ price WRITE setPrice NOTIFY priceChanged)
  Q_PROPERTY(QStringList units READ units CONSTANT)
  Q_PROPERTY(QString unit READ unit WRITE setUnit NOTIFY unitChanged)
  Q_PROPERTY(int unitIndex READ unitIndex WRITE setUnitIndex NOTIFY unitChanged)
  Q_PROPERTY(QString nameError READ nameError NOTIFY errorsChanged)
  Q_PROPERTY(QString quantityError READ quantityError NOTIFY errorsChanged)
  Q_PROPERTY(QString priceError READ priceError NOTIFY errorsChanged)
  // Optional weights for recipes measured in cups, spoons or pieces; empty when not known.
  Q_PROPERTY(QString gramsPerCup READ gramsPerCup WRITE setGramsPerCup NOTIFY gramsPerCupChanged)
  Q_PROPERTY(QString gramsPerPiece READ gramsPerPiece WRITE setGramsPerPiece NOTIFY gramsPerPieceChanged)
  Q_PROPERTY(QString gramsPerCupError READ gramsPerCupError NOTIFY errorsChanged)
  Q_PROPERTY(QString gramsPerPieceError READ gramsPerPieceError NOTIFY errorsChanged)
  Q_PROPERTY(QString weightsHint READ weightsHint CONSTANT)
  // Asked once when the name is another item's too: "Keep both?" (empty while not asking).
  Q_PROPERTY(QString duplicateQuestion READ duplicateQuestion NOTIFY duplicateQuestionChanged)
  // A field differs from what the sheet opened with: Esc asks first.
  Q_PROPERTY(bool hasUnsavedChanges READ hasUnsavedChanges NOTIFY editedChanged)

 public:
  using Submit = std::function<void(const CostCatalogItem&)>;

  explicit PantryItemForm(QObject* parent = nullptr);

  static const QStringList& unitChoices();
  static QString defaultUnit() { return QStringLiteral("g"); }

  // Where a valid record goes; the sheet closes right after handing it over.
  void setSubmit(Submit submit) { submit_ = std::move(submit); }
  // The pantry as it is, to notice a name that another item has already.
  void setExistingItems(std::vector<CostCatalogItem> items) { existing_ = std::move(items); }

  // Opens empty for a new item, or filled from `item` to edit it.
  void openFor(const std::optional<CostCatalogItem>& item);

  // Validates; when every field is valid hands the record over and closes. Returns whether it saved.
  // A name that another item has already is asked about first (duplicateQuestion).
  Q_INVOKABLE bool save();
  // The answer to duplicateQuestion: keep both (saves) or go back to the form.
  Q_INVOKABLE bool keepBoth();
  Q_INVOKABLE void dontKeepBoth();
  // Cancel, dismissal by tapping outside, or after saving.
  Q_INVOKABLE void close();

  // The record the fields describe, or nothing with the messages set.
  std::optional<CostCatalogItem> validatedRecord();

  bool isOpen() const { return open_; }
  bool isAdding() const { return !editing_.has_value(); }
  bool isLocked() const { return locked_; }
  QString title() const;
  QString saveButtonText() const;
  QString brand() const { return brand_; }
  QString name() const { return name_; }
  QString quantity() const { return quantity_; }
  QString price() const { return price_; }
  QStringList units() const { return unitChoices(); }
  QString unit() const { return unit_; }
  int unitIndex() const { return static_cast<int>(unitChoices().indexOf(unit_)); }
  QString nameError() const { return nameError_; }
  QString quantityError() const { return quantityError_; }
  QString priceError() const { return priceError_; }
  QString gramsPerCup() const { return gramsPerCup_; }
  QString gramsPerPiece() const { return gramsPerPiece_; }
  QString gramsPerCupError() const { return gramsPerCupError_; }
  QString gramsPerPieceError() const { return gramsPerPieceError_; }
  QString weightsHint() const;
  QString duplicateQuestion() const { return duplicateQuestion_; }
  bool hasUnsavedChanges() const { return open_ && fieldsText() != openedFields_; }

  void setBrand(const QString& text);
  void setName(const QString& text);
  void setQuantity(const QString& text);
  void setPrice(const QString& text);
  void setGramsPerCup(const QString& text);
  void setGramsPerPiece(const QString& text);
  // Only one of the ten units is taken.
  void setUnit(const QString& unit);
  void setUnitIndex(int index);

 signals:
  void openChanged();
  void modeChanged();
  void brandChanged();
  void nameChanged();
  void quantityChanged();
  void priceChanged();
  void unitChanged();
  void errorsChanged();
  void gramsPerCupChanged();
  void gramsPerPieceChanged();
  void duplicateQuestionChanged();
  void editedChanged();

 private:
  void setErrors(const QString& name, const QString& quantity, const QString& price, const QString& perCup = {},
                 const QString& perPiece = {});
  void setFields(const QString& brand, const QString& name, const QString& quantity, const QString& price,
                 const QString& unit, const QString& perCup = {}, const QString& perPiece = {});
  void setDuplicateQuestion(const QString& text);
  bool submit(const CostCatalogItem& record);
  QString fieldsText() const;

  Submit submit_;
  bool open_ = false;
  bool locked_ = false;
  std::optional<CostCatalogItem> editing_;
  QString brand_, name_, quantity_, price_, gramsPerCup_, gramsPerPiece_;
  QString unit_ = defaultUnit();
  QString nameError_, quantityError_, priceError_, gramsPerCupError_, gramsPerPieceError_;
  std::vector<CostCatalogItem> existing_;
  QString duplicateQuestion_;
  std::optional<CostCatalogItem> pendingDuplicate_;
  QString openedFields_;
};

}  // namespace crumbwise::app
