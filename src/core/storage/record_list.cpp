/*
 * Reads and saves record lists as rows, while still accepting a list kept as text under its key. A
 * read looks under the key first, then at the rows, and notes in the folder what it found and at
 * which stamp. Saves rely on those notes: preserveUnreadableList uses them to skip rereading, and
 * saveRecordChange and appendRecordToList to write single rows in place of the whole list. The
 * saves commit through writeListRows, which renews the note.
 */
#include "storage/record_list.h"

#include "records/cost_catalog_item.h"
#include "records/fast_record_reader.h"
#include "records/recipe.h"
#include "records/record_json_writer.h"
#include "records/sale_event.h"
#include "storage/storage_error.h"

#include <stdexcept>

namespace crumbwise {
namespace {

using Transaction = PreferenceStore::Transaction;

// Runs `change`, which writes the list `key`, in one transaction, and notes the list as stored rows
// at the stamp the transaction left. That stamp is trusted only when this transaction was the one
// change between (the list's counter rose by exactly one).
void writeListRows(DataFolder& folder, const std::string& key, const std::function<void(Transaction&)>& change) {
  PreferenceStore& store = folder.preferences();
  std::optional<PreferenceStore::ChangeStamp> before;
  store.transact([&](Transaction& t) {
    before = stampOf(store, key);
    change(t);
  });
  const auto after = stampOf(store, key);
  // With 7 before, 8 after means this commit alone and the stamp is kept; 9 means another
  // transaction changed the list too, so the rows are noted without a stamp.
  const bool alone = before && after && after->byOthers == before->byOthers + 1;
  folder.noteReadableRows(key, alone ? after : std::nullopt);
}

template <class Record>
std::vector<Record> decodeJoinedRows(PreferenceStore& store, const std::string& key) {
  // What the reader leaves to fromJson, or a record that does not read: the list is read as one text,
  // as before, so it reads, or fails, with the same words.
  const auto value = readStoredListValue(store, key);
  return decodeRecordArray<Record>(value ? value->text : std::string("[]"));
}

template <class Record>
std::optional<std::vector<RecordRow>> rowsOf(const std::string& text) {
  std::vector<Record> records;
  try {
    records = decodeRecordArray<Record>(text);
  } catch (const std::exception&) {
    return std::nullopt;
  }
  auto texts = splitObjectArray(text);
  // Ids and texts are paired by position, which needs equal counts: with 3 texts and 2 records an
  // id could land on another record's text, so no rows are made.
  if (!texts || texts->size() != records.size()) return std::nullopt;
  std::vector<RecordRow> rows;
  rows.reserve(records.size());
  for (std::size_t i = 0; i < records.size(); ++i) rows.push_back(RecordRow{records[i].id, std::move((*texts)[i])});
  return rows;
}

}  // namespace

std::optional<std::vector<RecordRow>> recordRowsOf(const std::string& key, const std::string& text) {
  if (key == "recipes") return rowsOf<Recipe>(text);
  if (key == "costCatalogItems") return rowsOf<CostCatalogItem>(text);
  if (key == "saleEvents") return rowsOf<SaleEvent>(text);
  // An unknown key is a caller's mistake and throws; an absent result is kept for text that does
  // not read.
  throw std::invalid_argument("\"" + key + "\" is not a record list");
}

void writeListText(Transaction& transaction, const std::string& key, const std::string& text) {
  if (auto rows = recordRowsOf(key, text)) {
    // Clearing first also makes "[]" a stored, empty list rather than an absent one.
    transaction.clearList(key);
    for (const RecordRow& row : *rows) transaction.appendRecord(key, row.id, row.json);
    return;
  }
  transaction.dropList(key);
  transaction.write(PreferenceStore::Write::text(key, text));
}

std::optional<StoredListValue> readStoredListValue(PreferenceStore& store, const std::string& key) {
  if (const auto kind = store.kindOf(key)) {
    if (auto raw = store.rawValue(key)) return StoredListValue{*kind, std::move(*raw), false};
  }
  // Rows {"id":"a"} and {"id":"b"} are joined as [{"id":"a"},{"id":"b"}], and a stored list
  // without rows gives []. The kind is String so that preserveUnreadableList tries to decode
  // joined rows as well.
  StoredListValue value{PreferenceStore::Kind::String, "[", true};
  bool first = true;
  const bool stored = store.readRecords(key, [&](std::string_view json) {
    if (!first) value.text += ',';
    first = false;
    value.text.append(json);
  });
  if (!stored) return std::nullopt;
  value.text += ']';
  return value;
}

template <class Record>
RecordListRead<Record> readRecordList(DataFolder& folder, const std::string& key, bool emptyIsAbsent) {
  RecordListRead<Record> read;
  try {
    PreferenceStore& store = folder.preferences();
    const auto before = stampOf(store, key);
    std::optional<std::string> old;
    try {
      if (store.kindOf(key)) old = store.getString(key);
    } catch (const StorageError&) {
      // Passed on to the outer handler, which notes the failed load; the next handler would report
      // it as an unreadable list.
      throw;
    } catch (const std::exception& e) {
      // A value of another kind under the key does not read as a list.
      read.state = StoredListState::Unreadable;
      read.error = e.what();
      folder.noteUnreadable(key);
      return read;
    }
    if (old) {
      // The stamp is kept only if it was the same before and after the value was read; otherwise
      // the text read may not be the one now stored.
      const auto stamp = before && stampOf(store, key) == before ? before : std::nullopt;
      if (old->empty() && emptyIsAbsent) {
        folder.noteReadable(key, *old, stamp);
        return read;
      }
      try {
        read.records = decodeRecordArray<Record>(*old);
      } catch (const std::exception& e) {
        read.state = StoredListState::Unreadable;
        read.error = e.what();
        folder.noteUnreadable(key);
        return read;
      }
      read.state = StoredListState::Readable;
      folder.noteReadable(key, *old, stamp);
      return read;
    }

    FastRecordReader reader;
    bool declined = false;
    std::optional<PreferenceStore::ChangeStamp> stamp;
    const bool stored = store.readRecords(
        key,
        [&](std::string_view json) {
          // The callback cannot end the iteration, so once one record is declined the others are
          // skipped and the list is decoded again below.
          if (declined) return;
          if (auto record = reader.read<Record>(json)) {
            read.records.push_back(std::move(*record));
          } else {
            declined = true;
          }
        },
        &stamp);
    if (stored) {
      if (declined) {
        try {
          read.records = decodeJoinedRows<Record>(store, key);
        } catch (const StorageError&) {
          throw;
        } catch (const std::exception& e) {
          // Drops the records collected before the declined one; a failed decode has not replaced
          // them.
          read.records.clear();
          read.state = StoredListState::Unreadable;
          read.error = e.what();
          folder.noteUnreadable(key);
          return read;
        }
      }
      read.state = StoredListState::Readable;
    }
    folder.noteReadableRows(key, stamp);
    return read;
  } catch (const StorageError&) {
    folder.noteLoadFailed(key);
    throw;
  }
}

template <class Record>
void writeRecordRows(Transaction& transaction, const std::string& key, const std::vector<Record>& records) {
  transaction.clearList(key);
  std::string json;
  for (const Record& record : records) {
    writeRecordJson(record, json);
    transaction.appendRecord(key, record.id, json);
  }
}

void preserveUnreadableList(DataFolder& folder, const std::string& key, const ListDecoder& decode) {
  if (folder.loadState(key) == DataFolder::LoadState::Loaded && folder.isKnownUnchanged(key)) return;
  const auto value = readStoredListValue(folder.preferences(), key);
  // An empty value holds nothing worth keeping.
  if (!value || value->text.empty()) return;
  // After a failed load the text is copied even if it reads, since the caller's records were made
  // without it.
  if (folder.loadState(key) == DataFolder::LoadState::Failed) {
    keepUnseenListCopy(folder, key, value->text);
    return;
  }
  // Only text under the key is matched against the noted text; joined rows go on to the decoder.
  if (!value->rows && folder.isKnownReadable(key, value->text)) return;
  // A boolean or a list of texts under the key is not decoded and goes straight to the copy.
  if (value->kind == PreferenceStore::Kind::String && readsAsList(decode, value->text)) return;
  keepUnreadableListCopy(folder, key, value->text);
}

template <class Record>
void saveRecordList(DataFolder& folder, const std::string& key, const std::vector<Record>& records,
                    const ListDecoder& decode, const AlsoWrite& also) {
  // Runs before the transaction, so a copy that cannot be made stops the save with the stored list
  // untouched.
  preserveUnreadableList(folder, key, decode);
  writeListRows(folder, key, [&](Transaction& t) {
    writeRecordRows(t, key, records);
    if (also) also(t);
  });
}

template <class Record>
void saveRecordChange(DataFolder& folder, const std::string& key, const std::vector<Record>& listAfter,
                      const RecordChange& change, const ListDecoder& decode, const AlsoWrite& also) {
  const Record* record = nullptr;
  int withId = 0;
  if (change.kind == RecordChange::Kind::Put) {
    for (const Record& r : listAfter) {
      if (r.id != change.id) continue;
      if (record == nullptr) record = &r;
      ++withId;
    }
  }
  // With two records of one id, "the first" may not be the same record in memory (sale events are
  // kept newest first) and in the stored order: the whole list is written then.
  const bool rowsOnly = change.listWasAsStored && (change.kind == RecordChange::Kind::Remove || withId == 1) &&
                        folder.isKnownStoredAsRows(key);
  // A Put that finds no record with its id (withId is 0) also writes the whole list.
  if (!rowsOnly) {
    saveRecordList(folder, key, listAfter, decode, also);
    return;
  }
  // Any Put that gets here has its record set, as withId is 1; a removal leaves the text empty and
  // unused.
  std::string json;
  if (record != nullptr) writeRecordJson(*record, json);
  writeListRows(folder, key, [&](Transaction& t) {
    if (change.kind == RecordChange::Kind::Put) {
      t.putRecord(key, change.id, json);
    } else {
      t.removeRecords(key, change.id);
    }
    if (also) also(t);
  });
}

template <class Record>
void appendRecordToList(DataFolder& folder, const std::string& key, const Record& record, bool emptyIsAbsent,
                        const ListDecoder& decode) {
  if (!folder.isKnownStoredAsRows(key)) {
    RecordListRead<Record> read = readRecordList<Record>(folder, key, emptyIsAbsent);
    // The read above may itself find rows and note them, and then one row is enough. An unreadable
    // list comes back with no records, so the list saved holds just the new one, after
    // saveRecordList has kept a copy of the old value.
    if (read.state == StoredListState::Unreadable || !folder.isKnownStoredAsRows(key)) {
      read.records.push_back(record);
      saveRecordList(folder, key, read.records, decode);
      return;
    }
  }
  std::string json;
  writeRecordJson(record, json);
  writeListRows(folder, key, [&](Transaction& t) { t.appendRecord(key, record.id, json); });
}

// The templates are defined here and not in the header, so each record type needs an
// instantiation; a new one without it fails at link time, and recordRowsOf needs a branch for its
// key.
#define CRUMBWISE_RECORD_LIST(Record)                                                                            \
  template RecordListRead<Record> readRecordList<Record>(DataFolder&, const std::string&, bool);                 \
  template void writeRecordRows<Record>(Transaction&, const std::string&, const std::vector<Record>&);          \
  template void saveRecordList<Record>(DataFolder&, const std::string&, const std::vector<Record>&,              \
                                       const ListDecoder&, const AlsoWrite&);                                  \
  template void saveRecordChange<Record>(DataFolder&, const std::string&, const std::vector<Record>&,            \
                                         const RecordChange&, const ListDecoder&, const AlsoWrite&);           \
  template void appendRecordToList<Record>(DataFolder&, const std::string&, const Record&, bool, const ListDecoder&);

CRUMBWISE_RECORD_LIST(Recipe)
CRUMBWISE_RECORD_LIST(CostCatalogItem)
CRUMBWISE_RECORD_LIST(SaleEvent)
#undef CRUMBWISE_RECORD_LIST

}  // namespace crumbwise
