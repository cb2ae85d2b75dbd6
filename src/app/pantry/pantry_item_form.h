#pragma once
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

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

 public:
  using Submit = std::function<void(const CostCatalogItem&)>;

  explicit PantryItemForm(QObject* parent = nullptr);

  static const QStringList& unitChoices();
  static QString defaultUnit() { return QStringLiteral("g"); }

  // Where a valid record goes; the sheet closes right after handing it over.
  void setSubmit(Submit submit) { submit_ = std::move(submit); }

  // Opens empty for a new item, or filled from `item` to edit it.
  void openFor(const std::optional<CostCatalogItem>& item);

  // Validates; when every field is valid hands the record over and closes. Returns whether it saved.
  Q_INVOKABLE bool save();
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

  void setBrand(const QString& text);
  void setName(const QString& text);
  void setQuantity(const QString& text);
  void setPrice(const QString& text);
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

 private:
  void setErrors(const QString& name, const QString& quantity, const QString& price);
  void setFields(const QString& brand, const QString& name, const QString& quantity, const QString& price,
                 const QString& unit);

  Submit submit_;
  bool open_ = false;
  bool locked_ = false;
  std::optional<CostCatalogItem> editing_;
  QString brand_, name_, quantity_, price_;
  QString unit_ = defaultUnit();
  QString nameError_, quantityError_, priceError_;
};

}  // namespace crumbwise::app
