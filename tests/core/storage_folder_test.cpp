#include <gtest/gtest.h>

#include "storage/atomic_file.h"
#include "storage/data_folder.h"
#include "storage/folder_lock.h"
#include "storage_test_support.h"

namespace crumbwise {
namespace {

using testing_support::readText;
using testing_support::ScopedEnv;
using testing_support::TempDir;
using testing_support::writeText;

TEST(AtomicFile, WritesAndReplacesLeavingNoTemporaryFile) {
  TempDir dir;
  const auto file = dir.path() / "packaging_items.json";
  writeFileAtomically(file, "[1]");
  EXPECT_EQ(readWholeFile(file), "[1]");
  writeFileAtomically(file, "[]");
  EXPECT_EQ(readWholeFile(file), "[]");
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "packaging_items.json.tmp"));
  EXPECT_EQ(readWholeFile(dir.path() / "missing.json"), std::nullopt);
}

TEST(AtomicFile, FailureThrowsAndLeavesTheOldFile) {
  TempDir dir;
  const auto file = dir.path() / "data.json";
  writeText(file, "old");
  std::filesystem::create_directory(dir.path() / "data.json.tmp");
  EXPECT_THROW(writeFileAtomically(file, "new"), std::runtime_error);
  EXPECT_EQ(readText(file), "old");

  // Replacing a folder fails too, and the temporary file is cleaned up.
  std::filesystem::remove(dir.path() / "data.json.tmp");
  std::filesystem::create_directories(dir.path() / "folder" / "inside");
  EXPECT_THROW(writeFileAtomically(dir.path() / "folder", "new"), std::runtime_error);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "folder.tmp"));
}

TEST(AtomicFile, LinkPlantedAtTheTemporaryNameIsNotFollowed) {
  TempDir dir;
  const auto victim = dir.path() / "victim.txt";
  writeText(victim, "precious");
  std::filesystem::create_symlink(victim, dir.path() / "data.json.tmp");
  EXPECT_THROW(writeFileAtomically(dir.path() / "data.json", "new"), std::runtime_error);
  EXPECT_EQ(readText(victim), "precious");
}

TEST(FolderLock, OneHolderAtATime) {
  TempDir dir;
  const auto folder = dir.path() / "data";
  std::string whyNot;
  auto first = FolderLock::tryAcquire(folder, whyNot);
  ASSERT_NE(first, nullptr) << whyNot;
  EXPECT_TRUE(std::filesystem::exists(folder / ".crumbwise.lock"));

  EXPECT_EQ(FolderLock::tryAcquire(folder, whyNot), nullptr);
  EXPECT_EQ(whyNot, "the data folder " + folder.string() + " is in use by another Crumbwise program");

  first.reset();
  EXPECT_NE(FolderLock::tryAcquire(folder, whyNot), nullptr) << whyNot;
}

TEST(DataFolder, ResolveTakesArgumentThenEnvironmentThenHome) {
  struct Case {
    std::optional<std::string> argument;
    std::optional<std::string> dataDirEnv;
    std::optional<std::string> xdg;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"/from/arg", "/from/env", "/xdg", "/from/arg"},
      {std::nullopt, "/from/env", "/xdg", "/from/env"},
      {"", "/from/env", std::nullopt, "/from/env"},
      {std::nullopt, std::nullopt, "/xdg", "/xdg/Crumbwise"},
      {std::nullopt, "", "relative/xdg", "/home/baker/.local/share/Crumbwise"},
      {std::nullopt, std::nullopt, std::nullopt, "/home/baker/.local/share/Crumbwise"},
  };
  ScopedEnv home("HOME", "/home/baker");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    ScopedEnv dataDir("CRUMBWISE_DATA_DIR", c.dataDirEnv);
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    EXPECT_EQ(DataFolder::resolve(c.argument), std::filesystem::path(c.expected));
  }
}

TEST(DataFolder, ReadOnlyFolderCreatesNothingAndRefusesWrites) {
  TempDir dir;
  const auto root = dir.path() / "absent";
  DataFolder folder(root, DataFolder::Access::ReadOnly);
  EXPECT_EQ(folder.preferences().getString("recipes"), std::nullopt);
  EXPECT_THROW(folder.preferences().setString("recipes", "[]"), std::runtime_error);
  EXPECT_THROW(folder.keepUnreadableCopy("recipes", "x"), std::runtime_error);
  EXPECT_FALSE(std::filesystem::exists(root));

  // With a store present, read-only access reads it.
  { DataFolder(root).preferences().setString("recipes", "[]"); }
  DataFolder reader(root, DataFolder::Access::ReadOnly);
  EXPECT_EQ(reader.preferences().getString("recipes"), "[]");
  EXPECT_THROW(reader.preferences().setString("recipes", "[1]"), std::runtime_error);
}

}  // namespace
}  // namespace crumbwise
