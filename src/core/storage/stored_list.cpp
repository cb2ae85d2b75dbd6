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

}  // namespace

bool readsAsList(const ListDecoder& decode, std::string_view text) { return reads(decode, text); }

void keepUnreadableListCopy(DataFolder& folder, const std::string& name, const std::string& text) {
  const auto copy = folder.keepUnreadableCopy(name, text);
  diag::log("⚠️ The stored " + name + " could not be read; a copy was kept in " + copy.string() +
            " before replacing it");
}

void keepUnseenListCopy(DataFolder& folder, const std::string& name, const std::string& text) {
  const auto copy = folder.keepCopy(name, "before-save", text);
  diag::log("⚠️ The stored " + name + " was not loaded before this save; a copy was kept in " + copy.string() +
            " before replacing it");
}

std::optional<PreferenceStore::ChangeStamp> stampOf(PreferenceStore& store, const std::string& key) {
  try {
    return store.changeStamp(key);
  } catch (const StorageError&) {
    return std::nullopt;
  }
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
    keepUnseenListCopy(folder, key, *raw);
    return;
  }
  if (folder.isKnownReadable(key, *raw)) return;
  if (store.kindOf(key) == PreferenceStore::Kind::String && reads(decode, *raw)) return;
  keepUnreadableListCopy(folder, key, *raw);
}

void preserveUnreadableFile(DataFolder& folder, const std::filesystem::path& file, const std::string& name,
                            const ListDecoder& decode) {
  // A file that exists but cannot be read throws here, so it is not replaced unseen.
  const auto raw = folder.files().read(file);
  if (!raw || raw->empty()) return;
  if (folder.loadState(name) == DataFolder::LoadState::Failed) {
    keepUnseenListCopy(folder, name, *raw);
    return;
  }
  if (folder.isKnownReadable(name, *raw) || reads(decode, *raw)) return;
  keepUnreadableListCopy(folder, name, *raw);
}

}  // namespace crumbwise
