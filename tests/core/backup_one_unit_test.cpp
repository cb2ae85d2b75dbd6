// An import and a generate change the store and the packaging file as one unit: a fault at any of
// their writes, or a kill at any moment, leaves (after the next open) wholly the old data or wholly
// the new, and no temporary file behind.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <thread>

#include "backup/data_backup_util.h"
#include "crash_process.h"
#include "faulty_storage.h"
#include "folder_contents.h"
#include "generate/synthetic_folder.h"
#include "record_builders.h"
#include "storage/packaging_service.h"
#include "storage/recipe_service.h"
#include "storage/sales_data_service.h"
#include "storage_test_support.h"
#include "util/diagnostics.h"

namespace crumbwise {
namespace {

using namespace testing_support;

// The data an import replaces: other lists and another packaging file than the backup's.
void fillOld(DataFolder& folder) {
  diag::Capture quiet;
  RecipeService(folder).saveRecipes({recipe("r9", "Rye")});
  SalesDataService(folder).saveSalesEvents({saleEvent("e9", DateTime::local(2024, 3, 2, 9, 0))});
  // Written as a file: a save through the service would record its price dated now, and the old
  // data is made again for every fault.
  folder.ensureExists();
  writeText(folder.packagingFilePath(), R"([{"id":"p9","name":"Tin","costPerUnit":0.5}])");
  folder.preferences().setStringList("recipe_categories_v1", {"Rye"});
  folder.preferences().setString("recipe_to_category_v1", R"({"r9":"Rye"})");
}

std::string backupText(const std::filesystem::path& where) {
  DataFolder source(where);
  fillEmptyDataFolder(source, generateSyntheticData(30, 3));
  return DataBackupUtil(source).exportDataAsJson();
}

enum class Operation { Import, Generate };
const char* nameOf(Operation operation) { return operation == Operation::Import ? "import" : "generate"; }

struct Scene {
  std::filesystem::path root;
  std::string backup;
  std::map<std::string, std::string> oldData, newData;
};

// The folder before the operation, and its data after the operation ran to the end.
Scene prepare(const std::filesystem::path& dir, Operation operation) {
  Scene scene{dir / "data", operation == Operation::Import ? backupText(dir / "source") : ""};
  const auto reset = [&](const std::filesystem::path& root) {
    std::filesystem::remove_all(root);
    DataFolder folder(root);
    if (operation == Operation::Import) fillOld(folder);
    folder.preferences();
  };
  reset(scene.root);
  scene.oldData = everything(scene.root);
  DataFolder folder(scene.root);
  diag::Capture quiet;
  if (operation == Operation::Import) {
    DataBackupUtil(folder).importDataFromJson(scene.backup);
  } else {
    fillEmptyDataFolder(folder, generateSyntheticData(40, 7));
  }
  scene.newData = everything(scene.root);
  reset(scene.root);
  return scene;
}

std::string verdict(const Scene& scene) {
  {
    DataFolder reopened(scene.root);
    reopened.preferences();  // finishes or undoes what was left half done
  }
  const auto now = everything(scene.root);
  const auto left = leftovers(scene.root);
  if (!left.empty()) return "left behind: " + left.front();
  if (now == scene.oldData) return "old";
  if (now == scene.newData) return "new";
  return "a mix";
}

TEST(OneUnit, AFaultAtAnyWriteLeavesTheOldOrTheNewData) {
  for (const Operation operation : {Operation::Import, Operation::Generate}) {
    SCOPED_TRACE(nameOf(operation));
    TempDir dir;
    const Scene scene = prepare(dir.path(), operation);
    ASSERT_NE(scene.oldData, scene.newData);
    const auto run = [&](const std::shared_ptr<FaultPlan>& plan) {
      auto folder = faultyDataFolder(scene.root, plan);
      folder->preferences();
      plan->resetCounts();
      diag::Capture quiet;
      if (operation == Operation::Import) {
        DataBackupUtil(*folder).importDataFromJson(scene.backup);
      } else {
        fillEmptyDataFolder(*folder, generateSyntheticData(40, 7));
      }
    };
    // Once without a fault, counting the writes of each kind.
    auto counting = std::make_shared<FaultPlan>();
    run(counting);
    ASSERT_EQ(verdict(scene), "new");
    std::map<std::string, int> outcomes;
    int faults = 0;
    for (const FaultPoint point : {FaultPoint::StoreWrite, FaultPoint::StoreCommit, FaultPoint::FileWrite,
                                   FaultPoint::FileCommit, FaultPoint::FileRead}) {
      if (point != FaultPoint::FileRead) ASSERT_GT(counting->calls(point), 0) << faultPointName(point);
      for (int call = 1; call <= counting->calls(point); ++call) {
        SCOPED_TRACE(std::string(faultPointName(point)) + " " + std::to_string(call));
        std::filesystem::remove_all(scene.root);
        {
          DataFolder folder(scene.root);
          if (operation == Operation::Import) fillOld(folder);
          folder.preferences();
        }
        auto plan = std::make_shared<FaultPlan>();
        plan->failAt(point, call);
        EXPECT_THROW(run(plan), StorageError);
        EXPECT_EQ(plan->fired(), 1);
        const std::string found = verdict(scene);
        EXPECT_TRUE(found == "old" || found == "new") << found;
        ++outcomes[found];
        ++faults;
      }
    }
    std::printf("[ faults ] %s: %d writes failed in turn: %d left the old data, %d the new, %d anything else\n",
                nameOf(operation), faults, outcomes["old"], outcomes["new"],
                faults - outcomes["old"] - outcomes["new"]);
    if (operation == Operation::Generate) EXPECT_GT(outcomes["old"], 0) << "a failed generate leaves the folder empty";
  }
}

TEST(OneUnit, KilledAtAnyMomentLeavesTheOldOrTheNewData) {
  constexpr int kRounds = 100;
  for (const Operation operation : {Operation::Import, Operation::Generate}) {
    SCOPED_TRACE(nameOf(operation));
    TempDir dir;
    const Scene scene = prepare(dir.path(), operation);
    if (operation == Operation::Import) writeText(scene.root.string() + ".backup.json", scene.backup);
    const std::filesystem::path pristine = dir.path() / "pristine";
    std::filesystem::copy(scene.root, pristine, std::filesystem::copy_options::recursive);
    const auto restart = [&] {
      std::filesystem::remove_all(scene.root);
      std::filesystem::copy(pristine, scene.root, std::filesystem::copy_options::recursive);
    };
    const std::string mode = operation == Operation::Import ? "--import" : "--generate";
    // Runs the writer, killing it `killAfter` after it starts writing; false when it finished first.
    // `writing` receives how long it wrote when it finished.
    std::chrono::microseconds writing{0};
    const auto run = [&](std::optional<std::chrono::microseconds> killAfter) {
      FILE* output = nullptr;
      const pid_t pid = startCrashWriter(mode, scene.root.string(), output);
      char line[64];
      EXPECT_GT(pid, 0);
      EXPECT_NE(std::fgets(line, sizeof line, output), nullptr) << "the writer never started";
      const auto start = std::chrono::steady_clock::now();
      if (killAfter) {
        std::this_thread::sleep_for(*killAfter);
        ::kill(pid, SIGKILL);
      }
      const bool finished = std::fgets(line, sizeof line, output) != nullptr;
      writing = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
      int status = 0;
      ::waitpid(pid, &status, 0);
      std::fclose(output);
      return finished;
    };
    // Once to the end, for how long the operation takes here.
    restart();
    ASSERT_TRUE(run(std::nullopt));
    const auto took = writing;
    ASSERT_EQ(verdict(scene), "new");

    std::mt19937 random(20261218);
    std::uniform_int_distribution<long long> pause(0, took.count() * 3 / 2);
    std::map<std::string, int> outcomes;
    int killed = 0;
    for (int round = 0; round < kRounds; ++round) {
      restart();
      const bool finished = run(std::chrono::microseconds(pause(random)));
      if (!finished) ++killed;
      const std::string found = verdict(scene);
      EXPECT_TRUE(found == "old" || found == "new") << "round " << round << ": " << found;
      ++outcomes[found];
    }
    std::printf("[ crash ] %s (%lld ms when not killed): %d rounds, %d killed midway: %d left the old data, %d the "
                "new, %d anything else\n",
                nameOf(operation), static_cast<long long>(took.count() / 1000), kRounds, killed, outcomes["old"], outcomes["new"],
                kRounds - outcomes["old"] - outcomes["new"]);
    EXPECT_GT(outcomes["old"], 0);
  }
}

}  // namespace
}  // namespace crumbwise
