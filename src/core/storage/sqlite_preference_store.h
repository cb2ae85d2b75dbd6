#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "storage/preference_store.h"

struct sqlite3;

namespace crumbwise {

// The preference store in an SQLite file (WAL mode) with one table:
//   preferences(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK (kind IN ('string','bool','stringList')),
//               value TEXT NOT NULL)
// Other tools read this file, so the schema and the value forms are fixed.
class SqlitePreferenceStore : public PreferenceStore {
 public:
  enum class Mode { ReadWrite, ReadOnly };

  // ReadWrite creates the file, and the table in a new empty file; ReadOnly needs an existing file.
  // Throws StorageError when the file cannot be opened, is not a database, or is a database
  // without the preferences table.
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

  void setString(const std::string& key, const std::string& value) override;
  void setBool(const std::string& key, bool value) override;
  void setStringList(const std::string& key, const std::vector<std::string>& value) override;
  void remove(const std::string& key) override;
  void writeAll(const std::vector<Write>& writes) override;
  // SQLite's data version (changed by other connections' commits) and this connection's count of
  // changed rows.
  std::optional<ChangeStamp> changeStamp() override;
  std::optional<ChangeStamp> changeStamp(const std::string& key) override;

  // The exact statement that creates the table.
  static const char* createTableSql();

 private:
  struct Row {
    Kind kind;
    std::string value;
  };
  std::optional<Row> read(const std::string& key);
  std::optional<Row> readBySelect(const std::string& key);
  Kind kindIn(const std::string& key, const std::string& kindName) const;
  // The row's value when it holds `expected`; throws when it holds another kind.
  std::optional<std::string> readAs(const std::string& key, Kind expected);
  void write(const std::string& key, Kind kind, const std::string& value);
  // Runs `change` in one transaction: all of it or nothing.
  void inTransaction(const std::string& what, const std::function<void()>& change);
  void upsert(const std::string& key, Kind kind, const std::string& value);
  void erase(const std::string& key);
  void exec(const char* sql, const std::string& what);
  long long count(const char* sql, const std::string& what);
  bool needsTable();
  [[noreturn]] void fail(const std::string& what) const;

  std::filesystem::path file_;
  sqlite3* db_ = nullptr;
  bool empty_ = false;  // read-only over a file without any table yet
  // This connection's writes per key, counted before each is tried (see changeStamp(key)).
  std::map<std::string, long long> keyWrites_;
};

class DataFolder;

// Whether `folder` keeps its preferences in its own database file, so that a worker thread's own
// read-only connection to the folder reads what this store holds (never for a store in memory).
bool readableFromAnotherConnection(DataFolder& folder);

}  // namespace crumbwise
