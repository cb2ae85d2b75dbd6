/*
 * Checks recipe folders at two levels: the RecipeFolders value with its chips, move dialog and
 * JSON text, and the RecipeCategoryStore that keeps it in preferences. A folder exists only while
 * a recipe is assigned to it, and the store saves the folder names and the assignments as two
 * separate entries. The store tests write those entries directly, run load, assign or sync, and
 * then read the raw values back. Their main concern is when the store writes and what it must
 * leave untouched if stored data cannot be read.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "faulty_storage.h"
#include "recipes/recipe_category_store.h"
#include "recipes/recipe_folders.h"
#include "storage/data_folder.h"
#include "storage/recipe_service.h"
#include "storage/storage_error.h"
#include "storage_test_support.h"
#include "util/diagnostics.h"

namespace crumbwise {
namespace {

using testing_support::FaultPlan;
using testing_support::FaultPoint;
using testing_support::readText;
using testing_support::TempDir;
using Names = std::vector<std::string>;
using Assignments = std::vector<std::pair<std::string, std::string>>;

TEST(RecipesFolders, AssigningCreatesMovesAndDropsFolders) {
  // Calls are chained and their result is assigned, so the changed folders have to be taken from
  // the return value.
  RecipeFolders folders = RecipeFolders{}.assigned("Bread", "r1").assigned("Bread", "r2");
  EXPECT_EQ(folders.names, Names{"Bread"});

  // Bread survives this move because r2 is still in it; moving r2 as well then makes it disappear.
  folders = folders.assigned("Rolls", "r1");
  EXPECT_EQ(folders.names, (Names{"Bread", "Rolls"}));
  // A recipe moved keeps its place among the assignments.
  EXPECT_EQ(folders.assignments, (Assignments{{"r1", "Rolls"}, {"r2", "Bread"}}));

  folders = folders.assigned("Rolls", "r2");
  EXPECT_EQ(folders.names, Names{"Rolls"});

  // No folder, or a blank one, takes the recipe out; its folder goes when it was the last.
  EXPECT_EQ(folders.assigned(std::nullopt, "r1").names, Names{"Rolls"});
  // Taking out r1 leaves Rolls in use by r2, and taking out r2 empties it, so no name remains.
  EXPECT_EQ(folders.assigned(std::nullopt, "r1").assigned("  ", "r2").names, Names{});
  EXPECT_EQ(folders.assigned("  ", "r2").categoryOf("r2"), std::nullopt);

  // Names compare exactly and are kept as given.
  const RecipeFolders cased = folders.assigned("cookies", "r1").assigned("Cookies ", "r2");
  EXPECT_EQ(cased.names, (Names{"cookies", "Cookies "}));
  EXPECT_EQ(cased.categoryOf("r2"), "Cookies ");
}

TEST(RecipesFolders, CategoriesChipsAndMoveDialog) {
  const RecipeFolders folders = RecipeFolders{}.assigned("cakes", "r1").assigned("apples", "r2").assigned("Bread", "r3");
  // The stored names keep the order in which folders were created. Sorting happens only in
  // categories().
  EXPECT_EQ(folders.names, (Names{"cakes", "apples", "Bread"}));
  EXPECT_EQ(folders.categories(), (Names{"apples", "Bread", "cakes"}));
  // Accents and other alphabets fold too: "Éclairs" with the e's, "Œufs" as "oeufs".
  const RecipeFolders more = folders.assigned("Zucchini", "r4").assigned("\u00c9clairs", "r5").assigned("\u0152ufs", "r6");
  EXPECT_EQ(more.categories(), (Names{"apples", "Bread", "cakes", "\u00c9clairs", "\u0152ufs", "Zucchini"}));

  // "All" stands first and has no folder value, so it is the selected chip when no folder is
  // chosen.
  EXPECT_EQ(folderChips(folders, std::nullopt),
            (std::vector<FolderChip>{
                {"All", std::nullopt, true}, {"apples", "apples", false}, {"Bread", "Bread", false}, {"cakes", "cakes", false}}));
  const auto chips = folderChips(folders, "Bread");
  EXPECT_FALSE(chips[0].selected);
  EXPECT_TRUE(chips[2].selected);
  // A selected folder that no longer exists leaves no chip selected.
  for (const FolderChip& chip : folderChips(folders.assigned(std::nullopt, "r3"), "Bread")) {
    EXPECT_FALSE(chip.selected) << chip.label;
  }

  EXPECT_EQ(moveToFolderChoices(folders),
            (std::vector<FolderChoice>{
                {"— No Folder —", std::nullopt}, {"apples", "apples"}, {"Bread", "Bread"}, {"cakes", "cakes"}}));
  // A typed name wins over the picked folder and is trimmed here. Blank text falls back to the
  // pick, which may be no folder at all.
  EXPECT_EQ(moveToFolderTarget("  Cookies  ", "Bread"), "Cookies");
  EXPECT_EQ(moveToFolderTarget("   ", "Bread"), "Bread");
  EXPECT_EQ(moveToFolderTarget("", std::nullopt), std::nullopt);
}

TEST(RecipesFolders, SyncDropsAssignmentsOfRecipesThatAreGone) {
  const RecipeFolders folders = RecipeFolders{}.assigned("Bread", "r1").assigned("Cakes", "gone");
  // The list may name recipes without a folder, such as r3. What counts is an assignment whose
  // recipe is not in the list.
  EXPECT_FALSE(folders.hasAssignmentsOutside({"r1", "gone", "r3"}));
  EXPECT_TRUE(folders.hasAssignmentsOutside({"r1"}));
  const RecipeFolders synced = folders.syncedWith({"r1"});
  EXPECT_EQ(synced.assignments, (Assignments{{"r1", "Bread"}}));
  EXPECT_EQ(synced.names, Names{"Bread"});
}

TEST(RecipesFolders, AssignmentsTextIsAJsonObjectOfTexts) {
  const Assignments assignments{{"r2", "Bread"}, {"r1", "Caf\xc3\xa9 \"cakes\""}};
  const std::string text = encodeFolderAssignments(assignments);
  // Entries keep the order of the assignments, r2 before r1, and are not sorted by key.
  EXPECT_EQ(text, R"({"r2":"Bread","r1":"Café \"cakes\""})");
  EXPECT_EQ(decodeFolderAssignments(text), assignments);
  EXPECT_EQ(encodeFolderAssignments({}), "{}");
  // Valid JSON of the wrong shape must throw just like broken text, so that a caller can tell
  // unreadable data from an empty set.
  for (const char* bad : {"[]", "\"Bread\"", "{\"r1\":3}", "{\"r1\":null}", "{not json"}) {
    EXPECT_ANY_THROW(decodeFolderAssignments(bad)) << bad;
  }
}

class RecipesCategoryStoreTest : public ::testing::Test {
 protected:
  // Reads through the fixture's own folder, so it shows what reached storage and not what the
  // tested store remembers.
  std::optional<std::string> raw(const std::string& key) { return folder_.preferences().rawValue(key); }
  std::vector<std::filesystem::path> backups() {
    std::vector<std::filesystem::path> files;
    // The backups directory may not exist yet, and directory_iterator would throw on a missing
    // path.
    if (!std::filesystem::exists(folder_.backupsPath())) return files;
    for (const auto& entry : std::filesystem::directory_iterator(folder_.backupsPath())) files.push_back(entry.path());
    return files;
  }
  // Writes both entries without going through RecipeCategoryStore, so tests can set up states that
  // it would not save itself.
  void store(const Names& names, const std::string& assignments) {
    folder_.preferences().setStringList(RecipeCategoryStore::kCategoriesKey, names);
    folder_.preferences().setString(RecipeCategoryStore::kAssignmentsKey, assignments);
  }

  // Must come before folder_, whose initializer uses its path.
  TempDir dir_;
  DataFolder folder_{dir_.path()};
  diag::Capture capture_;
};

TEST_F(RecipesCategoryStoreTest, AssignSavesBothEntriesAndLoadReadsThemBack) {
  RecipeCategoryStore categories(folder_);
  categories.load();
  EXPECT_TRUE(categories.categories().empty());
  // Loading from empty storage must not create the entry.
  EXPECT_FALSE(raw(RecipeCategoryStore::kCategoriesKey));

  categories.assignRecipe("Cookies", "r1");
  categories.assignRecipe("Bread", "r2");
  EXPECT_EQ(raw("recipe_categories_v1"), R"(["Cookies","Bread"])");
  // The names are kept as a real string list, while the assignments are JSON text in a plain
  // string.
  EXPECT_EQ(folder_.preferences().kindOf("recipe_categories_v1"), PreferenceStore::Kind::StringList);
  EXPECT_EQ(raw("recipe_to_category_v1"), R"({"r1":"Cookies","r2":"Bread"})");

  RecipeCategoryStore reopened(folder_);
  reopened.load();
  EXPECT_EQ(reopened.categories(), (Names{"Bread", "Cookies"}));
  EXPECT_EQ(reopened.categoryOf("r1"), "Cookies");

  reopened.assignRecipe(std::nullopt, "r1");
  EXPECT_EQ(raw("recipe_categories_v1"), R"(["Bread"])");
  EXPECT_EQ(raw("recipe_to_category_v1"), R"({"r2":"Bread"})");
  EXPECT_TRUE(backups().empty());
}

TEST_F(RecipesCategoryStoreTest, LoadDropsUnusedFolderNamesAndSyncWritesOnlyWhenSomethingIsGone) {
  store({"Bread", "Empty"}, R"({"r1":"Bread","gone":"Cakes"})");
  auto plan = std::make_shared<FaultPlan>();
  // A second folder over the same directory, with a plan that counts its writes. Writes made
  // through folder_ are not counted.
  auto counted = testing_support::faultyDataFolder(dir_.path(), plan);
  RecipeCategoryStore categories(*counted);
  categories.load();
  // Loading repairs the names with one write, since nobody uses "Empty". "Cakes" has an assignment
  // but no entry among the names, and it is not added.
  EXPECT_EQ(plan->calls(FaultPoint::StoreWrite), 1);
  EXPECT_EQ(raw("recipe_categories_v1"), R"(["Bread"])");

  // Both assigned recipes are in the list, so there is nothing to drop and no write takes place.
  categories.syncWithRecipes({"r1", "gone", "other"});
  EXPECT_EQ(plan->calls(FaultPoint::StoreWrite), 1);

  categories.syncWithRecipes({"r1"});
  EXPECT_EQ(plan->calls(FaultPoint::StoreWrite), 2);
  EXPECT_EQ(raw("recipe_to_category_v1"), R"({"r1":"Bread"})");
  EXPECT_EQ(raw("recipe_categories_v1"), R"(["Bread"])");

  categories.syncWithRecipes({});
  EXPECT_EQ(raw("recipe_to_category_v1"), "{}");
  EXPECT_EQ(raw("recipe_categories_v1"), "[]");
  EXPECT_TRUE(categories.categories().empty());
}

TEST_F(RecipesCategoryStoreTest, UnreadableAssignmentsLoadAsNoneAndAreCopiedAsideBeforeTheNextSave) {
  for (const std::string bad : {"[\"r1\",\"Bread\"]", "{\"r1\":", "{\"r1\":7}"}) {
    SCOPED_TRACE(bad);
    // Clears the copies of the previous round, so that each round counts only its own.
    std::filesystem::remove_all(folder_.backupsPath());
    store({"Bread"}, bad);
    RecipeCategoryStore categories(folder_);
    categories.load();
    EXPECT_EQ(categories.categoryOf("r1"), std::nullopt);
    // Nothing is repaired from a load that could not see the assignments.
    EXPECT_EQ(categories.categories(), Names{"Bread"});
    EXPECT_EQ(raw("recipe_to_category_v1"), bad);
    EXPECT_EQ(raw("recipe_categories_v1"), R"(["Bread"])");
    // An empty recipe list would normally drop every assignment. Here the text could not be read,
    // so it must stay as it was.
    categories.syncWithRecipes({});
    EXPECT_EQ(raw("recipe_to_category_v1"), bad);

    categories.assignRecipe("Rolls", "r2");
    EXPECT_EQ(raw("recipe_to_category_v1"), R"({"r2":"Rolls"})");
    const auto copies = backups();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(readText(copies[0]), bad);
    // The entry is readable after the first save, so a second save makes no further copy.
    categories.assignRecipe("Rolls", "r3");
    EXPECT_EQ(backups().size(), 1u);
  }
}

TEST_F(RecipesCategoryStoreTest, FolderListOfAnotherKindIsCopiedAsideToo) {
  // Stored as a plain string where a string list is expected, so it cannot be used as folder
  // names.
  folder_.preferences().setString(RecipeCategoryStore::kCategoriesKey, "Bread");
  RecipeCategoryStore categories(folder_);
  categories.load();
  EXPECT_TRUE(categories.categories().empty());
  categories.assignRecipe("Rolls", "r1");
  EXPECT_EQ(raw("recipe_categories_v1"), R"(["Rolls"])");
  const auto copies = backups();
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(readText(copies[0]), "Bread");
}

TEST_F(RecipesCategoryStoreTest, StoreThatCannotBeReadThrowsAndIsNeverOverwritten) {
  store({"Bread"}, R"({"r1":"Bread"})");
  auto plan = std::make_shared<FaultPlan>();
  auto failing = testing_support::faultyDataFolder(dir_.path(), plan);
  RecipeCategoryStore categories(*failing);

  // The fault is sticky: store reads keep failing from the first one until disarm(), which covers
  // all three calls below.
  plan->failAt(FaultPoint::StoreRead, 1, /*sticky=*/true);
  EXPECT_THROW(categories.load(), StorageError);
  // Without a view of the stored folders, saving would replace them with just this assignment, so
  // the call must throw before it writes.
  EXPECT_THROW(categories.assignRecipe("Rolls", "r2"), StorageError);
  EXPECT_THROW(categories.syncWithRecipes({}), StorageError);
  EXPECT_EQ(plan->calls(FaultPoint::StoreWrite), 0);

  // Readable again: the stored folders are loaded before anything is saved over them.
  plan->disarm();
  // The same object recovers without an explicit load(). It reads first, which is why r1 is still
  // in Bread afterwards.
  categories.assignRecipe("Rolls", "r2");
  EXPECT_EQ(raw("recipe_to_category_v1"), R"({"r1":"Bread","r2":"Rolls"})");
  EXPECT_EQ(categories.categories(), (Names{"Bread", "Rolls"}));
}

TEST_F(RecipesCategoryStoreTest, SyncWaitsForARecipeListThatReads) {
  store({"Bread"}, R"({"r1":"Bread"})");
  // Cut-off JSON makes loadRecipes return an empty list, which looks just like a user without
  // recipes. Sync must tell the two apart or it would drop every folder.
  folder_.preferences().setString(kRecipesKey, "[{\"id\":");
  EXPECT_TRUE(RecipeService(folder_).loadRecipes().empty());
  RecipeCategoryStore categories(folder_);
  categories.load();
  categories.syncWithRecipes({});
  EXPECT_EQ(raw("recipe_to_category_v1"), R"({"r1":"Bread"})");
  EXPECT_EQ(categories.categoryOf("r1"), "Bread");

  // Now the stored list is readable and really empty, so the same call may drop the assignment.
  RecipeService(folder_).saveRecipes({});
  categories.syncWithRecipes({});
  EXPECT_EQ(raw("recipe_to_category_v1"), "{}");
}

TEST_F(RecipesCategoryStoreTest, ReadNeverWrites) {
  store({"Bread", "Empty"}, R"({"r1":"Bread"})");
  DataFolder readOnly(dir_.path(), DataFolder::Access::ReadOnly);
  RecipeCategoryStore categories(readOnly);
  // Unlike load(), read() drops the unused name only in memory, so it also works on a read-only
  // folder and leaves the stored list as it was.
  categories.read();
  EXPECT_EQ(categories.categories(), Names{"Bread"});
  EXPECT_EQ(raw("recipe_categories_v1"), R"(["Bread","Empty"])");
}

}  // namespace
}  // namespace crumbwise
