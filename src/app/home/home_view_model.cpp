/*
 * Drives the Home tab: it keeps what it needs of the record lists to work out the checklist and
 * recent events, and turns presses into calls of the given actions or into signals. It also
 * exports, shares, imports and restores backups. A backup job started from the page passes through
 * startBackupWork, which shows the busy text, lets it paint and clears it when the job reports
 * done. Import and restore ask for confirmation first, do their storage work on a worker thread,
 * then reload everything and show a notice built from the reloaded lists.
 */
#include "home/home_view_model.h"

#include <QFile>
#include <QPointer>
#include <QTimer>
#include <utility>
#include <array>
#include <exception>
#include <memory>

#include "backup/backup_format.h"
#include "backup/data_backup_util.h"
#include "backup/import_undo.h"
#include "common/storage_aside.h"
#include "home/home_dashboard.h"
#include "onboarding/onboarding_texts.h"
#include "platform/platform_services.h"
#include "providers/recipe_provider.h"
#include "providers/sale_event_provider.h"
#include "storage/atomic_file.h"
#include "storage/data_folder.h"
#include "storage/sales_data_service.h"
#include "storage/storage_error.h"
#include "storage/sqlite_preference_store.h"
#include "util/date_time.h"

namespace crumbwise::app {

namespace {

namespace text = onboarding_text;
namespace dash = home_dashboard;

// The home screen's tabs by their number in the bottom bar, as the getting-started steps and the
// shortcut cards count them.
constexpr std::array<const char*, 7> kTabNames = {"home", "starter", "recipes", "pantry", "bulk", "sales", "profit"};

// Gives an empty string for a number outside 0 to 6; openStep relies on this to ignore a step
// without a tab.
QString tabName(int tab) {
  if (tab < 0 || tab >= static_cast<int>(kTabNames.size())) return {};
  return QString::fromLatin1(kTabNames[static_cast<std::size_t>(tab)]);
}

QString q(const char* utf8) { return QString::fromUtf8(utf8); }
QString q(const std::string& utf8) { return QString::fromStdString(utf8); }

FileTypeFilter backupFileFilter() { return {q(kBackupFileTypeLabel), {q(kBackupFileExtension)}}; }

// Lets the page paint its progress before the work holds the event loop.
constexpr int kProgressPaintMilliseconds = 50;

// Turns a failure into the error text of the result, so the same value can come back from a worker
// thread and the deliver methods need to look in one place.
BuiltBackup buildBackup(DataFolder& folder) {
  try {
    return {QByteArray::fromStdString(DataBackupUtil(folder).exportDataAsJson()), std::nullopt};
  } catch (const std::exception& e) {
    return {QByteArray(), std::string(e.what())};
  }
}

}  // namespace

// The checklist is filled before any list arrives, so the page starts with rows for empty data.
// The backups folder is looked at here too, so a copy from an earlier run can be restored.
HomeViewModel::HomeViewModel(const HomeBackupContext& backup, HomeActions actions, QObject* parent)
    : QObject(parent),
      backup_(backup),
      actions_(std::move(actions)),
      checklist_(this),
      shortcuts_(this),
      recentEvents_(this) {
  recomputeChecklist();
  refreshRestoreAvailable();
}

// The setters only mark the lists as pending, so the checklist is worked out once at the end and
// not four times.
void HomeViewModel::setLists(const HomeLists& lists) {
  setRecipes(lists.recipes);
  setCostCatalogItems(lists.costCatalogItems);
  setSalesEvents(lists.salesEvents);
  setPackagingItems(lists.packagingItems);
  showChangedLists();
}

// Keeps a copy, so the caller's list may change afterwards. The checklist still shows the old
// state until showChangedLists or a change of flags works it out again.
void HomeViewModel::setRecipes(const std::vector<Recipe>& recipes) {
  recipes_ = recipes;
  listsPending_ = true;
}

void HomeViewModel::setCostCatalogItems(const std::vector<CostCatalogItem>& items) {
  costCatalogItems_ = items;
  listsPending_ = true;
}

// Keeps the count and two yes-or-no answers instead of the events themselves. The recent events
// change at once; the checklist waits for showChangedLists.
void HomeViewModel::setSalesEvents(const std::vector<SaleEvent>& events) {
  eventCount_ = events.size();
  eventPrepared_ = OnboardingSignals::saleEventPreparedComplete(events);
  actualsRecorded_ = OnboardingSignals::actualsComplete(events);
  recentEvents_.setEvents(events);
  listsPending_ = true;
}

void HomeViewModel::setPackagingItems(const std::vector<PackagingItem>& items) {
  packagingItems_ = items;
  listsPending_ = true;
}

void HomeViewModel::showChangedLists() {
  if (!listsPending_) return;
  recomputeChecklist();
  listsPending_ = false;
}

// The checklist is brought up to date before the signal, so whoever listens to it finds both in
// step.
void HomeViewModel::setFlags(const OnboardingFlags& flags) {
  if (flags == flags_) return;
  flags_ = flags;
  recomputeChecklist();
  emit flagsChanged();
}

void HomeViewModel::recomputeChecklist() {
  checklist_.setSteps(OnboardingSignals::evaluate(packagingItems_, costCatalogItems_, recipes_,
                                                  eventPrepared_, actualsRecorded_, flags_.visitedProfitAnalytics));
}

// These three ask for the flag to be stored and leave flags_ alone; the new value arrives back
// through setFlags.
void HomeViewModel::dismissSampleBanner() { actions_.setFlag(kSampleBannerDismissedKey); }
void HomeViewModel::hideChecklist() { actions_.setFlag(kOnboardingChecklistDismissedKey); }
void HomeViewModel::dismissHomeTip() { actions_.setFlag(kOnboardingHomeTipDismissedKey); }

// A negative index is refused before the cast, which would turn -1 into a huge unsigned number.
void HomeViewModel::openStep(int index) {
  if (index < 0) return;
  const QString name = tabName(workflowStepTab(static_cast<std::size_t>(index)));
  if (!name.isEmpty()) actions_.openTab(name);
}

void HomeViewModel::openShortcut(int row) {
  if (row < 0 || row >= static_cast<int>(dash::kShortcutCards.size())) return;
  const int tab = dash::kShortcutCards[static_cast<std::size_t>(row)].tab;
  // The cost changes are a page of their own and not a tab, so this card has to be caught before
  // its number is looked up as one.
  if (tab == dash::kCostChangesPage) {
    emit costChangesRequested();
    return;
  }
  actions_.openTab(tabName(tab));
}

void HomeViewModel::replayGettingStarted() { actions_.replayOnboarding(); }

void HomeViewModel::showOnboardingWelcomeDialog() {
  if (!flags_.shouldShowWelcomeDialog(welcomeDialogShowing_)) return;
  welcomeDialogShowing_ = true;
  emit welcomeDialogOpenChanged();
}

// Closing twice has no effect, and the seen flag is stored just when it is not yet set, as when
// the welcome is replayed.
void HomeViewModel::closeWelcomeDialog() {
  if (!welcomeDialogShowing_) return;
  if (!flags_.welcomeSeen) actions_.setFlag(kOnboardingWelcomeSeenKey);
  welcomeDialogShowing_ = false;
  emit welcomeDialogOpenChanged();
}

void HomeViewModel::openRecentEvent(int row) {
  const QString id = recentEvents_.eventIdAt(row);
  if (!id.isEmpty()) emit saleEventDetailsRequested(id);
}

int HomeViewModel::shortcutColumns(double availableWidth) const { return dash::shortcutGridColumns(availableWidth); }

// The column count is worked out from the same width as in shortcutColumns, so the span fits the
// grid the page lays out.
int HomeViewModel::shortcutColumnSpan(int row, double availableWidth) const {
  if (row < 0) return 1;
  return dash::shortcutColumnSpan(static_cast<std::size_t>(row), dash::shortcutGridColumns(availableWidth));
}
double HomeViewModel::shortcutGridWidth(double availableWidth) const { return dash::shortcutGridWidth(availableWidth); }
bool HomeViewModel::shortcutGridScrollsSideways(double availableWidth) const {
  return dash::shortcutGridScrollsSideways(availableWidth);
}
double HomeViewModel::halfBackupButtonWidth(double availableWidth) const {
  return dash::halfBackupButtonWidth(availableWidth);
}

void HomeViewModel::setBusyText(const QString& text) {
  if (text == busyText_) return;
  busyText_ = text;
  emit busyChanged();
}

// Starts one job at a time; a second request while busy is dropped, not queued. The work must call
// its Done once on every path, or the busy text stays up. The timer belongs to this object, so a
// job still waiting to start is dropped when the view-model is destroyed.
void HomeViewModel::startBackupWork(const QString& text, std::function<void(Done)> work) {
  if (busy()) return;
  setBusyText(text);
  QTimer::singleShot(kProgressPaintMilliseconds, this, [this, work = std::move(work)] {
    work([this] {
      setBusyText({});
      emit backupFinished();
    });
  });
}

// The busy state lasts until the file is delivered, because done is passed on into the callback.
// It cannot be called at the end of the outer function, which may return while the worker is still
// building the backup.
void HomeViewModel::exportData() {
  startBackupWork(QStringLiteral("Exporting…"), [this](Done done) {
    actions_.reload(false);
    buildBackupAside([this, done](const BuiltBackup& built) {
      deliverExport(built);
      done();
    });
  });
}

void HomeViewModel::shareBackup() {
  startBackupWork(QStringLiteral("Preparing backup…"), [this](Done done) {
    buildBackupAside([this, done](const BuiltBackup& built) {
      deliverShare(built);
      done();
    });
  });
}

// Only picks the file; it is not read until answerImport confirms. The checks at the top keep a
// second confirmation from opening over a first one or over a running job.
void HomeViewModel::importData() {
  if (busy() || importConfirmOpen() || restoreConfirmOpen_) return;
  const std::optional<QString> path = backup_.platform.filePicker().pickFile(backupFileFilter());
  if (!path || path->isEmpty()) {
    actions_.showNotice(q(kNoFileSelectedMessage));
    return;
  }
  pendingImport_ = *path;
  emit importConfirmChanged();
}

void HomeViewModel::answerImport(bool confirmed) {
  if (!importConfirmOpen()) return;
  // Takes the path and clears it in one step, before the signal goes out, so a listener finds the
  // question closed and a second answer cannot import the file again.
  const QString path = std::exchange(pendingImport_, QString());
  emit importConfirmChanged();
  if (!confirmed) return;
  startBackupWork(QStringLiteral("Importing…"), [this, path](Done done) {
    runImportFile(path);
    done();
  });
}

QString HomeViewModel::importConfirmTitle() { return QStringLiteral("Import Data"); }

QString HomeViewModel::importConfirmMessage() {
  return QStringLiteral("Replace all your data with this backup? A copy of your current data is kept in backups/.");
}

// Builds the backup on a worker when the folder can be read through another connection, otherwise
// right here, in which case deliver runs before this returns. Callers must therefore cope with
// both orders.
void HomeViewModel::buildBackupAside(std::function<void(const BuiltBackup&)> deliver) {
  if (!readableFromAnotherConnection(backup_.folder)) {
    deliver(buildBackup(backup_.folder));
    return;
  }
  auto built = std::make_shared<BuiltBackup>();
  // The worker gets a copy of the root path and a shared result, and uses nothing of this object.
  // The result is read after the worker has finished, so it needs no lock. If the view-model is
  // destroyed first, its destruction waits for the worker and deliver is not called.
  runAsideThen(
      this,
      [root = backup_.folder.root(), built] {
        try {
          // Opening the folder can throw before buildBackup gets to catch anything, and an
          // exception that left the thread function would end the program. The outer catch turns
          // it into the result's error.
          DataFolder reader(root, DataFolder::Access::ReadOnly);
          *built = buildBackup(reader);
        } catch (const std::exception& e) {
          built->error = e.what();
        }
      },
      [built, deliver = std::move(deliver)] { deliver(*built); });
}

// The same export as exportData, but finished within the call: no busy text, no timer and no
// worker.
void HomeViewModel::runExportData() {
  actions_.reload(false);
  deliverExport(buildBackup(backup_.folder));
}

// Ends in one notice on each path: the build failed, the file was saved, saving failed, or, after
// a cancelled save, sharing worked or failed. The catch keeps an exception of the platform
// services from skipping the caller's done.
void HomeViewModel::deliverExport(const BuiltBackup& built) {
  if (built.error) {
    actions_.showNotice(q(exportFailedMessage(*built.error)));
    return;
  }
  try {
    const QString name = q(backupFileName(DateTime::now()));
    const SaveResult saved = backup_.platform.saveFile().saveFile(built.bytes, name, backupFileFilter());
    switch (saved.status) {
      case SaveResult::Status::Saved:
        actions_.showNotice(q(kExportSavedMessage));
        return;
      case SaveResult::Status::Failed:
        actions_.showNotice(q(exportFailedMessage(saved.error.toStdString())));
        return;
      case SaveResult::Status::Cancelled:
        break;
    }
    // No place chosen: the file goes to the share sheet instead.
    QString error;
    if (!backup_.platform.share().shareFile(built.bytes, name, q(kBackupMimeType), &error)) {
      actions_.showNotice(q(exportFailedMessage(error.toStdString())));
      return;
    }
    actions_.showNotice(q(kExportReadyToShareMessage));
  } catch (const std::exception& e) {
    actions_.showNotice(q(exportFailedMessage(e.what())));
  }
}

void HomeViewModel::runShareBackup() { deliverShare(buildBackup(backup_.folder)); }

// Shows a notice for a failure alone; a successful share passes silently, unlike the share at the
// end of deliverExport. The file name is fixed here, where an export's name is made from the
// current time.
void HomeViewModel::deliverShare(const BuiltBackup& built) {
  if (built.error) {
    actions_.showNotice(q(shareFailedMessage(*built.error)));
    return;
  }
  try {
    QString error;
    if (!backup_.platform.share().shareFile(built.bytes, q(kSharedBackupFileName), q(kBackupMimeType), &error)) {
      actions_.showNotice(q(shareFailedMessage(error.toStdString())));
    }
  } catch (const std::exception& e) {
    actions_.showNotice(q(shareFailedMessage(e.what())));
  }
}

// Imports the picked file straight away, without the confirmation that importData and answerImport
// go through.
void HomeViewModel::runImportData() {
  const std::optional<QString> path = backup_.platform.filePicker().pickFile(backupFileFilter());
  if (!path || path->isEmpty()) {
    actions_.showNotice(q(kNoFileSelectedMessage));
    return;
  }
  runImportFile(*path);
}

void HomeViewModel::runImportFile(const QString& path) {
  // QFile::encodeName gives the bytes the system uses for file names, so names with accents or
  // other scripts reach the standard library intact.
  const std::filesystem::path file(QFile::encodeName(path).toStdString());
  BackupImportResult result;
  try {
    // Read, checked and written on a worker, so the progress keeps moving over a large backup; the
    // same limits as the command line's (a regular file, at most kMaxStoredFileBytes), so a pipe
    // or a device never blocks the app and a runaway file never fills its memory.
    runStorageAside([&] {
      const std::optional<std::string> text = readWholeFile(file);
      // A missing file comes back as no text, not as an exception. Throwing here sends it down the
      // same path as other failures: runStorageAside rethrows it on this thread and the catch
      // below shows it.
      if (!text) throw StorageError("cannot open " + file.string() + ": no such file");
      result = DataBackupUtil(backup_.folder).importDataFromJson(*text);
    });
  } catch (const std::exception& e) {
    refreshRestoreAvailable();
    actions_.showNotice(q(importFailedMessage(e.what())));
    return;
  }
  refreshRestoreAvailable();
  // Written is not done: what the app shows must be what was stored.
  if (const std::optional<std::string> error = reloadReplacedData()) {
    actions_.showNotice(q(importReadBackFailedMessage(*error)));
    return;
  }
  // The counts come from this object's lists after the reload, not from the import's result, so
  // the message tells what is now held. Reading them before reloadReplacedData would count the old
  // data.
  const QString message = q(importCompleteMessage(recipes_.size(), costCatalogItems_.size(), packagingItems_.size(),
                                                  eventCount_, result.unreadableLists));
  // Without a safety copy there is nothing to go back to, so the notice comes without the undo
  // button.
  if (result.safetyCopy.empty()) {
    actions_.showNotice(message);
    return;
  }
  actions_.showNoticeWithAction(message, q(kUndoImportAction),
                                [self = QPointer<HomeViewModel>(this), copy = result.safetyCopy] {
                                  if (self) self->undoImport(copy);
                                });
}

// Makes the providers and the home screen read the store again after it was replaced, and returns
// the error text, or nothing when all was read. Failures of the first steps are swallowed on
// purpose of the order: the final reload still runs and its outcome is what the caller reports.
std::optional<std::string> HomeViewModel::reloadReplacedData() {
  // The in-memory holders follow the store; the home screen's reload below reports any failure.
  try {
    // Checked aside like the import itself; the holder notifies here, on its own thread.
    try {
      runStorageAside([&] { SalesDataService(backup_.folder).checkReadable(); });
      backup_.saleEventProvider.takeLoadResult(true);
    } catch (const StorageError&) {
      // A storage error marks the sale events as not loaded and the recipes are still read.
      // Another kind of exception goes to the outer catch and skips the recipes, but the reload
      // below runs in either case.
      backup_.saleEventProvider.noteLoadFailed();
    }
    backup_.recipeProvider.loadRecipes();
  } catch (const std::exception&) {
  }
  // The reload runs the cost back-fill over the new events as well.
  try {
    return actions_.reload(true);
  } catch (const std::exception& e) {
    return std::string(e.what());
  }
}

// Looks in the backups folder each time instead of remembering, so it has to be called after
// whatever may add a copy. Import and restore call it on success and on failure.
void HomeViewModel::refreshRestoreAvailable() {
  bool available = false;
  try {
    available = latestBeforeImportCopy(backup_.folder).has_value();
  } catch (const std::exception&) {
    // A backups/ folder that cannot be listed offers nothing to restore.
  }
  if (available == canRestoreBeforeImport_) return;
  canRestoreBeforeImport_ = available;
  emit canRestoreBeforeImportChanged();
}

// Opens the confirmation and nothing more; answerRestore does the work. It is refused while a job
// runs, another question is open or there is no copy to restore.
void HomeViewModel::restoreBeforeImport() {
  if (busy() || importConfirmOpen() || restoreConfirmOpen_ || !canRestoreBeforeImport_) return;
  restoreConfirmOpen_ = true;
  emit restoreConfirmChanged();
}

void HomeViewModel::answerRestore(bool confirmed) {
  if (!restoreConfirmOpen_) return;
  restoreConfirmOpen_ = false;
  emit restoreConfirmChanged();
  if (!confirmed) return;
  startBackupWork(QStringLiteral("Restoring…"), [this](Done done) {
    // No copy is named, so the choice is left to restoreExactCopy; undoImport names the one its
    // import made.
    runRestore(std::nullopt);
    done();
  });
}

// Runs from the notice's undo button without asking again. If another job is busy at that moment,
// startBackupWork drops the request.
void HomeViewModel::undoImport(const std::filesystem::path& copy) {
  startBackupWork(QStringLiteral("Restoring…"), [this, copy](Done done) {
    runRestore(copy);
    done();
  });
}

// The result is filled in on the worker and read after runStorageAside has returned, when the work
// is done. Success is reported only once the restored data has also been read back.
void HomeViewModel::runRestore(const std::optional<std::filesystem::path>& copy) {
  RestoreResult result;
  try {
    runStorageAside([&] { result = restoreExactCopy(backup_.folder, copy); });
  } catch (const std::exception& e) {
    refreshRestoreAvailable();
    actions_.showNotice(q(restoreFailedMessage(e.what())));
    return;
  }
  refreshRestoreAvailable();
  if (const std::optional<std::string> error = reloadReplacedData()) {
    // The wording keeps this case apart from a failed restore: the stored data has already been
    // replaced, and just showing it went wrong.
    actions_.showNotice(
        q(restoreFailedMessage("the data was put back but could not be read back: " + *error)));
    return;
  }
  actions_.showNotice(q(restoreCompleteMessage(result.restoredFrom, recipes_.size(), costCatalogItems_.size(),
                                               packagingItems_.size(), eventCount_)));
}

QString HomeViewModel::restoreBeforeImportText() { return q(kRestoreBeforeImportMenuText); }
QString HomeViewModel::restoreConfirmTitle() { return QStringLiteral("Restore Data"); }

QString HomeViewModel::restoreConfirmMessage() {
  return QStringLiteral(
      "Replace all your data with the copy kept before the last import? A copy of your current data is kept in "
      "backups/.");
}

QString HomeViewModel::sampleBannerText() { return q(text::kSampleBannerText); }
QString HomeViewModel::checklistTitle() { return q(text::kChecklistTitle); }
QString HomeViewModel::checklistIntro() { return q(text::kChecklistIntro); }
QString HomeViewModel::checklistHide() { return q(text::kChecklistHide); }
QString HomeViewModel::tipTitle() { return q(text::kTipTitle); }
QString HomeViewModel::tipMessage() { return q(text::kTipMessage); }
QString HomeViewModel::dismissText() { return q(text::kDismiss); }
QString HomeViewModel::showGettingStartedAgain() { return q(text::kShowGettingStartedAgain); }
QString HomeViewModel::recentSalesEventsHeading() { return q(dash::kRecentSalesEventsHeading); }
QString HomeViewModel::noSalesEventsText() { return q(dash::kNoSalesEvents); }
QString HomeViewModel::exportDataText() { return q(dash::kExportDataButton); }
QString HomeViewModel::importDataText() { return q(dash::kImportDataButton); }
QString HomeViewModel::shareBackupText() { return q(dash::kShareBackupButton); }
QString HomeViewModel::welcomeTitle() { return q(text::kWelcomeTitle); }
QString HomeViewModel::welcomeIntro() { return q(text::kWelcomeIntro); }
QString HomeViewModel::welcomeGramsTip() { return q(text::kWelcomeGramsTip); }
QString HomeViewModel::welcomeFooter() { return q(text::kWelcomeFooter); }
QString HomeViewModel::welcomeGotIt() { return q(text::kWelcomeGotIt); }

// Entry i belongs to entry i of welcomeStepLabels, so the two lists must keep the same order.
QStringList HomeViewModel::welcomeStepNumbers() {
  QStringList numbers;
  for (std::size_t i = 0; i < kWorkflowStepCount; ++i) numbers << q(text::welcomeStepNumber(i));
  return numbers;
}

QStringList HomeViewModel::welcomeStepLabels() {
  QStringList labels;
  for (const char* label : kWorkflowStepLabels) labels << q(label);
  return labels;
}

}  // namespace crumbwise::app
