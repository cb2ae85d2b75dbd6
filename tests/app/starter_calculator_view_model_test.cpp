/*
 * Drives the starter calculator's view-model as its page would, by setting field texts and reading
 * lines and list roles back. Most tests use a fixture with a real preference store and an outbox
 * that turns sharing and printing into files; the last two start the whole app. Typed text leads
 * at once to a new single feed and step plan. The three ratios alone outlive the screen: they are
 * written when it is disposed or destroyed and read by the next one, so a test must let the screen
 * go before it looks at the store.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <memory>
#include <string>
#include <vector>

#include "platform/outbox_services.h"
#include "platform/platform_services.h"
#include "shell/app_root.h"
#include "starter/starter_calculator.h"
#include "starter/starter_calculator_view_model.h"
#include "starter/starter_ratio_store.h"
#include "storage/data_folder.h"

namespace crumbwise::app {
namespace {

const std::string kStarterKey(StarterCalculator::kStarterRatioKey);
const std::string kWaterKey(StarterCalculator::kWaterRatioKey);
const std::string kFlourKey(StarterCalculator::kFlourRatioKey);

// A missing file reads as empty text, so the caller's comparison fails and shows it.
QString readFile(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(f.readAll());
}

// Gives back standard output alone. A program that is missing yields an empty string, which the
// callers then print in their failure message.
QString run(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  p.waitForFinished(30000);
  return QString::fromUtf8(p.readAllStandardOutput());
}

QString collapseBlanks(QString s) { return s.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" ")).trimmed(); }

// A temporary data folder with the real SQLite preference store and outbox share and print.
class StarterScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dataDir.isValid());
    ASSERT_TRUE(outboxDir.isValid());
    folder = std::make_unique<DataFolder>(dataDir.path().toStdString());
  }

  // Makes a fresh screen on the current folder; a suggested amount of 0 means none. The screen
  // uses the folder's store when it writes its ratios, so it must be disposed of before
  // reopenedStore() replaces that folder.
  std::unique_ptr<StarterCalculatorViewModel> screen(double suggested = 0, const QString& unit = QStringLiteral("g")) {
    return std::make_unique<StarterCalculatorViewModel>(&folder->preferences(), share, print, suggested, unit);
  }

  // Closes and reopens the store, as the next start of the app does.
  PreferenceStore& reopenedStore() {
    // The new folder is opened before the assignment destroys the old one. References to the
    // earlier store are no longer valid afterwards.
    folder = std::make_unique<DataFolder>(dataDir.path().toStdString());
    return folder->preferences();
  }

  // The directories come first because the two services below take the outbox path as they are
  // built, and so that the folder is closed before its directory is removed.
  QTemporaryDir dataDir;
  QTemporaryDir outboxDir;
  std::unique_ptr<DataFolder> folder;
  OutboxShareService share{Outbox(outboxDir.path())};
  OutboxPrintService print{Outbox(outboxDir.path())};
};

// One role of every row of a list model, as the page reads it.
QStringList column(QAbstractListModel& model, const char* role) {
  // Looks the role up by the name a page would use; an unknown name gives -1, which matches no
  // role.
  const int key = model.roleNames().key(role, -1);
  QStringList out;
  for (int row = 0; row < model.rowCount(); ++row) out << model.data(model.index(row), key).toString();
  return out;
}

QStringList stepField(StarterCalculatorViewModel& vm, const char* key) { return column(*vm.planSteps(), key); }

// Pins the starting values: ratio 1:5:5, 3 steps and 4 hours of rest. With no amount the plan is
// empty, yet the single feed lines still show zeros.
TEST_F(StarterScreenTest, StartsWithDefaultFieldsAndTheEmptyPlan) {
  auto vm = screen();
  EXPECT_EQ(vm->amountText(), "");
  EXPECT_EQ(vm->starterRatioText(), "1");
  EXPECT_EQ(vm->waterRatioText(), "5");
  EXPECT_EQ(vm->flourRatioText(), "5");
  EXPECT_EQ(vm->stepsText(), "3");
  EXPECT_EQ(vm->restText(), "4");
  EXPECT_FALSE(vm->hasSuggestedAmount());
  EXPECT_FALSE(vm->hasPlan());
  EXPECT_EQ(vm->planSteps()->count(), 0);
  EXPECT_EQ(vm->emptyPlanMessage(), "Enter a positive amount/ratio to see the plan.");
  EXPECT_EQ(vm->singleFeedSeedLine(), "Seed starter: 0 g");
  EXPECT_EQ(vm->singleFeedWaterLine(), "Water:         0 g");
  EXPECT_EQ(vm->singleFeedFlourLine(), "Flour:         0 g");
}

// The plan is worked out backwards: the seed of one step is the total that the step before has to
// deliver.
TEST_F(StarterScreenTest, TypingAnAmountShowsSingleFeedAndPlanAtOnce) {
  auto vm = screen();
  QSignalSpy results(vm.get(), &StarterCalculatorViewModel::resultsChanged);
  // 1:5:5 makes 11 parts, so 500 / 11 = 45.45 shows as 46 and five parts, 227.27, as 228. Weights
  // are rounded up for display, so the parts may add up to slightly more than the total.
  vm->setAmountText(QStringLiteral("500"));
  EXPECT_EQ(results.count(), 1);
  EXPECT_EQ(vm->singleFeedSeedLine(), "Seed starter: 46 g");
  EXPECT_EQ(vm->singleFeedWaterLine(), "Water:         228 g");
  EXPECT_EQ(vm->singleFeedFlourLine(), "Flour:         228 g");
  ASSERT_TRUE(vm->hasPlan());
  EXPECT_EQ(stepField(*vm, "stepNumber"), QStringList({"1", "2", "3"}));
  // The exact values run 500, 45.45, 4.13. Rounding is done on the way out and not passed on:
  // water in step 1 is 4.13 × 5 / 11 = 1.88, shown as 2, while starting from the rounded 5 g would
  // give 2.27, shown as 3.
  EXPECT_EQ(stepField(*vm, "targetLine"), QStringList({"Target total after step: 5 g", "Target total after step: 46 g",
                                                       "Target total after step: 500 g"}));
  EXPECT_EQ(stepField(*vm, "seedLine"), QStringList({"Seed:  1 g", "Seed:  5 g", "Seed:  46 g"}));
  EXPECT_EQ(stepField(*vm, "waterLine"), QStringList({"Water: 2 g", "Water: 21 g", "Water: 228 g"}));
  EXPECT_EQ(stepField(*vm, "flourLine"), QStringList({"Flour: 2 g", "Flour: 21 g", "Flour: 228 g"}));
  EXPECT_EQ(stepField(*vm, "restLine"), QStringList({"Rest ~ 4 h", "Rest ~ 4 h", "Rest ~ 4 h"}));
  EXPECT_EQ(vm->finalTotalLine(), "Final total: 500 g");

  vm->setAmountText(QString());
  // One notification per edit, also when the edit empties the field and the plan disappears.
  EXPECT_EQ(results.count(), 2);
  EXPECT_FALSE(vm->hasPlan());
  EXPECT_EQ(vm->singleFeedSeedLine(), "Seed starter: 0 g");
}

// The limits apply to the calculation and not to the field, so the baker's typing is not changed
// underneath the cursor.
TEST_F(StarterScreenTest, StepsAndRestFieldsAreClampedWhileTheTextKeepsWhatWasTyped) {
  auto vm = screen();
  vm->setAmountText(QStringLiteral("500"));
  struct Case {
    QString steps, rest;
    int plannedSteps;
    QString restLine;
  };
  // Steps stay within 1 to 12: 0 gives 1 and 20 gives 12. Rest stops at 48 hours, so 72 also reads
  // 2 days, and 0 leaves the rest line blank. Empty fields fall back to 3 steps and 4 hours. From
  // a day upwards the rest is split, 30 hours being 1 d 6 h.
  for (const Case& c : std::vector<Case>{{"0", "0", 1, ""},
                                         {"", "30", 3, "Rest ~ 1 d 6 h"},
                                         {"20", "48", 12, "Rest ~ 2 days"},
                                         {"2", "72", 2, "Rest ~ 2 days"},
                                         {"1", "", 1, "Rest ~ 4 h"}}) {
    vm->setStepsText(c.steps);
    vm->setRestText(c.rest);
    const QString what = c.steps + "/" + c.rest;
    ASSERT_EQ(vm->planSteps()->count(), c.plannedSteps) << what.toStdString();
    for (const QString& rest : stepField(*vm, "restLine")) EXPECT_EQ(rest, c.restLine) << what.toStdString();
    // The shared text quotes the fields as typed, so "20" stays "20" here although 12 steps are
    // planned.
    EXPECT_TRUE(vm->planPlainText().contains("Steps: " + c.steps + " | Rest per step (hrs): " + c.rest + "\n"))
        << what.toStdString();
  }
}

// A refused edit leaves the earlier text in place; nothing is cut down to its acceptable part.
TEST_F(StarterScreenTest, FieldsRefuseEditsTheyDoNotTake) {
  auto vm = screen();
  using Setter = void (StarterCalculatorViewModel::*)(const QString&);
  using Getter = QString (StarterCalculatorViewModel::*)() const;
  // Setters and getters are held as member pointers so that one loop puts the six fields through
  // the same edits.
  struct Field {
    const char* name;
    Setter set;
    Getter get;
    bool decimal;
  };
  const std::vector<Field> fields{
      {"amount", &StarterCalculatorViewModel::setAmountText, &StarterCalculatorViewModel::amountText, true},
      {"starter", &StarterCalculatorViewModel::setStarterRatioText, &StarterCalculatorViewModel::starterRatioText, true},
      {"water", &StarterCalculatorViewModel::setWaterRatioText, &StarterCalculatorViewModel::waterRatioText, true},
      {"flour", &StarterCalculatorViewModel::setFlourRatioText, &StarterCalculatorViewModel::flourRatioText, true},
      {"steps", &StarterCalculatorViewModel::setStepsText, &StarterCalculatorViewModel::stepsText, false},
      {"rest", &StarterCalculatorViewModel::setRestText, &StarterCalculatorViewModel::restText, false},
  };
  for (const Field& f : fields) {
    SCOPED_TRACE(f.name);
    ((*vm).*f.set)(QStringLiteral("12"));
    ASSERT_EQ(((*vm).*f.get)(), "12");
    // The last entry is 12 in Arabic-Indic digits: Unicode calls them digits, but the fields take
    // 0 to 9.
    for (const char* refused : {"12a", "1-2", "1 2", "١٢"}) {
      ((*vm).*f.set)(QString::fromUtf8(refused));
      EXPECT_EQ(((*vm).*f.get)(), "12") << refused;
    }
    ((*vm).*f.set)(QStringLiteral("12.5"));
    // The amount and ratio fields accept one decimal point; steps and rest are whole numbers and
    // keep the 12.
    EXPECT_EQ(((*vm).*f.get)(), f.decimal ? "12.5" : "12");
    ((*vm).*f.set)(QStringLiteral("12.5."));
    EXPECT_EQ(((*vm).*f.get)(), f.decimal ? "12.5" : "12");
    ((*vm).*f.set)(QString());
    // Emptying has to be possible in each field, since an empty field selects the fallback value.
    EXPECT_EQ(((*vm).*f.get)(), "");
  }
}

TEST_F(StarterScreenTest, ValidatorsTheFieldsUseAcceptOrRefuseWholeEdits) {
  auto vm = screen();
  struct Case {
    QValidator* validator;
    QString text;
    QValidator::State state;
  };
  // None of these texts gets the in-between state: an edit is taken or refused outright. A lone
  // "." is taken, because typing ".5" passes through it.
  for (const Case& c : std::vector<Case>{{vm->decimalValidator(), "", QValidator::Acceptable},
                                         {vm->decimalValidator(), "0.5", QValidator::Acceptable},
                                         {vm->decimalValidator(), ".", QValidator::Acceptable},
                                         {vm->decimalValidator(), "0.5.", QValidator::Invalid},
                                         {vm->decimalValidator(), "5g", QValidator::Invalid},
                                         {vm->digitsValidator(), "48", QValidator::Acceptable},
                                         {vm->digitsValidator(), "4.", QValidator::Invalid},
                                         {vm->digitsValidator(), "-1", QValidator::Invalid}}) {
    // validate takes its text by reference and may change it, so it gets a copy.
    QString text = c.text;
    int pos = static_cast<int>(text.size());
    EXPECT_EQ(c.validator->validate(text, pos), c.state) << c.text.toStdString();
  }
}

// An emptied ratio counts as 1 and not as the starting value of 5. With 5 the seed would be 700 /
// 11, shown as 64 g and not 100 g.
TEST_F(StarterScreenTest, EmptyWaterFieldCountsAsOnePart) {
  auto vm = screen();
  vm->setAmountText(QStringLiteral("700"));
  vm->setWaterRatioText(QString());
  // 1 : 1 : 5 of 700
  EXPECT_EQ(vm->singleFeedSeedLine(), "Seed starter: 100 g");
  EXPECT_EQ(vm->singleFeedWaterLine(), "Water:         100 g");
  EXPECT_EQ(vm->singleFeedFlourLine(), "Flour:         500 g");
}

TEST_F(StarterScreenTest, RatioPresetSetsAllThreeFieldsAndRecomputes) {
  auto vm = screen();
  vm->setAmountText(QStringLiteral("210"));
  // Moves the starter part away from 1 first, to show that a preset resets it although a preset
  // passes just water and flour.
  vm->setStarterRatioText(QStringLiteral("3"));
  StarterRatioPresetListModel& presets = *vm->ratioPresets();
  EXPECT_EQ(column(presets, "label"), QStringList({"1:1:1", "1:2:2", "1:5:5", "1:10:10"}));

  // The fourth preset, 1:10:10, has 21 parts, so 210 g gives 10 g of seed. With the starter left
  // at 3 it would be 210 × 3 / 23, shown as 28 g.
  vm->applyRatioPreset(column(presets, "water").at(3), column(presets, "flour").at(3));
  EXPECT_EQ(vm->starterRatioText(), "1");
  EXPECT_EQ(vm->waterRatioText(), "10");
  EXPECT_EQ(vm->flourRatioText(), "10");
  EXPECT_EQ(vm->singleFeedSeedLine(), "Seed starter: 10 g");
  EXPECT_EQ(vm->singleFeedWaterLine(), "Water:         100 g");
}

TEST_F(StarterScreenTest, SuggestedAmountFillsTheFieldAndIsTheFallback) {
  // A fraction and a unit other than grams, so that rounding and the choice of unit both become
  // visible.
  auto vm = screen(1234.5, QStringLiteral("oz"));
  EXPECT_TRUE(vm->hasSuggestedAmount());
  EXPECT_EQ(vm->amountText(), "1235");
  EXPECT_EQ(vm->useSuggestedLabel(), "Use 1235 g");
  EXPECT_EQ(vm->finalTotalLine(), "Final total: 1235 g");

  // An emptied field falls back to the suggested amount itself, not its rounded text.
  vm->setAmountText(QString());
  EXPECT_TRUE(vm->hasPlan());
  EXPECT_EQ(vm->calculation().plan.steps.back().totalAfterStep, 1235);
  // Exactly 1234.5 / 11; taking the field's rounded 1235 would give a slightly larger seed. The
  // plan's total above is already a rounded whole number.
  EXPECT_EQ(vm->calculation().singleFeed.seed, 1234.5 / 11);
  // The screen writes grams; the shared text uses the given unit.
  EXPECT_TRUE(vm->planPlainText().contains("Target total: 1235 oz\n"));
  EXPECT_TRUE(vm->planPlainText().contains("Step 3: total 1235 oz\n"));

  vm->setAmountText(QStringLiteral("99"));
  vm->useSuggestedAmount();
  EXPECT_EQ(vm->amountText(), "1235");
}

// Ratios are stored as the text that was typed, "4." with its point included, and nothing is
// written while typing.
TEST_F(StarterScreenTest, RatiosAreWrittenOnlyWhenTheScreenIsDisposedAndComeBackNextTime) {
  {
    auto vm = screen();
    vm->setStarterRatioText(QStringLiteral("2"));
    vm->setWaterRatioText(QStringLiteral("3.5"));
    vm->setFlourRatioText(QStringLiteral("4."));
    vm->setAmountText(QStringLiteral("300"));
    vm->setStepsText(QStringLiteral("7"));
    EXPECT_FALSE(folder->preferences().getString(kStarterKey).has_value());
    // Disposing writes the ratios once. The screen's destruction at the end of this block must not
    // write again, or the 9 set below would replace the 2.
    vm->dispose();
    // Later changes are not written: the screen is gone.
    vm->setStarterRatioText(QStringLiteral("9"));
  }

  PreferenceStore& store = reopenedStore();
  EXPECT_EQ(store.getString(kStarterKey), "2");
  EXPECT_EQ(store.getString(kWaterKey), "3.5");
  EXPECT_EQ(store.getString(kFlourKey), "4.");

  auto next = screen();
  EXPECT_EQ(next->starterRatioText(), "2");
  EXPECT_EQ(next->waterRatioText(), "3.5");
  EXPECT_EQ(next->flourRatioText(), "4.");
  // Only the ratios are remembered.
  EXPECT_EQ(next->amountText(), "");
  EXPECT_EQ(next->stepsText(), "3");
  // The parts add up to 9.5, so one part of 950 g is 100 g. The stored "4." counts as 4.
  next->setAmountText(QStringLiteral("950"));
  // 2 : 3.5 : 4 of 950
  EXPECT_EQ(next->singleFeedSeedLine(), "Seed starter: 200 g");
  EXPECT_EQ(next->singleFeedWaterLine(), "Water:         350 g");
}

TEST_F(StarterScreenTest, DestroyingTheScreenWritesTheRatiosToo) {
  // The temporary screen is destroyed at the end of this statement, so the ratio is already
  // written when the store is reopened.
  screen()->setWaterRatioText(QStringLiteral("8"));
  EXPECT_EQ(reopenedStore().getString(kWaterKey), "8");
}

// The stored ratios are taken together or not at all: one that is blank or missing brings back the
// starting values for all three.
TEST_F(StarterScreenTest, StoredRatiosAreUsedOnlyWhenAllThreeAreNonBlank) {
  struct Case {
    const char* starter;
    const char* water;
    const char* flour;
    bool restored;
  };
  // " 7 " is not blank and comes back with its spaces. The null flour stands for a key that was
  // never stored.
  for (const Case& c : std::vector<Case>{{"1", " 7 ", "9", true},
                                         {"1", "  ", "9", false},
                                         {"", "2", "2", false},
                                         {"1", "2", nullptr, false}}) {
    PreferenceStore& store = folder->preferences();
    // The screen of the case before wrote its flour ratio on going away, so the key must be
    // removed for the case that needs it missing.
    store.remove(kFlourKey);
    store.setString(kStarterKey, c.starter);
    store.setString(kWaterKey, c.water);
    if (c.flour) store.setString(kFlourKey, c.flour);
    auto vm = std::make_unique<StarterCalculatorViewModel>(nullptr, share, print);  // reads nothing
    EXPECT_EQ(vm->waterRatioText(), "5");
    // The new screen reads the store before the assignment destroys the old one. The old one has
    // no store, so its end cannot disturb the stored values.
    vm = screen();
    EXPECT_EQ(vm->waterRatioText(), c.restored ? QString::fromUtf8(c.water) : QStringLiteral("5")) << c.water;
    vm.reset();  // writes the fields back; the next case sets its own
  }
}

TEST_F(StarterScreenTest, QuittingTheAppDisposesTheScreen) {
  auto vm = screen();
  vm->setFlourRatioText(QStringLiteral("6"));
  // Raises the application's quit signal by name without ending the test program. The direct
  // connection type makes the call return after the signal has gone out.
  ASSERT_TRUE(QMetaObject::invokeMethod(QCoreApplication::instance(), "aboutToQuit", Qt::DirectConnection));
  // The screen still exists at this point, so the stored 6 comes from the quit signal and not from
  // its destruction.
  EXPECT_EQ(reopenedStore().getString(kFlourKey), "6");
}

TEST_F(StarterScreenTest, ShareSendsThePlainPlanWithItsSubject) {
  auto vm = screen();
  vm->setAmountText(QStringLiteral("500"));
  vm->sharePlan();
  // The outbox is new for each test, so its first shared text is number 001. The subject goes in
  // front of the unchanged plan text.
  EXPECT_EQ(readFile(outboxDir.filePath("share-001.txt")), "Subject: Starter Build Plan\n\n" + vm->planPlainText());
  EXPECT_TRUE(vm->planPlainText().startsWith("Starter Build Plan\n===================\nTarget total: 500 g\n"));
  EXPECT_TRUE(readFile(outboxDir.filePath("log.txt")).contains("share-text\tshare-001.txt\tStarter Build Plan"));
}

// Sharing is not refused without a plan; the text goes out with a target of 0 g and a sentence in
// place of the steps.
TEST_F(StarterScreenTest, ShareOfAnEmptyPlanSaysThereAreNoSteps) {
  auto vm = screen();
  vm->sharePlan();
  const QString text = readFile(outboxDir.filePath("share-001.txt"));
  EXPECT_TRUE(text.contains("\nTarget total: 0 g\n")) << text.toStdString();
  EXPECT_TRUE(text.endsWith("\nNo steps to show. Enter a positive target and ratio.\n")) << text.toStdString();
}

// Checks the printed file with the pdfinfo and pdftotext programs, which must be installed.
TEST_F(StarterScreenTest, PrintGivesAnA4PdfWithThePlanInsideFortyPointMargins) {
  auto vm = screen();
  vm->setAmountText(QStringLiteral("500"));
  vm->printPlan();
  const QString pdf = outboxDir.filePath("print-001.pdf");
  ASSERT_TRUE(QFile::exists(pdf));

  const QString info = run("pdfinfo", {pdf});
  EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+1\\n"))) << info.toStdString();
  // A4 is about 595.28 × 841.89 points, so the pattern allows for either number being rounded up.
  EXPECT_TRUE(info.contains(QRegularExpression("Page size:\\s+59[56](\\.\\d+)? x 84[12](\\.\\d+)? pts \\(A4\\)"))) << info.toStdString();

  const QString text = run("pdftotext", {pdf, "-"});
  // Spacing and line breaks change on the way through the PDF, so both texts are compared with
  // their white space collapsed.
  EXPECT_TRUE(collapseBlanks(text).contains(collapseBlanks(vm->planPlainText()))) << text.toStdString();

  // The first word sits at the top-left margin.
  const QString boxes = run("pdftotext", {"-bbox", pdf, "-"});
  const auto first = QRegularExpression("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\"").match(boxes);
  ASSERT_TRUE(first.hasMatch()) << boxes.toStdString();
  EXPECT_NEAR(first.captured(1).toDouble(), 40, 2);
  EXPECT_NEAR(first.captured(2).toDouble(), 42, 4);
}

// The whole app as it starts and ends: the Starter tab's ratios survive a normal quit, and a
// starter page opened over another screen writes them when it goes away.
std::unique_ptr<AppRoot> startApp(const QTemporaryDir& dataDir, const QTemporaryDir& outboxDir) {
  return std::make_unique<AppRoot>(std::make_unique<DataFolder>(dataDir.path().toStdString()),
                                   PlatformServices::createOutbox(outboxDir.path()), 0);
}

// What a screen does to open the calculator over itself: a view-model of its own, as its child.
StarterCalculatorViewModel* openCalculator(AppRoot& root, double amount, QObject* opener) {
  return new StarterCalculatorViewModel(starterRatioStore(root.folder()), root.platform().share(),
                                        root.platform().print(), amount, QStringLiteral("g"), opener);
}

TEST(StarterAppTest, RatiosTypedInOneRunComeBackInTheNext) {
  QTemporaryDir dataDir;
  QTemporaryDir outboxDir;
  {
    auto root = startApp(dataDir, outboxDir);
    auto* tab = root->controller().tabs()->viewModel<StarterCalculatorViewModel>(QStringLiteral("starter"));
    ASSERT_NE(tab, nullptr);
    // The preset also sets the starter back to 1, so the 1.5 has to be typed after it.
    tab->applyRatioPreset(QStringLiteral("2"), QStringLiteral("2"));
    tab->setStarterRatioText(QStringLiteral("1.5"));
  }
  {
    auto root = startApp(dataDir, outboxDir);
    auto* tab = root->controller().tabs()->viewModel<StarterCalculatorViewModel>(QStringLiteral("starter"));
    EXPECT_EQ(tab->starterRatioText(), "1.5");
    EXPECT_EQ(tab->waterRatioText(), "2");
    EXPECT_EQ(tab->flourRatioText(), "2");

    QObject opener;
    StarterCalculatorViewModel* page = openCalculator(*root, 640, &opener);
    EXPECT_EQ(page->parent(), &opener);
    EXPECT_EQ(page->amountText(), "640");
    EXPECT_EQ(page->useSuggestedLabel(), "Use 640 g");
    EXPECT_EQ(page->waterRatioText(), "2");
    page->setWaterRatioText(QStringLiteral("3"));
    // Deleting a child takes it off its parent's list, so opener will not delete it a second time.
    delete page;  // its page has gone
    EXPECT_EQ(root->folder().preferences().getString(kWaterKey), "3");
  }
}

// A page's view-model belongs to the screen that opened it, so it goes with that screen, before
// the store and services it uses; ending the app writes its ratios.
TEST(StarterAppTest, PageViewModelGoesWithItsOpenerWhenTheAppEnds) {
  QTemporaryDir dataDir;
  QTemporaryDir outboxDir;
  // Becomes null when the object is destroyed, which lets the test see the deletion without
  // touching freed memory.
  QPointer<StarterCalculatorViewModel> page;
  {
    auto root = startApp(dataDir, outboxDir);
    // The controller stands in for the opening screen, which lives under it.
    page = openCalculator(*root, 500, &root->controller());
    page->setFlourRatioText(QStringLiteral("6"));
  }
  EXPECT_TRUE(page.isNull());
  DataFolder folder(dataDir.path().toStdString());
  // The value can be there only if the page was destroyed while the app's store was still usable.
  EXPECT_EQ(folder.preferences().getString(kFlourKey), "6");
}

}  // namespace
}  // namespace crumbwise::app
