/*
 * Keeps preferences and three record lists in one SQLite database: a preferences table of key,
 * kind and value text, one table of rows for each list, and record_lists, which says whether a
 * list is stored and counts its changes. Opening checks the schema before it creates anything.
 * Writes run inside transact, where a SqliteTransaction gathers the lists it touched and raises
 * their counters just before the commit; reads pass rows to callbacks while the mutex is held.
 * Change stamps pair a counter from the database with this object's own count of writes.
 * Whole-store copies go through a second connection to a new file.
 */
#include "storage/sqlite_preference_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <climits>
#include <cstring>
#include <functional>
#include <set>
#include <stdexcept>

#include "storage/data_folder.h"
#include "storage/price_history_table.h"
#include "storage/storage_error.h"

namespace crumbwise {
namespace {

// Finalizes the statement on every path, including exceptions.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
  // Finalizing a null statement does nothing, so a failed prepare needs no case of its own.
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  // SQLite reports success with a null statement when the text is empty or only a comment, so both
  // are checked.
  bool ok() const { return rc_ == SQLITE_OK && stmt_ != nullptr; }
  sqlite3_stmt* get() const { return stmt_; }

 private:
  sqlite3_stmt* stmt_ = nullptr;
  int rc_ = SQLITE_ERROR;
};

// Every value reaches SQLite as a bound parameter, never as part of the statement text. The text is
// not copied: it must outlive the statement's step (a list's text can be tens of megabytes).
bool bindText(sqlite3_stmt* stmt, int index, std::string_view text) {
  // SQLite takes the length as an int, and a longer text would wrap in the cast below. The false
  // result is handled by callers like any failed bind.
  if (text.size() > static_cast<std::size_t>(INT_MAX)) return false;
  return sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC) == SQLITE_OK;
}

std::string columnText(sqlite3_stmt* stmt, int index) {
  // The text is asked for before its size, because the call may convert the value and so change
  // its byte count. A NULL column gives an empty string.
  const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(stmt, index));
  if (bytes == nullptr) return {};
  return std::string(bytes, static_cast<std::size_t>(sqlite3_column_bytes(stmt, index)));
}

// Binds the caller's values as ?1, ?2, ...; SQLITE_OK or the first failure.
int bindValues(sqlite3_stmt* stmt, const std::vector<PreferenceStore::SqlValue>& values) {
  for (std::size_t i = 0; i < values.size(); ++i) {
    // SQLite numbers parameters from 1, so values[0] goes to ?1 and values[2] to ?3.
    const int index = static_cast<int>(i) + 1;
    int rc = SQLITE_OK;
    if (const auto* n = std::get_if<long long>(&values[i])) {
      rc = sqlite3_bind_int64(stmt, index, *n);
    } else if (const auto* d = std::get_if<double>(&values[i])) {
      rc = sqlite3_bind_double(stmt, index, *d);
    } else if (const auto* text = std::get_if<std::string>(&values[i])) {
      // The text is bound without a copy, so the caller's vector has to stay unchanged until the
      // statement has been stepped.
      rc = bindText(stmt, index, *text) ? SQLITE_OK : SQLITE_TOOBIG;
    } else {
      rc = sqlite3_bind_null(stmt, index);
    }
    if (rc != SQLITE_OK) return rc;
  }
  return SQLITE_OK;
}

// Room left after a value read from the store (the list readers' simdjson padding).
constexpr std::size_t kReadSpare = 64;

// Ties the name callers use for a list to its SQL table, for example "costCatalogItems" to
// cost_catalog_items, with each statement that table needs. Names differ in spelling, so SQL must
// use the table field and messages the list field.
struct RecordTable {
  const char* list;
  const char* table;
  // The statements of one table, written out so that no statement text is ever assembled.
  const char* create;
  const char* index;
  const char* select;
  // Like select but with the id as column 0 and the json as column 1, the order in which
  // readRecordRows takes them.
  const char* selectRows;
  const char* append;
  // An aggregate without GROUP BY returns one row even when nothing matches; its value is then
  // NULL, which putRecord relies on.
  const char* firstWithId;
  const char* update;
  const char* removeId;
  const char* removeAll;
};

// Both arguments must be string literals, since the compiler joins them with the SQL around them,
// and the values follow the order of the struct's fields. The position column is SQLite's own row
// id, so an insert that leaves it out gets one more than the largest: after positions 1, 2 and 5
// comes 6. That keeps ORDER BY position equal to the order of appending.
#define CRUMBWISE_RECORD_TABLE(LIST, TABLE)                                                                \
  RecordTable {                                                                                            \
    LIST, TABLE, "CREATE TABLE IF NOT EXISTS " TABLE "(position INTEGER PRIMARY KEY, id TEXT NOT NULL, json TEXT NOT NULL)", \
        "CREATE INDEX IF NOT EXISTS " TABLE "_by_id ON " TABLE "(id)", "SELECT json FROM " TABLE " ORDER BY position",        \
        "SELECT id, json FROM " TABLE " ORDER BY position",                                                \
        "INSERT INTO " TABLE "(id, json) VALUES (?1, ?2)",                                                 \
        "SELECT min(position) FROM " TABLE " WHERE id = ?1",                                               \
        "UPDATE " TABLE " SET id = ?1, json = ?2 WHERE position = ?3", "DELETE FROM " TABLE " WHERE id = ?1", \
        "DELETE FROM " TABLE                                                                               \
  }

// The number three is also built in elsewhere: open names the three list keys in its SQL, and
// writeCopyWithRows has three placeholders for moved lists. A further list has to be added in
// those places too.
const RecordTable kRecordTables[3] = {
    CRUMBWISE_RECORD_TABLE("recipes", "recipes"),
    CRUMBWISE_RECORD_TABLE("costCatalogItems", "cost_catalog_items"),
    CRUMBWISE_RECORD_TABLE("saleEvents", "sale_events"),
};
#undef CRUMBWISE_RECORD_TABLE

// The stored column tells an empty list that was saved (1, no rows) from a list that was never
// saved or was dropped (0). The changes column lets any connection notice a write without
// comparing rows.
const char* const kCreateRecordLists =
    "CREATE TABLE IF NOT EXISTS record_lists(name TEXT PRIMARY KEY, stored INTEGER NOT NULL, changes INTEGER NOT NULL)";

// Maps a list name to its table by exact comparison. An unknown name throws here, so statement
// text for a list is picked from the fixed table and never built from the caller's name.
const RecordTable& recordTable(const std::string& list) {
  for (const RecordTable& t : kRecordTables) {
    if (list == t.list) return t;
  }
  throw std::invalid_argument("\"" + list + "\" is not a record list");
}

}  // namespace

// The CHECK holds the kinds to three names, and kindIn turns them back into Kind values, so a new
// kind needs both sides changed. There is no IF NOT EXISTS: open runs this after needsTable has
// found an empty file.
const char* SqlitePreferenceStore::createTableSql() {
  return "CREATE TABLE preferences(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK (kind IN "
         "('string','bool','stringList')), value TEXT NOT NULL)";
}

// Returns record_lists first and then each list's table followed by its index, which cannot be
// made before its table: 1 + 3 * 2 = 7 statements. Every one has IF NOT EXISTS, so running them
// over tables that already exist changes nothing. The pointers refer to literals and stay valid
// for the life of the program.
std::vector<const char*> SqlitePreferenceStore::createRecordTablesSql() {
  std::vector<const char*> statements = {kCreateRecordLists};
  for (const RecordTable& t : kRecordTables) {
    statements.push_back(t.create);
    statements.push_back(t.index);
  }
  return statements;
}

const char* SqlitePreferenceStore::recordTableOf(const std::string& list) { return recordTable(list).table; }

SqlitePreferenceStore::SqlitePreferenceStore(const std::filesystem::path& file, Mode mode) : file_(file) {
  // Always an absolute path: SQLite built to accept URIs would read a folder named "file:..." as one
  // and put the store somewhere else.
  std::error_code ec;
  // file_ keeps the path as it was given, and only the path handed to SQLite is made absolute. An
  // absolute path leaves ec clear, so the check below concerns relative ones.
  const std::filesystem::path literal = file_.is_absolute() ? file_ : std::filesystem::absolute(file_, ec);
  if (ec) throw StorageError("cannot open preference store " + file_.string() + ": " + ec.message());
  open(literal.string(), mode);
}

// The special name goes straight to open. Made absolute like an ordinary path, it would name a
// real file on disk.
SqlitePreferenceStore::SqlitePreferenceStore(InMemory) : file_(":memory:") { open(":memory:", Mode::ReadWrite); }

void SqlitePreferenceStore::open(const std::string& path, Mode mode) {
  // Read-only mode leaves out the create flag, so a missing file is an error there, while
  // read-write mode makes it.
  const int flags = mode == Mode::ReadOnly ? SQLITE_OPEN_READONLY : (SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  const int rc = sqlite3_open_v2(path.c_str(), &db_, flags, nullptr);
  if (rc != SQLITE_OK) {
    // SQLite usually hands back a connection even when opening fails; it carries the message and
    // still has to be closed. It is null when there was no memory for it, and then the result code
    // supplies the text. The message is copied before the close frees it.
    std::string message = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    sqlite3_close(db_);
    db_ = nullptr;
    throw StorageError("cannot open preference store " + file_.string() + ": " + message);
  }
  try {
    // The app and the command line may touch the file at the same moment; wait instead of failing.
    sqlite3_busy_timeout(db_, 5000);
    if (mode == Mode::ReadOnly) {
      // A file whose creation was cut short holds no schema yet: nothing is stored in it.
      empty_ = needsTable();
    }
    if (mode == Mode::ReadWrite) {
      // The schema is checked before anything is written, so a file that is not our store stays
      // exactly as it was.
      const bool create = needsTable();
      // The journal mode cannot change inside a transaction, so this runs on its own. WAL lets
      // readers go on while one connection writes, and the setting stays in the file for later
      // connections. An in-memory database keeps its own mode without an error.
      exec("PRAGMA journal_mode=WAL", "cannot switch to WAL mode");
      if (create) {
        exec(createTableSql(), "cannot create the preferences table");
        // A new store starts its price history empty; an older one is started by its data folder.
        exec(kCreatePriceHistoryTableSql, "cannot create the price history table");
        exec(kCreatePriceHistoryIndexSql, "cannot create the price history table");
      }
      // A file of an older build that holds lists as values gets its tables when its data folder
      // moves the lists (after copying the store as it was); any other gets them now.
      if (!hasRecordTables() &&
          count("SELECT count(*) FROM preferences WHERE key IN ('recipes', 'costCatalogItems', 'saleEvents')",
                "cannot read the schema") == 0) {
        // While these tables are missing, touch refuses writes to rows and readRecords answers
        // that nothing is stored.
        createRecordTables();
      }
    }
  } catch (...) {
    // The destructor does not run when a constructor throws, so everything is released here.
    // Statements go first, because sqlite3_close refuses to close a connection that still has
    // some.
    for (auto& [sql, stmt] : statements_) sqlite3_finalize(stmt);
    statements_.clear();
    sqlite3_close(db_);
    db_ = nullptr;
    throw;
  }
}

long long SqlitePreferenceStore::count(const char* sql, const std::string& what) {
  Statement stmt(db_, sql);
  if (!stmt.ok() || sqlite3_step(stmt.get()) != SQLITE_ROW) fail(what);
  return sqlite3_column_int64(stmt.get(), 0);
}

// Has three outcomes: false when the preferences table exists, true when the schema is completely
// empty, and an exception when there is something else in it. The second count takes in indexes
// and views as well as tables.
bool SqlitePreferenceStore::needsTable() {
  const std::string what = "cannot read the schema";
  if (count("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'preferences'", what) > 0) {
    return false;
  }
  // Only a new, empty file gets the table. A database that holds other tables but not this one is
  // not our store (or a damaged one): showing it as "nothing stored" would invite saving over it.
  if (count("SELECT count(*) FROM sqlite_master", what) > 0) {
    throw StorageError("preference store " + file_.string() + ": the preferences table is missing");
  }
  return true;
}

// Only a yes is remembered. A no is asked again on each call, because another connection may
// create the tables at any time.
bool SqlitePreferenceStore::hasRecordTables() {
  if (recordTables_) return true;
  if (empty_) return false;
  // A file written by an older build has the preferences only (read-only connections see the tables
  // once a writer has made them).
  recordTables_ = count("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'record_lists'",
                        "cannot read the schema") > 0;
  return recordTables_;
}

// The write lock is taken at the start and the seven statements commit together, so no other
// connection sees half of the tables. recordTables_ is set after the commit, so a failure leaves
// it as it was.
void SqlitePreferenceStore::createRecordTables() {
  const std::string what = "cannot create the record tables";
  exec("BEGIN IMMEDIATE", what);
  try {
    for (const char* sql : createRecordTablesSql()) exec(sql, what);
    exec("COMMIT", what);
  } catch (...) {
    // The result is ignored on purpose: SQLite may have rolled back by itself already, and the
    // exception under way is the one to report.
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
  recordTables_ = true;
}

SqlitePreferenceStore::~SqlitePreferenceStore() {
  for (auto& [sql, stmt] : statements_) sqlite3_finalize(stmt);
  sqlite3_close(db_);
}

// Always throws. The message describes the latest failed call on this connection, so call it
// before any other SQLite call can replace the text.
void SqlitePreferenceStore::fail(const std::string& what) const {
  throw StorageError("preference store " + file_.string() + ": " + what + ": " + sqlite3_errmsg(db_));
}

void SqlitePreferenceStore::exec(const char* sql, const std::string& what) {
  char* error = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
    // SQLite allocated this text, so it is copied into a string first and then given back with
    // sqlite3_free before the throw.
    std::string message = error != nullptr ? error : sqlite3_errmsg(db_);
    sqlite3_free(error);
    throw StorageError("preference store " + file_.string() + ": " + what + ": " + message);
  }
}

// Prepares a statement at its first use and keeps it until the connection closes, which saves
// parsing the SQL again for every record written. A statement that fails to prepare is not kept,
// so the next call tries again.
sqlite3_stmt* SqlitePreferenceStore::cached(const char* sql, const std::string& what) {
  auto it = statements_.find(sql);
  if (it == statements_.end()) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr) != SQLITE_OK) {
      sqlite3_finalize(stmt);
      fail(what);
    }
    it = statements_.emplace(sql, stmt).first;
  }
  // An earlier use may have thrown halfway or left its row open, so each use starts from a reset
  // statement. Clearing the bindings also drops pointers to texts that may be gone by now. It
  // follows that asking for a statement while it is still being stepped further out makes that
  // outer loop lose its place.
  sqlite3_reset(it->second);
  sqlite3_clear_bindings(it->second);
  return it->second;
}

// Turns the stored kind name into a Kind. An unknown name throws runtime_error, as readAs and
// getBool do for contents that do not fit, while StorageError reports calls on the store that
// failed.
PreferenceStore::Kind SqlitePreferenceStore::kindIn(const std::string& key, const std::string& kindName) const {
  const auto kind = preferenceKindFromName(kindName);
  if (!kind) {
    throw std::runtime_error("preference store " + file_.string() + ": \"" + key + "\" has the unknown kind \"" +
                             kindName + "\"");
  }
  return *kind;
}

// Finds the kind and row id with one small query, then reads the value through a blob handle. No
// row gives nullopt, and whatever the handle cannot open goes to readBySelect, which returns the
// same Row by way of an ordinary query.
std::optional<SqlitePreferenceStore::Row> SqlitePreferenceStore::read(const std::string& key) {
  std::lock_guard lock(mutex_);
  if (empty_) return std::nullopt;
  const std::string what = "cannot read \"" + key + "\"";
  Statement stmt(db_, "SELECT kind, rowid FROM preferences WHERE key = ?1");
  if (!stmt.ok()) return readBySelect(key);  // a table without row ids, made by another tool
  if (!bindText(stmt.get(), 1, key)) fail(what);
  const int rc = sqlite3_step(stmt.get());
  if (rc == SQLITE_DONE) return std::nullopt;
  if (rc != SQLITE_ROW) fail(what);
  const Kind kind = kindIn(key, columnText(stmt.get(), 0));
  // The value is read straight into its string (the statement keeps the row's snapshot meanwhile):
  // a value of the older layout can be tens of megabytes, and selecting it would first copy it into
  // SQLite's own buffer. The spare room after the text lets the list readers parse it in place.
  sqlite3_blob* blob = nullptr;
  if (sqlite3_blob_open(db_, "main", "preferences", "value", sqlite3_column_int64(stmt.get(), 1), 0, &blob) !=
      SQLITE_OK) {
    // Closing a null handle does nothing, so this is right whether or not the failed open left
    // one.
    sqlite3_blob_close(blob);
    return readBySelect(key);
  }
  const int size = sqlite3_blob_bytes(blob);
  std::string value;
  // Reserving before resizing keeps the spare bytes in the capacity and out of the size: a text of
  // 1000 bytes gets room for at least 1064 while size() stays 1000. Without it the string could
  // have no room after its end.
  value.reserve(static_cast<std::size_t>(size) + kReadSpare);
  value.resize(static_cast<std::size_t>(size));
  const int readRc = size > 0 ? sqlite3_blob_read(blob, value.data(), size, 0) : SQLITE_OK;
  sqlite3_blob_close(blob);
  if (readRc != SQLITE_OK) fail(what);
  return Row{kind, std::move(value)};
}

std::optional<SqlitePreferenceStore::Row> SqlitePreferenceStore::readBySelect(const std::string& key) {
  const std::string what = "cannot read \"" + key + "\"";
  Statement stmt(db_, "SELECT kind, value FROM preferences WHERE key = ?1");
  if (!stmt.ok()) fail(what);
  if (!bindText(stmt.get(), 1, key)) fail(what);
  const int rc = sqlite3_step(stmt.get());
  if (rc == SQLITE_DONE) return std::nullopt;
  if (rc != SQLITE_ROW) fail(what);
  const Kind kind = kindIn(key, columnText(stmt.get(), 0));
  return Row{kind, columnText(stmt.get(), 1)};
}

// A missing key gives nullopt, but a key of another kind throws, so callers can tell "not set"
// from "set to something else".
std::optional<std::string> SqlitePreferenceStore::readAs(const std::string& key, Kind expected) {
  auto row = read(key);
  if (!row) return std::nullopt;
  if (row->kind != expected) {
    throw std::runtime_error(wrongKindMessage(key, row->kind, expected));
  }
  return std::move(row->value);
}

std::optional<std::string> SqlitePreferenceStore::getString(const std::string& key) {
  return readAs(key, Kind::String);
}

// Only the exact texts "true" and "false" count; "1" or "TRUE" throws instead of being taken for
// one of them.
std::optional<bool> SqlitePreferenceStore::getBool(const std::string& key) {
  auto value = readAs(key, Kind::Bool);
  if (!value) return std::nullopt;
  if (*value == "true") return true;
  if (*value == "false") return false;
  throw std::runtime_error("preference \"" + key + "\" holds the boolean text \"" + *value + "\"");
}

std::optional<std::vector<std::string>> SqlitePreferenceStore::getStringList(const std::string& key) {
  auto value = readAs(key, Kind::StringList);
  if (!value) return std::nullopt;
  return decodeStringList(*value);
}

// Reads the kind column alone, so asking about a key whose value is very large does not load that
// value.
std::optional<PreferenceStore::Kind> SqlitePreferenceStore::kindOf(const std::string& key) {
  std::lock_guard lock(mutex_);
  if (empty_) return std::nullopt;
  const std::string what = "cannot read \"" + key + "\"";
  sqlite3_stmt* stmt = cached("SELECT kind FROM preferences WHERE key = ?1", what);
  if (!bindText(stmt, 1, key)) fail(what);
  const int rc = sqlite3_step(stmt);
  if (rc == SQLITE_DONE) return std::nullopt;
  if (rc != SQLITE_ROW) fail(what);
  const Kind kind = kindIn(key, columnText(stmt, 0));
  // A statement left standing on a row keeps its read of the database open, so it is ended here.
  // The SQLITE_DONE return above needs no reset, since the statement has then run to its end.
  sqlite3_reset(stmt);
  return kind;
}

// Gives the stored text whatever the kind, so a boolean comes back as "true" or "false" and a
// string list in its encoded form.
std::optional<std::string> SqlitePreferenceStore::rawValue(const std::string& key) {
  auto row = read(key);
  if (!row) return std::nullopt;
  return std::move(row->value);
}

// One transaction's changes. Lists it touched get their change counter raised (and their state,
// stored or not, set) just before the commit.
class SqlitePreferenceStore::SqliteTransaction : public PreferenceStore::Transaction {
 public:
  explicit SqliteTransaction(SqlitePreferenceStore& store) : s_(store) {}

  void write(const Write& w) override {
    // This count is part of the key's change stamp. A rollback does not lower it again, so a stamp
    // can differ although nothing was saved.
    ++s_.keyWrites_[w.key];
    // A list's value in the older layout is the list's newest value: its counter moves too.
    if (isRecordList(w.key)) counted_.insert(w.key);
    const std::string what = "cannot write \"" + w.key + "\"";
    // A Write without a value means that the key is to be removed; removing a key that is not
    // there is no error.
    if (w.value) {
      sqlite3_stmt* stmt = s_.cached(
          "INSERT INTO preferences(key, kind, value) VALUES (?1, ?2, ?3) "
          "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
          what);
      if (!bindText(stmt, 1, w.key) || !bindText(stmt, 2, preferenceKindName(w.kind)) || !bindText(stmt, 3, *w.value) ||
          sqlite3_step(stmt) != SQLITE_DONE) {
        s_.fail(what);
      }
    } else {
      removeKey(w.key, what);
    }
  }

  // Deletes the rows but leaves the list marked as stored, so later reads find an empty list.
  void clearList(const std::string& list) override {
    const RecordTable& t = touch(list, true);
    step(s_.cached(t.removeAll, writing(list)), list);
  }

  // Deletes the same rows as clearList but marks the list as not stored, so later reads report
  // that there is none.
  void dropList(const std::string& list) override {
    const RecordTable& t = touch(list, false);
    step(s_.cached(t.removeAll, writing(list)), list);
  }

  // Adds a row at the end without looking for the id, so the same id can appear more than once in
  // a list.
  void appendRecord(const std::string& list, const std::string& id, std::string_view json) override {
    const RecordTable& t = touch(list, true);
    sqlite3_stmt* stmt = s_.cached(t.append, writing(list));
    if (!bindText(stmt, 1, id) || !bindText(stmt, 2, json)) s_.fail(writing(list));
    step(stmt, list);
  }

  // Replaces the first row with this id in its place, or appends when there is none. With ids A,
  // B, A at positions 1, 2 and 3, putting A rewrites position 1 and leaves position 3 alone;
  // putting C adds position 4. The second touch, made through appendRecord, does not count the
  // change twice.
  void putRecord(const std::string& list, const std::string& id, std::string_view json) override {
    const RecordTable& t = touch(list, true);
    sqlite3_stmt* find = s_.cached(t.firstWithId, writing(list));
    if (!bindText(find, 1, id) || sqlite3_step(find) != SQLITE_ROW) s_.fail(writing(list));
    const bool found = sqlite3_column_type(find, 0) != SQLITE_NULL;
    const sqlite3_int64 position = sqlite3_column_int64(find, 0);
    // The position has been copied out, so the search is ended before the same table is written.
    sqlite3_reset(find);
    if (!found) {
      appendRecord(list, id, json);
      return;
    }
    sqlite3_stmt* update = s_.cached(t.update, writing(list));
    if (!bindText(update, 1, id) || !bindText(update, 2, json) || sqlite3_bind_int64(update, 3, position) != SQLITE_OK) {
      s_.fail(writing(list));
    }
    step(update, list);
  }

  // Deletes every row with this id, not just the first. The list stays stored even when its last
  // row goes, and an id that matches nothing is no error.
  void removeRecords(const std::string& list, const std::string& id) override {
    const RecordTable& t = touch(list, true);
    sqlite3_stmt* stmt = s_.cached(t.removeId, writing(list));
    if (!bindText(stmt, 1, id)) s_.fail(writing(list));
    step(stmt, list);
  }

  // Runs the first statement in the text to its end and drops any rows it returns. It does not go
  // through touch or write, so it moves neither the list counters nor keyWrites_, even if the SQL
  // changes one of those tables.
  void execute(const std::string& sql, const std::vector<SqlValue>& values) override {
    Statement stmt(s_.db_, sql.c_str());
    const std::string what = "cannot run \"" + sql + "\"";
    if (!stmt.ok()) s_.fail(what);
    if (bindValues(stmt.get(), values) != SQLITE_OK) s_.fail(what);
    int rc = SQLITE_ROW;
    while (rc == SQLITE_ROW) rc = sqlite3_step(stmt.get());
    if (rc != SQLITE_DONE) s_.fail(what);
  }

  // Raises the counters of the lists this transaction changed.
  void finish() {
    // These lists had only their older-layout value written. One that was touched as rows as well
    // is skipped, because the loop below raises it, so a transaction raises a counter by one at
    // most: 7 becomes 8 after twenty appended records. An existing stored flag is left as it is.
    for (const std::string& list : counted_) {
      if (lists_.count(list) > 0 || !s_.hasRecordTables()) continue;
      const std::string what = writing(list);
      sqlite3_stmt* stmt = s_.cached(
          "INSERT INTO record_lists(name, stored, changes) VALUES (?1, 0, 1) "
          "ON CONFLICT(name) DO UPDATE SET changes = changes + 1",
          what);
      if (!bindText(stmt, 1, list)) s_.fail(what);
      step(stmt, list);
    }
    for (const auto& [list, stored] : lists_) {
      const std::string what = writing(list);
      sqlite3_stmt* stmt = s_.cached(
          "INSERT INTO record_lists(name, stored, changes) VALUES (?1, ?2, 1) "
          "ON CONFLICT(name) DO UPDATE SET stored = excluded.stored, changes = changes + 1",
          what);
      if (!bindText(stmt, 1, list) || sqlite3_bind_int(stmt, 2, stored ? 1 : 0) != SQLITE_OK) s_.fail(what);
      step(stmt, list);
    }
  }

 private:
  static std::string writing(const std::string& list) { return "cannot write \"" + list + "\""; }

  void step(sqlite3_stmt* stmt, const std::string& list) {
    if (sqlite3_step(stmt) != SQLITE_DONE) s_.fail(writing(list));
  }

  void removeKey(const std::string& key, const std::string& what) {
    sqlite3_stmt* stmt = s_.cached("DELETE FROM preferences WHERE key = ?1", what);
    if (!bindText(stmt, 1, key) || sqlite3_step(stmt) != SQLITE_DONE) s_.fail(what);
  }

  // Every row operation starts here. The last call in a transaction decides the stored flag: drop
  // then append ends as stored, append then drop as not stored. The first call for a list also
  // raises its write count and removes its older-layout value, so the two layouts do not both keep
  // a value.
  const RecordTable& touch(const std::string& list, bool stored) {
    const RecordTable& t = recordTable(list);
    if (!s_.hasRecordTables()) throw StorageError("preference store " + s_.file_.string() + ": the record tables are missing");
    auto [it, first] = lists_.try_emplace(list, stored);
    it->second = stored;
    if (first) {
      ++s_.keyWrites_[list];
      // The rows are the list's newest value from now on: the older layout's value goes.
      removeKey(list, writing(list));
    }
    return t;
  }

  SqlitePreferenceStore& s_;
  std::map<std::string, bool> lists_;  // touched lists: stored after the transaction or not
  std::set<std::string> counted_;      // lists whose value in the older layout was written
};

// Runs the caller's function as one unit: if it, the counters or the commit throws, everything is
// rolled back and the exception goes on to the caller.
void SqlitePreferenceStore::transact(const std::function<void(Transaction&)>& change) {
  std::lock_guard lock(mutex_);
  beforeWrite();
  const std::string what = "cannot write";
  // Takes the write lock before the change starts. Any wait for another writer, up to the busy
  // timeout, happens here and not halfway through the change.
  exec("BEGIN IMMEDIATE", what);
  try {
    SqliteTransaction transaction(*this);
    change(transaction);
    // Has to run before the commit, so that no connection can see new rows with an old counter.
    transaction.finish();
    exec("COMMIT", what);
  } catch (...) {
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

std::optional<PreferenceStore::ChangeStamp> SqlitePreferenceStore::changeStamp(const std::string& key) {
  std::lock_guard lock(mutex_);
  auto it = keyWrites_.find(key);
  const long long own = it == keyWrites_.end() ? 0 : it->second;
  if (isRecordList(key)) {
    // Without the tables there is no shared counter, so only this object's own writes can move the
    // stamp.
    if (!hasRecordTables()) return ChangeStamp{0, own};
    const std::string what = "cannot read the changes of \"" + key + "\"";
    sqlite3_stmt* stmt = cached("SELECT changes FROM record_lists WHERE name = ?1", what);
    if (!bindText(stmt, 1, key)) fail(what);
    const int rc = sqlite3_step(stmt);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) fail(what);
    const long long changes = rc == SQLITE_ROW ? sqlite3_column_int64(stmt, 0) : 0;
    sqlite3_reset(stmt);
    return ChangeStamp{changes, own};
  }
  // SQLite changes this number when another connection commits, but not for commits made on this
  // one; the own count covers those. It belongs to the whole file, so a write to a different key
  // moves the stamp too.
  const long long dataVersion = count("PRAGMA data_version", "cannot read the data version");
  return ChangeStamp{dataVersion, own};
}

// Reads a list's state and, if it is stored, passes each row to the callback in order. The callers
// hold the mutex and have checked that the record tables exist, since the first query needs
// record_lists. The result is the stored flag, so an empty stored list gives true without a single
// callback.
bool SqlitePreferenceStore::stepListRows(const std::string& list, const char* select, long long* changes,
                                         const std::function<void(sqlite3_stmt*)>& row) {
  const std::string what = "cannot read \"" + list + "\"";
  // The counter and the rows come from one snapshot.
  const bool own = sqlite3_get_autocommit(db_) != 0;
  if (own) exec("BEGIN", what);
  try {
    sqlite3_stmt* state = cached("SELECT stored, changes FROM record_lists WHERE name = ?1", what);
    if (!bindText(state, 1, list)) fail(what);
    const int rc = sqlite3_step(state);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) fail(what);
    const bool stored = rc == SQLITE_ROW && sqlite3_column_int(state, 0) != 0;
    if (changes != nullptr) *changes = rc == SQLITE_ROW ? sqlite3_column_int64(state, 1) : 0;
    sqlite3_reset(state);
    if (stored) {
      sqlite3_stmt* rows = cached(select, what);
      int step = SQLITE_ROW;
      while ((step = sqlite3_step(rows)) == SQLITE_ROW) row(rows);
      sqlite3_reset(rows);
      if (step != SQLITE_DONE) fail(what);
    }
    if (own) exec("COMMIT", what);
    return stored;
  } catch (...) {
    if (own) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

namespace {

// Points into SQLite's own memory, which lasts only until the statement is stepped or reset, so a
// callback must copy whatever it wants to keep.
std::string_view columnView(sqlite3_stmt* stmt, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
  return {text == nullptr ? "" : text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column))};
}

}  // namespace

// Builds the same pair as changeStamp, but takes the counter from the snapshot that supplied the
// rows, so the stamp belongs to exactly these records.
bool SqlitePreferenceStore::readRecords(const std::string& list, const std::function<void(std::string_view)>& each,
                                        std::optional<ChangeStamp>* stamp) {
  std::lock_guard lock(mutex_);
  const RecordTable& t = recordTable(list);
  auto it = keyWrites_.find(list);
  const long long ownWrites = it == keyWrites_.end() ? 0 : it->second;
  // Set before the early return, so a caller gets a usable stamp even when there are no record
  // tables.
  if (stamp != nullptr) *stamp = ChangeStamp{0, ownWrites};
  if (!hasRecordTables()) return false;
  long long changes = 0;
  const bool stored = stepListRows(list, t.select, &changes, [&](sqlite3_stmt* row) { each(columnView(row, 0)); });
  if (stamp != nullptr) *stamp = ChangeStamp{changes, ownWrites};
  return stored;
}

void SqlitePreferenceStore::select(const std::string& sql, const std::vector<SqlValue>& values,
                                   const std::function<void(const std::vector<SqlValue>&)>& each) {
  std::lock_guard lock(mutex_);
  const std::string what = "cannot run \"" + sql + "\"";
  Statement stmt(db_, sql.c_str());
  if (!stmt.ok() || bindValues(stmt.get(), values) != SQLITE_OK) fail(what);
  // One vector serves all rows and is overwritten at each step, so a callback that keeps values
  // must copy them. The column count is known before the first step.
  std::vector<SqlValue> row(static_cast<std::size_t>(sqlite3_column_count(stmt.get())));
  int rc = SQLITE_ROW;
  while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
    for (std::size_t i = 0; i < row.size(); ++i) {
      const int column = static_cast<int>(i);
      switch (sqlite3_column_type(stmt.get(), column)) {
        case SQLITE_INTEGER: row[i] = static_cast<long long>(sqlite3_column_int64(stmt.get(), column)); break;
        case SQLITE_FLOAT: row[i] = sqlite3_column_double(stmt.get(), column); break;
        case SQLITE_NULL: row[i] = nullptr; break;
        // Text arrives here and so does a blob, whose bytes are returned as a string.
        default: row[i] = columnText(stmt.get(), column); break;
      }
    }
    each(row);
  }
  if (rc != SQLITE_DONE) fail(what);
}

namespace {

// A table or other name from a file's schema, as an identifier that cannot end the statement.
std::string quotedName(std::string_view name) {
  // Doubles each quote inside the name, so a"b becomes "a""b" and still reads as one identifier.
  std::string quoted = "\"";
  for (const char c : name) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

// Flushes a file written by a connection of its own to the disk; the error's text when it cannot.
std::optional<std::string> syncToDisk(const std::filesystem::path& file) {
  // Flushing works on the file, not on what was written through this descriptor, so opening it for
  // reading is enough.
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0 || ::fsync(fd) != 0) {
    // Taken before the close below, which could overwrite errno.
    std::string why = std::strerror(errno);
    if (fd >= 0) ::close(fd);
    return why;
  }
  ::close(fd);
  return std::nullopt;
}

// A connection of its own to a file being written, closed on every path.
class Connection {
 public:
  explicit Connection(const std::filesystem::path& file) {
    if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
      const std::string why = db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory";
      // The destructor does not run after a constructor throws, so the handle is closed here, once
      // its message has been copied.
      sqlite3_close(db_);
      throw StorageError(why);
    }
  }
  ~Connection() {
    for (sqlite3_stmt* stmt : statements_) sqlite3_finalize(stmt);
    sqlite3_close(db_);
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // Throws SQLite's text alone; writeCopyWithRows adds the file name when it passes the error on.
  void run(const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
      const std::string why = error != nullptr ? error : sqlite3_errmsg(db_);
      sqlite3_free(error);
      throw StorageError(why);
    }
  }
  // One CREATE statement of a file's own schema: anything else, or after it, is refused, not run.
  void runSchemaStatement(const std::string& sql) {
    if (sql.size() < 7 || sqlite3_strnicmp(sql.c_str(), "CREATE ", 7) != 0) throw StorageError("the schema holds " + sql);
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, &tail);
    // The tail starts after the first statement, and only blanks and semicolons may follow. For
    // "CREATE TABLE a(x); DROP TABLE b" it holds the DROP, so alone is false and the && below
    // stops before even the CREATE is stepped.
    const bool alone = tail != nullptr && std::string_view(tail).find_first_not_of(" \t\r\n;") == std::string_view::npos;
    const bool done = rc == SQLITE_OK && stmt != nullptr && alone && sqlite3_step(stmt) == SQLITE_DONE;
    sqlite3_finalize(stmt);
    if (!done) throw StorageError(alone ? sqlite3_errmsg(db_) : "the schema holds more than one statement");
  }
  // The connection owns the returned statement and finalizes it when it closes, so callers must
  // not.
  sqlite3_stmt* prepare(const std::string& sql) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
      sqlite3_finalize(stmt);
      failed();
    }
    statements_.push_back(stmt);
    return stmt;
  }
  void stepDone(sqlite3_stmt* stmt) {
    if (sqlite3_step(stmt) != SQLITE_DONE) failed();
    // The reset makes the statement ready for the next row's bindings.
    sqlite3_reset(stmt);
  }
  [[noreturn]] void failed() const { throw StorageError(sqlite3_errmsg(db_)); }

 private:
  sqlite3* db_ = nullptr;
  std::vector<sqlite3_stmt*> statements_;
};

// Writes rows on a thread of its own while the caller reads and checks the next ones: the two go on
// side by side. Rows are handed over in batches of about a megabyte, two at most in hand at once.
class RowWriter {
 public:
  // A descriptor that cannot be opened stays at -1, which only skips the early write-out in run.
  // The thread starts in the body, when all the members it uses exist.
  RowWriter(Connection& copy, std::vector<sqlite3_stmt*> appends, const std::filesystem::path& file)
      : copy_(copy), appends_(std::move(appends)), file_(::open(file.c_str(), O_RDONLY | O_CLOEXEC)) {
    thread_ = std::thread([this] { run(); });
  }
  // Stops and joins the thread before the descriptor closes, also when the caller is leaving
  // through an exception. A batch already handed over is still written, but rows left in filling_
  // are not: finish has to be called for those.
  ~RowWriter() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
    if (file_ >= 0) ::close(file_);
  }
  RowWriter(const RowWriter&) = delete;
  RowWriter& operator=(const RowWriter&) = delete;

  void add(std::size_t table, std::string_view id, std::string_view json) {
    // Rows are kept as offsets because the text may move as it grows. With an empty batch, an id
    // of 2 bytes and a json of 10 give at = 0, and the next row starts at 12. Both views are
    // copied here, so they need to last only for this call.
    filling_.rows.push_back(Row{table, filling_.text.size(), id.size(), json.size()});
    filling_.text.append(id).append(json);
    if (filling_.text.size() >= kBatchBytes) handOver();
  }
  // Writes what is left and waits for it; throws what failed on the writing side.
  void finish() {
    // The last batch may be empty, which does no harm. The wait then covers both a batch not yet
    // picked up and one being written, so after a normal return the caller may use the connection
    // again.
    handOver();
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return (!pending_ && !writing_) || error_; });
    if (error_) std::rethrow_exception(error_);
  }

 private:
  static constexpr std::size_t kBatchBytes = std::size_t{1} << 20;
  struct Row {
    std::size_t table, at, idSize, jsonSize;
  };
  struct Batch {
    std::string text;
    std::vector<Row> rows;
    void clear() {
      text.clear();
      rows.clear();
    }
  };

  // Waits until the writer has taken the previous batch, which keeps a fast reader from piling up
  // rows in memory. The swap hands over the full buffers and gets emptied ones back for reuse. An
  // error on the writing thread surfaces here, on the caller's thread.
  void handOver() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return !pending_ || error_; });
    if (error_) std::rethrow_exception(error_);
    std::swap(filling_, waiting_);
    pending_ = true;
    changed_.notify_all();
    filling_.clear();
  }

  void run() {
    Batch batch;
    while (true) {
      {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return pending_ || stop_; });
        // Stopping is checked only through pending_, so a waiting batch is written before the
        // thread ends.
        if (!pending_) return;
        std::swap(batch, waiting_);
        pending_ = false;
        // Set under the same lock that clears pending_, so finish cannot find both flags false
        // while a batch is still in hand.
        writing_ = true;
        changed_.notify_all();
      }
      try {
        for (const Row& row : batch.rows) {
          sqlite3_stmt* append = appends_[row.table];
          const std::string_view text(batch.text);
          // The texts are bound in place, which is why the batch must stay untouched until the row
          // has been stepped.
          if (!bindText(append, 1, text.substr(row.at, row.idSize)) ||
              !bindText(append, 2, text.substr(row.at + row.idSize, row.jsonSize))) {
            copy_.failed();
          }
          copy_.stepDone(append);
        }
        // What SQLite has written out so far starts on its way to the disk now, so the flush at the
        // end has that much less to wait for.
        if (file_ >= 0) ::sync_file_range(file_, 0, 0, SYNC_FILE_RANGE_WRITE);
      } catch (...) {
        // An exception that left the thread would end the program, so it is kept for handOver or
        // finish to throw again.
        std::lock_guard lock(mutex_);
        error_ = std::current_exception();
      }
      batch.clear();
      {
        std::lock_guard lock(mutex_);
        writing_ = false;
      }
      changed_.notify_all();
      std::lock_guard lock(mutex_);
      if (error_) return;
    }
  }

  Connection& copy_;
  std::vector<sqlite3_stmt*> appends_;
  int file_;
  // The caller's thread fills filling_ without the lock; waiting_ passes between the threads and
  // is touched only under the mutex.
  Batch filling_, waiting_;
  std::mutex mutex_;
  std::condition_variable changed_;
  bool pending_ = false, writing_ = false, stop_ = false;
  std::exception_ptr error_;
  std::thread thread_;
};

}  // namespace

// Writes this store to a new file, taking the rows of the given lists from their sources instead
// of from the old layout. Returns true once at least one list has moved and the file is on disk.
// It returns false, leaving no file, when a source declines or no list moves; other failures
// remove the file and throw. This store's own contents are only read.
bool SqlitePreferenceStore::writeCopyWithRows(const std::filesystem::path& file,
                                              const std::map<std::string, RowSource>& lists) {
  std::lock_guard lock(mutex_);
  beforeWrite();
  std::error_code ec;
  // Must stay ahead of the try block: the handlers below delete the file, and one that was already
  // there must not be lost.
  if (std::filesystem::exists(file, ec) || ec) throw StorageError("cannot write " + file.string() + ": it exists");
  bool reading = false;
  // Thrown to leave the nested scopes, so that the writer thread and the copy's connection are
  // closed before the file is removed.
  struct NotMoved {};
  try {
    {
      Connection copy(file);
      // Nothing to roll back to: a copy cut short is thrown away whole, and it is synced once at the end.
      copy.run("PRAGMA journal_mode=OFF");
      copy.run("PRAGMA synchronous=OFF");
      // The page size and auto_vacuum only take effect in a database without tables, so both come
      // before the schema.
      copy.run("PRAGMA page_size=" + std::to_string(count("PRAGMA page_size", "cannot read the page size")));
      copy.run("PRAGMA auto_vacuum=" + std::to_string(count("PRAGMA auto_vacuum", "cannot read the schema")));
      // One snapshot of this store for everything read below, and no other writer meanwhile.
      exec("BEGIN IMMEDIATE", "cannot read the store");
      reading = true;
      std::vector<std::string> tables, laterSql;
      {
        // Row id order gives the schema in the order SQLite holds it. Entries without SQL are
        // indexes that SQLite makes by itself along with their tables.
        Statement schema(db_, "SELECT type, name, sql FROM sqlite_master WHERE sql IS NOT NULL ORDER BY rowid");
        if (!schema.ok()) fail("cannot read the schema");
        int rc = SQLITE_ROW;
        while ((rc = sqlite3_step(schema.get())) == SQLITE_ROW) {
          const std::string type = columnText(schema.get(), 0), name = columnText(schema.get(), 1);
          if (name.rfind("sqlite_", 0) == 0) continue;  // SQLite's own, made with the tables that need them
          if (type == "table") {
            copy.runSchemaStatement(columnText(schema.get(), 2));
            tables.push_back(name);
          } else {
            laterSql.push_back(columnText(schema.get(), 2));  // indexes and the like, after the rows
          }
        }
        if (rc != SQLITE_DONE) fail("cannot read the schema");
      }
      // Fills in whichever record tables the store did not have. They come after its own schema,
      // whose plain CREATE statements would fail on a table that already existed.
      copy.run(kCreateRecordLists);
      for (const RecordTable& t : kRecordTables) copy.run(t.create);
      copy.run("BEGIN");

      // The lists first: only those that move leave their key and their old rows behind.
      std::set<std::string> moved, movedTables;
      {
        // Both loops walk the same sorted map, so index picks the statement that belongs to the
        // list being read.
        std::vector<sqlite3_stmt*> appends;
        for (const auto& [list, source] : lists) appends.push_back(copy.prepare(recordTable(list).append));
        // Until finish returns, the copy's connection belongs to the writer thread, so this thread
        // only reads the store and queues rows. The scope joins the thread before the connection
        // is used for the other tables.
        RowWriter writer(copy, appends, file);
        std::size_t index = 0;
        for (const auto& [list, source] : lists) {
          const ListMove move = source([&](std::string_view id, std::string_view json) { writer.add(index, id, json); });
          if (move == ListMove::Declined) throw NotMoved{};
          // A list that stays handed nothing over (nothing stored, or not a text).
          if (move == ListMove::Moved) {
            moved.insert(list);
            movedTables.insert(recordTable(list).table);
          }
          ++index;
        }
        writer.finish();
      }
      // Also guarantees that movedNames below has an entry, which the size() - 1 there depends on.
      if (moved.empty()) throw NotMoved{};

      const std::vector<std::string> movedNames(moved.begin(), moved.end());  // bound, not copied, below
      for (const std::string& table : tables) {
        if (movedTables.count(table) > 0) continue;
        // The moved lists' keys among the preferences and their entries in record_lists stay out, by
        // the statement itself: a row read only to be passed over would read its whole value.
        std::string select = "SELECT * FROM " + quotedName(table);
        const bool named = table == "preferences" || table == "record_lists";
        if (named) select += table == "preferences" ? " WHERE key NOT IN (?1, ?2, ?3)" : " WHERE name NOT IN (?1, ?2, ?3)";
        Statement rows(db_, select.c_str());
        if (!rows.ok()) fail("cannot read " + table);
        // The last name is repeated in the places left over: if only "recipes" moved, all three
        // hold "recipes"; with two lists moved, the places hold the first, the second and the
        // second again.
        if (named) {
          // Every place taken (a NULL in NOT IN would leave out every row).
          for (std::size_t i = 0; i < 3; ++i) bindText(rows.get(), static_cast<int>(i) + 1, movedNames[std::min(i, movedNames.size() - 1)]);
        }
        const int columns = sqlite3_column_count(rows.get());
        std::string insert = "INSERT INTO " + quotedName(table) + " VALUES (";
        // Builds one numbered place for each column, so three columns give ?1,?2,?3. Both tables
        // come from the same CREATE text, so SELECT * supplies the values in the right order.
        for (int c = 1; c <= columns; ++c) insert += (c > 1 ? ",?" : "?") + std::to_string(c);
        sqlite3_stmt* put = copy.prepare(insert + ")");
        int rc = SQLITE_ROW;
        while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
          for (int c = 0; c < columns; ++c) {
            // Binding the column's value itself keeps its type, so integers, texts, blobs and
            // NULLs arrive as they were stored.
            if (sqlite3_bind_value(put, c + 1, sqlite3_column_value(rows.get(), c)) != SQLITE_OK) copy.failed();
          }
          copy.stepDone(put);
        }
        if (rc != SQLITE_DONE) fail("cannot read " + table);
      }
      std::map<std::string, long long> listChanges;
      if (hasRecordTables()) {
        Statement changes(db_, "SELECT name, changes FROM record_lists");
        if (!changes.ok()) fail("cannot read record_lists");
        while (sqlite3_step(changes.get()) == SQLITE_ROW) {
          listChanges[columnText(changes.get(), 0)] = sqlite3_column_int64(changes.get(), 1);
        }
      }
      // A plain INSERT works because the moved lists' old entries were left out above; otherwise
      // the primary key on name would clash.
      sqlite3_stmt* entry = copy.prepare("INSERT INTO record_lists(name, stored, changes) VALUES (?1, 1, ?2)");
      for (const std::string& list : moved) {
        // Goes one past the old counter, so 7 becomes 8 and a list without an entry starts at 1. A
        // stamp taken before the move therefore no longer matches.
        if (!bindText(entry, 1, list) || sqlite3_bind_int64(entry, 2, listChanges[list] + 1) != SQLITE_OK) copy.failed();
        copy.stepDone(entry);
      }
      copy.run("COMMIT");
      // Run after the rows are in, so an index is built once over the full table and a trigger
      // does not fire for copied rows.
      for (const std::string& sql : laterSql) copy.runSchemaStatement(sql);
      for (const RecordTable& t : kRecordTables) copy.run(t.index);
      // These two numbers live in the file's header, not in a table, so copying the rows does not
      // carry them over.
      copy.run("PRAGMA user_version=" + std::to_string(count("PRAGMA user_version", "cannot read the schema")));
      copy.run("PRAGMA application_id=" + std::to_string(count("PRAGMA application_id", "cannot read the schema")));
      reading = false;
      exec("COMMIT", "cannot read the store");
    }
    // The block above has closed the copy by now, so all that SQLite had to write is in the file.
    // Synchronous writing was off, which makes this the step that puts it on disk.
    if (auto why = syncToDisk(file)) throw StorageError(*why);
    return true;
  } catch (const NotMoved&) {
    // NotMoved is thrown only after the transaction has begun, so there is always one to end.
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    std::filesystem::remove(file, ec);
    return false;
  } catch (const std::exception& e) {
    if (reading) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    std::filesystem::remove(file, ec);
    throw StorageError("cannot write " + file.string() + ": " + e.what());
  }
}

// Hands over a long text without holding all of it in memory. False means there is no such key or
// it is not a string; true means the text was found, even if the callback stopped early or the
// text was empty and it was never called.
bool SqlitePreferenceStore::readTextInPieces(const std::string& key,
                                             const std::function<bool(std::string_view piece)>& each) {
  std::lock_guard lock(mutex_);
  if (empty_) return false;
  const std::string what = "cannot read \"" + key + "\"";
  Statement stmt(db_, "SELECT kind, rowid FROM preferences WHERE key = ?1");
  if (!stmt.ok() || !bindText(stmt.get(), 1, key)) fail(what);
  const int rc = sqlite3_step(stmt.get());
  if (rc == SQLITE_DONE) return false;
  if (rc != SQLITE_ROW) fail(what);
  if (kindIn(key, columnText(stmt.get(), 0)) != Kind::String) return false;
  sqlite3_blob* opened = nullptr;
  const int opening = sqlite3_blob_open(db_, "main", "preferences", "value", sqlite3_column_int64(stmt.get(), 1), 0, &opened);
  // Closed on every path, also when `each` throws.
  const std::unique_ptr<sqlite3_blob, int (*)(sqlite3_blob*)> blob(opened, sqlite3_blob_close);
  if (opening != SQLITE_OK) fail(what);
  constexpr int kPiece = 1 << 20;
  std::string piece(static_cast<std::size_t>(kPiece), '\0');
  const int size = sqlite3_blob_bytes(blob.get());
  for (int offset = 0; offset < size;) {
    // A text of 2.5 MiB comes as 1, 1 and 0.5 MiB. The cuts are made by bytes, so a character of
    // several bytes may be split between two pieces.
    const int length = std::min(kPiece, size - offset);
    if (sqlite3_blob_read(blob.get(), piece.data(), length, offset) != SQLITE_OK) fail(what);
    offset += length;
    if (!each(std::string_view(piece.data(), static_cast<std::size_t>(length)))) break;
  }
  return true;
}

bool SqlitePreferenceStore::leaveWalMode() {
  std::lock_guard lock(mutex_);
  // Asked once and answered at once: no waiting for readers that may stay for a long time.
  sqlite3_busy_timeout(db_, 0);
  Statement stmt(db_, "PRAGMA journal_mode=DELETE");
  const int rc = stmt.ok() ? sqlite3_step(stmt.get()) : SQLITE_ERROR;
  const bool left = rc == SQLITE_ROW && columnText(stmt.get(), 0) == "delete";
  sqlite3_busy_timeout(db_, 5000);
  return left;
}

bool SqlitePreferenceStore::hasTable(const std::string& name) {
  std::lock_guard lock(mutex_);
  if (empty_) return false;
  const std::string what = "cannot read the schema";
  Statement stmt(db_, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?1");
  if (!stmt.ok() || !bindText(stmt.get(), 1, name) || sqlite3_step(stmt.get()) != SQLITE_ROW) fail(what);
  return sqlite3_column_int64(stmt.get(), 0) > 0;
}

// A list whose key is still among the preferences is in the older layout. Each key is looked up
// under its own lock, so the answer is not a single snapshot of all of them.
std::vector<std::string> SqlitePreferenceStore::listsInOlderLayout() {
  std::vector<std::string> lists;
  for (const char* list : kRecordListKeys) {
    if (kindOf(list)) lists.emplace_back(list);
  }
  return lists;
}

// Copies through SQLite's backup into a ".partial" file and renames it at the end, so a file under
// the final name is a finished copy. Going through SQLite also brings along commits that are still
// in the WAL file.
void SqlitePreferenceStore::copyTo(const std::filesystem::path& file) {
  std::lock_guard lock(mutex_);
  const std::filesystem::path partial = file.string() + ".partial";
  std::error_code ec;
  if (std::filesystem::exists(file, ec)) throw StorageError("cannot copy the store: " + file.string() + " exists");
  std::filesystem::remove(partial, ec);
  sqlite3* copy = nullptr;
  // Always throws. The reason arrives as a string, already copied out of the connection that is
  // closed here.
  const auto failCopy = [&](const std::string& why) {
    sqlite3_close(copy);
    std::filesystem::remove(partial, ec);
    throw StorageError("cannot copy the store to " + file.string() + ": " + why);
  };
  if (sqlite3_open_v2(partial.c_str(), &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    failCopy(copy != nullptr ? sqlite3_errmsg(copy) : "out of memory");
  }
  sqlite3_backup* backup = sqlite3_backup_init(copy, "main", db_, "main");
  // SQLite leaves the reason on the destination connection, so the message is read from the copy.
  if (backup == nullptr) failCopy(sqlite3_errmsg(copy));
  const int rc = sqlite3_backup_step(backup, -1);
  sqlite3_backup_finish(backup);
  if (rc != SQLITE_DONE) failCopy(sqlite3_errstr(rc));
  // The copy is a whole database file of its own, not in WAL mode, so one file is the whole copy.
  if (sqlite3_exec(copy, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr) != SQLITE_OK) {
    failCopy(sqlite3_errmsg(copy));
  }
  sqlite3_close(copy);
  // failCopy can still be called below, and closing null does nothing, so the connection is not
  // closed twice.
  copy = nullptr;
  // Flushed before the rename, so the final name does not appear for contents that have not
  // reached the disk.
  if (auto why = syncToDisk(partial)) failCopy(*why);
  std::filesystem::rename(partial, file, ec);
  if (ec) failCopy(ec.message());
}

// Lists only what is in the preferences table; a record list kept as rows has no key here.
std::vector<std::string> SqlitePreferenceStore::keys() {
  std::lock_guard lock(mutex_);
  std::vector<std::string> keys;
  if (empty_) return keys;
  const std::string what = "cannot read the keys";
  Statement stmt(db_, "SELECT key FROM preferences ORDER BY key");
  if (!stmt.ok()) fail(what);
  int rc = SQLITE_ROW;
  while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) keys.push_back(columnText(stmt.get(), 0));
  if (rc != SQLITE_DONE) fail(what);
  return keys;
}

// Gives each row's id along with its json, in list order. False means that the list is not stored
// or the record tables do not exist; both views last only for the call.
bool SqlitePreferenceStore::readRecordRows(const std::string& list,
                                           const std::function<void(std::string_view, std::string_view)>& each) {
  std::lock_guard lock(mutex_);
  const RecordTable& t = recordTable(list);
  if (!hasRecordTables()) return false;
  return stepListRows(list, t.selectRows, nullptr,
                      [&](sqlite3_stmt* row) { each(columnView(row, 0), columnView(row, 1)); });
}

bool readableFromAnotherConnection(DataFolder& folder) {
  try {
    // The pointer form of the cast gives null for any other kind of store, which then counts as
    // not readable this way.
    auto* store = dynamic_cast<SqlitePreferenceStore*>(&folder.preferences());
    return store != nullptr && store->file() == folder.preferencesPath();
  } catch (const StorageError&) {
    return false;  // whoever reads next reports it
  }
}

}  // namespace crumbwise
