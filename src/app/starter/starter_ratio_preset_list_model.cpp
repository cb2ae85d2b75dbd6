/*
 * Copies the quick ratios of StarterCalculator into rows once, in the constructor, keeping their
 * order. Nothing here changes them afterwards, and data() reads them by role.
 */
#include "starter/starter_ratio_preset_list_model.h"

#include <string_view>

#include "starter/starter_calculator.h"

namespace crumbwise::app {

namespace {

// A string_view need not end in a zero byte, so the length is passed along with the pointer.
QString fromView(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

StarterRatioPresetListModel::StarterRatioPresetListModel(QObject* parent) : ListModelBase(parent) {
  for (const StarterRatioPreset& preset : StarterCalculator::ratioPresets()) {
    rows_.push_back(Row{fromView(preset.label), fromView(preset.water), fromView(preset.flour)});
  }
}

QVariant StarterRatioPresetListModel::data(const QModelIndex& index, int role) const {
  // An index outside the rows gives an invalid QVariant.
  if (!index.isValid() || index.row() < 0 || index.row() >= count()) return {};
  const Row& row = rows_[static_cast<std::size_t>(index.row())];
  switch (role) {
    case LabelRole:
      return row.label;
    case WaterRole:
      return row.water;
    case FlourRole:
      return row.flour;
    default:
      return {};
  }
}

QHash<int, QByteArray> StarterRatioPresetListModel::roleNames() const {
  return {{LabelRole, "label"}, {WaterRole, "water"}, {FlourRole, "flour"}};
}

}  // namespace crumbwise::app
