#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "storage/preference_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace crumbwise {

// The store in an SQLite file (WAL mode). Other tools read this file, so the tables and value forms
// are fixed (README.md, "The data folder"):
//   preferences(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK (kind IN ('string','bool','stringList')),
//               value TEXT NOT NULL)
//   record_lists(name TEXT PRIMARY KEY, stored INTEGER NOT NULL, changes INTEGER NOT NULL)
//   recipes / cost_catalog_items / sale_events(position INTEGER PRIMARY KEY, id TEXT NOT NULL,
//               json TEXT NOT NULL), each with an index on id
//   price_history (storage/price_history_table.h), made with a new file; a file of an older build
//               gets it when its data folder starts the price history
// A connection may be used from several threads in turn; its calls are serialised.
class SqlitePreferenceStore : public PreferenceStore {
 public:
  enum class Mode { ReadWrite, ReadOnly };

  // ReadWrite creates the file, and all tables in a new empty file (a file made by an older build
  // gets the record tables when its data folder upgrades it); ReadOnly needs an existing file and
  // creates nothing. Throws StorageError when the file cannot be opened, is not a database, or is a
  // database without the preferences table.
  explicit SqlitePreferenceStore(const std::filesystem::path& file, Mode mode = Mode::ReadWrite);
  const std::filesystem::path& file() const { return file_; }
  ~SqlitePreferenceStore() override;
  SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
  SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

  std::optional<std::string> getString(const std::string& key) override;
  std::optional<bool> getBool(const std::string& key) override;
  std::optional<std::vector<std::string>> getStringList(const std::string& key) override;
  std::optional<Kind> kindOf(const std::string& key) override;
  std::optional<std::string> rawValue(const std::string& key) override;

  void transact(const std::function<void(Transaction&)>& change) override;
  // Preference keys: SQLite's data version (changed by other connections' commits) and this
  // connection's writes to the key. Record lists: the list's stored change counter and this
  // connection's writes to the list.
  std::optional<ChangeStamp> changeStamp(const std::string& key) override;
  bool readRecords(const std::string& list, const std::function<void(std::string_view json)>& each,
                   std::optional<ChangeStamp>* stamp = nullptr) override;
  void select(const std::string& sql, const std::vector<SqlValue>& values,
              const std::function<void(const std::vector<SqlValue>& row)>& each) override;
  bool hasTable(const std::string& name) override;
  std::vector<std::string> listsInOlderLayout() override;
  // With SQLite's online backup API, then flushed to disk.
  void copyTo(const std::filesystem::path& file) override;

  // What a list's rows did in writeCopyWithRows: moved into the rows; left as it is (not a text, an
  // empty text); or did not read, which stops the whole copy.
  enum class ListMove { Moved, Stays, Declined };
  // Hands a list's rows, in order, to `append`, and says what came of it.
  using RowSource = std::function<ListMove(const std::function<void(std::string_view id, std::string_view json)>& append)>;
  // Writes a new store file at `file` that holds what this store holds, except that each list in
  // `lists` that moves is kept as the rows its source hands over, with no value under its key, as a
  // transaction of clearList and appendRecord would leave it. Written without a journal and flushed
  // to disk. False, with no file left, when a source declined or none moved; throws StorageError.
  bool writeCopyWithRows(const std::filesystem::path& file, const std::map<std::string, RowSource>& lists);
  // The text value under `key` handed to `each` in pieces, in order, without ever holding it whole;
  // `each` returns false to stop. False when the key holds no text.
  bool readTextInPieces(const std::string& key, const std::function<bool(std::string_view piece)>& each);
  // Takes the file out of WAL mode, so that it is one whole file with nothing of it in another (its
  // content stays as it is). False, changing nothing, while another connection has it open.
  bool leaveWalMode();

  // Every preference key, in key order (an exact copy is put back key by key).
  std::vector<std::string> keys();
  // As readRecords, with each record's id.
  bool readRecordRows(const std::string& list, const std::function<void(std::string_view id, std::string_view json)>& each);

  // The exact statement that creates the preferences table.
  static const char* createTableSql();
  // The statements that make the record tables where they are missing (IF NOT EXISTS).
  static std::vector<const char*> createRecordTablesSql();
  // The table that holds the records of a list key ("saleEvents" -> "sale_events").
  static const char* recordTableOf(const std::string& list);

 protected:
  // A store in memory (MemoryPreferenceStore).
  struct InMemory {};
  explicit SqlitePreferenceStore(InMemory);
  // Called before every transaction is begun; a throw stops it before anything is written.
  virtual void beforeWrite() {}

 private:
  class SqliteTransaction;
  struct Row {
    Kind kind;
    std::string value;
  };
  void open(const std::string& path, Mode mode);
  std::optional<Row> read(const std::string& key);
  std::optional<Row> readBySelect(const std::string& key);
  Kind kindIn(const std::string& key, const std::string& kindName) const;
  // The row's value when it holds `expected`; throws when it holds another kind.
  std::optional<std::string> readAs(const std::string& key, Kind expected);
  void exec(const char* sql, const std::string& what);
  long long count(const char* sql, const std::string& what);
  bool needsTable();
  bool hasRecordTables();
  void createRecordTables();
  // A prepared statement kept for the life of the connection, reset and cleared of bindings.
  sqlite3_stmt* cached(const char* sql, const std::string& what);
  // Runs `select` (a statement of the list's table) and hands `row` each row, in one snapshot with
  // the list's entry in record_lists; false, with no rows, when the list is not kept in rows.
  // `changes` gets the list's change counter. The caller holds mutex_.
  bool stepListRows(const std::string& list, const char* select, long long* changes,
                    const std::function<void(sqlite3_stmt*)>& row);
  [[noreturn]] void fail(const std::string& what) const;

  std::filesystem::path file_;
  sqlite3* db_ = nullptr;
  bool empty_ = false;         // read-only over a file without any table yet
  bool recordTables_ = false;  // the record tables exist (known once seen)
  std::map<std::string, sqlite3_stmt*> statements_;
  std::recursive_mutex mutex_;
  // This connection's writes per key or list, counted before each is tried (see changeStamp).
  std::map<std::string, long long> keyWrites_;
};

class DataFolder;

// Whether `folder` keeps its preferences in its own database file, so that a worker thread's own
// read-only connection to the folder reads what this store holds (never for a store in memory).
bool readableFromAnotherConnection(DataFolder& folder);

}  // namespace crumbwise
