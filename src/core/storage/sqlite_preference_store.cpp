#include "storage/sqlite_preference_store.h"

#include <sqlite3.h>

#include <climits>
#include <functional>
#include <stdexcept>

#include "storage/data_folder.h"
#include "storage/storage_error.h"

namespace crumbwise {
namespace {

// Finalizes the statement on every path, including exceptions.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  bool ok() const { return rc_ == SQLITE_OK && stmt_ != nullptr; }
  sqlite3_stmt* get() const { return stmt_; }

  // Every value reaches SQLite as a bound parameter, never as part of the statement text.
  bool bind(int index, const std::string& text) {
    if (text.size() > static_cast<std::size_t>(INT_MAX)) return false;
    return sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) ==
           SQLITE_OK;
  }

  // Without a copy: the text must outlive the statement. A list's text can be tens of megabytes.
  bool bindUncopied(int index, const std::string& text) {
    if (text.size() > static_cast<std::size_t>(INT_MAX)) return false;
    return sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC) == SQLITE_OK;
  }

  std::string columnText(int index) const {
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, index));
    if (bytes == nullptr) return {};
    return std::string(bytes, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, index)));
  }

 private:
  sqlite3_stmt* stmt_ = nullptr;
  int rc_ = SQLITE_ERROR;
};

// Room left after a value read from the store (the list readers' simdjson padding).
constexpr std::size_t kReadSpare = 64;

}  // namespace

const char* SqlitePreferenceStore::createTableSql() {
  return "CREATE TABLE preferences(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK (kind IN "
         "('string','bool','stringList')), value TEXT NOT NULL)";
}

SqlitePreferenceStore::SqlitePreferenceStore(const std::filesystem::path& file, Mode mode) : file_(file) {
  const int flags = mode == Mode::ReadOnly ? SQLITE_OPEN_READONLY : (SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  // Always an absolute path: SQLite built to accept URIs would read a folder named "file:..." as one
  // and put the store somewhere else.
  std::error_code ec;
  const std::filesystem::path literal = file_.is_absolute() ? file_ : std::filesystem::absolute(file_, ec);
  if (ec) throw StorageError("cannot open preference store " + file_.string() + ": " + ec.message());
  const int rc = sqlite3_open_v2(literal.c_str(), &db_, flags, nullptr);
  if (rc != SQLITE_OK) {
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
      exec("PRAGMA journal_mode=WAL", "cannot switch to WAL mode");
      if (create) exec(createTableSql(), "cannot create the preferences table");
    }
  } catch (...) {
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

SqlitePreferenceStore::~SqlitePreferenceStore() { sqlite3_close(db_); }

void SqlitePreferenceStore::fail(const std::string& what) const {
  throw StorageError("preference store " + file_.string() + ": " + what + ": " + sqlite3_errmsg(db_));
}

void SqlitePreferenceStore::exec(const char* sql, const std::string& what) {
  char* error = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
    std::string message = error != nullptr ? error : sqlite3_errmsg(db_);
    sqlite3_free(error);
    throw StorageError("preference store " + file_.string() + ": " + what + ": " + message);
  }
}

PreferenceStore::Kind SqlitePreferenceStore::kindIn(const std::string& key, const std::string& kindName) const {
  const auto kind = preferenceKindFromName(kindName);
  if (!kind) {
    throw std::runtime_error("preference store " + file_.string() + ": \"" + key + "\" has the unknown kind \"" +
                             kindName + "\"");
  }
  return *kind;
}

std::optional<SqlitePreferenceStore::Row> SqlitePreferenceStore::read(const std::string& key) {
  if (empty_) return std::nullopt;
  const std::string what = "cannot read \"" + key + "\"";
  Statement stmt(db_, "SELECT kind, rowid FROM preferences WHERE key = ?1");
  if (!stmt.ok()) return readBySelect(key);  // a table without row ids, made by another tool
  if (!stmt.bind(1, key)) fail(what);
  const int rc = sqlite3_step(stmt.get());
  if (rc == SQLITE_DONE) return std::nullopt;
  if (rc != SQLITE_ROW) fail(what);
  const Kind kind = kindIn(key, stmt.columnText(0));
  // The value is read straight into its string (the statement keeps the row's snapshot meanwhile):
  // a list's text can be tens of megabytes, and selecting it would first copy it into SQLite's own
  // buffer. The spare room after the text lets the list readers parse it in place.
  sqlite3_blob* blob = nullptr;
  if (sqlite3_blob_open(db_, "main", "preferences", "value", sqlite3_column_int64(stmt.get(), 1), 0, &blob) !=
      SQLITE_OK) {
    sqlite3_blob_close(blob);
    return readBySelect(key);
  }
  const int size = sqlite3_blob_bytes(blob);
  std::string value;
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
  if (!stmt.bind(1, key)) fail(what);
  const int rc = sqlite3_step(stmt.get());
  if (rc == SQLITE_DONE) return std::nullopt;
  if (rc != SQLITE_ROW) fail(what);
  const Kind kind = kindIn(key, stmt.columnText(0));
  return Row{kind, stmt.columnText(1)};
}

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

std::optional<PreferenceStore::Kind> SqlitePreferenceStore::kindOf(const std::string& key) {
  auto row = read(key);
  if (!row) return std::nullopt;
  return row->kind;
}

std::optional<std::string> SqlitePreferenceStore::rawValue(const std::string& key) {
  auto row = read(key);
  if (!row) return std::nullopt;
  return std::move(row->value);
}

void SqlitePreferenceStore::inTransaction(const std::string& what, const std::function<void()>& change) {
  exec("BEGIN IMMEDIATE", what);
  try {
    change();
    exec("COMMIT", what);
  } catch (...) {
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

void SqlitePreferenceStore::upsert(const std::string& key, Kind kind, const std::string& value) {
  ++keyWrites_[key];
  Statement stmt(db_,
                 "INSERT INTO preferences(key, kind, value) VALUES (?1, ?2, ?3) "
                 "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value");
  if (!stmt.ok() || !stmt.bind(1, key) || !stmt.bind(2, preferenceKindName(kind)) || !stmt.bindUncopied(3, value) ||
      sqlite3_step(stmt.get()) != SQLITE_DONE) {
    fail("cannot write \"" + key + "\"");
  }
}

void SqlitePreferenceStore::erase(const std::string& key) {
  ++keyWrites_[key];
  Statement stmt(db_, "DELETE FROM preferences WHERE key = ?1");
  if (!stmt.ok() || !stmt.bind(1, key) || sqlite3_step(stmt.get()) != SQLITE_DONE) {
    fail("cannot write \"" + key + "\"");
  }
}

void SqlitePreferenceStore::write(const std::string& key, Kind kind, const std::string& value) {
  inTransaction("cannot write \"" + key + "\"", [&] { upsert(key, kind, value); });
}

void SqlitePreferenceStore::writeAll(const std::vector<Write>& writes) {
  if (writes.empty()) return;
  const std::string what = writes.size() == 1 ? "cannot write \"" + writes.front().key + "\"" : "cannot write";
  inTransaction(what, [&] {
    for (const Write& w : writes) {
      if (w.value) {
        upsert(w.key, w.kind, *w.value);
      } else {
        erase(w.key);
      }
    }
  });
}

std::optional<PreferenceStore::ChangeStamp> SqlitePreferenceStore::changeStamp() {
  const long long dataVersion = count("PRAGMA data_version", "cannot read the data version");
  return ChangeStamp{dataVersion, static_cast<long long>(sqlite3_total_changes64(db_))};
}

std::optional<PreferenceStore::ChangeStamp> SqlitePreferenceStore::changeStamp(const std::string& key) {
  const long long dataVersion = count("PRAGMA data_version", "cannot read the data version");
  auto it = keyWrites_.find(key);
  return ChangeStamp{dataVersion, it == keyWrites_.end() ? 0 : it->second};
}

void SqlitePreferenceStore::setString(const std::string& key, const std::string& value) {
  write(key, Kind::String, value);
}

void SqlitePreferenceStore::setBool(const std::string& key, bool value) {
  write(key, Kind::Bool, value ? "true" : "false");
}

void SqlitePreferenceStore::setStringList(const std::string& key, const std::vector<std::string>& value) {
  write(key, Kind::StringList, encodeStringList(value));
}

void SqlitePreferenceStore::remove(const std::string& key) { writeAll({Write::removal(key)}); }

bool readableFromAnotherConnection(DataFolder& folder) {
  try {
    auto* store = dynamic_cast<SqlitePreferenceStore*>(&folder.preferences());
    return store != nullptr && store->file() == folder.preferencesPath();
  } catch (const StorageError&) {
    return false;  // whoever reads next reports it
  }
}

}  // namespace crumbwise
