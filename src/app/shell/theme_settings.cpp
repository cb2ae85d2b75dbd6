/*
 * Applies the theme choice to the shared AppearanceState and offers it to the menu. load() and
 * choose() both go through show(), which is where choice_ changes and choiceChanged is emitted;
 * only choose() writes to the data folder.
 */
#include "shell/theme_settings.h"

#include "common/appearance.h"
#include "util/diagnostics.h"

namespace crumbwise::app {
namespace {

QString nameOf(ThemeChoice choice) {
  const std::string_view name = themeChoiceName(choice);
  return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

}  // namespace

ThemeSettings::ThemeSettings(DataFolder& folder, std::function<void(const QString&)> notice, QObject* parent)
    : QObject(parent), folder_(folder), notice_(std::move(notice)) {}

void ThemeSettings::load() {
  try {
    show(readThemeChoice(folder_));
  } catch (const std::exception& e) {
    diag::log(std::string("The theme choice could not be read: ") + e.what());
    show(ThemeChoice::System);
  }
}

QString ThemeSettings::title() const { return QStringLiteral("Theme: ") + nameOf(choice_); }

QStringList ThemeSettings::choices() const {
  QStringList names;
  for (ThemeChoice choice : kThemeChoices) names << nameOf(choice);
  return names;
}

int ThemeSettings::currentIndex() const {
  for (std::size_t i = 0; i < kThemeChoices.size(); ++i) {
    if (kThemeChoices[i] == choice_) return static_cast<int>(i);
  }
  // Reached only if choice_ is missing from kThemeChoices; the menu then marks the first entry.
  return 0;
}

void ThemeSettings::choose(int index) {
  if (index < 0 || index >= static_cast<int>(kThemeChoices.size())) return;
  const ThemeChoice choice = kThemeChoices[static_cast<std::size_t>(index)];
  if (choice == choice_) return;
  // Shown before it is stored, so a failed write leaves the new theme in place and costs just a
  // notice.
  show(choice);
  try {
    storeThemeChoice(folder_, choice);
  } catch (const std::exception& e) {
    if (notice_) notice_(QStringLiteral("Could not save your changes: ") + QString::fromStdString(e.what()));
  }
}

void ThemeSettings::show(ThemeChoice choice) {
  // Set before the comparison: choice_ starts as System, so a stored System would otherwise return
  // early and never reach AppearanceState.
  AppearanceState::instance().setChoice(choice);
  if (choice == choice_) return;
  choice_ = choice;
  emit choiceChanged();
}

}  // namespace crumbwise::app
