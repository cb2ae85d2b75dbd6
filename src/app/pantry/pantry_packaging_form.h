/*
 * Backs a sheet whose two texts stay as typed until save() has validatedRecord() turn them into a
 * PackagingItem. Whether openFor() is given an item decides between editing and adding, and the
 * texts it starts with are kept so that edits can be noticed. A valid record goes out through the
 * Submit callback; the form keeps no list of items itself.
 */
#pragma once
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

#include "records/packaging_item.h"

namespace crumbwise::app {

// State of the packaging sheet: name and cost fields, validation messages and the record it
// builds. Both fields are cleared every time the sheet closes.
class PantryPackagingForm : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Part of PantryViewModel.")
  Q_PROPERTY(bool open READ isOpen NOTIFY openChanged)
  Q_PROPERTY(bool adding READ isAdding NOTIFY modeChanged)
  Q_PROPERTY(QString title READ title NOTIFY modeChanged)
  Q_PROPERTY(QString saveButtonText READ saveButtonText NOTIFY modeChanged)
  Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
  Q_PROPERTY(QString cost READ cost WRITE setCost NOTIFY costChanged)
  Q_PROPERTY(QString nameError READ nameError NOTIFY errorsChanged)
  Q_PROPERTY(QString costError READ costError NOTIFY errorsChanged)
  // A field differs from what the sheet opened with: Esc asks first.
  Q_PROPERTY(bool hasUnsavedChanges READ hasUnsavedChanges NOTIFY editedChanged)

 public:
  using Submit = std::function<void(const PackagingItem&)>;

  explicit PantryPackagingForm(QObject* parent = nullptr);

  // save() passes a reference to its own local record, so a receiver that keeps the record must
  // copy it.
  void setSubmit(Submit submit) { submit_ = std::move(submit); }
  void openFor(const std::optional<PackagingItem>& item);

  // False when a field is invalid, with the sheet left open, and also when the sheet is closed
  // already.
  Q_INVOKABLE bool save();
  Q_INVOKABLE void close();

  // Updates the error messages too, so it is more than a query.
  std::optional<PackagingItem> validatedRecord();

  bool isOpen() const { return open_; }
  // Text changed and then typed back counts as unchanged. The open_ test matters because close()
  // leaves the snapshot in place.
  bool hasUnsavedChanges() const { return open_ && (name_ != openedName_ || cost_ != openedCost_); }
  bool isAdding() const { return !editing_.has_value(); }
  QString title() const;
  QString saveButtonText() const;
  QString name() const { return name_; }
  QString cost() const { return cost_; }
  QString nameError() const { return nameError_; }
  QString costError() const { return costError_; }

  void setName(const QString& text);
  void setCost(const QString& text);

 signals:
  void openChanged();
  void modeChanged();
  void nameChanged();
  void costChanged();
  void errorsChanged();
  void editedChanged();

 private:
  void setErrors(const QString& name, const QString& cost);

  Submit submit_;
  bool open_ = false;
  // Has a value only while an existing item is being edited; its id goes into the record.
  std::optional<PackagingItem> editing_;
  QString name_, cost_;
  QString openedName_, openedCost_;
  QString nameError_, costError_;
};

}  // namespace crumbwise::app
