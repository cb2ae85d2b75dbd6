/*
 * Exercises the storage layer against real files: atomic replacement, the lock on the data folder,
 * and DataFolder, which picks the folder and opens its preference store. Each test works in its
 * own TempDir, except the path resolution test, which only compares paths. A common thread is that
 * absence and failure stay apart: a missing file or store reads as nullopt, an unreadable one
 * throws StorageError. Two tests change state of the whole process, the environment variables and
 * the working directory.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "storage/atomic_file.h"
#include "storage/data_folder.h"
#include "storage/folder_lock.h"
#include "storage/sqlite_preference_store.h"
#include "storage/storage_error.h"
#include <functional>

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
  // A missing file is a normal answer and not an error, so callers can tell it from one that
  // cannot be read.
  EXPECT_EQ(readWholeFile(dir.path() / "missing.json"), std::nullopt);
}

TEST(AtomicFile, FailureThrowsAndLeavesTheOldFile) {
  TempDir dir;
  // Replacing a folder fails, and the temporary file is cleaned up.
  std::filesystem::create_directories(dir.path() / "folder" / "inside");
  EXPECT_THROW(writeFileAtomically(dir.path() / "folder", "new"), StorageError);
  // The failed replacement must leave the target as it was, down to its contents.
  EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "folder" / "inside"));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "folder.tmp"));
  // So does writing into a folder that is not there.
  EXPECT_THROW(writeFileAtomically(dir.path() / "absent" / "data.json", "new"), StorageError);
}

// Whatever a crash or another program left at the temporary name, the save goes through, and
// nothing a link points at is touched.
TEST(AtomicFile, StrayTemporaryOfAnyKindNeitherBlocksNorRedirectsTheWrite) {
  TempDir dir;
  const auto victim = dir.path() / "victim.txt";
  writeText(victim, "precious");
  const auto file = dir.path() / "data.json";
  const auto temp = dir.path() / "data.json.tmp";
  // Each kind would upset a plain open of the temporary name in its own way. A link would send the
  // new text into victim.txt, a pipe without a reader would block the writer, a folder cannot be
  // opened for writing, and a half-written file could leave old bytes behind.
  const std::vector<std::pair<std::string, std::function<void()>>> strays = {
      {"link", [&] { std::filesystem::create_symlink(victim, temp); }},
      {"pipe", [&] { ASSERT_EQ(::mkfifo(temp.c_str(), 0644), 0); }},
      {"folder", [&] { std::filesystem::create_directories(temp / "inside"); }},
      {"file", [&] { writeText(temp, "half"); }},
  };
  for (const auto& [kind, plant] : strays) {
    SCOPED_TRACE(kind);
    // Starting from "old" each time, with the kind in the new text, shows that this very save went
    // through and not an earlier one.
    writeText(file, "old");
    plant();
    writeFileAtomically(file, "new " + kind);
    EXPECT_EQ(readText(file), "new " + kind);
    EXPECT_EQ(readText(victim), "precious");
    // Whether the save leaves the stray in place is not tested, so it is cleared here to let the
    // next kind be planted.
    std::filesystem::remove_all(temp);
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
      // The trailing dot looks for longer names built on the temporary name, which must not pile
      // up beside the file.
      EXPECT_EQ(entry.path().filename().string().find("data.json.tmp."), std::string::npos) << "left behind";
    }
  }
}

TEST(AtomicFile, OnlyRegularFilesAreRead) {
  TempDir dir;
  const auto pipe = dir.path() / "pipe";
  // Nothing ever opens this pipe for writing, so an ordinary blocking open for reading would hang
  // the test.
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
  std::filesystem::create_symlink(pipe, dir.path() / "link-to-pipe");
  // /dev/zero has no end, so reading it until end of file would never finish. The link shows that
  // the check must apply to the target and not to the link itself.
  std::filesystem::create_symlink("/dev/zero", dir.path() / "link-to-zero");
  std::filesystem::create_directory(dir.path() / "folder");
  // None of these may block or read without end.
  for (const auto& path : {pipe, dir.path() / "link-to-pipe", dir.path() / "link-to-zero",
                           std::filesystem::path("/dev/zero"), dir.path() / "folder"}) {
    SCOPED_TRACE(path.string());
    // A try block is used instead of EXPECT_THROW because the message is checked too: it must
    // contain the path as it was passed in.
    try {
      readWholeFile(path);
      // Reached only if the read returned. It records a failure and lets the loop go on to the
      // next path.
      ADD_FAILURE() << "read";
    } catch (const StorageError& e) {
      EXPECT_NE(std::string(e.what()).find(path.string()), std::string::npos) << e.what();
    }
  }
  // A link to a regular file is read like the file.
  writeText(dir.path() / "real.json", "[]");
  std::filesystem::create_symlink(dir.path() / "real.json", dir.path() / "link.json");
  EXPECT_EQ(readWholeFile(dir.path() / "link.json"), "[]");
}

TEST(FolderLock, OneHolderAtATime) {
  TempDir dir;
  const auto folder = dir.path() / "data";
  std::string whyNot;
  // The folder does not exist yet, so taking the lock also has to create it.
  auto first = FolderLock::tryAcquire(folder, whyNot);
  ASSERT_NE(first, nullptr) << whyNot;
  EXPECT_TRUE(std::filesystem::exists(folder / ".crumbwise.lock"));

  // The second attempt comes from the same process. A lock owned by the process, such as a POSIX
  // fcntl record lock, would not refuse it by itself.
  EXPECT_EQ(FolderLock::tryAcquire(folder, whyNot), nullptr);
  EXPECT_EQ(whyNot, "the data folder " + folder.string() + " is in use by another Crumbwise program");

  // Destroying the holder releases the lock. The lock file itself may stay, since only the held
  // lock counts.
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
  // A folder from the argument or CRUMBWISE_DATA_DIR is used as given, while the XDG and home
  // locations get "Crumbwise" appended. The fourth row shows that an empty variable counts as
  // unset and that a relative XDG_DATA_HOME is ignored, as the XDG rules require absolute paths.
  const std::vector<Case> cases = {
      {"/from/arg", "/from/env", "/xdg", "/from/arg"},
      {std::nullopt, "/from/env", "/xdg", "/from/env"},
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
  // An empty argument is a mistake, not a request for the default folder.
  ScopedEnv dataDir("CRUMBWISE_DATA_DIR", "/from/env");
  // The environment holds a usable folder at this point, so the exception shows that an empty
  // argument does not fall through to the next source.
  EXPECT_THROW(DataFolder::resolve(std::string()), std::invalid_argument);
}

// A folder whose name looks like an SQLite URI is still just a folder name.
TEST(DataFolder, PathIsTakenLiterallyNeverAsAUri) {
  TempDir dir;
  const auto previous = std::filesystem::current_path();
  // The folder is passed as a relative name so that the path starts with "file:", the prefix by
  // which SQLite recognises a URI. An absolute path would not test this.
  std::filesystem::current_path(dir.path());
  {
    // The inner scope closes the folder while the relative path still leads to it.
    DataFolder folder("file:x?mode=memory");
    folder.preferences().setString("recipes", "[]");
  }
  std::filesystem::current_path(previous);
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "file:x?mode=memory" / "preferences.sqlite3"));
  // Read as a URI, the name would mean a database called x with a query part, so no such file may
  // appear.
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "x"));
  // Opening by absolute path from another working directory proves that the value reached the disk
  // and did not live in memory.
  DataFolder reader(dir.path() / "file:x?mode=memory", DataFolder::Access::ReadOnly);
  EXPECT_EQ(reader.preferences().getString("recipes"), "[]");
}

// A store that cannot be read is an error, whatever the reason, and nothing is written over it.
TEST(DataFolder, UnreadableStoreIsAnErrorNotAnEmptyStore) {
  TempDir dir;
  struct Case {
    std::string name;
    std::function<void(const std::filesystem::path&)> make;
  };
  const std::vector<Case> cases = {
      {"not a database", [](const std::filesystem::path& file) { writeText(file, std::string(4096, 'x')); }},
      {"table missing",
       [](const std::filesystem::path& file) {
         // This makes a valid SQLite database that lacks the expected table. It needs the sqlite3
         // command line tool on the PATH, and the quotes are there because the case name puts a
         // space into the path.
         ASSERT_EQ(std::system(("sqlite3 '" + file.string() + "' 'CREATE TABLE other(x)'").c_str()), 0);
       }},
      {"a folder", [](const std::filesystem::path& file) { std::filesystem::create_directories(file); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto root = dir.path() / c.name;
    std::filesystem::create_directories(root);
    // Used only to learn where the store file belongs, so that the case can put its broken store
    // there first.
    DataFolder probe(root);
    c.make(probe.preferencesPath());
    // A folder has no text to compare, so a marker stands in for it. For that case the check below
    // only shows that no regular file took its place.
    const auto before = std::filesystem::is_regular_file(probe.preferencesPath()) ? readText(probe.preferencesPath())
                                                                                   : std::string("<folder>");
    for (auto access : {DataFolder::Access::ReadWrite, DataFolder::Access::ReadOnly}) {
      // Construction sits outside EXPECT_THROW, so opening the folder must succeed and the error
      // has to come from using the store.
      DataFolder folder(root, access);
      EXPECT_THROW(folder.preferences().getString("recipes"), StorageError);
    }
    const auto after = std::filesystem::is_regular_file(probe.preferencesPath()) ? readText(probe.preferencesPath())
                                                                                  : std::string("<folder>");
    // EXPECT_TRUE on the comparison keeps a failure short, where EXPECT_EQ would print both file
    // contents.
    EXPECT_TRUE(after == before) << "the store file was changed";
  }
}

TEST(DataFolder, ReadOnlyFolderCreatesNothingAndRefusesWrites) {
  TempDir dir;
  const auto root = dir.path() / "absent";
  DataFolder folder(root, DataFolder::Access::ReadOnly);
  // With read-only access a missing folder reads like a store without the key.
  EXPECT_EQ(folder.preferences().getString("recipes"), std::nullopt);
  EXPECT_THROW(folder.preferences().setString("recipes", "[]"), StorageError);
  EXPECT_THROW(folder.keepUnreadableCopy("recipes", "x"), StorageError);
  // Checked after the read and both refused writes, so none of them may create the folder as a
  // side effect.
  EXPECT_FALSE(std::filesystem::exists(root));

  // With a store present, read-only access reads it.
  { DataFolder(root).preferences().setString("recipes", "[]"); }
  DataFolder reader(root, DataFolder::Access::ReadOnly);
  EXPECT_EQ(reader.preferences().getString("recipes"), "[]");
  // EXPECT_THROW also accepts types derived from the one named, so this only requires some kind of
  // std::runtime_error.
  EXPECT_THROW(reader.preferences().setString("recipes", "[1]"), std::runtime_error);
}

}  // namespace
}  // namespace crumbwise
