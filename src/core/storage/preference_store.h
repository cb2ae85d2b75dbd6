#pragma once
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace crumbwise {

// One record as a row: its id and its text.
struct RecordRow {
  std::string id;
  std::string json;
};

// The store of the data folder: the key-value preferences (texts, booleans and lists of texts) and
// the record lists ("recipes", "costCatalogItems", "saleEvents"), one row per record.
// Writes throw StorageError on failure and leave everything as it was. Reads throw StorageError
// when the store cannot be read, and std::runtime_error (not a StorageError) when the key holds a
// value of another kind than the getter's.
class PreferenceStore {
 public:
  enum class Kind { String, Bool, StringList };

  virtual ~PreferenceStore() = default;

  virtual std::optional<std::string> getString(const std::string& key) = 0;
  virtual std::optional<bool> getBool(const std::string& key) = 0;
  virtual std::optional<std::vector<std::string>> getStringList(const std::string& key) = 0;
  // The value's kind, or absent when the key holds nothing.
  virtual std::optional<Kind> kindOf(const std::string& key) = 0;
  // The value as stored: a text as is, a boolean as true/false, a list as a compact JSON array.
  virtual std::optional<std::string> rawValue(const std::string& key) = 0;

  // One change of a batch: a value in its stored form (see rawValue), or absent to remove the key.
  struct Write {
    std::string key;
    Kind kind = Kind::String;
    std::optional<std::string> value;

    static Write text(std::string key, std::string value);
    static Write boolean(std::string key, bool value);
    static Write stringList(std::string key, const std::vector<std::string>& values);
    static Write removal(std::string key);
  };

  // A value bound to a statement of Transaction::execute.
  using SqlValue = std::variant<std::nullptr_t, long long, double, std::string>;

  // The changes of one transaction. Record lists are named by their keys; a list that was kept
  // under its key among the preferences (the older layout) leaves it as soon as a transaction
  // writes the list's records, so the rows are its newest value.
  class Transaction {
   public:
    virtual ~Transaction() = default;
    virtual void write(const Write& write) = 0;
    // The list becomes stored and empty; appendRecord fills it.
    virtual void clearList(const std::string& list) = 0;
    // The list is no longer stored at all (loads find nothing).
    virtual void dropList(const std::string& list) = 0;
    virtual void appendRecord(const std::string& list, const std::string& id, std::string_view json) = 0;
    // Replaces the first record with `id` in its place, or appends when the list has none.
    virtual void putRecord(const std::string& list, const std::string& id, std::string_view json) = 0;
    // Removes every record with `id`.
    virtual void removeRecords(const std::string& list, const std::string& id) = 0;
    // Runs one statement on a table of the caller's (values bound as ?1, ?2, ...), in this same
    // transaction. The statement text must be the caller's own, never built from outside input.
    virtual void execute(const std::string& sql, const std::vector<SqlValue>& values) = 0;
  };
  // Runs `change` in one transaction: everything it wrote is stored, or, when anything throws
  // (the change itself, a statement or the commit), nothing is, and the error propagates.
  virtual void transact(const std::function<void(Transaction&)>& change) = 0;

  // Each a transaction of its own.
  void setString(const std::string& key, const std::string& value);
  void setBool(const std::string& key, bool value);
  void setStringList(const std::string& key, const std::vector<std::string>& value);
  void remove(const std::string& key);
  // Applies every change or none, so a crash or a failure midway never leaves part of a batch.
  void writeAll(const std::vector<Write>& writes);

  // Tells whether a stored value may have changed between two moments. For a preference key,
  // `byOthers` changes when another connection commits anything; for a record list, when any
  // connection commits a change to that list (a counter stored with it). `own` counts this store's
  // writes that touched the key or list, a write that failed too. Lets a save trust what it noted
  // about a stored list without reading it back.
  struct ChangeStamp {
    long long byOthers = 0;
    long long own = 0;
    bool operator==(const ChangeStamp&) const = default;
  };
  // Absent when the store cannot tell; then nothing is trusted without reading it.
  virtual std::optional<ChangeStamp> changeStamp(const std::string& key) = 0;

  // Calls `each` with the JSON text of every record of `list`, in list order, and returns true;
  // returns false without calling it when the list is not stored as rows. `stamp`, when given,
  // receives the list's stamp at which exactly these rows were stored.
  virtual bool readRecords(const std::string& list, const std::function<void(std::string_view json)>& each,
                           std::optional<ChangeStamp>* stamp = nullptr) = 0;

  // Runs one query on a table of the caller's (values bound as ?1, ?2, ...) and calls `each` with
  // every row's column values, in order. The statement text must be the caller's own, never built
  // from outside input. Throws StorageError when it cannot be read.
  virtual void select(const std::string& sql, const std::vector<SqlValue>& values,
                      const std::function<void(const std::vector<SqlValue>& row)>& each) = 0;
  // Whether the store holds the table `name` (a store made by an older build may lack one); looked
  // at when a data folder opens its store and before a table of the caller's is read.
  virtual bool hasTable(const std::string& name) = 0;

  // The record lists that have a value under their key among the preferences (the older layout),
  // in kRecordListKeys order; looked at once when a data folder opens its store.
  virtual std::vector<std::string> listsInOlderLayout() = 0;

  // Writes an exact copy of the whole store to `file` (which must not exist yet); throws
  // StorageError. Never leaves a partial copy under that name.
  virtual void copyTo(const std::filesystem::path& file) = 0;
};

// The record lists kept as rows, by key.
inline constexpr const char* kRecordListKeys[3] = {"recipes", "costCatalogItems", "saleEvents"};
bool isRecordList(std::string_view key);

// Stored kind names, as in the preferences table: "string", "bool", "stringList".
const char* preferenceKindName(PreferenceStore::Kind kind);
std::optional<PreferenceStore::Kind> preferenceKindFromName(const std::string& name);
// The message of a typed read that meets a value of another kind.
std::string wrongKindMessage(const std::string& key, PreferenceStore::Kind held, PreferenceStore::Kind expected);

// The stored text of a list of texts (a compact JSON array) and back. Reading throws
// std::runtime_error when the text is not an array of strings.
std::string encodeStringList(const std::vector<std::string>& values);
std::vector<std::string> decodeStringList(const std::string& text);

}  // namespace crumbwise
