#pragma once
#include <QByteArray>
#include <QObject>
#include <QUrl>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "home/home_list_models.h"
#include "home/home_lists.h"
#include "onboarding/onboarding_prefs.h"

namespace crumbwise {
class DataFolder;
class PlatformServices;
class RecipeProvider;
class SaleEventProvider;
}  // namespace crumbwise

namespace crumbwise::app {

// What the Home tab asks of the home screen, which owns the lists and the flags.
struct HomeActions {
  std::function<void(const QString& tabName)> openTab;
  // Stores the getting-started or sample flag `key` = true.
  std::function<void(const char* key)> setFlag;
  std::function<void()> replayOnboarding;
  std::function<void(const QString& text)> showNotice;
  // A notice with a button ("Undo") that runs `action` while the notice shows.
  std::function<void(const QString& text, const QString& actionText, std::function<void()> action)>
      showNoticeWithAction;
  // The home screen's full load, with seeding and the cost back-fill. `replaced`: an import or a
  // restore has just put other data in the folder, so every list is read again. Returns why a
  // list could not be read; nothing when all were.
  std::function<std::optional<std::string>(bool replaced)> reload;
};

// The backup text as made for an export or a share, or why it could not be made.
struct BuiltBackup {
  QByteArray bytes;
  std::optional<std::string> error;
};

// Where the backup buttons read and write, and the holders an import reloads.
struct HomeBackupContext {
  DataFolder& folder;
  PlatformServices& platform;
  RecipeProvider& recipeProvider;
  SaleEventProvider& saleEventProvider;
};

// The Home tab: the sample banner, the getting-started checklist, tip and welcome dialog, the
// shortcut cards, the recent events and the backup buttons. It holds copies of the home screen's
// lists and flags and changes them only through the actions.
class HomeViewModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("The home screen makes the Home tab's view-model.")
  Q_PROPERTY(bool showSampleBanner READ showSampleBanner NOTIFY flagsChanged)
  Q_PROPERTY(bool showChecklist READ showChecklist NOTIFY flagsChanged)
  Q_PROPERTY(bool showHomeTip READ showHomeTip NOTIFY flagsChanged)
  Q_PROPERTY(bool welcomeDialogOpen READ welcomeDialogOpen NOTIFY welcomeDialogOpenChanged)
  Q_PROPERTY(crumbwise::app::WorkflowChecklistModel* checklist READ checklist CONSTANT)
  Q_PROPERTY(crumbwise::app::ShortcutCardModel* shortcuts READ shortcuts CONSTANT)
  Q_PROPERTY(crumbwise::app::RecentSalesEventModel* recentEvents READ recentEvents CONSTANT)
  // Export or import under way: the page shows progress and takes no new backup action.
  Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
  Q_PROPERTY(QString busyText READ busyText NOTIFY busyChanged)
  // The words of the page and the welcome dialog.
  Q_PROPERTY(QString sampleBannerText READ sampleBannerText CONSTANT)
  Q_PROPERTY(QString checklistTitle READ checklistTitle CONSTANT)
  Q_PROPERTY(QString checklistIntro READ checklistIntro CONSTANT)
  Q_PROPERTY(QString checklistHide READ checklistHide CONSTANT)
  Q_PROPERTY(QString tipTitle READ tipTitle CONSTANT)
  Q_PROPERTY(QString tipMessage READ tipMessage CONSTANT)
  Q_PROPERTY(QString dismissText READ dismissText CONSTANT)
  Q_PROPERTY(QString showGettingStartedAgain READ showGettingStartedAgain CONSTANT)
  Q_PROPERTY(QString recentSalesEventsHeading READ recentSalesEventsHeading CONSTANT)
  Q_PROPERTY(QString noSalesEventsText READ noSalesEventsText CONSTANT)
  Q_PROPERTY(QString exportDataText READ exportDataText CONSTANT)
  Q_PROPERTY(QString importDataText READ importDataText CONSTANT)
  Q_PROPERTY(bool importConfirmOpen READ importConfirmOpen NOTIFY importConfirmChanged)
  Q_PROPERTY(QString importConfirmTitle READ importConfirmTitle CONSTANT)
  Q_PROPERTY(QString importConfirmMessage READ importConfirmMessage CONSTANT)
  Q_PROPERTY(QString shareBackupText READ shareBackupText CONSTANT)
  // The overflow menu's "Restore data from before the last import": shown while there is such a
  // copy in backups/; it asks first (restoreConfirmOpen).
  Q_PROPERTY(bool canRestoreBeforeImport READ canRestoreBeforeImport NOTIFY canRestoreBeforeImportChanged)
  Q_PROPERTY(QString restoreBeforeImportText READ restoreBeforeImportText CONSTANT)
  Q_PROPERTY(bool restoreConfirmOpen READ restoreConfirmOpen NOTIFY restoreConfirmChanged)
  Q_PROPERTY(QString restoreConfirmTitle READ restoreConfirmTitle CONSTANT)
  Q_PROPERTY(QString restoreConfirmMessage READ restoreConfirmMessage CONSTANT)
  Q_PROPERTY(QString welcomeTitle READ welcomeTitle CONSTANT)
  Q_PROPERTY(QString welcomeIntro READ welcomeIntro CONSTANT)
  Q_PROPERTY(QString welcomeGramsTip READ welcomeGramsTip CONSTANT)
  Q_PROPERTY(QString welcomeFooter READ welcomeFooter CONSTANT)
  Q_PROPERTY(QString welcomeGotIt READ welcomeGotIt CONSTANT)
  Q_PROPERTY(QStringList welcomeStepNumbers READ welcomeStepNumbers CONSTANT)
  Q_PROPERTY(QStringList welcomeStepLabels READ welcomeStepLabels CONSTANT)

 public:
  HomeViewModel(const HomeBackupContext& backup, HomeActions actions, QObject* parent = nullptr);

  // The home screen's lists and flags, after every load or change.
  void setLists(const HomeLists& lists);
  // One list that changed; showChangedLists() then recomputes once for all that changed, so a
  // pantry edit does not copy thousands of sale events again.
  void setRecipes(const std::vector<Recipe>& recipes);
  void setCostCatalogItems(const std::vector<CostCatalogItem>& items);
  void setSalesEvents(const std::vector<SaleEvent>& events);
  void setPackagingItems(const std::vector<PackagingItem>& items);
  void showChangedLists();
  void setFlags(const OnboardingFlags& flags);

  bool showSampleBanner() const { return flags_.showSampleBanner(); }
  bool showChecklist() const { return flags_.showChecklist(); }
  bool showHomeTip() const { return flags_.showHomeTip(); }
  bool welcomeDialogOpen() const { return welcomeDialogShowing_; }
  WorkflowChecklistModel* checklist() { return &checklist_; }
  ShortcutCardModel* shortcuts() { return &shortcuts_; }
  RecentSalesEventModel* recentEvents() { return &recentEvents_; }
  bool busy() const { return !busyText_.isEmpty(); }
  QString busyText() const { return busyText_; }

  // The banner's, card's and tip's dismiss controls.
  Q_INVOKABLE void dismissSampleBanner();
  Q_INVOKABLE void hideChecklist();
  Q_INVOKABLE void dismissHomeTip();
  // A checklist row: opens the tab of its step (the Profit tab for the last, which counts the visit).
  Q_INVOKABLE void openStep(int index);
  // A shortcut card, by its row.
  Q_INVOKABLE void openShortcut(int row);
  // "Show getting started again" (and the overflow menu's "Replay getting started").
  Q_INVOKABLE void replayGettingStarted();
  // Shows the welcome dialog unless it was seen or is showing already.
  Q_INVOKABLE void showOnboardingWelcomeDialog();
  // The dialog closed, by "Got it" or by a tap outside it: either way it has been seen.
  Q_INVOKABLE void closeWelcomeDialog();
  // A recent event's card: asks for that event's details screen.
  Q_INVOKABLE void openRecentEvent(int row);

  // The shortcut grid and the backup row at an available width.
  Q_INVOKABLE int shortcutColumns(double availableWidth) const;
  Q_INVOKABLE int shortcutColumnSpan(int row, double availableWidth) const;
  Q_INVOKABLE double shortcutGridWidth(double availableWidth) const;
  Q_INVOKABLE bool shortcutGridScrollsSideways(double availableWidth) const;
  Q_INVOKABLE double halfBackupButtonWidth(double availableWidth) const;

  // The backup buttons. Each starts after the page has shown its progress and ends with
  // backupFinished(); the outcome goes out as a notice.
  Q_INVOKABLE void exportData();
  Q_INVOKABLE void shareBackup();
  // Picks the file, then asks once (importConfirmOpen) before replacing everything.
  Q_INVOKABLE void importData();
  // The answer to the import confirmation: true imports the chosen file.
  Q_INVOKABLE void answerImport(bool confirmed);
  bool importConfirmOpen() const { return !pendingImport_.isEmpty(); }
  static QString importConfirmTitle();
  static QString importConfirmMessage();

  // The menu's restore: asks once (restoreConfirmOpen) before putting the newest before-import
  // copy back.
  Q_INVOKABLE void restoreBeforeImport();
  // The answer to the restore confirmation: true restores.
  Q_INVOKABLE void answerRestore(bool confirmed);
  // The import notice's "Undo": puts back `copy`, the data as it was before that import.
  void undoImport(const std::filesystem::path& copy);
  bool canRestoreBeforeImport() const { return canRestoreBeforeImport_; }
  bool restoreConfirmOpen() const { return restoreConfirmOpen_; }
  static QString restoreBeforeImportText();
  static QString restoreConfirmTitle();
  static QString restoreConfirmMessage();
  // Looks again whether backups/ holds a copy from before an import.
  void refreshRestoreAvailable();

  // The same work at once, on this thread, for tests.
  void runExportData();
  void runShareBackup();
  void runImportData();
  void runImportFile(const QString& path);
  // Puts `copy` back (absent: the newest before-import copy), reloads and says how it went.
  void runRestore(const std::optional<std::filesystem::path>& copy);

  static QString sampleBannerText();
  static QString checklistTitle();
  static QString checklistIntro();
  static QString checklistHide();
  static QString tipTitle();
  static QString tipMessage();
  static QString dismissText();
  static QString showGettingStartedAgain();
  static QString recentSalesEventsHeading();
  static QString noSalesEventsText();
  static QString exportDataText();
  static QString importDataText();
  static QString shareBackupText();
  static QString welcomeTitle();
  static QString welcomeIntro();
  static QString welcomeGramsTip();
  static QString welcomeFooter();
  static QString welcomeGotIt();
  static QStringList welcomeStepNumbers();
  static QStringList welcomeStepLabels();

 signals:
  void flagsChanged();
  void welcomeDialogOpenChanged();
  void busyChanged();
  void backupFinished();
  void importConfirmChanged();
  void restoreConfirmChanged();
  void canRestoreBeforeImportChanged();
  // A recent event's card was tapped: the home screen opens that event's details screen.
  void saleEventDetailsRequested(const QString& eventId);
  // The "Cost Changes" card: the page goes over the Home tab.
  void costChangesRequested();
  // Push `page` over the Home tab with `viewModel`.
  void pageRequested(const QUrl& page, QObject* viewModel);

 private:
  void recomputeChecklist();
  void setBusyText(const QString& text);
  using Done = std::function<void()>;
  // Shows `text` as progress, then runs `work` once the page has had a frame to show it; the
  // progress ends when the work calls the Done it is given.
  void startBackupWork(const QString& text, std::function<void(Done)> work);
  // Makes the backup text on a worker thread through its own read-only connection (where the
  // store allows one), so the progress keeps moving, then hands it to `deliver` on this thread.
  void buildBackupAside(std::function<void(const BuiltBackup&)> deliver);
  void deliverExport(const BuiltBackup& built);
  void deliverShare(const BuiltBackup& built);
  // After an import or a restore replaced the stored data: the holders and the home screen read it
  // all again. Returns why it could not be read back; nothing when it was.
  std::optional<std::string> reloadReplacedData();

  HomeBackupContext backup_;
  HomeActions actions_;
  // The lists, but of the sale events (thousands, held by the home screen already) only what
  // this page shows: their number, the two checklist steps they complete, the recent ones.
  std::vector<Recipe> recipes_;
  std::vector<CostCatalogItem> costCatalogItems_;
  std::vector<PackagingItem> packagingItems_;
  std::size_t eventCount_ = 0;
  bool eventPrepared_ = false;
  bool actualsRecorded_ = false;
  bool listsPending_ = false;
  OnboardingFlags flags_;
  bool welcomeDialogShowing_ = false;
  QString busyText_;
  WorkflowChecklistModel checklist_;
  ShortcutCardModel shortcuts_;
  QString pendingImport_;  // the file chosen for import while the confirmation is open
  bool restoreConfirmOpen_ = false;
  bool canRestoreBeforeImport_ = false;
  RecentSalesEventModel recentEvents_;
};

}  // namespace crumbwise::app
