// A process killed (SIGKILL) in the middle of saving a large list, or of moving lists of the older
// layout into rows, leaves the store readable, with either the old list or the new one (the old
// layout or the new one), never a mix and never nothing.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <thread>

#include "crash_process.h"
#include "raw_store.h"
#include "record_builders.h"
#include "records/record_json_writer.h"
#include "storage/data_folder.h"
#include "storage/packaging_service.h"
#include "storage/record_list.h"
#include "storage/sales_data_service.h"
#include "storage_test_support.h"

namespace crumbwise {
namespace {

constexpr int kEvents = 600;

// All events of one list carry one tag ("A" or "B"); anything else is a torn list.
std::string tagOf(const std::vector<SaleEvent>& events) {
  if (events.size() != static_cast<std::size_t>(kEvents)) return "size " + std::to_string(events.size());
  const char tag = events.front().id[0];
  for (const auto& e : events) {
    if (e.id[0] != tag) return "mixed";
  }
  return std::string(1, tag);
}

TEST(StorageCrash, KilledDuringSavesLeavesTheOldOrTheNewList) {
  testing_support::TempDir dir;
  std::mt19937 random(20261215);
  std::uniform_int_distribution<int> pause(0, 400);
  int rounds = 0;
  for (int round = 0; round < 10; ++round) {
    FILE* output = nullptr;
    const pid_t pid = testing_support::startCrashWriter(dir.path().string(), std::to_string(kEvents), output);
    ASSERT_GT(pid, 0);
    char line[64];
    ASSERT_NE(std::fgets(line, sizeof line, output), nullptr) << "the writer never saved";
    std::this_thread::sleep_for(std::chrono::milliseconds(pause(random)));
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    std::fclose(output);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself";

    DataFolder folder(dir.path());
    std::vector<SaleEvent> events;
    ASSERT_NO_THROW(events = SalesDataService(folder).loadSalesEvents()) << "round " << round;
    const std::string tag = tagOf(events);
    EXPECT_TRUE(tag == "A" || tag == "B") << "round " << round << ": " << tag;
    std::vector<PackagingItem> boxes;
    ASSERT_NO_THROW(boxes = PackagingService(folder).loadPackagingItems());
    ASSERT_EQ(boxes.size(), 50u) << "round " << round;
    for (const auto& box : boxes) EXPECT_EQ(box.id[0], boxes.front().id[0]);
    ++rounds;
  }
  std::printf("[ crash ] %d rounds killed mid-save, every store readable\n", rounds);
}

// The older layout, moved into rows by the opening process: killed at any moment, the store holds the
// three lists either all as texts under their keys (no rows) or all as rows (no texts), and they load
// complete either way; every finished copy in backups/ is the store as it was.
TEST(StorageCrash, KilledDuringTheUpgradeLeavesTheOldOrTheNewLayout) {
  using testing_support::RawDb;
  constexpr int kUpgradeEvents = 3000;
  testing_support::TempDir dir;
  std::vector<SaleEvent> events;
  for (int i = 0; i < kUpgradeEvents; ++i) {
    auto line = testing_support::productLine("Loaf", "r1", 10 + i % 7, 8, 6.5);
    events.push_back(testing_support::saleEvent("e" + std::to_string(i), DateTime::local(2025, 1 + i % 12, 1 + i % 28),
                                                {line, line, line}));
  }
  const std::string eventsText = writeRecordArray(events);
  const std::string recipesText = writeRecordArray(std::vector<Recipe>{testing_support::recipe("r1", "Loaf")});
  const std::string pantryText =
      writeRecordArray(std::vector<CostCatalogItem>{testing_support::pantryItem("p1", "Flour")});
  const auto folderRoot = dir.path() / "data";
  const auto store = folderRoot / "preferences.sqlite3";
  const auto reset = [&] {
    std::filesystem::remove_all(folderRoot);
    std::filesystem::create_directories(folderRoot);
    testing_support::writeOldLayoutStore(store, {{"recipes", recipesText},
                                                 {"costCatalogItems", pantryText},
                                                 {"saleEvents", eventsText},
                                                 {"profit_mode", "Net"}});
  };
  const auto run = [&](std::optional<std::chrono::microseconds> killAfter, bool& finished) {
    FILE* output = nullptr;
    const pid_t pid = testing_support::startCrashWriter("--open", folderRoot.string(), output);
    char line[64];
    if (pid <= 0 || std::fgets(line, sizeof line, output) == nullptr) return false;
    if (killAfter) {
      std::this_thread::sleep_for(*killAfter);
      ::kill(pid, SIGKILL);
    }
    finished = std::fgets(line, sizeof line, output) != nullptr;
    int status = 0;
    ::waitpid(pid, &status, 0);
    std::fclose(output);
    return true;
  };

  // Once to the end, for how long an upgrade takes here.
  reset();
  bool finished = false;
  const auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(run(std::nullopt, finished));
  const auto took = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
  ASSERT_TRUE(finished);
  ASSERT_FALSE(RawDb(store, true).single("SELECT count(*) FROM sale_events") == "0");

  std::mt19937 random(20261216);
  std::uniform_int_distribution<long long> pause(0, took.count());
  int midway = 0;
  for (int round = 0; round < 8; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    reset();
    ASSERT_TRUE(run(std::chrono::microseconds(pause(random)), finished));
    if (!finished) ++midway;
    {
      RawDb db(store, true);
      const std::string oldKeys = db.single(
          "SELECT count(*) FROM preferences WHERE key IN ('recipes', 'costCatalogItems', 'saleEvents')");
      const bool rows = db.hasTable("record_lists") &&
                        db.single("SELECT count(*) FROM record_lists WHERE stored = 1") != "0";
      if (oldKeys == "3") {
        EXPECT_FALSE(rows) << "texts and rows side by side";
      } else {
        EXPECT_EQ(oldKeys, "0") << "some lists moved, some not";
        EXPECT_EQ(db.single("SELECT count(*) FROM sale_events"), std::to_string(kUpgradeEvents));
        EXPECT_EQ(db.single("SELECT count(*) FROM record_lists WHERE stored = 1"), "3");
      }
      EXPECT_EQ(db.single("SELECT value FROM preferences WHERE key = 'profit_mode'"), "Net");
    }
    std::error_code noBackups;
    for (const auto& entry : std::filesystem::directory_iterator(folderRoot / "backups", noBackups)) {
      if (entry.path().extension() != ".sqlite3") continue;
      RawDb copy(entry.path(), true);
      EXPECT_EQ(copy.single("SELECT value FROM preferences WHERE key = 'saleEvents'"), eventsText) << entry.path();
    }
    DataFolder folder(folderRoot);
    EXPECT_EQ(SalesDataService(folder).loadSalesEvents().size(), static_cast<std::size_t>(kUpgradeEvents));
    EXPECT_EQ(readStoredListValue(folder.preferences(), "saleEvents")->text, eventsText);
    EXPECT_FALSE(std::filesystem::exists(folder.replacementStorePath())) << "a new file cut short is removed";
  }
  std::printf("[ crash ] upgrade of %d events took %lld ms; %d of 8 rounds killed before it finished\n",
              kUpgradeEvents, static_cast<long long>(took.count() / 1000), midway);
  EXPECT_GT(midway, 0) << "no round was killed while the store was being upgraded";
}

}  // namespace
}  // namespace crumbwise
