#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "storage/preference_store.h"

namespace crumbwise {

// The data folder: preferences.sqlite3, packaging_items.json and backups/.
class DataFolder {
 public:
  explicit DataFolder(std::filesystem::path root);

  // --data-dir, else CRUMBWISE_DATA_DIR, else ~/.local/share/Crumbwise (XDG_DATA_HOME honoured).
  static std::filesystem::path resolve(const std::optional<std::string>& dataDirArgument);

  const std::filesystem::path& root() const { return root_; }
  std::filesystem::path preferencesPath() const { return root_ / "preferences.sqlite3"; }
  // Documents folder path + "/" + "packaging_items.json".
  std::filesystem::path packagingFilePath() const { return root_ / "packaging_items.json"; }
  std::filesystem::path backupsPath() const { return root_ / "backups"; }

  // Creates the folder if needed and opens (or creates) the SQLite preference store.
  PreferenceStore& preferences();

 private:
  std::filesystem::path root_;
  std::unique_ptr<PreferenceStore> preferences_;
};

}  // namespace crumbwise
