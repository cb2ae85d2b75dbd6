/*
 * Drives the home screen through its view-model in an app built on a temporary data folder, with
 * outbox services in place of the desktop's dialogs. A test usually writes its data through a
 * second reader of the folder, then builds the app with start() and loads it, because the stored
 * flags and lists decide what that load seeds, repairs or offers. It then acts through the
 * view-model or the app controller and compares the lists in memory, the notices and what the
 * second reader finds in the folder. The fixtures for the back-fill and for backups build on the
 * same base and add their own stored data.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "backfill/historical_cogs_backfill.h"
#include "backup/data_backup_util.h"
#include "backup/import_undo.h"
#include "faulty_storage.h"
#include "home/home_view_model.h"
#include "onboarding/onboarding_prefs.h"
#include "onboarding/sample_bundle_seed.h"
#include "platform/platform_services.h"
#include "providers/recipe_provider.h"
#include "record_builders.h"
#include "shell/app_root.h"
#include "storage/cost_catalog_service.h"
#include "storage/atomic_file.h"
#include "storage/data_folder.h"
#include "storage/packaging_service.h"
#include "storage/recipe_service.h"
#include "storage/sales_data_service.h"
#include "storage/sqlite_preference_store.h"
#include "storage_test_support.h"
#include "util/diagnostics.h"

namespace crumbwise::app {
namespace {

using testing_support::idsOf;
using testing_support::ScopedEnv;
using Ids = std::vector<std::string>;

// Flattens the checklist into one list in row order, so a test can compare the whole card at once
// or pick a row by its index; index 5 is the profit step.
QStringList rowStates(const WorkflowChecklistModel& model) {
  QStringList states;
  for (int row = 0; row < model.count(); ++row) states << model.stateAt(row);
  return states;
}

// The home screen on a temporary data folder with the real SQLite store and the outbox services;
// the Home tab's view-model is the one the tab model built.
class HomeTabTest : public ::testing::Test {
 protected:
  // A fatal failure here makes GoogleTest skip the test body, so nothing runs without a folder.
  void SetUp() override { ASSERT_TRUE(dir.isValid()); }

  // The data is kept one level down, so the outbox and the picked files beside it are not part of
  // the data folder.
  std::filesystem::path path() const { return dir.path().toStdString() + "/data"; }
  QString outbox() const { return dir.path() + QStringLiteral("/outbox"); }

  // Also serves as a restart: the former app is destroyed before the next one is built, so the two
  // never hold the folder at once. References taken from app() or home() before the call dangle
  // after it. A test may pass its own folder object, for instance one that injects faults.
  void start(std::unique_ptr<DataFolder> folder = nullptr) {
    root.reset();
    if (!folder) folder = std::make_unique<DataFolder>(path());
    root = std::make_unique<AppRoot>(std::move(folder), PlatformServices::createOutbox(outbox()));
    QCoreApplication::processEvents();
  }
  AppController& app() { return root->controller(); }
  // Looked up on each call, so after a restart it gives the view-model of the new app.
  HomeViewModel& home() { return *app().tabs()->viewModel<HomeViewModel>(QStringLiteral("home")); }
  // Lets the queued offer of the welcome dialog run.
  void settle() {
    // More than one pass, so that work queued by a handler in one pass still gets its turn in a
    // later one.
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  }

  // Another reader of the folder.
  DataFolder& stored() {
    // Opened on first use and kept across restarts. It is a separate object from the app's own
    // folder, so what it reads has been stored and is not just held in the app's memory.
    if (!reader) reader = std::make_unique<DataFolder>(path());
    return *reader;
  }
  // A returning baker's folder: seeded once, welcome seen.
  void returningBaker() {
    // Both flags must be stored before the app loads: without the first the load would add the
    // samples, and without the second it would offer the welcome dialog.
    storeFlag(stored(), kSampleBundleSeededKey, true);
    storeFlag(stored(), kOnboardingWelcomeSeenKey, true);
  }

  // Members are destroyed from the last to the first: the app goes, then the second reader, and
  // only then is the directory under them removed.
  QTemporaryDir dir;
  std::unique_ptr<DataFolder> reader;
  std::unique_ptr<AppRoot> root;
};

// Two starts on one folder: the first finds it empty, the second finds the flags the first one
// left, and these rather than the lists decide what is seeded or offered.
TEST_F(HomeTabTest, FirstStartSeedsTheSamplesAndShowsEveryGettingStartedAid) {
  start();
  app().loadAllData();
  settle();

  EXPECT_EQ(idsOf(app().costCatalogItems()), (Ids{kStarterItemId, kSamplePantryBreadFlourId, kSamplePantrySaltId,
                                                   kSamplePantryWaterId}));
  EXPECT_EQ(idsOf(app().recipes()), (Ids{kSampleRecipeId}));
  EXPECT_EQ(idsOf(PackagingService(stored()).loadPackagingItems()), (Ids{kSamplePackagingId}));
  EXPECT_TRUE(readFlag(stored(), kSampleBundleSeededKey));
  EXPECT_TRUE(home().showSampleBanner());
  EXPECT_TRUE(home().showChecklist());
  EXPECT_TRUE(home().showHomeTip());
  EXPECT_EQ(rowStates(*home().checklist()),
            (QStringList{"ready", "locked", "locked", "locked", "locked", "locked"}))
      << "the samples are not the baker's own work";
  EXPECT_TRUE(home().welcomeDialogOpen());

  // Closing it in any way counts as seen, and it is not offered again.
  home().closeWelcomeDialog();
  EXPECT_TRUE(readFlag(stored(), kOnboardingWelcomeSeenKey));
  app().loadAllData();
  settle();
  EXPECT_FALSE(home().welcomeDialogOpen());

  // Deleted samples do not come back at the next start; the banner stays until dismissed.
  RecipeService(stored()).saveRecipes({});
  // Nothing in memory survives this, so what follows rests on the stored flags and the emptied
  // recipe list.
  start();
  app().loadAllData();
  settle();
  EXPECT_TRUE(app().recipes().empty());
  EXPECT_FALSE(home().welcomeDialogOpen());
  EXPECT_TRUE(home().showSampleBanner());
  home().dismissSampleBanner();
  EXPECT_FALSE(home().showSampleBanner());
  EXPECT_TRUE(readFlag(stored(), kSampleBannerDismissedKey));
}

// The samples are added all together or not at all: one unreadable list is enough to hold back the
// others, even though the recipes and the pantry could be read.
TEST_F(HomeTabTest, NothingIsSeededWhenAListCannotBeRead) {
  const auto packagingFile = path() / "packaging_items.json";
  std::filesystem::create_directories(packagingFile);  // cannot be read as a file
  start();
  app().loadAllData();
  settle();

  EXPECT_FALSE(app().loadError().isEmpty());
  EXPECT_TRUE(RecipeService(stored()).loadRecipes().empty());
  // The starter item is no sample and is there regardless.
  EXPECT_EQ(idsOf(CostCatalogService(stored()).loadcostCatalogItems()), (Ids{kStarterItemId}));
  // The flag stays unset, so the folder does not count as seeded when nothing was added.
  EXPECT_FALSE(readFlag(stored(), kSampleBundleSeededKey));
  // The thing that could not be read is left in place, not replaced by an empty list.
  EXPECT_TRUE(std::filesystem::is_directory(packagingFile));
}

// Half a kilo of flour at 1.00 a kilo per loaf.
class HomeBackfillTest : public HomeTabTest {
 protected:
  // Stores one event whose product line has no costs yet. Four loaves prepared at 0.5 kg of flour
  // each, 1.00 a kilo, cost 4 x 0.5 x 1.00 = 2.00. The older event is saved first, the reverse of
  // the order expected after the repair.
  void storeOldEvent() {
    returningBaker();
    CostCatalogService(stored()).savecostCatalogItems(
        {defaultStarterItem(), testing_support::pantryItem("flour", "Flour", 1.0, "kg", 1.0)});
    RecipeService(stored()).saveRecipes({testing_support::recipe(
        "r-loaf", "Loaf", {testing_support::ingredientLine("Flour", 0.5, "kg", "flour")}, 1.0, "loaf")});
    SalesDataService(stored()).saveSalesEvents(
        {testing_support::saleEvent("old", DateTime::local(2023, 5, 6),
                                    {testing_support::productLine("Loaf", "r-loaf", 4, 3, 6.0)}),
         testing_support::saleEvent("newer", DateTime::local(2024, 5, 6))});
  }
};

TEST_F(HomeBackfillTest, OldEventsGainTheirCostsOnceAtTheNextStart) {
  storeOldEvent();
  start();
  // Begun after the start, so the count below covers the load alone.
  diag::Capture log;
  app().loadAllData();

  // Read through the second reader, which shows that the repair was written and not only made in
  // memory.
  const auto events = SalesDataService(stored()).loadSalesEvents();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].id, "newer") << "saved in the order of the lists, latest first";
  // The cost is that of the 4 prepared; reckoned from the 3 in the same line it would be 1.50.
  EXPECT_DOUBLE_EQ(events[1].productsPrepared[0].cogsForPrepared.value_or(0), 2.0);
  EXPECT_EQ(idsOf(app().salesEvents()), (Ids{"newer", "old"}));
  EXPECT_EQ(std::count(log.lines().begin(), log.lines().end(), kBackfillLogLine), 1);

  diag::Capture again;
  app().loadAllData();
  EXPECT_EQ(std::count(again.lines().begin(), again.lines().end(), kBackfillLogLine), 0) << "nothing left to repair";
}

// Follows one step through its whole life: opening the Profit tab completes it, another visit
// writes nothing, and the replay clears both the flag and the step.
TEST_F(HomeTabTest, ReplayBringsTheAidsBackAndTheProfitVisitIsCountedAgain) {
  returningBaker();
  start();
  app().loadAllData();
  home().hideChecklist();
  home().dismissSampleBanner();
  EXPECT_FALSE(home().showChecklist());
  EXPECT_FALSE(home().showHomeTip()) << "hiding the card hides the tip";

  app().selectTabNamed(QStringLiteral("profit"));
  EXPECT_TRUE(readFlag(stored(), kOnboardingVisitedProfitAnalyticsKey));
  // Row 5 is the sixth and last step, the one that the visit alone completes.
  EXPECT_EQ(rowStates(*home().checklist())[5], "complete");
  // Written once: a value no longer readable as a flag would be kept aside if it were written again.
  stored().preferences().setString(kOnboardingVisitedProfitAnalyticsKey, "garbled");
  // Leaves and comes back, so that this is a second visit; the garbled text surviving it proves
  // that no write took place.
  app().selectTabNamed(QStringLiteral("home"));
  app().selectTabNamed(QStringLiteral("profit"));
  EXPECT_EQ(stored().preferences().rawValue(kOnboardingVisitedProfitAnalyticsKey), "garbled");
  // Puts a readable flag back, so that the replay below has a set flag to clear.
  storeFlag(stored(), kOnboardingVisitedProfitAnalyticsKey, true);

  app().selectTabNamed(QStringLiteral("home"));
  app().selectMenuEntry(QStringLiteral("replay_onboarding"));
  // The welcome dialog is offered through the event queue, so it is not open until the queue has
  // run.
  settle();
  EXPECT_TRUE(home().showChecklist());
  EXPECT_TRUE(home().showHomeTip());
  EXPECT_TRUE(home().welcomeDialogOpen());
  EXPECT_EQ(rowStates(*home().checklist())[5], "locked");
  EXPECT_FALSE(readFlag(stored(), kOnboardingVisitedProfitAnalyticsKey));
  EXPECT_FALSE(home().showSampleBanner()) << "the sample keys stay";
}

TEST_F(HomeTabTest, CardsAndStepsOpenTheirTabsByName) {
  returningBaker();
  start();
  app().loadAllData();
  struct Case {
    // A pointer to the member function lets shortcut cards and checklist steps share one table,
    // although both count their rows from 0.
    void (HomeViewModel::*open)(int);
    int row;
    const char* tab;
  };
  const Case cases[] = {
      {&HomeViewModel::openShortcut, 0, "starter"}, {&HomeViewModel::openShortcut, 3, "bulk"},
      {&HomeViewModel::openShortcut, 5, "profit"},  {&HomeViewModel::openStep, 0, "pantry"},
      {&HomeViewModel::openStep, 1, "recipes"},     {&HomeViewModel::openStep, 2, "pantry"},
      {&HomeViewModel::openStep, 4, "sales"},       {&HomeViewModel::openStep, 5, "profit"},
  };
  for (const Case& c : cases) {
    // Each case starts from the Home tab; otherwise a call that did nothing could pass on the tab
    // left open by the case before it.
    app().selectTabNamed(QStringLiteral("home"));
    (home().*c.open)(c.row);
    EXPECT_EQ(app().selectedIndex(), app().tabs()->indexOf(QString::fromLatin1(c.tab))) << c.tab << " row " << c.row;
  }
  // Reaching the Profit tab from the home screen counts as a visit, just as selecting it by name
  // does.
  EXPECT_TRUE(readFlag(stored(), kOnboardingVisitedProfitAnalyticsKey));
}

TEST_F(HomeTabTest, RecentEventsAreTheThreeLatestAndOpenTheirDetails) {
  returningBaker();
  std::vector<SaleEvent> events;
  // The days are out of order on purpose: taking the first three as stored would give 3, 9 and 1
  // instead of 9, 7 and 5.
  for (int day : {3, 9, 1, 7, 5}) {
    events.push_back(testing_support::saleEvent("d" + std::to_string(day), DateTime::local(2024, 6, day)));
  }
  // Index 1 is day 9, so the latest event is the one with a product line.
  events[1].productsPrepared = {testing_support::productLine("Loaf", "", 2, 0, 5.0)};
  SalesDataService(stored()).saveSalesEvents(events);
  start();
  app().loadAllData();

  RecentSalesEventModel& recent = *home().recentEvents();
  ASSERT_EQ(recent.count(), 3);
  EXPECT_EQ(recent.eventIdAt(0), "d9");
  EXPECT_EQ(recent.eventIdAt(1), "d7");
  EXPECT_EQ(recent.eventIdAt(2), "d5");
  // The subtitle counts product lines, not pieces: the single line has a quantity of 2 and still
  // shows as 1.
  EXPECT_EQ(recent.data(recent.index(0), RecentSalesEventModel::SubtitleRole).toString(), "Jun 9, 2024 - Products: 1");
  EXPECT_EQ(recent.data(recent.index(1), RecentSalesEventModel::SubtitleRole).toString(), "Jun 7, 2024 - Products: 0");

  QSignalSpy details(&home(), &HomeViewModel::saleEventDetailsRequested);
  // Three cards have the rows 0 to 2. Row 1 asks for d7, while row 3 lies just past the end and
  // must send no signal, which leaves the count at 1.
  home().openRecentEvent(1);
  home().openRecentEvent(3);  // no such card
  ASSERT_EQ(details.count(), 1);
  EXPECT_EQ(details.at(0).at(0).toString(), "d7");
}

// The backup buttons through the outbox: the saved, shared and picked files are real files.
class HomeBackupTest : public HomeTabTest {
 protected:
  // Stores one recipe, one sale event, one packaging item and two pantry items, the starter item
  // and the flour. The counts in the import and restore notices below come from these. All of it
  // is written before the app starts, so the first load already shows it.
  void SetUp() override {
    HomeTabTest::SetUp();
    returningBaker();
    CostCatalogService(stored()).savecostCatalogItems(
        {defaultStarterItem(), testing_support::pantryItem("flour", "Flour", 1.0, "kg", 1.0)});
    RecipeService(stored()).saveRecipes({testing_support::recipe("r-loaf", "Loaf")});
    SalesDataService(stored()).saveSalesEvents({testing_support::saleEvent("e1", DateTime::local(2024, 6, 5))});
    PackagingService(stored()).savePackagingItems({testing_support::packagingItem("bag", "Bag", 0.25)});
    start();
    app().loadAllData();
  }
  QStringList outboxFiles(const QString& pattern) const { return QDir(outbox()).entryList({pattern}, QDir::Files); }
  // Accepts files and directories alike, so the tests count the copies without depending on the
  // form a copy takes.
  QStringList beforeImportCopies() const {
    return QDir(QString::fromStdString((path() / "backups").string()))
        .entryList({QStringLiteral("before-import-*")}, QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot);
  }
  // A backup of another bakery's data: recipe r-new, sale event e9, no packaging.
  QString writeOtherBakerysBackup() {
    // The second bakery lives only until this returns; what is left of it is the exported text,
    // written to a file in the test's own directory.
    QTemporaryDir other;
    DataFolder folder(std::filesystem::path(other.path().toStdString()) / "data");
    RecipeService(folder).saveRecipes({testing_support::recipe("r-new", "Rye")});
    SalesDataService(folder).saveSalesEvents({testing_support::saleEvent("e9", DateTime::local(2025, 1, 9))});
    // An explicit empty list: after the import the app must show no packaging at all, not the bag
    // it had before.
    PackagingService(folder).savePackagingItems({});
    return writeBackup(QByteArray::fromStdString(DataBackupUtil(folder).exportDataAsJson()));
  }
  // Checks the app's memory first and then the folder, since either could be right while the other
  // is not. The text names the step in a failure message.
  void expectTheOriginalLists(const char* what) {
    EXPECT_EQ(idsOf(app().recipes()), (Ids{"r-loaf"})) << what;
    EXPECT_EQ(idsOf(app().salesEvents()), (Ids{"e1"})) << what;
    EXPECT_EQ(idsOf(app().packagingItems()), (Ids{"bag"})) << what;
    EXPECT_EQ(idsOf(RecipeService(stored()).loadRecipes()), (Ids{"r-loaf"})) << what;
    EXPECT_EQ(idsOf(SalesDataService(stored()).loadSalesEvents()), (Ids{"e1"})) << what;
    EXPECT_EQ(idsOf(PackagingService(stored()).loadPackagingItems()), (Ids{"bag"})) << what;
  }
  void expectTheImportedLists(const char* what) {
    EXPECT_EQ(idsOf(app().recipes()), (Ids{"r-new"})) << what;
    EXPECT_EQ(idsOf(app().salesEvents()), (Ids{"e9"})) << what;
    EXPECT_TRUE(app().packagingItems().empty()) << what;
  }
  // Each call overwrites the same file, so only the latest backup exists. The check is an EXPECT
  // because an ASSERT cannot be used in a function that returns a value. The file object is
  // destroyed on return, which flushes and closes it before anyone reads the path.
  QString writeBackup(const QByteArray& text) {
    const QString file = dir.path() + QStringLiteral("/picked.json");
    QFile out(file);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(text);
    return file;
  }
};

TEST_F(HomeBackupTest, ExportedFileImportsBackEverythingAndKeepsASafetyCopy) {
  // The run... calls do their work before they return, so the notice can be checked at once;
  // exportData() and importData() finish later and report it by signal.
  home().runExportData();
  EXPECT_EQ(app().notice(), "✅ Export saved.");
  const QStringList saved = outboxFiles(QStringLiteral("save-*crumb_wise_backup_*.json"));
  ASSERT_EQ(saved.size(), 1);

  // Everything deleted, then the backup picked and imported.
  RecipeService(stored()).saveRecipes({});
  SalesDataService(stored()).saveSalesEvents({});
  PackagingService(stored()).savePackagingItems({});
  // The lists were emptied behind the app's back, so it has to load again before it shows them
  // empty.
  app().loadAllData();
  // Makes the outbox's file picker answer with the exported file for the rest of the test.
  ScopedEnv pick("CRUMBWISE_OUTBOX_PICK", (outbox() + QLatin1Char('/') + saved[0]).toStdString());
  home().runImportData();

  // The two pantry items are the starter item and the flour.
  EXPECT_EQ(app().notice(),
            "✅ Import complete: 1 recipes, 2 pantry items, 1 packaging items, 1 sales events loaded");
  EXPECT_EQ(idsOf(app().recipes()), (Ids{"r-loaf"}));
  EXPECT_EQ(idsOf(app().salesEvents()), (Ids{"e1"}));
  EXPECT_EQ(idsOf(app().packagingItems()), (Ids{"bag"}));
  EXPECT_EQ(beforeImportCopies().size(), 1) << "the data set from before the import is kept";
}

TEST_F(HomeBackupTest, ADamagedOrMissingBackupChangesNothing) {
  struct Case {
    const char* what;
    QByteArray text;
  };
  // The first text does not parse, the second parses to the wrong type, and the last two are
  // well-formed objects with one bad value inside. The whole file must be refused for it, with no
  // part of it stored.
  const Case cases[] = {
      {"not JSON", "{\"recipes\": ["},
      {"not an object", "[1, 2]"},
      {"a record that does not read", R"({"recipes": [{"id": "x", "name": 5}], "saleEvents": []})"},
      {"a packaging element that is not an object", R"({"saleEvents": [], "packagingItems": [7]})"},
  };
  for (const Case& c : cases) {
    // Set anew in each pass, and undone at its end before the next file is picked.
    ScopedEnv pick("CRUMBWISE_OUTBOX_PICK", writeBackup(c.text).toStdString());
    home().runImportData();
    EXPECT_TRUE(app().notice().startsWith("❌ Import failed: ")) << c.what << ": " << app().notice().toStdString();
    EXPECT_EQ(idsOf(RecipeService(stored()).loadRecipes()), (Ids{"r-loaf"})) << c.what;
    EXPECT_EQ(idsOf(SalesDataService(stored()).loadSalesEvents()), (Ids{"e1"})) << c.what;
    EXPECT_EQ(idsOf(PackagingService(stored()).loadPackagingItems()), (Ids{"bag"})) << c.what;
  }
  // With no file to pick the result is a notice of its own, not a failed import.
  ScopedEnv none("CRUMBWISE_OUTBOX_PICK", std::nullopt);
  home().runImportData();
  EXPECT_EQ(app().notice(), "No file selected.");
}

// The import through its buttons (picked, confirmed, done aside under "Importing…"), then the
// notice's "Undo": the lists, in the app and in the folder, are what they were before.
TEST_F(HomeBackupTest, ImportThenUndoPutsTheListsBack) {
  EXPECT_FALSE(home().canRestoreBeforeImport()) << "nothing imported yet";
  ScopedEnv pick("CRUMBWISE_OUTBOX_PICK", writeOtherBakerysBackup().toStdString());
  // Created before the work starts, so the signal cannot be missed. Each wait() waits for a
  // further signal, which lets one spy serve both the import and the undo.
  QSignalSpy finished(&home(), &HomeViewModel::backupFinished);
  home().importData();
  ASSERT_TRUE(home().importConfirmOpen());
  // Only the answer starts the work. The busy text is checked before wait() runs the event loop,
  // while the import cannot yet have reported its end.
  home().answerImport(true);
  EXPECT_EQ(home().busyText(), "Importing…");
  ASSERT_TRUE(finished.wait(10000));
  EXPECT_EQ(app().notice(), "✅ Import complete: 1 recipes, 1 pantry items, 0 packaging items, 1 sales events loaded");
  EXPECT_EQ(app().noticeAction(), "Undo");
  expectTheImportedLists("after the import");
  EXPECT_TRUE(home().canRestoreBeforeImport());

  app().triggerNoticeAction();
  EXPECT_EQ(home().busyText(), "Restoring…");
  ASSERT_TRUE(finished.wait(10000));
  // Still a single copy: the undo uses the one the import made and adds none of its own under that
  // name.
  ASSERT_EQ(beforeImportCopies().size(), 1);
  EXPECT_EQ(app().notice().toStdString(),
            restoreCompleteMessage(path() / "backups" / beforeImportCopies()[0].toStdString(), 1, 2, 1, 1));
  // The undo is not itself offered for undoing.
  EXPECT_TRUE(app().noticeAction().isEmpty());
  EXPECT_TRUE(app().loadError().isEmpty());
  expectTheOriginalLists("after the undo");
}

// The menu's restore asks first; "Cancel" changes nothing, "Restore" puts the newest copy from
// before an import back.
TEST_F(HomeBackupTest, TheMenuRestoreAsksFirstThenPutsTheLastCopyBack) {
  home().restoreBeforeImport();
  EXPECT_FALSE(home().restoreConfirmOpen()) << "not offered without a copy";

  // Goes straight to the file, without the picker or the question, and is finished on return.
  home().runImportFile(writeOtherBakerysBackup());
  expectTheImportedLists("after the import");
  ASSERT_TRUE(home().canRestoreBeforeImport());
  QSignalSpy asked(&home(), &HomeViewModel::restoreConfirmChanged);
  home().restoreBeforeImport();
  EXPECT_TRUE(home().restoreConfirmOpen());
  EXPECT_EQ(HomeViewModel::restoreConfirmTitle(), "Restore Data");
  home().answerRestore(false);
  EXPECT_FALSE(home().restoreConfirmOpen());
  // One signal for opening the question and one for closing it.
  EXPECT_EQ(asked.count(), 2);
  // Gives a restore started by mistake the chance to run before the lists are checked.
  QCoreApplication::processEvents();
  expectTheImportedLists("after Cancel");

  QSignalSpy finished(&home(), &HomeViewModel::backupFinished);
  home().restoreBeforeImport();
  home().answerRestore(true);
  ASSERT_TRUE(finished.wait(10000));
  ASSERT_EQ(beforeImportCopies().size(), 1);
  EXPECT_EQ(app().notice().toStdString(),
            restoreCompleteMessage(path() / "backups" / beforeImportCopies()[0].toStdString(), 1, 2, 1, 1));
  expectTheOriginalLists("after the restore");
}

// The import is written but the reload cannot read it: a failure, with the storage banner, never
// "Import complete"; once the folder reads again, "Try again" shows what was imported.
TEST_F(HomeBackupTest, AReloadFailureAfterTheImportIsReportedAsAFailure) {
  auto plan = std::make_shared<testing_support::FaultPlan>();
  // Replaces the app made in SetUp with one on the same stored data, whose folder follows the
  // fault plan.
  start(testing_support::faultyDataFolder(path(), plan));
  app().loadAllData();
  // The store stops reading just after the import, when the holders are told to reload.
  bool armed = false;
  // Runs when the recipe holder notifies its listeners. It stays idle until armed, so earlier
  // notifications do not use up the fault, and it disarms itself so the plan is set once. The
  // fault is placed on the next read: after 40 reads it would be the 41st, and being sticky it
  // also fails those that follow.
  const int listener = root->recipeProvider().addListener([&] {
    if (!armed) return;
    armed = false;
    plan->failAt(testing_support::FaultPoint::StoreRead, plan->calls(testing_support::FaultPoint::StoreRead) + 1,
                 /*sticky=*/true);
  });
  const QString backup = writeOtherBakerysBackup();
  armed = true;
  home().runImportFile(backup);
  // The listener refers to local variables of this test, while the app lives on in the fixture
  // until after they are gone.
  root->recipeProvider().removeListener(listener);
  // Separates a fault that never struck from a wrong notice about one that did.
  ASSERT_GT(plan->fired(), 0) << "the fault was reached";
  EXPECT_TRUE(app().notice().startsWith(QString::fromStdString(importReadBackFailedMessage("injected store read failure"))))
      << app().notice().toStdString();
  EXPECT_FALSE(app().notice().contains("Import complete"));
  EXPECT_TRUE(app().noticeAction().isEmpty());
  EXPECT_FALSE(app().loadError().isEmpty()) << "the storage banner shows";

  plan->disarm();
  // No second import takes place here; the reload alone brings up the lists that the first one had
  // already written.
  app().retryLoad();
  EXPECT_TRUE(app().loadError().isEmpty());
  expectTheImportedLists("read once the folder reads again");
}

// Only a regular file of at most 512 MB is read, as on the command line: a pipe would block the
// app, a device or a runaway file would fill its memory. Refused, nothing changes.
TEST_F(HomeBackupTest, AFileThatIsNotARegularBackupIsRefusedAndNothingChanges) {
  const std::filesystem::path base = dir.path().toStdString();
  ASSERT_EQ(::mkfifo((base / "pipe.json").c_str(), 0600), 0);
  std::filesystem::create_directory(base / "folder.json");
  {
    // The block closes the stream, so an empty file exists before it is given its size.
    std::ofstream big(base / "big.json");
  }
  // Sparse: nothing of it is written to the disk.
  std::filesystem::resize_file(base / "big.json", kMaxStoredFileBytes + 1);
  struct Case {
    const char* file;
    const char* why;
  };
  const Case cases[] = {
      {"pipe.json", "it is not a regular file"},
      {"folder.json", "it is not a regular file"},
      {"big.json", "it is larger than 512 MB"},
      {"missing.json", "no such file"},
  };
  for (const Case& c : cases) {
    // Everything is checked after each file, so a failure names the file that caused the change.
    home().runImportFile(QString::fromStdString((base / c.file).string()));
    EXPECT_TRUE(app().notice().startsWith("❌ Import failed: ")) << c.file << ": " << app().notice().toStdString();
    EXPECT_TRUE(app().notice().contains(QString::fromUtf8(c.why))) << c.file << ": " << app().notice().toStdString();
    EXPECT_TRUE(app().noticeAction().isEmpty()) << c.file;
    expectTheOriginalLists(c.file);
    EXPECT_TRUE(beforeImportCopies().isEmpty()) << c.file << ": nothing was replaced, so nothing was kept";
    EXPECT_FALSE(home().canRestoreBeforeImport()) << c.file;
  }
}

TEST_F(HomeBackupTest, CancelledSaveHandsTheBackupToTheShareSheet) {
  {
    // Makes the save dialog answer as cancelled, for this block only.
    ScopedEnv cancel("CRUMBWISE_OUTBOX_SAVE", "cancel");
    home().runExportData();
  }
  EXPECT_EQ(app().notice(), "✅ Export ready to share.");
  // The two patterns keep the files apart: this one needs an underscore after "backup", which the
  // plain share button's file name below does not have.
  EXPECT_EQ(outboxFiles(QStringLiteral("share-*crumb_wise_backup_*.json")).size(), 1);

  home().runShareBackup();
  EXPECT_EQ(outboxFiles(QStringLiteral("share-*-crumb_wise_backup.json")).size(), 1);
}

TEST_F(HomeBackupTest, TheExportButtonMakesTheFileAsideWithEverythingSavedBeforeIt) {
  // The folder keeps its own database file, so the text is made on a worker's own connection.
  ASSERT_TRUE(readableFromAnotherConnection(root->folder()));
  // Added right before the export, so a file made from an older state of the folder would lack it.
  app().addOrUpdateSaleEvent(testing_support::saleEvent("e2", DateTime::local(2024, 7, 1)));
  QSignalSpy finished(&home(), &HomeViewModel::backupFinished);
  home().exportData();
  ASSERT_TRUE(finished.wait(10000));
  EXPECT_EQ(app().notice(), "✅ Export saved.");
  const QStringList saved = outboxFiles(QStringLiteral("save-*crumb_wise_backup_*.json"));
  ASSERT_EQ(saved.size(), 1);

  // Imported into a second folder, the file gives back what the app had saved.
  QFile file(outbox() + QLatin1Char('/') + saved[0]);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray text = file.readAll();
  QTemporaryDir other;
  // An empty folder, so whatever is read from it below came out of the exported file.
  DataFolder copy(std::filesystem::path(other.path().toStdString()) / "data");
  DataBackupUtil(copy).importDataFromJson(text.toStdString());
  EXPECT_EQ(idsOf(SalesDataService(copy).loadSalesEvents()), idsOf(SalesDataService(stored()).loadSalesEvents()));
  // Two lists that both lacked the new event would also be equal, so the number is checked as
  // well.
  EXPECT_EQ(idsOf(SalesDataService(copy).loadSalesEvents()).size(), 2u);
  EXPECT_EQ(idsOf(RecipeService(copy).loadRecipes()), (Ids{"r-loaf"}));
  EXPECT_EQ(idsOf(PackagingService(copy).loadPackagingItems()), (Ids{"bag"}));
}

TEST_F(HomeBackupTest, ButtonsShowProgressUntilTheWorkIsDone) {
  QSignalSpy finished(&home(), &HomeViewModel::backupFinished);
  // Returns with the work still under way, which leaves a moment in which a second button can be
  // pressed.
  home().shareBackup();
  EXPECT_TRUE(home().busy());
  EXPECT_FALSE(home().busyText().isEmpty());
  home().exportData();  // ignored while busy
  ASSERT_TRUE(finished.wait(5000));
  EXPECT_FALSE(home().busy());
  // One signal and no saved file show that the export was dropped, not put off until the share had
  // finished.
  EXPECT_EQ(finished.count(), 1);
  EXPECT_TRUE(outboxFiles(QStringLiteral("save-*")).isEmpty());
}

}  // namespace
}  // namespace crumbwise::app
