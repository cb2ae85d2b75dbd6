/*
 * Owns one data folder: where it lies, its preference store, its packaging file and its backup
 * copies. The store is opened on the first call of preferences(), which also upgrades the layout,
 * finishes an interrupted file change and starts the price history, in that order. A change that
 * spans store and packaging file is made whole by a key committed with the data, which
 * finishPendingFileChange acts on now or at the next open. Apart from that, the folder remembers
 * what was last read under each name, so that later code can tell whether it still holds.
 */
#include "storage/data_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <system_error>

#include "pricing/price_history.h"
#include "storage/atomic_file.h"
#include "storage/list_layout_upgrade.h"
#include "storage/memory_preference_store.h"
#include "storage/sqlite_preference_store.h"
#include "storage/storage_error.h"
#include "util/date_time.h"

namespace crumbwise {
namespace {

std::optional<std::string> nonEmptyEnv(const char* name) {
  const char* value = std::getenv(name);
  // A variable that is set but empty counts as unset, so resolve goes on to its next choice.
  if (value == nullptr || *value == '\0') return std::nullopt;
  return std::string(value);
}

}  // namespace

// Year first and zero-padded, so names with the same stem sort by time. It is exact to the second
// only; takeBackupName adds a number when two copies share a stamp.
std::string DataFolder::fileNameTimestamp() {
  const DateTime now = DateTime::now();
  char text[32];
  std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d", now.year(), now.month(), now.day(), now.hour(),
                now.minute(), now.second());
  return text;
}

namespace {

// Writes a new file and never replaces an existing one (O_EXCL); false when the name is taken.
bool writeNewFile(const std::filesystem::path& path, std::string_view content) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) {
    if (errno == EEXIST) return false;
    throw StorageError("cannot create " + path.string() + ": " + std::strerror(errno));
  }
  const char* data = content.data();
  std::size_t left = content.size();
  int error = 0;
  while (left > 0 && error == 0) {
    const ssize_t n = ::write(fd, data, left);
    if (n < 0) {
      // An interrupted write leaves error at 0, so the loop tries again; other errors end it.
      if (errno != EINTR) error = errno;
      continue;
    }
    data += n;
    left -= static_cast<std::size_t>(n);
  }
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  // The descriptor is closed even after a failure, and the first error is the one kept for the
  // message.
  if (::close(fd) != 0 && error == 0) error = errno;
  // A partly written file is removed, so it cannot later pass for a whole copy or occupy the name.
  if (error != 0) {
    ::unlink(path.c_str());
    throw StorageError("cannot write " + path.string() + ": " + std::strerror(error));
  }
  return true;
}

std::unique_ptr<PreferenceStore> openSqliteStore(const std::filesystem::path& file, DataFolder::Access access) {
  return std::make_unique<SqlitePreferenceStore>(file, access == DataFolder::Access::ReadOnly
                                                           ? SqlitePreferenceStore::Mode::ReadOnly
                                                           : SqlitePreferenceStore::Mode::ReadWrite);
}

// The deleter does nothing because realFiles() hands out an object that this pointer does not own.
std::shared_ptr<FileLayer> sharedRealFiles() { return std::shared_ptr<FileLayer>(&realFiles(), [](FileLayer*) {}); }

}  // namespace

// Nothing is opened or created here; a bad path shows up when preferences() or ensureExists() is
// called.
DataFolder::DataFolder(std::filesystem::path root, Access access)
    : root_(std::move(root)), access_(access), openStore_(openSqliteStore), files_(sharedRealFiles()) {}

// A store passed in is returned by preferences() as it is: the layout upgrade, the pending file
// change and the price history start are not run for it.
DataFolder::DataFolder(std::filesystem::path root, std::unique_ptr<PreferenceStore> preferences)
    : root_(std::move(root)),
      access_(Access::ReadWrite),
      openStore_(openSqliteStore),
      files_(sharedRealFiles()),
      preferences_(std::move(preferences)) {}

DataFolder::DataFolder(std::filesystem::path root, StoreOpener openStore, std::shared_ptr<FileLayer> files)
    : root_(std::move(root)),
      access_(Access::ReadWrite),
      openStore_(std::move(openStore)),
      files_(files ? std::move(files) : sharedRealFiles()) {}

DataFolder::~DataFolder() = default;

// The first choice that applies wins: the argument, CRUMBWISE_DATA_DIR, an absolute XDG_DATA_HOME,
// then HOME. The folder is only named here, not created.
std::filesystem::path DataFolder::resolve(const std::optional<std::string>& dataDirArgument) {
  if (dataDirArgument) {
    // An empty argument is a mistake (an unset shell variable); the default folder would be a surprise.
    if (dataDirArgument->empty()) throw std::invalid_argument("--data-dir needs a folder, not an empty text");
    return *dataDirArgument;
  }
  if (auto fromEnv = nonEmptyEnv("CRUMBWISE_DATA_DIR")) return *fromEnv;
  // The XDG base-directory rules ignore a relative XDG_DATA_HOME.
  if (auto xdg = nonEmptyEnv("XDG_DATA_HOME"); xdg && std::filesystem::path(*xdg).is_absolute()) {
    return std::filesystem::path(*xdg) / "Crumbwise";
  }
  if (auto home = nonEmptyEnv("HOME")) return std::filesystem::path(*home) / ".local" / "share" / "Crumbwise";
  throw std::runtime_error("cannot find a place for the data folder: set CRUMBWISE_DATA_DIR or HOME");
}

void DataFolder::ensureExists() {
  if (readOnly()) throw StorageError("the data folder " + root_.string() + " is open read-only");
  std::error_code ec;
  std::filesystem::create_directories(root_, ec);
  if (ec) throw StorageError("cannot create the data folder " + root_.string() + ": " + ec.message());
}

// Opens the store once and then returns the same object. The reference ends when replaceStoreFile
// closes the store, so callers should not hold it across that call.
PreferenceStore& DataFolder::preferences() {
  if (preferences_) return *preferences_;
  if (readOnly()) {
    std::error_code ec;
    const bool exists = std::filesystem::exists(preferencesPath(), ec);
    // A missing file sets no error. A failed check throws instead, because a folder that cannot be
    // reached must not read as an empty one.
    if (ec) throw StorageError("cannot reach " + preferencesPath().string() + ": " + ec.message());
    if (exists) {
      preferences_ = openStore_(preferencesPath(), access_);
    } else {
      // Nothing stored yet: reading finds no values, and nothing may be created.
      auto empty = std::make_unique<MemoryPreferenceStore>();
      empty->failWrites("the data folder " + root_.string() + " is open read-only");
      preferences_ = std::move(empty);
    }
  } else {
    ensureExists();
    // Set before the steps below, so that a call to preferences() from inside them returns this
    // store and does not open it again.
    preferences_ = openStore_(preferencesPath(), access_);
    upgradeListLayout(*this);
    // Closed by an upgrade that replaced the file and could not open the new one: the error is this.
    if (!preferences_) preferences_ = openStore_(preferencesPath(), access_);
    try {
      finishPendingFileChange();
    } catch (...) {
      // Not opened: the next call tries again, and nothing reads a half-finished change.
      preferences_.reset();
      throw;
    }
    // After the change above is finished, so items found in the packaging file are the final ones.
    startPriceHistory(*this);
  }
  return *preferences_;
}

std::filesystem::path DataFolder::keepUnreadableCopy(const std::string& name, std::string_view content) {
  return keepCopy(name, "unreadable", content);
}

// Tries stem, stem-2, stem-3 and so on up to stem-9999 with the extension added. take must create
// the file itself and return false when the name is taken; whatever it throws ends the search.
std::filesystem::path DataFolder::takeBackupName(const std::string& stem, const std::string& extension,
                                                 const std::string& what,
                                                 const std::function<bool(const std::filesystem::path&)>& take) {
  if (readOnly()) throw StorageError("the data folder " + root_.string() + " is open read-only");
  std::error_code ec;
  std::filesystem::create_directories(backupsPath(), ec);
  if (ec) throw StorageError("cannot create " + backupsPath().string() + ": " + ec.message());
  for (int attempt = 1; attempt < 10000; ++attempt) {
    std::string fileName = stem;
    if (attempt > 1) fileName.append("-").append(std::to_string(attempt));
    fileName.append(extension);
    const std::filesystem::path candidate = backupsPath() / fileName;
    if (take(candidate)) return candidate;
  }
  throw StorageError("cannot find a free name for a copy of " + what + " in " + backupsPath().string());
}

std::filesystem::path DataFolder::keepCopy(const std::string& name, const std::string& kind, std::string_view content) {
  return takeBackupName(name + "-" + kind + "-" + fileNameTimestamp(), ".json", name,
                        [&](const std::filesystem::path& candidate) { return writeNewFile(candidate, content); });
}

std::filesystem::path DataFolder::keepStoreCopy(const std::string& kind) {
  if (readOnly()) throw StorageError("the data folder " + root_.string() + " is open read-only");
  PreferenceStore& store = preferences();
  return takeBackupName(kind + "-" + fileNameTimestamp(), ".sqlite3", "the store",
                        [&](const std::filesystem::path& candidate) {
                          std::error_code ec;
                          // A check that fails counts as a free name, which leaves it to copyTo to
                          // report the trouble.
                          if (std::filesystem::exists(candidate, ec)) return false;
                          store.copyTo(candidate);
                          return true;
                        });
}

// Swaps the store file for one built by write, keeping the old file in backups/. False means the
// old store is still in place. It needs a SQLite store already opened from preferencesPath(),
// since it does not open one itself. Once past the checks, the open store is closed and replaced
// by a new object.
bool DataFolder::replaceStoreFile(const std::string& kind,
                                  const std::function<bool(SqlitePreferenceStore&, const std::filesystem::path&)>& write) {
  if (readOnly()) throw StorageError("the data folder " + root_.string() + " is open read-only");
  auto* store = dynamic_cast<SqlitePreferenceStore*>(preferences_.get());
  if (store == nullptr || store->file() != preferencesPath() || !openStore_) return false;
  // A link to a file elsewhere would not be replaced by a rename here.
  struct stat info {};
  if (::lstat(preferencesPath().c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  // A second name already in backups/ is this replacement's own, made before a crash cut it short:
  // it is the store as it was, and stays the copy. A name anywhere else is not ours to leave behind.
  bool kept = false;
  // One link is the normal case. Two are accepted only when the other is found in backups/ under
  // this kind, with the same device and inode and so the same file. With three, one name is
  // unaccounted for and the replacement is refused.
  if (info.st_nlink != 1) {
    std::error_code none;
    for (const auto& entry : std::filesystem::directory_iterator(backupsPath(), none)) {
      struct stat other {};
      if (entry.path().filename().string().rfind(kind + "-", 0) == 0 && ::lstat(entry.path().c_str(), &other) == 0 &&
          other.st_dev == info.st_dev && other.st_ino == info.st_ino) {
        kept = true;
      }
    }
    if (!kept || info.st_nlink != 2) return false;
  }
  const std::filesystem::path replacement = replacementStorePath();
  // An earlier attempt may have left its file here, and write should start with the name free.
  removeDurably(replacement);
  std::error_code ec;
  // The mask leaves out the file type and keeps the permission bits, so the new file is as
  // accessible as the old one after the rename.
  if (!write(*store, replacement) || ::chmod(replacement.c_str(), info.st_mode & 07777) != 0) {
    std::filesystem::remove(replacement, ec);
    return false;
  }
  // Out of WAL mode the file is the whole store, and the copy in backups/ is one file as well.
  if (!store->leaveWalMode()) {
    std::filesystem::remove(replacement, ec);
    return false;
  }
  // Closed before the file is linked and renamed. The store pointer above dangles from here on, so
  // the remaining steps use paths alone.
  preferences_.reset();
  const auto reopen = [&] { preferences_ = openStore_(preferencesPath(), access_); };
  try {
    if (!kept) {
      // The copy is a second name for the same file, so no data is copied. A taken name makes
      // linkDurably return false, and the next number is tried.
      takeBackupName(kind + "-" + fileNameTimestamp(), ".sqlite3", "the store",
                     [&](const std::filesystem::path& candidate) { return linkDurably(preferencesPath(), candidate); });
    }
  } catch (const StorageError&) {
    // Without a backup name the old file is not given up: the replacement is dropped and the old
    // store opened again.
    std::filesystem::remove(replacement, ec);
    reopen();
    return false;
  }
  try {
    // The rename puts the new file under the store's name in one step, and the old one lives on
    // under its name in backups/. If it fails, the old store is reopened and the error is passed
    // on.
    renameDurably(replacement, preferencesPath());
  } catch (...) {
    std::filesystem::remove(replacement, ec);
    reopen();
    throw;
  }
  // If opening throws here, preferences_ stays null and the next preferences() call starts afresh.
  reopen();
  return true;
}

// Brings the packaging file in line with what the store last committed, then clears leftovers. It
// can be repeated after a crash at any step, and needs preferences_ to be set, since it uses the
// store directly.
void DataFolder::finishPendingFileChange() {
  PreferenceStore& store = *preferences_;
  std::optional<std::string> pending;
  try {
    pending = store.getString(kPendingFileChangeKey);
  } catch (const StorageError&) {
    throw;
  } catch (const std::exception&) {
    pending = "";  // another kind under the key: nothing this build wrote; dropped below
  }
  if (pending) {
    if (*pending == "replace") {
      std::error_code ec;
      // Gone already when the rename went through before the key could be removed.
      if (std::filesystem::is_regular_file(pendingPackagingPath(), ec)) files_->rename(pendingPackagingPath(), packagingFilePath());
    } else if (*pending == "remove") {
      files_->remove(packagingFilePath());
    }
    // Removed after the file step. A crash in between leaves the key, and the next run repeats the
    // step: a rename already done is skipped because its source is gone.
    store.remove(kPendingFileChangeKey);
  }
  // Written but never recorded: the change it belonged to did not commit. And a replacement cut
  // short before its rename (see writeFileAtomically).
  std::error_code ec;
  // By now a recorded replacement has been moved into place, so a pending file still here belongs
  // to no committed change.
  for (const std::filesystem::path& stale : {pendingPackagingPath(), packagingFilePath().concat(".tmp")}) {
    // symlink_status does not follow links, so a link under one of these names is left alone.
    if (std::filesystem::is_regular_file(std::filesystem::symlink_status(stale, ec))) files_->remove(stale);
  }
  // Copies that never became whole.
  for (std::filesystem::directory_iterator it(backupsPath(), ec), end; !ec && it != end; it.increment(ec)) {
    if (it->path().extension() != ".partial") continue;
    // A separate code, because the loop ends when ec is set and one folder that cannot be removed
    // should not stop the rest.
    std::error_code ignored;
    std::filesystem::remove_all(it->path(), ignored);
  }
}

// Changes the store and the packaging file as one; no text means the packaging file is to be
// removed. A crash before the commit leaves a pending file without a key, which the next open
// deletes. A crash after it leaves the key, and the next open finishes the rename or removal.
void DataFolder::transactWithPackagingFile(const std::function<void(PreferenceStore::Transaction&)>& change,
                                           const std::optional<std::string>& packagingText) {
  PreferenceStore& store = preferences();
  // Written and synced before the transaction, so that a committed "replace" has a complete file
  // to put in place.
  if (packagingText) files_->writeDurably(pendingPackagingPath(), *packagingText);
  try {
    store.transact([&](PreferenceStore::Transaction& t) {
      change(t);
      // Part of the same transaction as the change, so the key exists exactly when the data was
      // committed.
      t.write(PreferenceStore::Write::text(kPendingFileChangeKey, packagingText ? "replace" : "remove"));
    });
  } catch (...) {
    // A failed cleanup must not hide the error that stopped the transaction, which is rethrown
    // below.
    try {
      files_->remove(pendingPackagingPath());
    } catch (const std::exception&) {
      // Removed at the next open: it was never recorded.
    }
    throw;
  }
  try {
    finishPendingFileChange();
  } catch (const std::exception& e) {
    // The data is already committed, so the message says so; a caller that took this for a plain
    // failure might apply the change twice.
    throw StorageError(std::string("the data was written, but the change could not be finished (") + e.what() +
                       "); it is finished when the data folder is next opened");
  }
}

// Afterwards each name counts as not loaded, and the isKnown checks answer false until something
// is noted again.
void DataFolder::forgetWhatWasRead() {
  loadStates_.clear();
  readable_.clear();
}

DataFolder::LoadState DataFolder::loadState(const std::string& name) const {
  auto it = loadStates_.find(name);
  return it == loadStates_.end() ? LoadState::NotLoaded : it->second;
}

void DataFolder::noteLoadFailed(const std::string& name) {
  loadStates_[name] = LoadState::Failed;
  // Without a fingerprint, no later check can take a text from an earlier successful read as still
  // known.
  readable_.erase(name);
}

void DataFolder::noteUnreadable(const std::string& name) {
  loadStates_[name] = LoadState::Unreadable;
  readable_.erase(name);
}

void DataFolder::noteReadable(const std::string& name, std::string_view text) {
  noteReadable(name, text, std::nullopt);
}

void DataFolder::noteReadable(const std::string& name, std::string_view text,
                              const std::optional<PreferenceStore::ChangeStamp>& stamp) {
  loadStates_[name] = LoadState::Loaded;
  // Size and hash stand in for the text, which is not kept. The stamp is absent when the shorter
  // overload was used, and isKnownUnchanged then answers false.
  readable_[name] = Fingerprint{text.size(), std::hash<std::string_view>{}(text), stamp, false};
}

void DataFolder::noteReadableRows(const std::string& name, const std::optional<PreferenceStore::ChangeStamp>& stamp) {
  loadStates_[name] = LoadState::Loaded;
  // Rows have no single text, so the size is left out and isKnownReadable answers false; the stamp
  // alone tells whether they changed.
  readable_[name] = Fingerprint{std::nullopt, 0, stamp, true};
}

// Needs three things at once: the last note was for rows, the name counts as loaded, and the
// store's stamp is still the one noted.
bool DataFolder::isKnownStoredAsRows(const std::string& name) {
  auto it = readable_.find(name);
  return it != readable_.end() && it->second.rows && loadState(name) == LoadState::Loaded && isKnownUnchanged(name);
}

bool DataFolder::isKnownUnchanged(const std::string& name) {
  auto it = readable_.find(name);
  if (it == readable_.end() || !it->second.stamp) return false;
  // May open the store, which is why this check is not const. If the store now gives no stamp, the
  // comparison fails and the answer is false.
  return preferences().changeStamp(name) == it->second.stamp;
}

// Copies what the other folder knows about a name, including that it knows nothing, so no older
// note survives here. The stamp comes from the caller, since isKnownUnchanged compares it with
// this folder's own store.
void DataFolder::adoptLoadState(const DataFolder& other, const std::string& name,
                                const std::optional<PreferenceStore::ChangeStamp>& stamp) {
  auto state = other.loadStates_.find(name);
  auto fingerprint = other.readable_.find(name);
  if (state == other.loadStates_.end()) {
    loadStates_.erase(name);
  } else {
    loadStates_[name] = state->second;
  }
  if (fingerprint == other.readable_.end()) {
    readable_.erase(name);
  } else {
    Fingerprint adopted = fingerprint->second;
    adopted.stamp = stamp;
    readable_[name] = adopted;
  }
}

bool DataFolder::isKnownReadable(const std::string& name, std::string_view text) const {
  auto it = readable_.find(name);
  // The sizes are compared first, so a text of another length is turned away without being hashed.
  return it != readable_.end() && it->second.size && *it->second.size == text.size() &&
         it->second.hash == std::hash<std::string_view>{}(text);
}

}  // namespace crumbwise
