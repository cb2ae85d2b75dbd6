#pragma once
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <string>
#include <vector>

#include "production/bulk_quantities.h"
#include "records/cost_catalog_item.h"
#include "records/packaging_item.h"
#include "records/recipe.h"
#include "records/sale_event.h"
#include "sales/sales_row_model.h"

namespace crumbwise {
class ShareService;
}

namespace crumbwise::app {

class SaleEventEditorViewModel;

// The details of one sale event: its figures and product cards from event_details, the report
// shared as text and as a PDF, the edit and delete actions handed to the opener's callbacks, and
// the request for the bulk calculator in event mode.
class SaleEventDetailsViewModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("The opening screen makes the details.")
  Q_PROPERTY(QString title READ title CONSTANT)
  Q_PROPERTY(QString eventId READ eventId NOTIFY eventChanged)
  Q_PROPERTY(QString name READ name NOTIFY eventChanged)
  Q_PROPERTY(QString dateLine READ dateLine NOTIFY eventChanged)
  Q_PROPERTY(QString channelLine READ channelLine NOTIFY eventChanged)
  Q_PROPERTY(QString notesLine READ notesLine NOTIFY eventChanged)
  // Rows of label, amount and whether it is a loss: estimated COGS, revenue, profit.
  Q_PROPERTY(QStringList estimatedLabels READ estimatedLabels NOTIFY eventChanged)
  Q_PROPERTY(QStringList estimatedAmounts READ estimatedAmounts NOTIFY eventChanged)
  Q_PROPERTY(bool estimatedProfitIsLoss READ estimatedProfitIsLoss NOTIFY eventChanged)
  // Actual revenue, misc fees (empty label when none), actual profit.
  Q_PROPERTY(QStringList actualLabels READ actualLabels NOTIFY eventChanged)
  Q_PROPERTY(QStringList actualAmounts READ actualAmounts NOTIFY eventChanged)
  Q_PROPERTY(bool actualProfitIsLoss READ actualProfitIsLoss NOTIFY eventChanged)
  Q_PROPERTY(crumbwise::app::SalesRowModel* products READ products CONSTANT)
  Q_PROPERTY(bool deleteDialogOpen READ deleteDialogOpen NOTIFY deleteDialogChanged)
  Q_PROPERTY(QString deleteDialogMessage READ deleteDialogMessage NOTIFY eventChanged)

 public:
  using EventCallback = std::function<void(const SaleEvent&)>;
  using IdCallback = std::function<void(const std::string&)>;

  SaleEventDetailsViewModel(SaleEvent event, std::vector<Recipe> recipes, std::vector<CostCatalogItem> pantryItems,
                            std::vector<PackagingItem> packagingItems, QObject* parent = nullptr);

  void setCallbacks(EventCallback update, IdCallback remove);
  void setShareService(ShareService* share) { share_ = share; }

  // The opener redrew: an event with the displayed id replaces it, another is ignored.
  void showEvent(const SaleEvent& event);
  const SaleEvent& displayedEvent() const { return event_; }

  QString title() const;
  QString eventId() const { return QString::fromStdString(event_.id); }
  QString name() const { return name_; }
  QString dateLine() const { return dateLine_; }
  QString channelLine() const { return channelLine_; }
  QString notesLine() const { return notesLine_; }
  QStringList estimatedLabels() const { return estimatedLabels_; }
  QStringList estimatedAmounts() const { return estimatedAmounts_; }
  bool estimatedProfitIsLoss() const { return estimatedProfitIsLoss_; }
  QStringList actualLabels() const { return actualLabels_; }
  QStringList actualAmounts() const { return actualAmounts_; }
  bool actualProfitIsLoss() const { return actualProfitIsLoss_; }
  SalesRowModel* products() { return &products_; }

  // The report as shared, with its time stamp at `now`.
  QString reportText(const DateTime& now = DateTime::now()) const;
  // "Share Report": the text with the subject "Sale Event Summary". False when the hand-over failed.
  Q_INVOKABLE bool shareReport();
  // "Export PDF": the report as "sale_event_summary.pdf".
  Q_INVOKABLE bool exportPdf();

  // The edit icon: asks the page to push the editor; its result is shown and handed to update.
  Q_INVOKABLE void edit();
  Q_INVOKABLE void requestDelete();
  bool deleteDialogOpen() const { return deleteDialogOpen_; }
  QString deleteDialogMessage() const;
  // "Delete" hands the id to the opener's delete callback, which deletes without asking again, and
  // closes the page.
  Q_INVOKABLE void answerDelete(bool confirmed);

  // "Bulk Calculator": hands the event over (bulkCalculatorRequested); the calculator works out
  // the batches it needs.
  BatchesByRecipeId expectedBatches() const;
  Q_INVOKABLE void openBulkCalculator();

 signals:
  void eventChanged();
  void deleteDialogChanged();
  void closeRequested();
  void pageRequested(const QUrl& page, QObject* viewModel);
  // The bulk calculator in event mode for this event, as it is shown.
  void bulkCalculatorRequested(const crumbwise::SaleEvent& event);

 private:
  void refresh();

  SaleEvent event_;
  std::vector<Recipe> recipes_;
  std::vector<CostCatalogItem> pantry_;
  std::vector<PackagingItem> packaging_;
  EventCallback update_;
  IdCallback remove_;
  ShareService* share_ = nullptr;
  SalesRowModel products_;
  QString name_, dateLine_, channelLine_, notesLine_;
  QStringList estimatedLabels_, estimatedAmounts_, actualLabels_, actualAmounts_;
  bool estimatedProfitIsLoss_ = false;
  bool actualProfitIsLoss_ = false;
  bool deleteDialogOpen_ = false;
  // The view-model of the page pushed from here last; the next push replaces it, since a new
  // page can only be opened once that one has left the stack.
  QPointer<QObject> page_;
};

}  // namespace crumbwise::app
