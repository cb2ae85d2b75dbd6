/*
 * Declares the view model behind the sale event editor page. Getters read straight from form_, so
 * there is no second copy of the entered values to keep in step. Changes are announced on three
 * signals: formChanged for the fields, errorsChanged for the messages and editedChanged for
 * hasUnsavedChanges, while the product cards travel through their own row model. An opener
 * constructs it, sets the callbacks and then pushes the page; save reports back through those
 * callbacks.
 */
#pragma once
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

#include "sales/sale_event_form.h"
#include "sales/sales_row_model.h"

namespace crumbwise::app {

// The sale-event editor: the form state of SaleEventForm, the product cards as rows, the
// validation messages of the last press of save, and the finished event handed back through
// `saved`. It stores nothing.
class SaleEventEditorViewModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("The opening screen makes the editor.")
  Q_PROPERTY(QString title READ title CONSTANT)
  Q_PROPERTY(QString name READ name WRITE setName NOTIFY formChanged)
  // A field differs from what the editor opened with: leaving asks first.
  Q_PROPERTY(bool hasUnsavedChanges READ hasUnsavedChanges NOTIFY editedChanged)
  Q_PROPERTY(QString dateText READ dateText NOTIFY formChanged)
  Q_PROPERTY(QString dateIso READ dateIso NOTIFY formChanged)
  Q_PROPERTY(QString datePickerFirstIso READ datePickerFirstIso NOTIFY formChanged)
  Q_PROPERTY(QString datePickerLastIso READ datePickerLastIso NOTIFY formChanged)
  Q_PROPERTY(QStringList channelChoices READ channelChoices CONSTANT)
  // -1 while no channel is selected.
  Q_PROPERTY(int channelIndex READ channelIndex WRITE setChannelIndex NOTIFY formChanged)
  Q_PROPERTY(QString location READ location WRITE setLocation NOTIFY formChanged)
  Q_PROPERTY(QString seller READ seller WRITE setSeller NOTIFY formChanged)
  Q_PROPERTY(QString notes READ notes WRITE setNotes NOTIFY formChanged)
  Q_PROPERTY(QString discountText READ discountText WRITE setDiscountText NOTIFY formChanged)
  Q_PROPERTY(QString miscFeesText READ miscFeesText WRITE setMiscFeesText NOTIFY formChanged)
  Q_PROPERTY(QString nameError READ nameError NOTIFY errorsChanged)
  Q_PROPERTY(QString channelError READ channelError NOTIFY errorsChanged)
  Q_PROPERTY(QString miscFeesError READ miscFeesError NOTIFY errorsChanged)
  Q_PROPERTY(QStringList recipeChoices READ recipeChoices CONSTANT)
  Q_PROPERTY(QStringList packagingChoices READ packagingChoices CONSTANT)
  Q_PROPERTY(crumbwise::app::SalesRowModel* cards READ cards CONSTANT)

 public:
  using SavedCallback = std::function<void(const SaleEvent&)>;
  using NoticeCallback = std::function<void(const QString&)>;

  // Without an event the form starts a new one, as the list's add action does. The default `now`
  // is evaluated at each construction, not once for the program.
  SaleEventEditorViewModel(std::optional<SaleEvent> event, std::vector<Recipe> recipes,
                           std::vector<PackagingItem> packagingItems, std::vector<CostCatalogItem> pantryItems,
                           QObject* parent = nullptr, DateTime now = DateTime::now());

  // The opener's handling of the finished event, and where the 4-second notice goes.
  void setSavedCallback(SavedCallback saved) { saved_ = std::move(saved); }
  // Optional: save drops its notice when no callback is set.
  void setNoticeCallback(NoticeCallback notice) { notice_ = std::move(notice); }

  const SaleEventForm& form() const { return form_; }
  // Once a save has succeeded this stays false for the rest of the object's life, whatever the
  // form then reports.
  bool hasUnsavedChanges() const { return !leftSaved_ && form_.hasChanges(); }
  QString title() const { return QString::fromStdString(form_.title()); }
  QString name() const { return QString::fromStdString(form_.name()); }
  void setName(const QString& text);
  QString dateText() const { return QString::fromStdString(form_.dateText()); }
  QString dateIso() const;
  QString datePickerFirstIso() const;
  QString datePickerLastIso() const;
  // The date picker's answer ("yyyy-MM-dd").
  Q_INVOKABLE void pickDate(const QString& day);
  // Static because the choices do not depend on the form; the matching property is CONSTANT, so
  // bindings never re-read it.
  static QStringList channelChoices();
  int channelIndex() const;
  void setChannelIndex(int index);
  QString location() const { return QString::fromStdString(form_.location()); }
  void setLocation(const QString& text);
  QString seller() const { return QString::fromStdString(form_.seller()); }
  void setSeller(const QString& text);
  QString notes() const { return QString::fromStdString(form_.notes()); }
  void setNotes(const QString& text);
  QString discountText() const { return QString::fromStdString(form_.discountText()); }
  void setDiscountText(const QString& text);
  QString miscFeesText() const { return QString::fromStdString(form_.miscFeesText()); }
  void setMiscFeesText(const QString& text);

  QString nameError() const;
  QString channelError() const;
  QString miscFeesError() const;

  // Exposed as CONSTANT, like packagingChoices: a binding keeps the list it first read, so these
  // choices must not change while the editor is open.
  QStringList recipeChoices() const;
  QStringList packagingChoices() const;
  // Points at a member, so the model lives exactly as long as this view model and callers must not
  // delete it.
  SalesRowModel* cards() { return &cards_; }

  Q_INVOKABLE void addCard();
  // Takes a position, not an identity: after a removal the later cards move down by one, so an
  // index kept from before may name another card.
  Q_INVOKABLE void removeCard(int card);
  Q_INVOKABLE void chooseRecipe(int card, int choice);
  Q_INVOKABLE void chooseSaleLabel(int card, int choice);
  Q_INVOKABLE void choosePackaging(int card, int choice);
  // Card positions outside the list are ignored without a signal, as in the other card methods.
  Q_INVOKABLE void setQuantityText(int card, const QString& text);
  Q_INVOKABLE void setSoldText(int card, const QString& text);
  Q_INVOKABLE void setPriceText(int card, const QString& text);

  // The save action: validates; on success hands the event to the opener and asks to close.
  // True when saved.
  Q_INVOKABLE bool save();

 signals:
  // Separate from formChanged because typing in a card can change hasUnsavedChanges without
  // changing a form property.
  void editedChanged();
  void formChanged();
  void errorsChanged();
  void closeRequested();

 private:
  // Tests the sign first and compares as int, so -1 is refused instead of turning into a huge
  // unsigned index. With two cards, 0 and 1 pass and 2 does not.
  bool validCard(int card) const { return card >= 0 && card < static_cast<int>(form_.cards().size()); }
  void refreshCards();
  void changed();

  SaleEventForm form_;
  // Set by a successful save and not reset.
  bool leftSaved_ = false;
  SalesRowModel cards_;
  // Result of the last save. Editing a field leaves it alone, so messages stay until the next
  // press; besides save, removeCard alters it, to keep entries aligned with the cards.
  SaleEventFormErrors errors_;
  SavedCallback saved_;
  NoticeCallback notice_;
};

}  // namespace crumbwise::app
