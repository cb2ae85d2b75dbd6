// A process killed (SIGKILL) in the middle of saving a large list leaves the store readable, with
// either the old list or the new one, never a mix and never nothing.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <thread>

#include "storage/data_folder.h"
#include "storage/packaging_service.h"
#include "storage/sales_data_service.h"
#include "storage_test_support.h"

namespace crumbwise {
namespace {

constexpr int kEvents = 600;

// Starts the writer and waits for its first completed save; returns its pid and output pipe.
pid_t startWriter(const std::filesystem::path& root, FILE*& output) {
  int fds[2];
  if (::pipe(fds) != 0) return -1;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(fds[1], STDOUT_FILENO);
    ::close(fds[0]);
    ::close(fds[1]);
    ::execl(CRUMBWISE_CRASH_WRITER, CRUMBWISE_CRASH_WRITER, root.c_str(), std::to_string(kEvents).c_str(), nullptr);
    ::_exit(127);
  }
  ::close(fds[1]);
  output = ::fdopen(fds[0], "r");
  return pid;
}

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
    const pid_t pid = startWriter(dir.path(), output);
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

}  // namespace
}  // namespace crumbwise
