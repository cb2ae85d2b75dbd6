#pragma once
#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "storage/preference_store.h"

namespace crumbwise {

// The data folder: preferences.sqlite3, packaging_items.json and backups/.
class DataFolder {
 public:
  enum class Access {
    ReadWrite,  // the folder and the preference store are created on first use
    ReadOnly,   // nothing is created; writes throw (reading tools must not leave a folder behind)
  };

  explicit DataFolder(std::filesystem::path root, Access access = Access::ReadWrite);
  // Uses the given preference store instead of preferences.sqlite3 (tests, failing stores).
  DataFolder(std::filesystem::path root, std::unique_ptr<PreferenceStore> preferences);
  ~DataFolder();
  DataFolder(const DataFolder&) = delete;
  DataFolder& operator=(const DataFolder&) = delete;

  // --data-dir, else CRUMBWISE_DATA_DIR, else ~/.local/share/Crumbwise (XDG_DATA_HOME honoured).
  static std::filesystem::path resolve(const std::optional<std::string>& dataDirArgument);

  const std::filesystem::path& root() const { return root_; }
  std::filesystem::path preferencesPath() const { return root_ / "preferences.sqlite3"; }
  // Documents folder path + "/" + "packaging_items.json".
  std::filesystem::path packagingFilePath() const { return root_ / "packaging_items.json"; }
  std::filesystem::path backupsPath() const { return root_ / "backups"; }

  bool readOnly() const { return access_ == Access::ReadOnly; }

  // Read-write: creates the folder if needed and opens (or creates) the SQLite preference store.
  // Read-only: opens an existing store read-only; without one, an empty store that refuses writes.
  PreferenceStore& preferences();

  // Creates the folder (throws when it cannot, or when opened read-only).
  void ensureExists();

  // Saves `content` as backups/<name>-unreadable-<yyyyMMdd-HHmmss>.json, never replacing an earlier
  // copy (a numeric suffix is added instead). Returns the path written; throws on failure.
  std::filesystem::path keepUnreadableCopy(const std::string& name, std::string_view content);

  // The last stored text of a list that was read successfully, remembered by a fingerprint so that
  // a save need not decode the value it is about to replace again.
  void noteReadable(const std::string& name, std::string_view text);
  bool isKnownReadable(const std::string& name, std::string_view text) const;

 private:
  struct Fingerprint {
    std::size_t size;
    std::size_t hash;
  };

  std::filesystem::path root_;
  Access access_;
  std::unique_ptr<PreferenceStore> preferences_;
  std::map<std::string, Fingerprint> readable_;
};

}  // namespace crumbwise
