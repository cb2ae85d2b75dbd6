// Commands of the Home tab: backup export and import, the historical cost back-fill and the
// getting-started progress.
#include <iostream>
#include <string>

#include "backfill/historical_cogs_backfill.h"
#include "backup/backup_format.h"
#include "backup/data_backup_util.h"
#include "backup/import_undo.h"
#include "command.h"
#include "home/home_data_load.h"
#include "home/home_lists.h"
#include "onboarding/onboarding_prefs.h"
#include "onboarding/onboarding_signals.h"
#include "storage/atomic_file.h"
#include "storage/data_folder.h"
#include "storage/folder_lock.h"
#include "stored_data.h"

namespace crumbwise::cli {
namespace {

// Returns an owned lock or throws, never null. The caller must keep the pointer in a local while
// it works on the folder. The error is a plain runtime_error, so that the caller's own handler can
// wrap the reason in its message for a failed import or restore.
std::unique_ptr<FolderLock> lockFolder(const std::filesystem::path& root) {
  std::string whyNot;
  auto lock = FolderLock::tryAcquire(root, whyNot);
  if (!lock) throw std::runtime_error(whyNot);
  return lock;
}

// Turns failures into one InputError carrying the export message, while a UsageError passes
// through unchanged.
int exportCommand(const Args& args) {
  try {
    // Reading only: a missing folder gives an empty backup and is not created.
    DataFolder folder(args.dataDir(), DataFolder::Access::ReadOnly);
    // The whole backup is built as text before anything is written, so a failure while reading
    // leaves the target file untouched and prints no partial JSON.
    const std::string text = DataBackupUtil(folder).exportDataAsJson();
    if (args.has(0)) {
      writeFileAtomically(args.positional(0), text);
    } else {
      std::cout << text << "\n";
    }
  } catch (const UsageError&) {
    // This handler has to come before the general one: handlers are tried in order, and the
    // general one would otherwise turn a usage mistake into an export failure.
    throw;
  } catch (const std::exception& e) {
    throw InputError(exportFailedMessage(e.what()));
  }
  return 0;
}

// The order matters: lock the folder, read the backup, import it, reload, back-fill, and then
// report. Errors on the way, including a refused lock, end up in the import message.
int importCommand(const Args& args) {
  try {
    const auto root = args.dataDir();
    // Held to the end of the try block, so it covers the import as well as the reload and
    // back-fill after it.
    const auto lock = lockFolder(root);
    const std::filesystem::path file = args.positional(0);
    const auto text = readWholeFile(file);
    // An unreadable result ends the command here, before the data folder is opened and before
    // anything is replaced.
    if (!text) throw std::runtime_error("cannot open " + file.string() + ": no such file");

    DataFolder folder(root);
    const BackupImportResult result = DataBackupUtil(folder).importDataFromJson(*text);
    // As the app does after an import: reload everything (which back-fills), then back-fill again.
    HomeData data = loadAllData(folder);
    backfillHistoricalCogsIfNeeded(folder, data.lists);
    // The counts come from the lists as reloaded after the import, and the result adds the lists
    // that could not be read.
    std::cout << importCompleteMessage(data.lists, result.unreadableLists) << "\n";
  } catch (const UsageError&) {
    throw;
  } catch (const std::exception& e) {
    throw InputError(importFailedMessage(e.what()));
  }
  return 0;
}

// Runs under the same lock as an import, from before the copy is put back until the restored lists
// have been counted.
int restoreBeforeImportCommand(const Args& args) {
  try {
    const auto root = args.dataDir();
    const auto lock = lockFolder(root);
    DataFolder folder(root);
    std::optional<std::filesystem::path> copy;
    // Left empty when no DIR is given, which leaves the choice of the copy to restoreExactCopy.
    if (args.has(0)) copy = std::filesystem::path(args.positional(0));
    const RestoreResult result = restoreExactCopy(folder, copy);
    // Counted without seeding or repairing anything: the folder stays exactly the copy.
    const HomeLists lists = loadHomeLists(folder);
    std::cout << restoreCompleteMessage(result.restoredFrom, lists.recipes.size(), lists.costCatalogItems.size(),
                                        lists.packagingItems.size(), lists.salesEvents.size())
              << "\n";
  } catch (const UsageError&) {
    throw;
  } catch (const std::exception& e) {
    throw InputError(restoreFailedMessage(e.what()));
  }
  return 0;
}

// There is no wrapping handler here, so the refused lock is thrown as an InputError directly,
// which is why lockFolder is not used.
int backfillCommand(const Args& args) {
  const auto root = args.dataDir();
  std::string whyNot;
  const auto lock = FolderLock::tryAcquire(root, whyNot);
  if (!lock) throw InputError(whyNot);
  DataFolder folder(root);
  // Events in their stored order: the save changes only what the back-fill fills in.
  HomeLists lists = loadHomeLists(folder);
  // Prints a line just when the back-fill reports a change; with nothing to fill in, the command
  // is silent and still returns 0.
  if (backfillHistoricalCogsIfNeeded(folder, lists)) std::cout << kBackfillLogLine << "\n";
  return 0;
}

// Derives the checklist from the stored lists plus one stored flag, and takes no folder lock.
int onboardingCommand(const Args& args) {
  StoredData data(args);
  const HomeLists lists = loadHomeLists(data.folder());
  // A visit to the analytics leaves no trace in the lists, so it is read from its own flag.
  const bool visited = readFlag(data.folder(), kOnboardingVisitedProfitAnalyticsKey);
  const auto signals = OnboardingSignals::evaluate(lists.packagingItems, lists.costCatalogItems, lists.recipes,
                                                   lists.salesEvents, visited);
  // The labels are picked by the signal's index, so kWorkflowStepLabels must keep the order of the
  // signals and have at least as many entries. State and label are separated by a tab.
  for (std::size_t i = 0; i < signals.size(); ++i) {
    std::cout << workflowRowStateName(workflowRowState(signals[i])) << "\t" << kWorkflowStepLabels[i] << "\n";
  }
  return 0;
}

// FILE is optional, and exportCommand tests for it with has(0) before reading it.
const CommandRegistrar kExport({
    .name = "export",
    .arguments = {{.name = "FILE", .optional = true,
                   .help = "Where to write the backup; standard output when left out."}},
    .run = exportCommand,
    .summary = "Write a backup of all data: the JSON file that Export Data saves and Import Data reads.",
    .details = "The file is replaced as a whole, never left half written.",
});
const CommandRegistrar kImport({
    .name = "import",
    .arguments = {{.name = "FILE", .help = "A backup file made by export or by the app."}},
    .run = importCommand,
    .summary = "Replace all data with a backup, as Import Data does.",
    .details = "Only a Crumbwise backup whose every part can be restored is taken; anything else changes nothing. "
               "An exact copy of the data held before is kept in backups/before-import-*/ first (restore-before-import "
               "puts it back), and the lists and the packaging file are replaced as one unit. Past sale events that lack cost figures are "
               "then filled in, and the counts of what was loaded are printed.",
});
const CommandRegistrar kRestoreBeforeImport({
    .name = "restore-before-import",
    .arguments = {{.name = "DIR", .optional = true,
                   .help = "A copy in backups/ (a path, or its name); the newest before-import copy when left out."}},
    .run = restoreBeforeImportCommand,
    .summary = "Put back the data as it was before the last import, from the exact copy the import kept.",
    .details = "The data held now is copied into backups/before-restore-*/ first. The store and the packaging "
               "file are replaced as one unit, exactly as they were, and the counts of what was restored are "
               "printed.",
});
const CommandRegistrar kBackfill({
    .name = "backfill",
    .run = backfillCommand,
    .summary = "Fill in the cost figures of past sale events that lack them, as the app does on start.",
});
const CommandRegistrar kOnboarding({
    .name = "onboarding",
    .run = onboardingCommand,
    .summary = "Print the getting-started checklist: each step's state and label, one a line.",
});

}  // namespace
}  // namespace crumbwise::cli
