/*
 * Checks how the choice between a light, a dark and a desktop-following theme is resolved, named
 * and stored. A choice is kept under its name in the preferences of a data folder:
 * storeThemeChoice writes it and readThemeChoice turns it back, with System for a missing or
 * unreadable value. Replacing an unreadable value leaves a copy in the backups folder, and a store
 * that fails gives a StorageError instead of System.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "appearance/theme_choice.h"
#include "faulty_storage.h"
#include "storage/data_folder.h"
#include "storage/storage_error.h"
#include "storage_test_support.h"

namespace crumbwise {
namespace {

using testing_support::readText;
using testing_support::TempDir;

TEST(ThemeChoice, SystemFollowsTheDesktopAndTheOthersKeepTheirOwn) {
  struct Case {
    ThemeChoice choice;
    bool desktopDark;
    bool dark;
  };
  // The table holds all six pairs of choice and desktop scheme; the result changes with the
  // desktop only for System.
  const Case cases[] = {
      {ThemeChoice::System, false, false}, {ThemeChoice::System, true, true}, {ThemeChoice::Light, true, false},
      {ThemeChoice::Light, false, false},  {ThemeChoice::Dark, false, true},  {ThemeChoice::Dark, true, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(showsDark(c.choice, c.desktopDark), c.dark)
        << themeChoiceName(c.choice) << " on a " << (c.desktopDark ? "dark" : "light") << " desktop";
  }
}

TEST(ThemeChoice, NamesReadBackAndNothingElseDoes) {
  for (ThemeChoice choice : kThemeChoices) EXPECT_EQ(themeChoiceFromName(themeChoiceName(choice)), choice);
  // Matching is exact: letter case and a trailing space both count.
  for (const char* other : {"", "dark", "DARK", "Dark ", "Auto"}) {
    EXPECT_EQ(themeChoiceFromName(other), std::nullopt) << other;
  }
}

class ThemeChoiceStoreTest : public ::testing::Test {
 protected:
  std::vector<std::filesystem::path> backups() {
    std::vector<std::filesystem::path> copies;
    // directory_iterator would throw here while nothing has been copied and the folder is missing.
    if (!std::filesystem::exists(folder_.backupsPath())) return copies;
    for (const auto& entry : std::filesystem::directory_iterator(folder_.backupsPath())) copies.push_back(entry.path());
    return copies;
  }

  TempDir dir_;
  DataFolder folder_{dir_.path()};
};

TEST_F(ThemeChoiceStoreTest, AChoiceIsKeptAndReadBack) {
  EXPECT_EQ(readThemeChoice(folder_), ThemeChoice::System) << "nothing stored";
  for (ThemeChoice choice : {ThemeChoice::Dark, ThemeChoice::Light, ThemeChoice::System}) {
    storeThemeChoice(folder_, choice);
    // A second DataFolder on the same path has to read what was written to disk, not what folder_
    // may hold in memory.
    DataFolder reopened(dir_.path());
    EXPECT_EQ(readThemeChoice(reopened), choice);
  }
  // System is stored by name like the others, not by removing the key.
  EXPECT_EQ(folder_.preferences().rawValue(kThemeChoiceKey), "System");
  EXPECT_TRUE(backups().empty());
}

// A value that does not read shows the desktop's scheme and is copied aside before it is replaced.
TEST_F(ThemeChoiceStoreTest, AnUnreadableValueMeansSystemAndIsKeptBeforeItIsReplaced) {
  struct Case {
    const char* name;
    // Plants the value through the raw store, since storeThemeChoice takes only a ThemeChoice.
    std::function<void(PreferenceStore&)> put;
    std::string stored;
  };
  const Case cases[] = {
      {"unknown text", [](PreferenceStore& s) { s.setString(kThemeChoiceKey, "Sepia"); }, "Sepia"},
      {"another kind", [](PreferenceStore& s) { s.setBool(kThemeChoiceKey, true); }, "true"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    DataFolder folder(dir.path());
    c.put(folder.preferences());
    EXPECT_EQ(readThemeChoice(folder), ThemeChoice::System) << c.name;
    storeThemeChoice(folder, ThemeChoice::Dark);
    EXPECT_EQ(readThemeChoice(folder), ThemeChoice::Dark) << c.name;
    std::vector<std::filesystem::path> copies;
    for (const auto& entry : std::filesystem::directory_iterator(folder.backupsPath())) copies.push_back(entry.path());
    ASSERT_EQ(copies.size(), 1u) << c.name;
    // rfind with position 0 can match only at the start, so this is a prefix test on the file
    // name.
    EXPECT_EQ(copies[0].filename().string().rfind(std::string(kThemeChoiceKey) + "-unreadable-", 0), 0u) << copies[0];
    EXPECT_EQ(readText(copies[0]), c.stored) << c.name;
    // Dark reads, so replacing it must leave the count at 1. The empty braces stand for the end
    // iterator.
    storeThemeChoice(folder, ThemeChoice::Light);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.backupsPath()), {}), 1)
        << "a value that read is not copied";
  }
}

TEST_F(ThemeChoiceStoreTest, AStoreThatCannotBeReadIsAnErrorAndNothingIsWritten) {
  using testing_support::FaultPlan;
  using testing_support::FaultPoint;
  storeThemeChoice(folder_, ThemeChoice::Dark);
  auto plan = std::make_shared<FaultPlan>();
  auto folder = testing_support::faultyDataFolder(dir_.path(), plan);
  // Storing has to read the old value to know whether it needs a copy, so a failing read must stop
  // it before the write.
  plan->failAt(FaultPoint::StoreRead, 1, /*sticky=*/true);
  EXPECT_THROW(readThemeChoice(*folder), StorageError);
  EXPECT_THROW(storeThemeChoice(*folder, ThemeChoice::Light), StorageError);
  EXPECT_EQ(plan->calls(FaultPoint::StoreWrite), 0);

  plan->disarm();
  plan->failAt(FaultPoint::StoreWrite, 1);
  EXPECT_THROW(storeThemeChoice(*folder, ThemeChoice::Light), StorageError);
  // Read through the fixture's own folder, past the faulty one: the failed write left Dark in
  // place.
  EXPECT_EQ(readThemeChoice(folder_), ThemeChoice::Dark);
}

}  // namespace
}  // namespace crumbwise
