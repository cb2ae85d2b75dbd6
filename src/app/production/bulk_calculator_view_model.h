#pragma once
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <vector>

#include "production/bulk_breakdown_list_model.h"
#include "production/bulk_quantities.h"
#include "production/bulk_recipe_row_list_model.h"
#include "production/bulk_results.h"
#include "records/cost_catalog_item.h"
#include "records/recipe.h"
#include "records/sale_event.h"

namespace crumbwise {
class PreferenceStore;
class PrintService;
class ShareService;
}  // namespace crumbwise

namespace crumbwise::app {

class StarterCalculatorViewModel;

// The fixed texts of the bulk calculator and its results dialog, as the pages show them.
class BulkCalculatorTexts : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Part of BulkCalculatorViewModel.")
  Q_PROPERTY(QString noRecipes MEMBER noRecipes CONSTANT)
  Q_PROPERTY(QString searchHint MEMBER searchHint CONSTANT)
  Q_PROPERTY(QString noRecipesFound MEMBER noRecipesFound CONSTANT)
  Q_PROPERTY(QString tryDifferentSearch MEMBER tryDifferentSearch CONSTANT)
  Q_PROPERTY(QString qtyLabel MEMBER qtyLabel CONSTANT)
  Q_PROPERTY(QString qtyHint MEMBER qtyHint CONSTANT)
  Q_PROPERTY(QString calculate MEMBER calculate CONSTANT)
  Q_PROPERTY(QString resultsTitle MEMBER resultsTitle CONSTANT)
  Q_PROPERTY(QString overallTotals MEMBER overallTotals CONSTANT)
  Q_PROPERTY(QString combinedHeading MEMBER combinedHeading CONSTANT)
  Q_PROPERTY(QString breakdownHeading MEMBER breakdownHeading CONSTANT)
  Q_PROPERTY(QString noIngredients MEMBER noIngredients CONSTANT)
  Q_PROPERTY(QString noBreakdown MEMBER noBreakdown CONSTANT)
  Q_PROPERTY(QString calculateStarter MEMBER calculateStarter CONSTANT)
  Q_PROPERTY(QString print MEMBER print CONSTANT)
  Q_PROPERTY(QString share MEMBER share CONSTANT)
  Q_PROPERTY(QString close MEMBER close CONSTANT)

 public:
  explicit BulkCalculatorTexts(QObject* parent = nullptr);

  QString noRecipes, searchHint, noRecipesFound, tryDifferentSearch, qtyLabel, qtyHint, calculate;
  QString resultsTitle, overallTotals, combinedHeading, breakdownHeading, noIngredients, noBreakdown;
  QString calculateStarter, print, share, close;
};

// The Bulk Calc tab (and the same screen opened from a sale event): batch quantities per recipe,
// kept while the view-model lives, the search over the recipe rows, the calculation and its
// results dialog with share, print and the way into the starter calculator.
class BulkCalculatorViewModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the Bulk Calc tab or by the screen that opens it for a sale event.")

  Q_PROPERTY(bool eventMode READ eventMode NOTIFY modeChanged)
  Q_PROPERTY(QString eventName READ eventName NOTIFY modeChanged)
  Q_PROPERTY(QString title READ title NOTIFY modeChanged)
  Q_PROPERTY(QString heading READ heading NOTIFY modeChanged)
  Q_PROPERTY(crumbwise::app::BulkCalculatorTexts* texts READ texts CONSTANT)

  Q_PROPERTY(bool hasRecipes READ hasRecipes NOTIFY listChanged)
  Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)
  Q_PROPERTY(bool hasQuery READ hasQuery NOTIFY searchTextChanged)
  Q_PROPERTY(QString countLine READ countLine NOTIFY listChanged)
  // Recipes exist but the search keeps none.
  Q_PROPERTY(bool noRecipesFound READ noRecipesFound NOTIFY listChanged)
  Q_PROPERTY(crumbwise::app::BulkRecipeRowListModel* rows READ rows CONSTANT)

  // The results as they were at the last calculation.
  Q_PROPERTY(QString estimatedCostLine READ estimatedCostLine NOTIFY resultsChanged)
  // What the estimate leaves out; empty when every line was priced.
  Q_PROPERTY(QString unpricedNote READ unpricedNote NOTIFY resultsChanged)
  Q_PROPERTY(QStringList combinedLines READ combinedLines NOTIFY resultsChanged)
  Q_PROPERTY(bool noBreakdown READ noBreakdown NOTIFY resultsChanged)
  Q_PROPERTY(crumbwise::app::BulkBreakdownListModel* breakdown READ breakdown CONSTANT)
  Q_PROPERTY(bool canCalculateStarter READ canCalculateStarter NOTIFY resultsChanged)

 public:
  // Starts from the recipes as they are now: all at 0 with empty Qty fields. The store and
  // services must outlive the view-model; the store is the starter calculator's (may be null).
  BulkCalculatorViewModel(std::vector<Recipe> recipes, std::vector<CostCatalogItem> costCatalogItems,
                          PreferenceStore* starterStore, ShareService& share, PrintService& print,
                          QObject* parent = nullptr);

  // Fresh lists from the home screen; typed quantities stay.
  void setRecipes(std::vector<Recipe> recipes);
  void setCostCatalogItems(std::vector<CostCatalogItem> costCatalogItems);

  // Event mode for a sale event: its expected batches per recipe id are fixed and shown, not
  // typed. An empty map takes the batches from the event's prepared products.
  void enterEventMode(const SaleEvent& event, const BatchesByRecipeId& expectedBatches);

  bool eventMode() const { return eventMode_; }
  QString eventName() const { return eventName_; }
  QString title() const;
  QString heading() const;
  BulkCalculatorTexts* texts() { return &texts_; }

  bool hasRecipes() const { return !recipes_.empty(); }
  QString searchText() const { return searchText_; }
  void setSearchText(const QString& text);
  bool hasQuery() const;
  QString countLine() const { return countLine_; }
  bool noRecipesFound() const { return hasRecipes() && rows_.count() == 0; }
  BulkRecipeRowListModel* rows() { return &rows_; }

  // The clear button of the search field.
  Q_INVOKABLE void clearSearch() { setSearchText(QString()); }
  // Every edit of a recipe's Qty field.
  Q_INVOKABLE void setQuantity(const QString& recipeId, const QString& fieldText);
  Q_INVOKABLE QString quantityText(const QString& recipeId) const;
  // "Calculate Ingredients & Cost": computes the results, then resultsReady() opens the dialog.
  Q_INVOKABLE void calculate();

  QString estimatedCostLine() const;
  QString unpricedNote() const;
  QStringList combinedLines() const;
  bool noBreakdown() const;
  BulkBreakdownListModel* breakdown() { return &breakdown_; }
  bool canCalculateStarter() const { return bulkStarterSuggestion(results_.calculation).has_value(); }

  // The results as plain text, as "Share" hands them over.
  Q_INVOKABLE QString shareableText() const;
  // "Share": the share sheet with the text and the subject "Crumbwise Bulk Calculation".
  Q_INVOKABLE void shareResults();
  // "Print": the tick-box checklist through the print dialog; with nothing to print, the
  // notice "No results to print yet." instead. True when the pages went to the printer.
  Q_INVOKABLE bool printResults();
  // "Calculate Starter": a starter calculator view-model (this one's child) with the starter
  // grams as its suggested amount, for the page to push; null when there is no starter.
  Q_INVOKABLE QObject* openStarterCalculator();

  const BulkQuantities& quantities() const { return quantities_; }
  const BulkResults& results() const { return results_; }

 signals:
  void modeChanged();
  void listChanged();
  void searchTextChanged();
  void resultsChanged();
  // After calculate(): the page opens the results dialog.
  void resultsReady();
  // A short message for the home screen's notice bar.
  void noticeRequested(const QString& text);

 private:
  // The quantities and field texts a new screen starts with.
  void resetQuantities(const std::optional<SaleEvent>& event, const std::optional<BatchesByRecipeId>& batches);
  void refreshRows();
  void showResults();

  std::vector<Recipe> recipes_;
  std::vector<CostCatalogItem> costCatalogItems_;
  PreferenceStore* starterStore_;
  ShareService* share_;
  PrintService* print_;

  BulkCalculatorTexts texts_;
  bool eventMode_ = false;
  QString eventName_;
  BulkQuantities quantities_;
  OrderedMap<std::string> fieldTexts_;
  QString searchText_;
  QString countLine_;
  BulkRecipeRowListModel rows_;

  BulkResults results_;
  BulkBreakdownListModel breakdown_;
  QPointer<StarterCalculatorViewModel> starterCalculator_;
};

}  // namespace crumbwise::app
