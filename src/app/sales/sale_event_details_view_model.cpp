/*
 * Keeps a private copy of one sale event and turns it into display strings and product rows. The
 * constructor, showEvent and the editor's saved callback each change event_ and then run refresh,
 * which rebuilds the cached texts and announces them with eventChanged. Reports, the delete
 * question and the batch counts are instead worked out from event_ when asked for. Storage is left
 * to the opener: callbacks and the share service are set after construction, and while they are
 * unset the actions skip them or return false.
 */
#include "sales/sale_event_details_view_model.h"

#include <QUrl>

#include "platform/share_service.h"
#include "production/expected_batches.h"
#include "render/pdf_renderer.h"
#include "sales/event_details.h"
#include "sales/event_report.h"
#include "sales/pushed_page.h"
#include "sales/sale_event_editor_view_model.h"

namespace crumbwise::app {

namespace {

QString q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

SaleEventDetailsViewModel::SaleEventDetailsViewModel(SaleEvent event, std::vector<Recipe> recipes,
                                                     std::vector<CostCatalogItem> pantryItems,
                                                     std::vector<PackagingItem> packagingItems, QObject* parent)
    : QObject(parent),
      event_(std::move(event)),
      recipes_(std::move(recipes)),
      pantry_(std::move(pantryItems)),
      packaging_(std::move(packagingItems)),
      products_({"productName", "quantityLine", "unsoldLeft", "priceLine", "estimatedCogsLine",
                 "estimatedRevenueLine", "estimatedProfitLine", "estimatedProfitIsLoss", "actualRevenueLine",
                 "actualProfitLine", "actualProfitIsLoss"},
                this) {
  refresh();
}

void SaleEventDetailsViewModel::setCallbacks(EventCallback update, IdCallback remove) {
  update_ = std::move(update);
  remove_ = std::move(remove);
}

void SaleEventDetailsViewModel::showEvent(const SaleEvent& event) {
  // The helper picks which of the two events stays; refresh runs either way, so eventChanged fires
  // even when the shown event is kept.
  event_ = event_details::displayedEventAfterUpdate(event_, event);
  refresh();
}

QString SaleEventDetailsViewModel::title() const { return QString::fromUtf8(event_details::kTitle); }

void SaleEventDetailsViewModel::refresh() {
  const event_details::Details d = event_details::details(event_, packaging_, recipes_);
  name_ = q(d.name);
  dateLine_ = q(d.dateLine);
  channelLine_ = q(d.channelLine);
  notesLine_ = d.notesLine ? q(*d.notesLine) : QString();
  estimatedLabels_ = {q(d.estimatedCogs.label), q(d.estimatedRevenue.label), q(d.estimatedProfit.label)};
  estimatedAmounts_ = {q(d.estimatedCogs.amount), q(d.estimatedRevenue.amount), q(d.estimatedProfit.amount)};
  estimatedProfitIsLoss_ = d.estimatedProfit.isLoss;
  // The fee entry keeps its slot as an empty string when there is no fee, so labels and amounts
  // stay paired by index and the profit stays at index 2.
  actualLabels_ = {q(d.actualRevenue.label), d.miscFees ? q(d.miscFees->label) : QString(), q(d.actualProfit.label)};
  actualAmounts_ = {q(d.actualRevenue.amount), d.miscFees ? q(d.miscFees->amount) : QString(),
                    q(d.actualProfit.amount)};
  actualProfitIsLoss_ = d.actualProfit.isLoss;
  std::vector<QVariantList> rows;
  // Values must follow the order of the role names given to products_ in the constructor; a new
  // role needs its value at the same position here.
  for (const event_details::ProductCard& card : d.products)
    rows.push_back({q(card.productName), q(card.quantityLine), card.unsoldLeft, q(card.priceLine),
                    q(card.estimatedCogsLine), q(card.estimatedRevenueLine), q(card.estimatedProfitLine),
                    card.estimatedProfitIsLoss, q(card.actualRevenueLine), q(card.actualProfitLine),
                    card.actualProfitIsLoss});
  products_.setRows(std::move(rows));
  emit eventChanged();
}

QString SaleEventDetailsViewModel::reportText(const DateTime& now) const {
  return q(EventReport::generateEventReportText(event_, packaging_, recipes_, now));
}

bool SaleEventDetailsViewModel::shareReport() {
  if (!share_) return false;
  return share_->shareText(reportText(), QString::fromUtf8(EventReport::kShareSubject));
}

bool SaleEventDetailsViewModel::exportPdf() {
  // Checked before rendering, so no PDF is built when there is nobody to hand it to.
  if (!share_) return false;
  const QByteArray bytes = renderPdf(EventReport::pdfDocument(reportText().toStdString()));
  return share_->shareFile(bytes, QString::fromUtf8(EventReport::kPdfFileName), QStringLiteral("application/pdf"));
}

void SaleEventDetailsViewModel::edit() {
  // The editor takes packaging before pantry, the reverse of this class's own constructor. As a
  // child of this object it cannot outlive the `this` its callback captures.
  auto* editor = new SaleEventEditorViewModel(event_, recipes_, packaging_, pantry_, this);
  editor->setSavedCallback([this](const SaleEvent& event) {
    // The page shows the result before the opener hears of it, so anything the opener sends back
    // through showEvent is compared with the new version.
    event_ = event;
    refresh();
    if (update_) update_(event);
  });
  replacePage(page_, editor);
  emit pageRequested(QUrl(QStringLiteral("qrc:/qt/qml/Crumbwise/Sales/SaleEventEditorPage.qml")), editor);
}

void SaleEventDetailsViewModel::requestDelete() {
  deleteDialogOpen_ = true;
  emit deleteDialogChanged();
}

QString SaleEventDetailsViewModel::deleteDialogMessage() const {
  return q(event_details::deleteConfirmationText(event_));
}

void SaleEventDetailsViewModel::answerDelete(bool confirmed) {
  // Closing the dialog before acting makes a second answer a no-op.
  if (!deleteDialogOpen_) return;
  deleteDialogOpen_ = false;
  emit deleteDialogChanged();
  if (!confirmed) return;
  // The opener removes the event first and the page closes after; without a callback the page
  // still closes.
  if (remove_) remove_(event_.id);
  emit closeRequested();
}

BatchesByRecipeId SaleEventDetailsViewModel::expectedBatches() const {
  return _expectedRecipeBatchesByRecipeId(event_, recipes_);
}

void SaleEventDetailsViewModel::openBulkCalculator() { emit bulkCalculatorRequested(event_); }

}  // namespace crumbwise::app
