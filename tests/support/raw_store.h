#pragma once
#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "storage/sqlite_preference_store.h"

// Stores as an older build left them: the preferences table only, the record lists as texts under
// their keys; and plain SQLite reads of a store, as another tool makes them.
namespace crumbwise::testing_support {

class RawDb {
 public:
  explicit RawDb(const std::filesystem::path& file, bool readOnly = false) {
    const int flags = readOnly ? SQLITE_OPEN_READONLY : (SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (sqlite3_open_v2(file.c_str(), &db_, flags, nullptr) != SQLITE_OK) throw std::runtime_error("cannot open");
    sqlite3_busy_timeout(db_, 5000);
  }
  ~RawDb() { sqlite3_close(db_); }
  RawDb(const RawDb&) = delete;
  RawDb& operator=(const RawDb&) = delete;

  void exec(const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
      std::string message = error != nullptr ? error : "?";
      sqlite3_free(error);
      throw std::runtime_error(sql + ": " + message);
    }
  }
  // The first column of the first row as text ("(none)" without a row, "(null)" for NULL).
  std::string single(const std::string& sql) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
      sqlite3_finalize(stmt);
      throw std::runtime_error(sql + ": " + sqlite3_errmsg(db_));
    }
    std::string out = "(none)";
    if (sqlite3_step(stmt) == SQLITE_ROW) {
      const auto* text = sqlite3_column_text(stmt, 0);
      out = text != nullptr ? std::string(reinterpret_cast<const char*>(text), sqlite3_column_bytes(stmt, 0)) : "(null)";
    }
    sqlite3_finalize(stmt);
    return out;
  }
  bool hasTable(const std::string& name) {
    return single("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = '" + name + "'") == "1";
  }
  void put(const std::string& key, const std::string& kind, const std::string& value) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO preferences(key, kind, value) VALUES (?1, ?2, ?3)", -1, &stmt,
                       nullptr);
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(stmt, 2, kind.data(), static_cast<int>(kind.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(stmt, 3, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(stmt);
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) throw std::runtime_error(std::string("cannot put ") + key + ": " + sqlite3_errmsg(db_));
  }
  sqlite3* get() { return db_; }

 private:
  sqlite3* db_ = nullptr;
};

// Triggers on the record tables that log each row a statement writes (created in the store itself,
// so writes by any connection are counted).
class RowLog {
 public:
  explicit RowLog(const std::filesystem::path& store) : db_(store) {
    db_.exec("CREATE TABLE row_log(list TEXT, op TEXT)");
    for (const char* table : {"recipes", "cost_catalog_items", "sale_events"}) {
      for (const char* op : {"INSERT", "UPDATE", "DELETE"}) {
        db_.exec(std::string("CREATE TRIGGER log_") + table + "_" + op + " AFTER " + op + " ON " + table +
                 " BEGIN INSERT INTO row_log VALUES ('" + table + "', '" + op + "'); END");
      }
    }
  }
  // The rows written since the last call, as "table op" in order.
  std::vector<std::string> take() {
    std::vector<std::string> out;
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db_.get(), "SELECT list || ' ' || op FROM row_log ORDER BY rowid", -1, &stmt, nullptr);
    while (sqlite3_step(stmt) == SQLITE_ROW) out.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    db_.exec("DELETE FROM row_log");
    return out;
  }

 private:
  RawDb db_;
};

// A store file as an older build wrote it, holding `texts` (key -> text value) and nothing else.
inline void writeOldLayoutStore(const std::filesystem::path& file, const std::map<std::string, std::string>& texts) {
  RawDb db(file);
  db.exec("PRAGMA journal_mode=WAL");
  db.exec(SqlitePreferenceStore::createTableSql());
  for (const auto& [key, text] : texts) db.put(key, "string", text);
}

}  // namespace crumbwise::testing_support
