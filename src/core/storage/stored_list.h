#pragma once
#include <concepts>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "records/fast_record_reader.h"
#include "storage/data_folder.h"
#include "util/json.h"

namespace crumbwise {

// What a stored list holds, for tools that must tell "nothing stored" from "stored but unreadable".
enum class StoredListState { Absent, Readable, Unreadable };

// Decodes a JSON array of record objects with the records' fromJson over a parsed Json tree; any
// failure throws, naming what does not read.
template <class Record>
std::vector<Record> decodeRecordArrayFromJson(std::string_view text) {
  const Json parsed = parseJson(text);
  if (!parsed.is_array()) throw RecordError(std::string("expected a JSON array, found ") + parsed.type_name());
  std::vector<Record> records;
  records.reserve(parsed.size());
  for (std::size_t i = 0; i < parsed.size(); ++i) {
    if (!parsed[i].is_object()) throw RecordError("element " + std::to_string(i) + " is not a JSON object");
    records.push_back(Record::fromJson(parsed[i]));
  }
  return records;
}

// Decodes a JSON array of record objects; any failure throws (the loaders decide what it means) with
// decodeRecordArrayFromJson's error. The stored lists read through simdjson (fast_record_reader.h),
// several times faster; a Json tree is built only for a text that reader does not vouch for. A
// std::string with room for simdjson's padding after its text (as readStoredListText returns it)
// is read in place; any other text is copied first.
template <class Record, std::same_as<std::string> Text>
std::vector<Record> decodeRecordArray(const Text& text) {
  if constexpr (kFastReadable<Record>) {
    if (auto records = fastReadRecordArray<Record>(text)) return std::move(*records);
  }
  return decodeRecordArrayFromJson<Record>(text);
}

template <class Record>
std::vector<Record> decodeRecordArray(std::string_view text) {
  if constexpr (kFastReadable<Record>) {
    return decodeRecordArray<Record>(withFastReadPadding(text));
  } else {
    return decodeRecordArrayFromJson<Record>(text);
  }
}

using ListDecoder = std::function<void(std::string_view)>;

// The text stored under `key` for a list load (the SQLite store leaves room after it for simdjson's
// padding): absent when nothing is stored. A store that cannot
// be read throws StorageError and marks the list as failed, so no save trusts it; a value of another
// kind throws std::runtime_error (the list is then unreadable, like text that does not parse).
std::optional<std::string> readStoredListText(DataFolder& folder, const std::string& key);

// The packaging file's text, likewise: absent when there is no file, StorageError (marking the list
// failed) when it cannot be read.
std::optional<std::string> readStoredListFile(DataFolder& folder, const std::filesystem::path& file,
                                              const std::string& name);

// Before a save replaces the list stored under `key`: when the stored value does not read as a list
// (`decode` throws, or it is not a text), or when the last load of the list failed (so what is stored
// was never seen), a copy goes to backups/ first, so no stored list is ever silently lost. A value
// this folder read or wrote, in a store unchanged since, is not read again. Throws
// when the stored value cannot be read or the copy cannot be made; the caller must then not write.
void preserveUnreadablePreference(DataFolder& folder, const std::string& key, const ListDecoder& decode);

// The same for a list kept in a file; `name` names the copy.
void preserveUnreadableFile(DataFolder& folder, const std::filesystem::path& file, const std::string& name,
                            const ListDecoder& decode);

// Whether `decode` takes `text` without throwing.
bool readsAsList(const ListDecoder& decode, std::string_view text);
// A copy of a stored list `name` in backups/ before a save replaces it, with its log line: one that
// does not read, and one whose last load failed (so it was never seen).
void keepUnreadableListCopy(DataFolder& folder, const std::string& name, const std::string& text);
void keepUnseenListCopy(DataFolder& folder, const std::string& name, const std::string& text);
// The store's stamp of `key`; absent when it cannot be read (a stamp is only ever a reason not to
// read a value back, so one that cannot be read is no reason).
std::optional<PreferenceStore::ChangeStamp> stampOf(PreferenceStore& store, const std::string& key);

}  // namespace crumbwise
