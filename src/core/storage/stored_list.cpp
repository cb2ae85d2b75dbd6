#include "storage/stored_list.h"

#include "storage/atomic_file.h"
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

}  // namespace

void preserveUnreadablePreference(DataFolder& folder, const std::string& key, const ListDecoder& decode) {
  PreferenceStore& store = folder.preferences();
  const auto raw = store.rawValue(key);
  // An empty value holds nothing worth keeping.
  if (!raw || raw->empty() || folder.isKnownReadable(key, *raw)) return;
  if (store.kindOf(key) == PreferenceStore::Kind::String && reads(decode, *raw)) return;
  keepCopy(folder, key, *raw);
}

void preserveUnreadableFile(DataFolder& folder, const std::filesystem::path& file, const std::string& name,
                            const ListDecoder& decode) {
  // A file that exists but cannot be read throws here, so it is not replaced unseen.
  const auto raw = readWholeFile(file);
  if (!raw || raw->empty() || folder.isKnownReadable(name, *raw) || reads(decode, *raw)) return;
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
