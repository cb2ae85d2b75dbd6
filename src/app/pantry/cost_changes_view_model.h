#pragma once
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <vector>

#include "common/list_model_base.h"
#include "pricing/cost_changes.h"

namespace crumbwise {
class DataFolder;
class ShareService;
class ClipboardService;
}  // namespace crumbwise

namespace crumbwise::app {

struct CostChangeItemRow {
  QString name;
  QString kindText;  // "Pantry", "Packaging"
  QString costText;  // "$0.0027 → $0.0030 per unit"
  QString changeText;
  bool rise = false, fall = false;
  QString note;  // no price known on the date
  bool operator==(const CostChangeItemRow&) const = default;
};

struct CostChangeRecipeRow {
  QString name;
  QString costText;    // "Batch $4.20 → $4.62"
  QString changeText;  // "+$0.42 (+10.0%)"
  bool rise = false, fall = false;
  bool expanded = false;
  QStringList driverNames;
  QStringList driverFigures;  // "+$0.30 · 71.4% of the change"
  QString unpricedNote;
  bool operator==(const CostChangeRecipeRow&) const = default;
};

struct CostChangeProductRow {
  QString title;       // "Sourdough Loaf — Single"
  QString costText;    // "Cost $1.20 → $1.35 · Price $5.00"
  QString marginText;  // "Margin 76.0% → 73.0%"
  QString keepPriceText;  // "Price to keep margin: $5.63", only when the margin fell
  bool marginFell = false;
  bool unpriced = false;
  QString unpricedText;  // "not priced" on a product whose recipe leaves a line out
  bool operator==(const CostChangeProductRow&) const = default;
};

class CostChangeItemModel : public crumbwise::app::ListModelBase {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Rows come from CostChangesViewModel.")

 public:
  enum Role { NameRole = Qt::UserRole + 1, KindTextRole, CostTextRole, ChangeTextRole, RiseRole, FallRole, NoteRole };
  using ListModelBase::ListModelBase;
  void setRows(std::vector<CostChangeItemRow> rows) { replaceRows(rows_, std::move(rows)); }
  const std::vector<CostChangeItemRow>& rows() const { return rows_; }
  int count() const override { return static_cast<int>(rows_.size()); }
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

 private:
  std::vector<CostChangeItemRow> rows_;
};

class CostChangeRecipeModel : public crumbwise::app::ListModelBase {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Rows come from CostChangesViewModel.")

 public:
  enum Role {
    NameRole = Qt::UserRole + 1, CostTextRole, ChangeTextRole, RiseRole, FallRole, ExpandedRole,
    DriverNamesRole, DriverFiguresRole, UnpricedNoteRole, ExpandableRole
  };
  using ListModelBase::ListModelBase;
  void setRows(std::vector<CostChangeRecipeRow> rows) { replaceRows(rows_, std::move(rows)); }
  const std::vector<CostChangeRecipeRow>& rows() const { return rows_; }
  int count() const override { return static_cast<int>(rows_.size()); }
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

 private:
  std::vector<CostChangeRecipeRow> rows_;
};

class CostChangeProductModel : public crumbwise::app::ListModelBase {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Rows come from CostChangesViewModel.")

 public:
  enum Role {
    TitleRole = Qt::UserRole + 1, CostTextRole, MarginTextRole, KeepPriceTextRole, MarginFellRole, UnpricedRole, UnpricedTextRole
  };
  using ListModelBase::ListModelBase;
  void setRows(std::vector<CostChangeProductRow> rows) { replaceRows(rows_, std::move(rows)); }
  const std::vector<CostChangeProductRow>& rows() const { return rows_; }
  int count() const override { return static_cast<int>(rows_.size()); }
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

 private:
  std::vector<CostChangeProductRow> rows_;
};

// The "Cost changes" page: since a date (30 days, 90 days, a year, or a picked day), which pantry
// and packaging prices changed, what that did to each recipe's batch cost (each expands to the
// items that drove it) and to each product's cost and margin, with the price that keeps the margin.
// Every figure is computeCostChanges'; "Copy as CSV" and "Share" give the same figures as text.
class CostChangesViewModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the screen that opens the page.")
  Q_PROPERTY(QString title READ title CONSTANT)
  Q_PROPERTY(QStringList presets READ presets CONSTANT)
  // The preset chosen, or -1 when a day was picked.
  Q_PROPERTY(int presetIndex READ presetIndex NOTIFY sinceChanged)
  // "Since Dec 18, 2025"
  Q_PROPERTY(QString sinceText READ sinceText NOTIFY sinceChanged)
  // The date button: "Pick a date", or the day picked.
  Q_PROPERTY(QString pickButtonText READ pickButtonText NOTIFY sinceChanged)
  // The picker's day and range ("yyyy-MM-dd").
  Q_PROPERTY(QString sinceIso READ sinceIso NOTIFY sinceChanged)
  Q_PROPERTY(QString firstPickableIso READ firstPickableIso CONSTANT)
  Q_PROPERTY(QString lastPickableIso READ lastPickableIso CONSTANT)
  Q_PROPERTY(QString error READ error NOTIFY changed)
  Q_PROPERTY(crumbwise::app::CostChangeItemModel* items READ items CONSTANT)
  Q_PROPERTY(crumbwise::app::CostChangeRecipeModel* recipes READ recipes CONSTANT)
  Q_PROPERTY(crumbwise::app::CostChangeProductModel* products READ products CONSTANT)
  Q_PROPERTY(QString itemsHeading READ itemsHeading CONSTANT)
  Q_PROPERTY(QString recipesHeading READ recipesHeading CONSTANT)
  Q_PROPERTY(QString productsHeading READ productsHeading CONSTANT)
  Q_PROPERTY(QString itemsEmptyText READ itemsEmptyText CONSTANT)
  Q_PROPERTY(QString recipesEmptyText READ recipesEmptyText CONSTANT)
  Q_PROPERTY(QString productsEmptyText READ productsEmptyText CONSTANT)
  Q_PROPERTY(QString copyCsvToolTip READ copyCsvToolTip CONSTANT)
  Q_PROPERTY(QString shareToolTip READ shareToolTip CONSTANT)

 public:
  static constexpr const char* kCopiedNotice = "Cost changes copied as CSV";
  static constexpr const char* kShareSubject = "Crumbwise Cost Changes";

  // Starts at 90 days before `today`.
  CostChangesViewModel(DataFolder& folder, ShareService& share, ClipboardService& clipboard, const DateTime& today,
                       QObject* parent = nullptr);

  // The lists as stored now; recomputes, reading the price history again.
  void setLists(const std::vector<CostCatalogItem>& pantry, const std::vector<PackagingItem>& packaging,
                const std::vector<Recipe>& recipes);
  // Reads the price history again and recomputes.
  void refresh();
  const CostChanges& changes() const { return changes_; }

  QString title() const { return QStringLiteral("Cost Changes"); }
  QStringList presets() const;
  int presetIndex() const { return presetIndex_; }
  QString sinceText() const;
  QString pickButtonText() const;
  QString sinceIso() const;
  QString firstPickableIso() const;
  QString lastPickableIso() const;
  QString error() const { return error_; }
  CostChangeItemModel* items() { return &items_; }
  CostChangeRecipeModel* recipes() { return &recipes_; }
  CostChangeProductModel* products() { return &products_; }
  QString itemsHeading() const { return QStringLiteral("Pantry and packaging"); }
  QString recipesHeading() const { return QStringLiteral("Recipes"); }
  QString productsHeading() const { return QStringLiteral("Products"); }
  QString itemsEmptyText() const { return QStringLiteral("No cost per unit changed."); }
  QString recipesEmptyText() const { return QStringLiteral("No recipes."); }
  QString productsEmptyText() const { return QStringLiteral("No sale options."); }
  QString copyCsvToolTip() const { return QStringLiteral("Copy as CSV"); }
  QString shareToolTip() const { return QStringLiteral("Share"); }

  Q_INVOKABLE void choosePreset(int index);
  // A day from the picker ("yyyy-MM-dd"); from the start of that day. A day after today is refused.
  Q_INVOKABLE void pickSince(const QString& iso);
  // Shows or hides the items that drove a recipe's change.
  Q_INVOKABLE void toggleRecipe(int row);
  // An item's row opens its price history.
  Q_INVOKABLE void openItem(int row);
  Q_INVOKABLE void copyCsv();
  Q_INVOKABLE void share();

 signals:
  void sinceChanged();
  void changed();
  void noticeRequested(const QString& text);
  void priceHistoryRequested(int kind, const QString& itemId);
  void pageRequested(const QUrl& page, QObject* viewModel);

 private:
  void recompute();
  void showRows();

  DataFolder& folder_;
  ShareService& share_;
  ClipboardService& clipboard_;
  DateTime today_;
  DateTime since_;
  int presetIndex_ = 1;
  std::vector<CostCatalogItem> pantry_;
  std::vector<PackagingItem> packaging_;
  std::vector<Recipe> recipeList_;
  std::optional<PriceHistory> history_;
  QString error_;
  CostChanges changes_;
  std::vector<std::string> expanded_;  // recipe ids shown expanded
  CostChangeItemModel items_{this};
  CostChangeRecipeModel recipes_{this};
  CostChangeProductModel products_{this};
};

}  // namespace crumbwise::app
