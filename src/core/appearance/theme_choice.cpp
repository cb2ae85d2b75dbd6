/*
 * Turns a theme choice into stored text and back, and decides whether the window is dark. Reading
 * and storing share storedChoice, so both agree on which stored values count as a choice.
 */
#include "appearance/theme_choice.h"

#include <string>

namespace crumbwise {
namespace {

// The stored text when it names a choice.
std::optional<ThemeChoice> storedChoice(PreferenceStore& store) {
  // An absent kind also differs from String, so a missing key returns here too.
  if (store.kindOf(kThemeChoiceKey) != PreferenceStore::Kind::String) return std::nullopt;
  const std::optional<std::string> text = store.getString(kThemeChoiceKey);
  return text ? themeChoiceFromName(*text) : std::nullopt;
}

}  // namespace

std::string_view themeChoiceName(ThemeChoice choice) {
  switch (choice) {
    case ThemeChoice::Light:
      return "Light";
    case ThemeChoice::Dark:
      return "Dark";
    case ThemeChoice::System:
      break;
  }
  return "System";
}

std::optional<ThemeChoice> themeChoiceFromName(std::string_view name) {
  // Reverses themeChoiceName by exact comparison: "Dark" matches, "dark" gives nullopt.
  for (ThemeChoice choice : kThemeChoices) {
    if (themeChoiceName(choice) == name) return choice;
  }
  return std::nullopt;
}

bool showsDark(ThemeChoice choice, bool desktopPrefersDark) {
  switch (choice) {
    case ThemeChoice::Light:
      return false;
    case ThemeChoice::Dark:
      return true;
    case ThemeChoice::System:
      break;
  }
  return desktopPrefersDark;
}

ThemeChoice readThemeChoice(DataFolder& folder) {
  return storedChoice(folder.preferences()).value_or(ThemeChoice::System);
}

void storeThemeChoice(DataFolder& folder, ThemeChoice choice) {
  PreferenceStore& store = folder.preferences();
  const std::optional<std::string> raw = store.rawValue(kThemeChoiceKey);
  // Must run before setString replaces the text. A stored "dark" is copied, "Dark" is not, and a
  // missing key leaves nothing to copy.
  if (raw && !storedChoice(store)) folder.keepUnreadableCopy(kThemeChoiceKey, *raw);
  store.setString(kThemeChoiceKey, std::string(themeChoiceName(choice)));
}

}  // namespace crumbwise
