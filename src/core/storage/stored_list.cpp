#include "storage/stored_list.h"

#include "storage/storage_error.h"
#include "util/diagnostics.h"

namespace crumbwise {
namespace {

bool reads(const ListDecoder& decode, std::string_view text) {
  try {
    decode(text);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

void keepCopy(DataFolder& folder, const std::string& name, const std::string& text) {
  const auto copy = folder.keepUnreadableCopy(name, text);
  diag::log("⚠️ The stored " + name + " could not be read; a copy was kept in " + copy.string() +
            " before replacing it");
}

void keepUnseenCopy(DataFolder& folder, const std::string& name, const std::string& text) {
  const auto copy = folder.keepCopy(name, "before-save", text);
  diag::log("⚠️ The stored " + name + " was not loaded before this save; a copy was kept in " + copy.string() +
            " before replacing it");
}

// A stamp is only ever a reason not to read a value back; one that cannot be read is no reason.
std::optional<PreferenceStore::ChangeStamp> stampOf(PreferenceStore& store, const std::string& key) {
  try {
    return store.changeStamp(key);
  } catch (const StorageError&) {
    return std::nullopt;
  }
}

}  // namespace

StampedListText readStampedListText(DataFolder& folder, const std::string& key) {
  try {
    PreferenceStore& store = folder.preferences();
    const auto before = stampOf(store, key);
    StampedListText read{store.getString(key), std::nullopt};
    if (before && stampOf(store, key) == before) read.stamp = before;
    return read;
  } catch (const StorageError&) {
    folder.noteLoadFailed(key);
    throw;
  }
}

void writeStoredListText(DataFolder& folder, const std::string& key, const std::string& text) {
  PreferenceStore& store = folder.preferences();
  const auto before = stampOf(store, key);
  store.setString(key, text);
  const auto after = stampOf(store, key);
  // Only this write may lie between the two stamps: no other connection committed meanwhile.
  const bool alone = before && after && before->byOthers == after->byOthers;
  folder.noteReadable(key, text, alone ? after : std::nullopt);
}

std::optional<std::string> readStoredListText(DataFolder& folder, const std::string& key) {
  try {
    return folder.preferences().getString(key);
  } catch (const StorageError&) {
    folder.noteLoadFailed(key);
    throw;
  }
}

std::optional<std::string> readStoredListFile(DataFolder& folder, const std::filesystem::path& file,
                                              const std::string& name) {
  try {
    return folder.files().read(file);
  } catch (const StorageError&) {
    folder.noteLoadFailed(name);
    throw;
  } catch (const std::exception& e) {
    folder.noteLoadFailed(name);
    throw StorageError(e.what());
  }
}

void preserveUnreadablePreference(DataFolder& folder, const std::string& key, const ListDecoder& decode) {
  PreferenceStore& store = folder.preferences();
  if (folder.loadState(key) == DataFolder::LoadState::Loaded && folder.isKnownUnchanged(key)) return;
  const auto raw = store.rawValue(key);
  // An empty value holds nothing worth keeping.
  if (!raw || raw->empty()) return;
  if (folder.loadState(key) == DataFolder::LoadState::Failed) {
    keepUnseenCopy(folder, key, *raw);
    return;
  }
  if (folder.isKnownReadable(key, *raw)) return;
  if (store.kindOf(key) == PreferenceStore::Kind::String && reads(decode, *raw)) return;
  keepCopy(folder, key, *raw);
}

void preserveUnreadableFile(DataFolder& folder, const std::filesystem::path& file, const std::string& name,
                            const ListDecoder& decode) {
  // A file that exists but cannot be read throws here, so it is not replaced unseen.
  const auto raw = folder.files().read(file);
  if (!raw || raw->empty()) return;
  if (folder.loadState(name) == DataFolder::LoadState::Failed) {
    keepUnseenCopy(folder, name, *raw);
    return;
  }
  if (folder.isKnownReadable(name, *raw) || reads(decode, *raw)) return;
  keepCopy(folder, name, *raw);
}

StoredListState preferenceListState(DataFolder& folder, const std::string& key, bool emptyIsAbsent,
                                    const ListDecoder& decode) {
  PreferenceStore& store = folder.preferences();
  const auto kind = store.kindOf(key);
  if (!kind) return StoredListState::Absent;
  const auto raw = store.rawValue(key);
  if (!raw) return StoredListState::Absent;
  if (raw->empty() && emptyIsAbsent && *kind == PreferenceStore::Kind::String) return StoredListState::Absent;
  if (*kind != PreferenceStore::Kind::String) return StoredListState::Unreadable;
  return reads(decode, *raw) ? StoredListState::Readable : StoredListState::Unreadable;
}

}  // namespace crumbwise
