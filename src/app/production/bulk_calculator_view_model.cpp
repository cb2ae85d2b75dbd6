/*
 * Runs the bulk calculator in two stages. The editing stage keeps recipes, quantities and search
 * text, and refreshRows() rebuilds the visible rows from them after a change. The results stage
 * starts with calculate(), which copies the inputs into results_; the cost lines, breakdown,
 * sharing, printing and starter suggestion then read that copy. Later edits therefore leave an
 * open results dialog as it was until the next calculation.
 */
#include "production/bulk_calculator_view_model.h"

#include <cmath>
#include <string>

#include "costing/unpriced_note.h"
#include "platform/print_service.h"
#include "platform/share_service.h"
#include "production/bulk_calculation.h"
#include "production/bulk_checklist.h"
#include "production/bulk_recipe_list.h"
#include "production/bulk_share_text.h"
#include "starter/starter_calculator_view_model.h"
#include "util/date_time.h"

namespace crumbwise::app {

namespace {

QString fromStd(const std::string& text) { return QString::fromStdString(text); }
QString fromUtf8(const char* text) { return QString::fromUtf8(text); }

}  // namespace

// The texts are converted from UTF-8 once, here, and the properties are declared CONSTANT, so
// changing a member later would not reach the pages.
BulkCalculatorTexts::BulkCalculatorTexts(QObject* parent)
    : QObject(parent),
      noRecipes(fromUtf8(BulkCalculatorText::kNoRecipes)),
      searchHint(fromUtf8(BulkCalculatorText::kSearchHint)),
      noRecipesFound(fromUtf8(BulkCalculatorText::kNoRecipesFound)),
      tryDifferentSearch(fromUtf8(BulkCalculatorText::kTryDifferentSearch)),
      qtyLabel(fromUtf8(BulkCalculatorText::kQtyLabel)),
      qtyHint(fromUtf8(BulkCalculatorText::kQtyHint)),
      calculate(fromUtf8(BulkCalculatorText::kCalculateButton)),
      resultsTitle(fromUtf8(BulkResultsText::kTitle)),
      overallTotals(fromUtf8(BulkResultsText::kOverallTotals)),
      combinedHeading(fromUtf8(BulkResultsText::kCombinedHeading)),
      breakdownHeading(fromUtf8(BulkResultsText::kBreakdownHeading)),
      noIngredients(fromUtf8(BulkResultsText::kNoIngredients)),
      noBreakdown(fromUtf8(BulkResultsText::kNoBreakdown)),
      calculateStarter(fromUtf8(BulkResultsText::kCalculateStarterAction)),
      print(fromUtf8(BulkResultsText::kPrintAction)),
      share(fromUtf8(BulkResultsText::kShareAction)),
      close(fromUtf8(BulkResultsText::kCloseAction)) {}

BulkCalculatorViewModel::BulkCalculatorViewModel(std::vector<Recipe> recipes,
                                                 std::vector<CostCatalogItem> costCatalogItems,
                                                 PreferenceStore* starterStore, ShareService& share,
                                                 PrintService& print, QObject* parent)
    : QObject(parent),
      recipes_(std::move(recipes)),
      costCatalogItems_(std::move(costCatalogItems)),
      starterStore_(starterStore),
      share_(&share),
      print_(&print) {
  // The quantities come first because the rows are built from them. Two empty arguments mean
  // normal mode, with no event behind the screen.
  resetQuantities(std::nullopt, std::nullopt);
  refreshRows();
}

void BulkCalculatorViewModel::setRecipes(std::vector<Recipe> recipes) {
  // Quantities of recipes deleted meanwhile stay; the calculation and the results skip them.
  recipes_ = std::move(recipes);
  // The tab is made before the first load; the first recipes it sees are its starting list.
  if (!eventMode_ && quantities_.empty()) resetQuantities(std::nullopt, std::nullopt);
  refreshRows();
}

void BulkCalculatorViewModel::setCostCatalogItems(std::vector<CostCatalogItem> costCatalogItems) {
  // No signal is needed: prices are read at the next calculate(), and results already shown keep
  // the costs they were computed with.
  costCatalogItems_ = std::move(costCatalogItems);
}

void BulkCalculatorViewModel::enterEventMode(const SaleEvent& event, const BatchesByRecipeId& expectedBatches) {
  // The flag is set before modeChanged() because title() and heading() are worked out from it when
  // the page reads them again. refreshRows() also passes it on, to build the rows for event mode.
  eventMode_ = true;
  eventName_ = fromStd(event.name);
  // This replaces anything typed earlier with the event's batches.
  resetQuantities(event, expectedBatches);
  emit modeChanged();
  refreshRows();
}

void BulkCalculatorViewModel::resetQuantities(const std::optional<SaleEvent>& event,
                                              const std::optional<BatchesByRecipeId>& batches) {
  // Quantities and field texts are replaced together, so a field never shows text left over from
  // the previous set of numbers.
  BulkStartState start = initialBulkState(recipes_, event, batches);
  quantities_ = std::move(start.quantities);
  fieldTexts_ = std::move(start.fieldTexts);
}

QString BulkCalculatorViewModel::title() const { return fromStd(bulkCalculatorTitle(eventMode_)); }
QString BulkCalculatorViewModel::heading() const { return fromStd(bulkCalculatorHeading(eventMode_)); }

void BulkCalculatorViewModel::setSearchText(const QString& text) {
  // Writing the same text back from the page causes no signal and no rebuild.
  if (searchText_ == text) return;
  searchText_ = text;
  emit searchTextChanged();
  refreshRows();
}

// Uses the same query as refreshRows(), so text that reduces to an empty query does not count as a
// search.
bool BulkCalculatorViewModel::hasQuery() const { return !bulkSearchQuery(searchText_.toStdString()).empty(); }

void BulkCalculatorViewModel::setQuantity(const QString& recipeId, const QString& fieldText) {
  // Event mode shows fixed batch counts; nothing is typed there.
  if (eventMode_) return;
  const std::string id = recipeId.toStdString();
  _updateQuantity(quantities_, id, fieldText.toStdString());
  // The text is kept exactly as typed next to the parsed quantity. The rebuilt row can then show
  // the user's own input with its error message, instead of a number put in its place.
  fieldTexts_.set(id, fieldText.toStdString());
  refreshRows();
}

// A recipe without a stored text gives an empty string, which is not an error.
QString BulkCalculatorViewModel::quantityText(const QString& recipeId) const {
  const std::string* text = fieldTexts_.find(recipeId.toStdString());
  return text ? fromStd(*text) : QString();
}

void BulkCalculatorViewModel::refreshRows() {
  const std::string query = bulkSearchQuery(searchText_.toStdString());
  const std::vector<BulkRecipeRow> shown = bulkRecipeRows(recipes_, query, quantities_, eventMode_);
  std::vector<BulkRecipeRowListModel::Row> rows;
  rows.reserve(shown.size());
  for (const BulkRecipeRow& row : shown) {
    const std::string* text = fieldTexts_.find(row.recipeId);
    // A recipe that has no stored text yet is shown with an empty field.
    const std::string fieldText = text ? *text : std::string();
    rows.push_back({fromStd(row.recipeId), fromStd(row.name), fromStd(row.yieldText), fromStd(row.batchesText),
                    fromStd(fieldText), fromStd(bulkQuantityError(fieldText).value_or(std::string()))});
  }
  rows_.setRows(std::move(rows));
  // The count line takes both totals, the rows shown and all recipes, so it has to be worked out
  // again whenever either list changes.
  countLine_ = fromStd(bulkRecipeCountLine(shown.size(), recipes_.size(), query));
  // Emitted last, because the page reads the row count and the count line in response. With 40
  // recipes and a search that keeps 0, noRecipesFound turns true only once the rows have been
  // replaced.
  emit listChanged();
}

void BulkCalculatorViewModel::calculate() {
  // Recipes and quantities are copied along with the totals, so what is shared or printed later
  // matches the figures in the dialog even if the lists change meanwhile.
  results_.recipes = recipes_;
  results_.quantities = quantities_;
  results_.calculation = calculateBulkTotals(recipes_, costCatalogItems_, quantities_);
  // resultsChanged() is emitted in here, before resultsReady(), so the page's bindings are up to
  // date when the dialog opens.
  showResults();
  emit resultsReady();
}

void BulkCalculatorViewModel::showResults() {
  std::vector<BulkBreakdownListModel::Row> rows;
  for (const BulkChosenRecipe& chosen : bulkChosenRecipes(results_)) {
    if (!chosen.hasBreakdown) continue;
    // The chosen entry carries just an id and a name, while the sectioned list needs the whole
    // recipe, so it is looked up in the copied recipes. The first match is used, and an id without
    // a match adds no row.
    for (const Recipe& recipe : results_.recipes) {
      if (recipe.id != chosen.recipeId) continue;
      BulkBreakdownListModel::Row row;
      row.recipeId = fromStd(chosen.recipeId);
      row.label = fromStd(bulkBatchLabel(chosen.name, chosen.wholeBatches));
      for (const BulkListItem& item : _buildPerRecipeSectionedList(recipe, chosen.wholeBatches)) {
        row.lines.push_back({item.sectionHeading, fromStd(item.text)});
      }
      rows.push_back(std::move(row));
      break;
    }
  }
  // A new dialog opens with every entry collapsed.
  breakdown_.setRows({});
  breakdown_.setRows(std::move(rows));
  emit resultsChanged();
}

QString BulkCalculatorViewModel::unpricedNote() const {
  return QString::fromStdString(unpricedNoteText(results_.calculation.unpriced));
}

QString BulkCalculatorViewModel::estimatedCostLine() const {
  return fromStd(bulkEstimatedCostLine(results_.calculation.estimatedTotalCost));
}

QStringList BulkCalculatorViewModel::combinedLines() const {
  QStringList lines;
  // Built afresh from the stored totals on each read; resultsChanged() tells the page when to read
  // again.
  for (const std::string& line : _buildIngredientList(results_.calculation.combinedTotals)) lines << fromStd(line);
  return lines;
}

bool BulkCalculatorViewModel::noBreakdown() const { return bulkHasNoBreakdown(results_.calculation); }

QString BulkCalculatorViewModel::shareableText() const { return fromStd(_generateShareableText(results_)); }

void BulkCalculatorViewModel::shareResults() {
  share_->shareText(shareableText(), fromUtf8(BulkResultsText::kShareSubject));
}

bool BulkCalculatorViewModel::printResults() {
  // Checked before the print dialog opens, so the user gets a notice rather than an empty
  // checklist. The false returned here looks the same to the caller as a cancelled print.
  if (!bulkHasPrintableResults(results_.calculation)) {
    emit noticeRequested(fromUtf8(BulkResultsText::kNothingToPrint));
    return false;
  }
  // The checklist gets the time of printing, not the time of the calculation.
  return print_->print(bulkChecklistDocument(results_, DateTime::now()));
}

QObject* BulkCalculatorViewModel::openStarterCalculator() {
  const std::optional<BulkStarterSuggestion> suggestion = bulkStarterSuggestion(results_.calculation);
  // This is the same test as canCalculateStarter(), so null comes back exactly when that property
  // is false.
  if (!suggestion) return nullptr;
  // Only one starter page is ever open over this screen; the one before it has been closed.
  if (starterCalculator_) starterCalculator_->deleteLater();
  // Having this object as parent keeps the QML engine from taking ownership of the returned object
  // and collecting it while the page uses it. The QPointer clears itself if the child is destroyed
  // earlier.
  starterCalculator_ = new StarterCalculatorViewModel(starterStore_, *share_, *print_, suggestion->amount,
                                                      fromStd(suggestion->unit), this);
  return starterCalculator_;
}

}  // namespace crumbwise::app
