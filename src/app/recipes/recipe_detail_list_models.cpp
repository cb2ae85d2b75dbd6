/*
 * Turns the computed recipe details into flat rows that QML can list. Ingredient sections are
 * first flattened by a free function and then handed to their model, while profit estimates are
 * converted inside their own model's setter. Both models replace their rows as a whole and answer
 * reads by role, with an invalid QVariant for an unknown role or a bad index.
 */
#include "recipes/recipe_detail_list_models.h"

namespace crumbwise::app {

namespace {
QString qs(const std::string& text) { return QString::fromStdString(text); }
}  // namespace

// Keeps the order of sections and lines. Each section adds two rows to its ingredients, even when
// it has none: sections of 3 and 2 ingredients give 5 + 2 * 2 = 9 rows.
std::vector<IngredientDetailListRow> ingredientDetailListRows(const std::vector<IngredientDetailSection>& sections) {
  using Kind = IngredientDetailListRow::Kind;
  std::vector<IngredientDetailListRow> rows;
  for (const IngredientDetailSection& section : sections) {
    // Headings and subtotals have no note or cost, and count as priced so that they are never
    // marked "not priced".
    rows.push_back({Kind::Heading, section.section, {}, false, {}, true});
    for (const IngredientDetailRow& line : section.rows) {
      // The values follow the field order of IngredientDetailListRow; reordering the fields there
      // would silently swap the two bools or the strings.
      rows.push_back({Kind::Ingredient, line.amountText, line.linkNote, line.linkNoteRole == LinkNoteRole::Linked,
                      line.costText, line.priced});
    }
    rows.push_back({Kind::Subtotal, section.subtotalText, {}, false, {}, true});
  }
  return rows;
}

IngredientDetailListModel::IngredientDetailListModel(QObject* parent) : ListModelBase(parent) {}

QVariant IngredientDetailListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() < 0 || index.row() >= count()) return {};
  const IngredientDetailListRow& row = rows_[static_cast<std::size_t>(index.row())];
  switch (role) {
    case KindRole:
      // Goes out as a plain int that QML compares with the model's own Kind enum, so the numbers
      // in both enums must stay equal.
      return static_cast<int>(row.kind);
    case Qt::DisplayRole:
    case TextRole:
      return qs(row.text);
    case NoteRole:
      return qs(row.note);
    case NoteLinkedRole:
      return row.noteLinked;
    case CostTextRole:
      return qs(row.costText);
    case PricedRole:
      return row.priced;
    default:
      return {};
  }
}

QHash<int, QByteArray> IngredientDetailListModel::roleNames() const {
  return {{KindRole, "kind"}, {TextRole, "text"}, {NoteRole, "note"}, {NoteLinkedRole, "noteLinked"},
          {CostTextRole, "costText"}, {PricedRole, "priced"}};
}

ProfitEstimateListModel::ProfitEstimateListModel(QObject* parent) : ListModelBase(parent) {}

void ProfitEstimateListModel::setEstimates(const std::vector<ProfitEstimate>& estimates) {
  std::vector<ProfitEstimateListRow> rows;
  rows.reserve(estimates.size());
  for (const ProfitEstimate& e : estimates) {
    // The amount roles shrink to two independent flags: a batch can be at a loss while its unit is
    // not, and any role other than Loss gives false.
    rows.push_back({e.heading, e.usageText, e.batchText, e.unitText, e.batchRole == AmountRole::Loss,
                    e.unitRole == AmountRole::Loss});
  }
  replaceRows(rows_, std::move(rows));
}

QVariant ProfitEstimateListModel::data(const QModelIndex& index, int role) const {
  // Valid rows run from 0 to count() - 1; with 2 estimates, row 2 already gives an invalid
  // QVariant.
  if (!index.isValid() || index.row() < 0 || index.row() >= count()) return {};
  const ProfitEstimateListRow& row = rows_[static_cast<std::size_t>(index.row())];
  switch (role) {
    case Qt::DisplayRole:
    case HeadingRole:
      return qs(row.heading);
    case UsageTextRole:
      return qs(row.usageText);
    case BatchTextRole:
      return qs(row.batchText);
    case UnitTextRole:
      return qs(row.unitText);
    case BatchLossRole:
      return row.batchLoss;
    case UnitLossRole:
      return row.unitLoss;
    default:
      return {};
  }
}

QHash<int, QByteArray> ProfitEstimateListModel::roleNames() const {
  // QML delegates bind to these names, so renaming one here means changing the delegates too.
  return {{HeadingRole, "heading"},     {UsageTextRole, "usageText"}, {BatchTextRole, "batchText"},
          {UnitTextRole, "unitText"},   {BatchLossRole, "batchLoss"}, {UnitLossRole, "unitLoss"}};
}

}  // namespace crumbwise::app
