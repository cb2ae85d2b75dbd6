#pragma once
#include <QAbstractTableModel>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <vector>

#include "common/list_model_base.h"
#include "pricing/price_history.h"

namespace crumbwise {
class DataFolder;
}

namespace crumbwise::app {

// One entry of the history as the page lists it.
struct PriceHistoryListRow {
  QString dateText;         // "Mar 4, 2026", "Jan 2, 2026 · as found"
  QString termsText;        // "$5.49 for 2 kg"; empty for packaging
  QString costPerUnitText;  // "$0.0027 per g", "$0.25 each"
  QString changeText;       // "+12.5%"; empty for the first entry
  bool rise = false;
  bool fall = false;
  bool asFound = false;
  bool operator==(const PriceHistoryListRow&) const = default;
};

// The entries, newest first.
class PriceHistoryRowModel : public crumbwise::app::ListModelBase {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Rows come from PriceHistoryViewModel.")

 public:
  enum Role { DateTextRole = Qt::UserRole + 1, TermsTextRole, CostPerUnitTextRole, ChangeTextRole, RiseRole, FallRole, AsFoundRole };

  using ListModelBase::ListModelBase;
  void setRows(std::vector<PriceHistoryListRow> rows) { replaceRows(rows_, std::move(rows)); }
  const std::vector<PriceHistoryListRow>& rows() const { return rows_; }

  int count() const override { return static_cast<int>(rows_.size()); }
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

 private:
  std::vector<PriceHistoryListRow> rows_;
};

// The line's points for the series' model mapper: column 0 the moment in milliseconds since the
// epoch (what a date-time axis takes), column 1 the cost per unit.
class PricePointModel : public QAbstractTableModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Points come from PriceHistoryViewModel.")

 public:
  using QAbstractTableModel::QAbstractTableModel;
  void setPoints(const std::vector<PricePoint>& points);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  std::vector<std::pair<double, double>> points_;
};

// The price history of one pantry or packaging item: its cost per unit over time as a line and
// its entries, newest first, each with its change against the one before. A history that cannot be
// read shows the reason, never an empty history.
class PriceHistoryViewModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the screen that opens the page.")
  Q_PROPERTY(QString title READ title CONSTANT)
  Q_PROPERTY(QString itemName READ itemName NOTIFY changed)
  // "Now $0.0030 per g · $5.99 for 2 kg"
  Q_PROPERTY(QString currentText READ currentText NOTIFY changed)
  Q_PROPERTY(QString error READ error NOTIFY changed)
  Q_PROPERTY(QString emptyText READ emptyText CONSTANT)
  Q_PROPERTY(crumbwise::app::PriceHistoryRowModel* rows READ rows CONSTANT)
  Q_PROPERTY(crumbwise::app::PricePointModel* points READ points CONSTANT)
  // The chart's axes: the first and last moment, the lowest and highest cost per unit with room.
  Q_PROPERTY(QDateTime axisStart READ axisStart NOTIFY changed)
  Q_PROPERTY(QDateTime axisEnd READ axisEnd NOTIFY changed)
  Q_PROPERTY(double axisBottom READ axisBottom NOTIFY changed)
  Q_PROPERTY(double axisTop READ axisTop NOTIFY changed)
  Q_PROPERTY(QString valueLabelFormat READ valueLabelFormat NOTIFY changed)
  Q_PROPERTY(QString dateLabelFormat READ dateLabelFormat NOTIFY changed)
  Q_PROPERTY(bool showsChart READ showsChart NOTIFY changed)

 public:
  // `now`: where the line ends.
  PriceHistoryViewModel(DataFolder& folder, const CostCatalogItem& item, const DateTime& now, QObject* parent = nullptr);
  PriceHistoryViewModel(DataFolder& folder, const PackagingItem& item, const DateTime& now, QObject* parent = nullptr);

  // Reads the history again (after a save of the item's price); the line ends at `now`.
  void reload(const DateTime& now);
  // The item as it is stored now; its name and price show at the top.
  void setItem(const CostCatalogItem& item);
  void setItem(const PackagingItem& item);

  PricedItemKind kind() const { return kind_; }
  const std::string& itemId() const { return id_; }
  QString title() const { return QStringLiteral("Price History"); }
  QString itemName() const { return name_; }
  QString currentText() const { return current_; }
  QString error() const { return error_; }
  QString emptyText() const { return QStringLiteral("No prices recorded yet."); }
  PriceHistoryRowModel* rows() { return &rows_; }
  PricePointModel* points() { return &points_; }
  QDateTime axisStart() const { return axisStart_; }
  QDateTime axisEnd() const { return axisEnd_; }
  double axisBottom() const { return axisBottom_; }
  double axisTop() const { return axisTop_; }
  QString valueLabelFormat() const { return valueLabelFormat_; }
  QString dateLabelFormat() const { return dateLabelFormat_; }
  bool showsChart() const { return showsChart_; }

 signals:
  void changed();

 private:
  void show(const std::vector<PriceEntry>& entries);
  QString costText(double costPerUnit) const;

  DataFolder& folder_;
  PricedItemKind kind_;
  std::string id_;
  std::string unit_;
  DateTime now_;
  QString name_, current_, error_;
  PriceHistoryRowModel rows_{this};
  PricePointModel points_{this};
  QDateTime axisStart_, axisEnd_;
  double axisBottom_ = 0.0, axisTop_ = 1.0;
  QString valueLabelFormat_ = QStringLiteral("$%.2f");
  QString dateLabelFormat_ = QStringLiteral("MMM yyyy");
  bool showsChart_ = false;
};

}  // namespace crumbwise::app
