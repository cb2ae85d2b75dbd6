#pragma once
#include <array>
#include <optional>
#include <string_view>

#include "storage/data_folder.h"

namespace crumbwise {

// Which colours the window uses: the desktop's colour scheme, or always light or dark.
enum class ThemeChoice { System, Light, Dark };

// Kept in the preference store with the other settings, by name.
inline constexpr const char* kThemeChoiceKey = "crumbwise_theme";
// In the order the menu offers them.
inline constexpr std::array<ThemeChoice, 3> kThemeChoices = {ThemeChoice::System, ThemeChoice::Light,
                                                             ThemeChoice::Dark};

// "System", "Light", "Dark": the stored text and the menu's words.
std::string_view themeChoiceName(ThemeChoice choice);
std::optional<ThemeChoice> themeChoiceFromName(std::string_view name);

// Whether the window is dark: System follows the desktop (light when it says nothing).
bool showsDark(ThemeChoice choice, bool desktopPrefersDark);

// The stored choice; System when none is stored or the stored value does not read. Throws
// StorageError when the store cannot be read.
ThemeChoice readThemeChoice(DataFolder& folder);
// Stores the choice. A stored value that did not read is kept in backups/ before it is replaced.
// Throws StorageError.
void storeThemeChoice(DataFolder& folder, ThemeChoice choice);

}  // namespace crumbwise
