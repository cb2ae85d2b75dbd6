#pragma once
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "storage/file_layer.h"
#include "storage/preference_store.h"

namespace crumbwise {

class SqlitePreferenceStore;

// The data folder: preferences.sqlite3, packaging_items.json and backups/.
class DataFolder {
 public:
  enum class Access {
    ReadWrite,  // the folder and the preference store are created on first use
    ReadOnly,   // nothing is created; writes throw (reading tools must not leave a folder behind)
  };

  // Opens the preference store file; throws StorageError when it cannot.
  using StoreOpener = std::function<std::unique_ptr<PreferenceStore>(const std::filesystem::path& file, Access)>;

  explicit DataFolder(std::filesystem::path root, Access access = Access::ReadWrite);
  // Uses the given preference store instead of preferences.sqlite3 (tests, failing stores).
  DataFolder(std::filesystem::path root, std::unique_ptr<PreferenceStore> preferences);
  // Opens the store through `openStore` and reaches files through `files` (fault-injection tests).
  DataFolder(std::filesystem::path root, StoreOpener openStore, std::shared_ptr<FileLayer> files);
  ~DataFolder();
  DataFolder(const DataFolder&) = delete;
  DataFolder& operator=(const DataFolder&) = delete;

  // --data-dir, else CRUMBWISE_DATA_DIR, else ~/.local/share/Crumbwise (XDG_DATA_HOME honoured).
  // An empty --data-dir is an error (std::invalid_argument), never the default folder.
  static std::filesystem::path resolve(const std::optional<std::string>& dataDirArgument);

  static constexpr const char* kPreferencesFileName = "preferences.sqlite3";
  static constexpr const char* kBackupsFolderName = "backups";

  const std::filesystem::path& root() const { return root_; }
  std::filesystem::path preferencesPath() const { return root_ / kPreferencesFileName; }
  // Documents folder path + "/" + "packaging_items.json".
  std::filesystem::path packagingFilePath() const { return root_ / "packaging_items.json"; }
  std::filesystem::path backupsPath() const { return root_ / kBackupsFolderName; }

  bool readOnly() const { return access_ == Access::ReadOnly; }

  // "20261218-061500", from the local time now: the stamp in the names of the copies in backups/.
  static std::string fileNameTimestamp();

  // The packaging file's next content while a change of both the store and that file is under
  // way, and the preference key that records, in the change's own transaction, that the rename
  // (or removal) is due.
  std::filesystem::path pendingPackagingPath() const { return root_ / "packaging_items.json.pending"; }
  static constexpr const char* kPendingFileChangeKey = "pending_file_change";

  // Commits `change` to the store and replaces the packaging file with `packagingText` (absent:
  // removes it) as one unit: the new file is written beside the old, the transaction records that
  // it is due, and it is renamed into place after the commit. Whatever stops it midway (a kill, a
  // full disk, an I/O error), the next read-write open finishes a recorded rename or removes an
  // unrecorded file, so the folder holds wholly the old data or wholly the new. Throws StorageError:
  // before the commit with nothing changed; after it (the rename failed) with the change kept and
  // the rename finished at the next open.
  void transactWithPackagingFile(const std::function<void(PreferenceStore::Transaction&)>& change,
                                 const std::optional<std::string>& packagingText);

  // Read-write: creates the folder if needed and opens (or creates) the SQLite preference store; a
  // store in the older layout (record lists as preference values) is upgraded then (see
  // list_layout_upgrade.h).
  // Read-only: opens an existing store read-only; without one, an empty store that refuses writes.
  // Throws StorageError when the store cannot be opened; the next call tries again.
  PreferenceStore& preferences();

  FileLayer& files() { return *files_; }

  // Creates the folder (throws StorageError when it cannot, or when opened read-only).
  void ensureExists();

  // Saves `content` as backups/<name>-<kind>-<yyyyMMdd-HHmmss>.json, never replacing an earlier
  // copy (a numeric suffix is added instead). Returns the path written; throws StorageError.
  std::filesystem::path keepCopy(const std::string& name, const std::string& kind, std::string_view content);
  // An exact copy of the whole store (SQLite's online backup API) as
  // backups/<kind>-<yyyyMMdd-HHmmss>.sqlite3, never replacing an earlier copy. Returns the path
  // written; throws StorageError.
  std::filesystem::path keepStoreCopy(const std::string& kind);
  // Where a new file for the store is written before it takes the store's place.
  std::filesystem::path replacementStorePath() const { return root_ / "preferences.sqlite3.new"; }
  // Puts the file that `write` makes at replacementStorePath() (true when it made one) in the store's
  // place, and keeps the store's file as it was as backups/<kind>-<yyyyMMdd-HHmmss>.sqlite3: a second
  // name of that same file, so nothing is copied (or the one a replacement cut short left there).
  // False, with nothing changed, where that cannot be done: a store that is not this folder's SQLite
  // file, a file with a name elsewhere, another connection to the file, a file system without links.
  // Throws StorageError when `write` or the replacement fails; the old store is then open again.
  bool replaceStoreFile(const std::string& kind,
                        const std::function<bool(SqlitePreferenceStore&, const std::filesystem::path&)>& write);
  // keepCopy(name, "unreadable", content): a stored list that did not read, before it is replaced.
  std::filesystem::path keepUnreadableCopy(const std::string& name, std::string_view content);

  // What the last load of a stored list (by key or file name) found. A save must not trust a list
  // whose last load failed: what is stored was never seen, so it is kept aside before replacing it.
  enum class LoadState { NotLoaded, Loaded, Unreadable, Failed };
  LoadState loadState(const std::string& name) const;
  void noteLoadFailed(const std::string& name);
  // After the store's contents were replaced as a whole: nothing read before is trusted.
  void forgetWhatWasRead();
  void noteUnreadable(const std::string& name);
  // The last stored text of a list that was read (or written) successfully, remembered by a
  // fingerprint so that a save need not decode the value it is about to replace again.
  void noteReadable(const std::string& name, std::string_view text);
  bool isKnownReadable(const std::string& name, std::string_view text) const;
  // noteReadable for a list under a preference key whose stored value was `text` when the store's
  // change stamp was `stamp` (absent: the store cannot tell, or it changed while the text was read).
  // While the store's stamp stays the same, isKnownUnchanged tells a save that what it replaces is
  // that readable text, without reading it back.
  void noteReadable(const std::string& name, std::string_view text,
                    const std::optional<PreferenceStore::ChangeStamp>& stamp);
  // noteReadable for a record list read from (or written as) its rows, with the list's stamp then.
  void noteReadableRows(const std::string& name, const std::optional<PreferenceStore::ChangeStamp>& stamp);
  bool isKnownUnchanged(const std::string& name);
  // Whether the record list `name` is stored as rows that are exactly what this folder last read or
  // wrote, unchanged since: a change to it may then write only the rows it changes.
  bool isKnownStoredAsRows(const std::string& name);
  // Takes what `other`, a second connection to this folder, knows from reading the list `name`,
  // with this store's stamp for it: for a list read elsewhere while this store did not change it.
  void adoptLoadState(const DataFolder& other, const std::string& name,
                      const std::optional<PreferenceStore::ChangeStamp>& stamp);

 private:
  struct Fingerprint {
    std::optional<std::size_t> size;  // of the text read, when it was read as one text
    std::size_t hash = 0;
    std::optional<PreferenceStore::ChangeStamp> stamp;
    bool rows = false;
  };

  // Completes or undoes what a change of the store and the packaging file left half done, and
  // removes temporary files a crash left behind. Throws StorageError when it cannot.
  void finishPendingFileChange();
  // Makes backups/ and offers `take` backups/<stem><extension>, then <stem>-2<extension>, … until it
  // takes one (false: the name is in use); returns the name taken. `what` names the copy in errors.
  std::filesystem::path takeBackupName(const std::string& stem, const std::string& extension, const std::string& what,
                                       const std::function<bool(const std::filesystem::path&)>& take);

  std::filesystem::path root_;
  Access access_;
  StoreOpener openStore_;
  std::shared_ptr<FileLayer> files_;
  std::unique_ptr<PreferenceStore> preferences_;
  std::map<std::string, LoadState> loadStates_;
  std::map<std::string, Fingerprint> readable_;
};

}  // namespace crumbwise
