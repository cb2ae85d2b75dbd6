/*
 * Checks that two implementations of one key-value interface, a SQLite file and an in-memory
 * store, behave alike, and then checks what is particular to each. The parameterized suite writes
 * through the interface and reads back through the typed getters, kindOf and rawValue, once per
 * store. The plain tests cover the file's schema, its open modes and simulated write failures.
 * Where the file's content matters, helpers open a separate read-only connection, so a store
 * cannot vouch for its own output.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <memory>
#include <tuple>
#include <vector>

#include "storage/memory_preference_store.h"
#include "storage/sqlite_preference_store.h"
#include "storage/storage_error.h"
#include "storage_test_support.h"

namespace crumbwise {
namespace {

using testing_support::TempDir;
using Kind = PreferenceStore::Kind;

// Rows of a table as (key, kind, value), read with plain SQLite as another tool would.
std::vector<std::tuple<std::string, std::string, std::string>> rowsOf(const std::filesystem::path& file) {
  sqlite3* db = nullptr;
  // A function that returns a value cannot use ASSERT_*, so a failed open is recorded as a test
  // failure and the code carries on.
  EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* stmt = nullptr;
  EXPECT_EQ(sqlite3_prepare_v2(db, "SELECT key, kind, value FROM preferences ORDER BY key", -1, &stmt, nullptr),
            SQLITE_OK);
  std::vector<std::tuple<std::string, std::string, std::string>> rows;
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    // Copies the text at once, because SQLite's pointer holds only until the next step or
    // finalize. The columns must not be NULL, since std::string cannot be built from a null
    // pointer.
    auto text = [&](int i) { return std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, i))); };
    rows.emplace_back(text(0), text(1), text(2));
  }
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  return rows;
}

// Runs a query that must give exactly one row and returns its first column as text. With no row
// the result is empty, with several it is the last one, and in both cases the row count check
// fails and prints the SQL.
std::string querySingle(const std::filesystem::path& file, const char* sql) {
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* stmt = nullptr;
  EXPECT_EQ(sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr), SQLITE_OK);
  std::string out;
  int rows = 0;
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    ++rows;
    const auto* text = sqlite3_column_text(stmt, 0);
    // NULL gets a visible marker, so that it cannot be mistaken for an empty text.
    out = text != nullptr ? reinterpret_cast<const char*>(text) : "(null)";
  }
  EXPECT_EQ(rows, 1) << sql;
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  return out;
}

// Both stores must hold values in the same forms, so the memory store is a faithful stand-in.
class PreferenceStoreContract : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    // The parameter is a const char*, so it is made a string to compare the characters and not the
    // pointers.
    if (std::string(GetParam()) == "sqlite") {
      store_ = std::make_unique<SqlitePreferenceStore>(dir_.path() / "preferences.sqlite3");
    } else {
      store_ = std::make_unique<MemoryPreferenceStore>();
    }
  }
  // Declared before store_ and therefore destroyed after it: the store goes first, while its
  // directory object still exists.
  TempDir dir_;
  std::unique_ptr<PreferenceStore> store_;
};

TEST_P(PreferenceStoreContract, EachKindIsStoredInItsDocumentedForm) {
  // One write and what it must leave behind. The write is a function because each kind has its own
  // setter; raw is the exact stored text.
  struct Case {
    std::string key;
    std::function<void(PreferenceStore&)> write;
    Kind kind;
    std::string raw;
  };
  // Strings are stored as they are, without added quotes, while lists become JSON: the element a
  // "b" is stored as "a \"b\"", an empty element stays as "", and an empty list is [] rather than
  // an absent value.
  const std::vector<Case> cases = {
      {"text", [](PreferenceStore& s) { s.setString("text", "say \"hi\" – ü"); }, Kind::String, "say \"hi\" – ü"},
      {"empty", [](PreferenceStore& s) { s.setString("empty", ""); }, Kind::String, ""},
      {"on", [](PreferenceStore& s) { s.setBool("on", true); }, Kind::Bool, "true"},
      {"off", [](PreferenceStore& s) { s.setBool("off", false); }, Kind::Bool, "false"},
      {"list", [](PreferenceStore& s) { s.setStringList("list", {"Breads", "a \"b\"", ""}); }, Kind::StringList,
       "[\"Breads\",\"a \\\"b\\\"\",\"\"]"},
      {"none", [](PreferenceStore& s) { s.setStringList("none", {}); }, Kind::StringList, "[]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    c.write(*store_);
    EXPECT_EQ(store_->kindOf(c.key), c.kind);
    EXPECT_EQ(store_->rawValue(c.key), c.raw);
  }
  // Read only after all the cases are written, so a write that disturbed another key would show
  // here.
  EXPECT_EQ(store_->getString("text"), "say \"hi\" – ü");
  EXPECT_EQ(store_->getBool("on"), true);
  EXPECT_EQ(store_->getBool("off"), false);
  EXPECT_EQ(store_->getStringList("list"), (std::vector<std::string>{"Breads", "a \"b\"", ""}));
  EXPECT_EQ(store_->getStringList("none"), std::vector<std::string>{});
}

TEST_P(PreferenceStoreContract, OverwritingChangesTheKindAndRemoveClears) {
  store_->setBool("k", true);
  store_->setString("k", "now text");
  EXPECT_EQ(store_->getString("k"), "now text");
  // A getter of the wrong kind throws instead of converting or returning nullopt; nullopt is kept
  // for a key that is absent, as after the remove below.
  EXPECT_THROW(store_->getBool("k"), std::runtime_error);
  EXPECT_THROW(store_->getStringList("k"), std::runtime_error);

  store_->remove("k");
  EXPECT_EQ(store_->kindOf("k"), std::nullopt);
  EXPECT_EQ(store_->rawValue("k"), std::nullopt);
  EXPECT_EQ(store_->getString("k"), std::nullopt);
  EXPECT_NO_THROW(store_->remove("never-set"));
}

TEST_P(PreferenceStoreContract, KeysAndValuesAreDataNeverStatementText) {
  // Spliced into a quoted SQL literal, this text would end the literal and start a second
  // statement. It serves as key and as value, the value with one more quote so that the two
  // differ.
  const std::string hostile = "x'); DROP TABLE preferences; --";
  store_->setString(hostile, hostile + "\"");
  store_->setString("other", "still here");
  EXPECT_EQ(store_->getString(hostile), hostile + "\"");
  EXPECT_EQ(store_->getString("other"), "still here");
}

// Covers every TEST_P of the fixture, also those defined further down. The name function makes
// test names end in /sqlite or /memory instead of an index.
INSTANTIATE_TEST_SUITE_P(Stores, PreferenceStoreContract, ::testing::Values("sqlite", "memory"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

TEST(SqlitePreferenceStore, FileHoldsTheSharedTableAndTheRecordTablesInWalMode) {
  TempDir dir;
  const auto file = dir.path() / "preferences.sqlite3";
  {
    // The inner scope closes the store before the file is examined from outside.
    SqlitePreferenceStore store(file);
    store.setString("profit_mode", "Net");
    store.setBool("crumbwise_onboardingWelcomeSeen", true);
    store.setStringList("recipe_categories_v1", {"Breads"});
    store.transact([](PreferenceStore::Transaction& t) {
      t.clearList("recipes");
      t.appendRecord("recipes", "r1", R"({"id":"r1"})");
    });
  }
  // SQLite keeps the text of the column list as it was written, so even a change of spacing there
  // fails this check.
  EXPECT_EQ(querySingle(file, "SELECT sql FROM sqlite_master WHERE type = 'table' AND name = 'preferences'"),
            "CREATE TABLE preferences(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK (kind IN "
            "('string','bool','stringList')), value TEXT NOT NULL)");
  EXPECT_EQ(querySingle(file, "PRAGMA journal_mode"), "wal");
  const std::vector<std::tuple<std::string, std::string, std::string>> expected = {
      {"crumbwise_onboardingWelcomeSeen", "bool", "true"},
      {"profit_mode", "string", "Net"},
      {"recipe_categories_v1", "stringList", "[\"Breads\"]"},
  };
  EXPECT_EQ(rowsOf(file), expected);
  EXPECT_EQ(querySingle(file, "SELECT id || ' ' || json FROM recipes"), R"(r1 {"id":"r1"})");
  // The clear and the append ran in one transaction and leave changes at 1, not 2.
  EXPECT_EQ(querySingle(file, "SELECT name || ' ' || stored || ' ' || changes FROM record_lists"), "recipes 1 1");

  // Opening again keeps the values and adds nothing to the schema.
  const std::string schema = "SELECT group_concat(type || ':' || name, ',') FROM (SELECT * FROM sqlite_master ORDER BY name)";
  // Taken before the second open, to be compared with the same query after it. The
  // sqlite_autoindex entries are made by SQLite itself for the primary keys.
  const std::string tables = querySingle(file, schema.c_str());
  EXPECT_EQ(tables,
            "table:cost_catalog_items,index:cost_catalog_items_by_id,table:preferences,table:price_history,"
            "index:price_history_by_item,table:recipes,index:recipes_by_id,table:record_lists,table:sale_events,"
            "index:sale_events_by_id,"
            "index:sqlite_autoindex_preferences_1,index:sqlite_autoindex_record_lists_1");
  SqlitePreferenceStore reopened(file);
  EXPECT_EQ(reopened.getStringList("recipe_categories_v1"), std::vector<std::string>{"Breads"});
  EXPECT_EQ(querySingle(file, schema.c_str()), tables);
}

TEST(SqlitePreferenceStore, ReadOnlyNeedsAnExistingFileAndRefusesWrites) {
  TempDir dir;
  const auto file = dir.path() / "preferences.sqlite3";
  EXPECT_THROW(SqlitePreferenceStore(file, SqlitePreferenceStore::Mode::ReadOnly), std::runtime_error);
  // The refused open must not leave a new file behind.
  EXPECT_FALSE(std::filesystem::exists(file));

  // The temporary store is destroyed at the end of this statement, so the file exists and its
  // writer is gone before the reader opens.
  SqlitePreferenceStore(file).setString("recipes", "[]");
  SqlitePreferenceStore reader(file, SqlitePreferenceStore::Mode::ReadOnly);
  EXPECT_EQ(reader.getString("recipes"), "[]");
  EXPECT_THROW(reader.setString("recipes", "[1]"), std::runtime_error);
  EXPECT_EQ(reader.getString("recipes"), "[]");
}

// A store whose creation was cut short (killed before its table was made) holds nothing; reading
// it is not an error. A database with other tables but not ours is one.
TEST(SqlitePreferenceStore, ReadOnlyOverAFileWithoutSchemaFindsNothing) {
  TempDir dir;
  const auto blank = dir.path() / "blank.sqlite3";
  testing_support::writeText(blank, "");
  SqlitePreferenceStore reader(blank, SqlitePreferenceStore::Mode::ReadOnly);
  EXPECT_EQ(reader.getString("recipes"), std::nullopt);
  EXPECT_EQ(reader.rawValue("saleEvents"), std::nullopt);

  const auto foreign = dir.path() / "foreign.sqlite3";
  // Needs the sqlite3 command-line program. A failure stops the test, because a missing file would
  // also make the read-only open throw.
  ASSERT_EQ(std::system(("sqlite3 '" + foreign.string() + "' 'CREATE TABLE other(x)'").c_str()), 0);
  EXPECT_THROW(SqlitePreferenceStore(foreign, SqlitePreferenceStore::Mode::ReadOnly), StorageError);
}

TEST(SqlitePreferenceStore, UnopenableFileIsAClearError) {
  TempDir dir;
  const auto file = dir.path() / "preferences.sqlite3";
  testing_support::writeText(file, "this is not a database file, just some text that is long enough");
  // The error may come from the constructor or from the first read; either one passes, as long as
  // its message names the file.
  try {
    SqlitePreferenceStore store(file);
    store.getString("recipes");
    FAIL() << "expected an error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
  }
}

TEST(MemoryPreferenceStore, FailingWritesThrowAndChangeNothing) {
  MemoryPreferenceStore store;
  store.setString("recipes", "[]");
  store.failWrites("disk full");
  // A try block instead of EXPECT_THROW, because the text given to failWrites must come back as
  // the message.
  try {
    store.setString("recipes", "[{}]");
    FAIL() << "expected an error";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "disk full");
  }
  EXPECT_THROW(store.setBool("flag", true), std::runtime_error);
  EXPECT_THROW(store.remove("recipes"), std::runtime_error);
  EXPECT_EQ(store.getString("recipes"), "[]");
  EXPECT_EQ(store.kindOf("flag"), std::nullopt);

  // nullopt ends the failures, and the write refused above now succeeds.
  store.failWrites(std::nullopt);
  store.setString("recipes", "[{}]");
  EXPECT_EQ(store.getString("recipes"), "[{}]");
}

TEST_P(PreferenceStoreContract, LongTextsReadBackExactly) {
  // Tens of megabytes of stored list span many database pages.
  std::string text;
  // Appends numbered pieces until the text has at least 3,000,000 bytes; the first, for i = 0, is
  // 20 bytes long. The numbers make a lost or repeated stretch visible, and the two-byte é shows
  // whether a character split between chunks is joined again.
  for (int i = 0; text.size() < 3'000'000; ++i) text += "{\"n\":" + std::to_string(i) + ",\"t\":\"caf\xC3\xA9\"},";
  store_->setString("long", text);
  store_->setString("after", "x");
  EXPECT_EQ(store_->getString("long"), text);
  EXPECT_EQ(store_->rawValue("long"), text);
  // A much shorter value over the long one must leave none of the old text behind.
  store_->setString("long", "short now");
  EXPECT_EQ(store_->getString("long"), "short now");
}

// Another tool may make the table without row ids; its values still read.
TEST(SqlitePreferenceStore, ReadsATableWithoutRowIds) {
  TempDir dir;
  const auto file = dir.path() / "preferences.sqlite3";
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  // Such a table has no rowid column, so a read that relies on one would fail here.
  const std::string create = std::string(SqlitePreferenceStore::createTableSql()) + " WITHOUT ROWID";
  ASSERT_EQ(sqlite3_exec(db, create.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "INSERT INTO preferences VALUES ('recipes', 'string', '[]'), ('on', 'bool', 'true')",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);

  SqlitePreferenceStore store(file);
  EXPECT_EQ(store.getString("recipes"), "[]");
  EXPECT_EQ(store.getBool("on"), true);
  EXPECT_EQ(store.rawValue("missing"), std::nullopt);
  // Writing must work on this table too, replacing the row that the other connection inserted.
  store.setString("recipes", "[1]");
  EXPECT_EQ(store.getString("recipes"), "[1]");
}

}  // namespace
}  // namespace crumbwise
