#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "storage/data_folder.h"
#include "storage/preference_store.h"
#include "storage/stored_list.h"

namespace crumbwise {

// The record lists ("recipes", "costCatalogItems", "saleEvents") as the services read and write them.
// A list is kept as rows, one per record, each holding the record's text as the list writer writes it.
// A folder written by an older build keeps a list as one text under its key among the preferences;
// such a value is the list's newest value while it is there (an upgrade or the next save of the list
// turns it into rows), so every reader below looks there first.

// A list's value in its list form: the value under its key when the older layout holds one (of
// whatever kind), else the JSON array of its rows' texts in list order, as `crumbwise-cli show`
// prints it and a backup holds it. Absent when nothing is stored.
struct StoredListValue {
  PreferenceStore::Kind kind = PreferenceStore::Kind::String;
  std::string text;
  bool rows = false;
};
std::optional<StoredListValue> readStoredListValue(PreferenceStore& store, const std::string& key);

// One read of a record list: whether something is stored and reads, its records, and why not.
template <class Record>
struct RecordListRead {
  StoredListState state = StoredListState::Absent;
  std::vector<Record> records;
  std::string error;  // the decode error of an unreadable list
};

// Reads the list `key` once, each record's text straight into the reader's buffer. An empty text under
// the key counts as nothing stored when `emptyIsAbsent`. Notes in `folder` what it found (readable,
// with the stamp at which it was stored, or unreadable). Throws StorageError, and notes the list as
// failed, when the store cannot be read; a list that does not read is never an exception here.
template <class Record>
RecordListRead<Record> readRecordList(DataFolder& folder, const std::string& key, bool emptyIsAbsent);

// More writes of the caller's, made in the same transaction as a list's change (another table, a
// preference): all of it is stored, or none of it.
using AlsoWrite = std::function<void(PreferenceStore::Transaction&)>;

// Writes `records` as the whole list `key` in `transaction` (as rows; any older value goes).
template <class Record>
void writeRecordRows(PreferenceStore::Transaction& transaction, const std::string& key,
                     const std::vector<Record>& records);

// Saves `records` as the whole list `key` in one transaction, after keeping a stored value that does
// not read (`decode` throws), or was never seen, in backups/ (preserveUnreadableList).
template <class Record>
void saveRecordList(DataFolder& folder, const std::string& key, const std::vector<Record>& records,
                    const ListDecoder& decode, const AlsoWrite& also = {});

// The change a change operation made to one record of a list in memory.
struct RecordChange {
  enum class Kind {
    Put,     // the first record with the id replaced in its place, or the record appended
    Remove,  // every record with the id removed
  };
  Kind kind = Kind::Put;
  std::string id;
  // The list in memory was, before this change, exactly the stored list (as read, or as saved since).
  bool listWasAsStored = false;
};

// Saves `listAfter`, the list after `change`: when the list in memory was the stored one and the
// folder knows the stored rows as unchanged since it read or wrote them, only the rows of the change
// are written (an edit or an insert one row, a removal the rows with that id); otherwise the whole
// list, as saveRecordList. One transaction either way, `also` included.
template <class Record>
void saveRecordChange(DataFolder& folder, const std::string& key, const std::vector<Record>& listAfter,
                      const RecordChange& change, const ListDecoder& decode, const AlsoWrite& also = {});

// Appends `record` to the stored list (one row). A list in the older layout, or one that does not
// read, is written whole: what was stored (nothing for a list that does not read, which is kept aside
// first) plus the record.
template <class Record>
void appendRecordToList(DataFolder& folder, const std::string& key, const Record& record, bool emptyIsAbsent,
                        const ListDecoder& decode);

// The rows of `text`, the list form of the list `key`, each record's text as it is in `text` (without
// white space outside its strings); absent when `text` does not read as that list.
std::optional<std::vector<RecordRow>> recordRowsOf(const std::string& key, const std::string& text);

// Writes `text`, a value in the list form of the list `key`, as that list in `transaction`: as its
// rows when it reads as the list, else unchanged under the key as the older layout keeps it (an
// empty sale-event text, which loads as nothing stored, too), where loads find it and the next save
// keeps a copy of it.
void writeListText(PreferenceStore::Transaction& transaction, const std::string& key, const std::string& text);

// Before a save replaces the list `key`: when the stored value does not read as a list (`decode`
// throws, or it is not a text), or when the last load of the list failed (so what is stored was never
// seen), a copy of its list form goes to backups/ first, so no stored list is ever silently lost. A
// list this folder read or wrote, in a store unchanged since, is not read again. Throws when the
// stored value cannot be read or the copy cannot be made; the caller must then not write.
void preserveUnreadableList(DataFolder& folder, const std::string& key, const ListDecoder& decode);

}  // namespace crumbwise
