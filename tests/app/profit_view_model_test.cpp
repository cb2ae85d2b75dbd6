/*
 * Checks the figures, settings, texts and exports of the Profit screen's view model without the
 * rest of the app. Each test builds the view model over a fresh data folder and hands it the
 * fixture's recipes and sale events; it then changes a setting or calls an action and reads the
 * result from the properties, the signals or the files left in the outbox folder. Two small sale
 * events carry all the expected amounts, so a change to them shifts the numbers in nearly every
 * test.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <memory>
#include <string>
#include <vector>

#include "analytics/profit_settings.h"
#include "onboarding/onboarding_prefs.h"
#include "platform/outbox_services.h"
#include "profit/yearly_profit_view_model.h"
#include "record_builders.h"
#include "storage/data_folder.h"
#include "util/diagnostics.h"

namespace crumbwise::app {
namespace {

using testing_support::productLine;
using testing_support::recipe;
using testing_support::saleEvent;

// A file that cannot be opened reads as empty text, so a missing outbox file shows up as a failed
// comparison in the test.
QString readFile(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(f.readAll());
}

// The tool's output as it reads it: the letters of a PDF come back plain (no "Proﬁt").
QString run(const QString& program, const QStringList& args) {
  // Waits up to 30 seconds and takes standard output alone. A tool that cannot be started gives
  // empty text, which fails the checks on its content.
  QProcess p;
  p.start(program, args);
  p.waitForFinished(30000);
  return QString::fromUtf8(p.readAllStandardOutput());
}

// A line of `quantity` prepared, `sold` sold at `price`, its cost frozen at `cogsEach` a package.
SaleProduct line(std::string name, std::string recipeId, double quantity, double sold, double price, double cogsEach) {
  // The cost is charged on what was prepared, not on what was sold: 10 prepared at 2.0 each freeze
  // 20.0, even if 8 were sold.
  SaleProduct p = productLine(std::move(name), std::move(recipeId), quantity, sold, price);
  p.cogsPerPackage = cogsEach;
  p.cogsForPrepared = cogsEach * quantity;
  return p;
}

// A temporary data folder with the real SQLite store, and outbox share and clipboard.
class ProfitScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dataDir.isValid());
    ASSERT_TRUE(outboxDir.isValid());
    folder = std::make_unique<DataFolder>(dataDir.path().toStdString());
    recipes = {recipe("r1", "Country loaf"), recipe("r2", "Brioche")};
    events = {
        saleEvent("e1", DateTime::local(2025, 1, 12, 9), {line("Sourdough", "r1", 10, 8, 12.0, 2.0)}),
        saleEvent("e2", DateTime::local(2025, 3, 15, 9),
                  {line("Sourdough", "r1", 20, 20, 12.0, 2.0), line("Buns", "r2", 10, 4, 1.0, 1.5)},
                  SaleChannel::PopUp),
    };
    // Fees on the second event alone. They stay out of the Gross figures and raise the Net cost
    // from $75.00 to $90.00.
    events[1].miscFees = 15.0;
  }

  // The creation time matters when no valid anchor date is stored: it then decides which period
  // the breakdown shows.
  std::unique_ptr<YearlyProfitViewModel> screen(const DateTime& createdAt = DateTime::local(2025, 3, 20, 10)) {
    auto vm = std::make_unique<YearlyProfitViewModel>(*folder, share, clipboard, createdAt);
    vm->setLists(recipes, events, {});
    return vm;
  }

  QString outbox(const QString& name) const { return readFile(outboxDir.filePath(name)); }

  // Members are destroyed in reverse order, so the store in folder is closed before the
  // directories under it are deleted.
  QTemporaryDir dataDir;
  QTemporaryDir outboxDir;
  std::unique_ptr<DataFolder> folder;
  // Share and clipboard write to the same directory; the file name tells them apart, as in
  // share-001.txt and clipboard-001.txt.
  OutboxShareService share{Outbox(outboxDir.path())};
  OutboxClipboardService clipboard{Outbox(outboxDir.path())};
  std::vector<Recipe> recipes;
  std::vector<SaleEvent> events;
};

QStringList column(QAbstractListModel& model, const char* role) {
  // Finds the role number by its QML name. An unknown name gives -1 instead of some other role's
  // number.
  const int key = model.roleNames().key(role, -1);
  QStringList out;
  for (int row = 0; row < model.rowCount(); ++row) out << model.data(model.index(row), key).toString();
  return out;
}

TEST_F(ProfitScreenTest, StoredValuesOutsideTheirSetsFallBackAndChangesSurviveARestart) {
  // Written straight to the store, past the setters, so that values the setters would refuse can
  // get there. "Net" is the one valid value and must be kept while its neighbours fall back.
  auto& prefs = folder->preferences();
  prefs.setString("profit_timeframe", "Daily");
  prefs.setString("profit_channel", "Market");
  prefs.setString("profit_mode", "Net");
  prefs.setString("profit_chart_style", "Pie");
  prefs.setString("profit_anchor_date", "not a date");

  auto vm = screen();
  EXPECT_EQ(vm->timeframe(), "Yearly");
  EXPECT_EQ(vm->channel(), "All");
  EXPECT_EQ(vm->mode(), "Net");
  EXPECT_EQ(vm->chartStyle(), "Bars");
  EXPECT_EQ(vm->anchorButtonText(), "Mar 20, 2025");  // the creation time

  vm->setTimeframe(QStringLiteral("Monthly"));
  vm->setChannel(QStringLiteral("Pop Up"));
  vm->setChartStyle(QStringLiteral("Lines"));
  vm->setAnchorDay(QDate(2025, 1, 5));
  vm->setMode(QStringLiteral("Sideways"));  // not a mode: ignored
  // The view model works on the current folder, so it has to go before the folder is replaced.
  vm.reset();

  // The new store is opened before the assignment closes the old one, so both are open on the same
  // directory for a moment.
  folder = std::make_unique<DataFolder>(dataDir.path().toStdString());
  // A creation time in another year, so that January 2025 can only come from the stored anchor.
  auto restarted = screen(DateTime::local(2026, 6, 1));
  EXPECT_EQ(restarted->timeframe(), "Monthly");
  EXPECT_EQ(restarted->channel(), "Pop Up");
  EXPECT_EQ(restarted->mode(), "Net");
  EXPECT_EQ(restarted->chartStyle(), "Lines");
  EXPECT_EQ(restarted->chartStyleIndex(), 1);
  EXPECT_EQ(restarted->anchorDate(), QDateTime(QDate(2025, 1, 5), QTime(0, 0)));
  EXPECT_EQ(restarted->anchorButtonText(), "Jan 5, 2025");
}

TEST_F(ProfitScreenTest, SettingsRerunTheFiguresFromTheKeptListsOnly) {
  auto vm = screen();
  // Counts how often the inputs were rebuilt from the lists. It has to stay the same to the end of
  // the test, whatever setting is changed.
  const int rebuilds = vm->inputRebuilds();
  EXPECT_EQ(vm->revenueCardLabel(), "Revenue (Gross)");
  EXPECT_EQ(vm->costCardLabel(), "Total Cost (COGS)");
  EXPECT_EQ(vm->revenueCardValue(), "$340.00");  // 8 × 12 + 20 × 12 + 4 × 1
  EXPECT_EQ(vm->costCardValue(), "$75.00");      // 20 + 40 + 15, prepared quantities
  EXPECT_EQ(vm->profitCardValue(), "$265.00");
  EXPECT_EQ(vm->periodLabels(), QStringList{"2025"});
  EXPECT_EQ(vm->revenueLegend(), "Revenue (Gross)");

  // Attached after the first results, so it counts one signal for the mode and one for the
  // timeframe.
  QSignalSpy results(vm.get(), &YearlyProfitViewModel::resultsChanged);
  vm->setMode(QStringLiteral("Net"));
  EXPECT_EQ(results.count(), 1);
  EXPECT_EQ(vm->revenueCardLabel(), "Revenue (Net)");
  EXPECT_EQ(vm->costCardLabel(), "Total Cost (COGS + Fees)");
  EXPECT_EQ(vm->costLegend(), "Cost (COGS + Fees)");
  EXPECT_EQ(vm->costCardValue(), "$90.00");  // the fees join the cost
  EXPECT_EQ(vm->profitCardValue(), "$250.00");

  vm->setTimeframe(QStringLiteral("Monthly"));
  // February had no sales and gets no label, so neighbouring points can be more than a month
  // apart.
  EXPECT_EQ(vm->periodLabels(), (QStringList{"2025-01", "2025-03"}));
  // January is 8 × 12 = 96; March is 20 × 12 + 4 × 1 = 244.
  EXPECT_EQ(vm->revenueValues(), (QVariantList{96.0, 244.0}));

  // The chart style redraws without re-running the figures.
  const QString profitBefore = vm->profitCardValue();
  vm->setChartStyle(QStringLiteral("Lines"));
  EXPECT_TRUE(vm->chartShowsLines());
  EXPECT_EQ(results.count(), 2);
  EXPECT_EQ(vm->profitCardValue(), profitBefore);
  EXPECT_EQ(vm->chartPoints()->rowCount(), 2);
  // Column 0 holds the position on the axis and column 1 the first series, the revenue. Row 1 is
  // therefore March.
  EXPECT_EQ(vm->chartPoints()->data(vm->chartPoints()->index(1, 0), Qt::DisplayRole).toDouble(), 1.0);
  EXPECT_EQ(vm->chartPoints()->data(vm->chartPoints()->index(1, 1), Qt::DisplayRole).toDouble(), 244.0);
  EXPECT_EQ(vm->chartWidth(), 360.0);
  // A position between points goes to the nearest one: 0.8 lands on point 1, whose revenue is 244.
  EXPECT_EQ(vm->pointTooltip(0, 0.8), "244.00");
  EXPECT_EQ(vm->tooltipText(96), "96.00");

  EXPECT_EQ(vm->inputRebuilds(), rebuilds);
}

TEST_F(ProfitScreenTest, OnlyAnEmptyEventListShowsTheEmptyState) {
  auto vm = screen();
  EXPECT_FALSE(vm->showsEmptyState());
  // No event was sold through this channel. The figures drop to zero, but the screen stays up so
  // that the filter can be changed back.
  vm->setChannel(QStringLiteral("Wholesale Account"));
  EXPECT_FALSE(vm->showsEmptyState());
  EXPECT_EQ(vm->revenueCardValue(), "$0.00");
  EXPECT_TRUE(vm->periodLabels().isEmpty());
  EXPECT_TRUE(vm->topProfitLines().isEmpty());
  // The axis keeps a top above zero without any figures, so the chart still has a range to draw
  // in.
  EXPECT_EQ(vm->axisTop(), 1.1);

  // The channel filter is still set here; it is the empty event list that brings up the empty
  // state.
  vm->setLists(recipes, {}, {});
  EXPECT_TRUE(vm->showsEmptyState());
  EXPECT_EQ(vm->emptyTitle(), "No sale events yet.");
}

TEST_F(ProfitScreenTest, TopProductsChargeOnlyTheSoldShareOfCost) {
  auto vm = screen();
  // Sourdough: 96 + 240 revenue, 16 + 40 sold cost; Buns: 4 revenue − 6 sold cost.
  EXPECT_EQ(vm->topProfitLines(), (QStringList{"Sourdough (Country loaf): $280.00", "Buns (Brioche): $-2.00"}));
  // Units are added up over both events: 8 + 20 for Sourdough. Sold cost is 4 × 1.5 = 6 for Buns,
  // where the breakdown table charges the 15 prepared.
  EXPECT_EQ(vm->topUnitsLines(), (QStringList{"Sourdough (Country loaf): 28 sold", "Buns (Brioche): 4 sold"}));
}

TEST_F(ProfitScreenTest, BreakdownSortsByHeaderTapsAndCopiesItsCsv) {
  auto vm = screen();  // anchored in March 2025, yearly
  EXPECT_EQ(vm->breakdownTitle(), "Product Breakdown • 2025");
  ProfitBreakdownListModel& rows = *vm->breakdownRows();
  // Over the year Sourdough makes 336 − 60 = 276 and Buns 4 − 15 = −11.
  EXPECT_EQ(column(rows, "productName"), (QStringList{"Sourdough", "Buns"}));  // profit, largest first
  EXPECT_EQ(column(rows, "profitColour"), (QStringList{"#388E3C", "#D32F2F"}));
  EXPECT_EQ(column(rows, "profitText").last(), "-$11.00");  // 4 − 15 prepared cost

  // The first tap on another column sorts it ascending, and a second tap on the same column turns
  // the order round.
  vm->tapHeader(1);  // units, ascending
  EXPECT_EQ(column(rows, "productName"), (QStringList{"Buns", "Sourdough"}));
  EXPECT_TRUE(vm->sortAscending());
  vm->tapHeader(1);
  EXPECT_EQ(column(rows, "productName"), (QStringList{"Sourdough", "Buns"}));
  vm->tapHeader(0);  // the product column does not sort
  EXPECT_EQ(vm->sortColumn(), 1);

  // The sort survives a change of period.
  vm->setTimeframe(QStringLiteral("Monthly"));
  // The month is that of the creation time, 20 March, as no anchor was stored.
  EXPECT_EQ(vm->breakdownTitle(), "Product Breakdown • March 2025");
  EXPECT_EQ(vm->sortColumn(), 1);
  EXPECT_FALSE(vm->sortAscending());

  QSignalSpy notices(vm.get(), &YearlyProfitViewModel::noticeRequested);
  vm->copyCsv();
  // The rows follow the sort on screen, units descending. The totals are those of March: 40 + 15 =
  // 55 cost, 240 + 4 = 244 revenue and 244 − 55 = 189 profit, without the fees because the mode is
  // Gross.
  EXPECT_EQ(outbox("clipboard-001.txt"),
            "Product,Units Sold,COGS,Revenue (Gross),Profit (Gross)\n"
            "Sourdough,20,$40.00,$240.00,$200.00\n"
            "Buns,4,$15.00,$4.00,-$11.00\n"
            "\n"
            "Totals,24,$55.00,$244.00,$189.00");
  ASSERT_EQ(notices.count(), 1);
  EXPECT_EQ(notices.at(0).at(0).toString(), "Product breakdown copied as CSV");
}

TEST_F(ProfitScreenTest, ProductTapHandsTheSalesListTheNameAndThePeriod) {
  auto vm = screen();
  vm->setTimeframe(QStringLiteral("Weekly"));
  vm->setAnchorDay(QDate(2025, 1, 15));  // Wednesday: Jan 13 to 19, nothing sold
  EXPECT_EQ(vm->breakdownTitle(), "Product Breakdown • Week of Jan 13 — Jan 19");
  EXPECT_EQ(vm->breakdownRows()->count(), 0);
  EXPECT_EQ(vm->breakdownFooter(), "Totals:  COGS $0.00 • Revenue $0.00 • Profit $0.00");

  vm->setAnchorDay(QDate(2025, 1, 12));  // Sunday: the week of Monday 6 January
  ASSERT_EQ(vm->breakdownRows()->count(), 1);
  QSignalSpy drill(vm.get(), &YearlyProfitViewModel::productDrillDownRequested);
  vm->drillDown(0);
  vm->drillDown(5);  // no such row
  // One signal for two calls: the row outside the table was ignored.
  ASSERT_EQ(drill.count(), 1);
  EXPECT_EQ(drill.at(0).at(0).toString(), "Sourdough");
  EXPECT_EQ(drill.at(0).at(1).toString(), "r1");
  EXPECT_EQ(drill.at(0).at(2).toDateTime(), QDateTime(QDate(2025, 1, 6), QTime(0, 0)));
  // The signal's QDateTime stops at milliseconds, so the end reads 23:59:59.999.
  EXPECT_EQ(drill.at(0).at(3).toDateTime(), QDateTime(QDate(2025, 1, 12), QTime(23, 59, 59, 999)));
  ASSERT_TRUE(vm->lastDrillDown().has_value());
  // The kept request has the finer end, one microsecond before Monday 13 January, so a sale late
  // on Sunday still falls inside the week.
  EXPECT_EQ(vm->lastDrillDown()->rangeEnd, DateTime::local(2025, 1, 13).addMicros(-1));
}

TEST_F(ProfitScreenTest, ShareReportHandsTheReportTextWithItsSubject) {
  auto vm = screen();
  vm->setChannel(QStringLiteral("Pop Up"));
  vm->shareReport();
  const QString shared = outbox("share-001.txt");
  // Pop Up leaves the March event alone, hence $244.00 and not the year's $340.00. Only the start
  // of the report is compared.
  EXPECT_TRUE(shared.startsWith("Subject: Crumbwise Profit Analytics Summary\n\nCrumbwise – Profit Analytics\n"
                                "Timeframe: Yearly\nSales Channel: Pop Up\n\n--- Revenue, Cost, and Profit ---\n"
                                "2025:\n  Revenue:  $244.00\n"))
      << shared.toStdString();
}

TEST_F(ProfitScreenTest, PdfExportWithoutAChartSaysSoAndWithOneCarriesThePicture) {
  auto vm = screen();
  QSignalSpy finished(vm.get(), &YearlyProfitViewModel::exportFinished);
  // Has to exist before the export, as it collects the lines logged while it is alive.
  diag::Capture log;
  vm->exportPdf(nullptr);
  ASSERT_EQ(finished.count(), 1);
  // A missing chart is logged, but the export itself still counts as a success.
  EXPECT_TRUE(finished.at(0).at(0).toBool());
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0], "⚠️ Failed to capture chart image: no chart is shown");

  // Reading the result back needs pdftotext and pdfimages on the machine that runs the tests.
  const QString pdf = outboxDir.filePath("share-001-profit_report.pdf");
  const QString text = run(QStringLiteral("pdftotext"), {"-layout", pdf, "-"});
  EXPECT_TRUE(text.contains("Crumbwise Profit Analytics Summary")) << text.toStdString();
  EXPECT_TRUE(text.contains("(Chart image unavailable in this export)"));
  EXPECT_TRUE(text.contains("Product Breakdown (Gross)"));
  EXPECT_TRUE(text.contains("-$11.00"));
  EXPECT_EQ(run(QStringLiteral("pdfimages"), {"-list", pdf}).count('\n'), 2);  // the list's two header lines

  QImage picture(200, 100, QImage::Format_RGB32);
  picture.fill(Qt::blue);
  QByteArray png;
  QBuffer buffer(&png);
  // The picture is encoded to PNG in memory, so no image file is needed.
  ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
  ASSERT_TRUE(picture.save(&buffer, "PNG"));
  // The length is passed explicitly because PNG data contains zero bytes, at which a plain C
  // string would end.
  vm->exportPdfWith(std::string(png.constData(), static_cast<std::size_t>(png.size())));
  // The outbox numbers its shares, and the export without a chart has already taken 001.
  const QString withChart = outboxDir.filePath("share-002-profit_report.pdf");
  const QString withChartText = run(QStringLiteral("pdftotext"), {"-layout", withChart, "-"});
  EXPECT_FALSE(withChartText.contains("unavailable"));
  // The legend under the picture names each series in one line.
  EXPECT_TRUE(withChartText.contains(QRegularExpression("Revenue \\(Gross\\) +Cost \\(COGS\\) +Profit\\n")))
      << withChartText.toStdString();
  // Two header lines and one line for the embedded picture.
  EXPECT_EQ(run(QStringLiteral("pdfimages"), {"-list", withChart}).count('\n'), 3);  // one picture
}

TEST_F(ProfitScreenTest, AVisitIsWrittenWhileTheFlagIsNotSet) {
  auto vm = screen();
  EXPECT_FALSE(readFlag(*folder, kOnboardingVisitedProfitAnalyticsKey));
  // The flag is read back from the folder, so this checks the stored value and not a state of the
  // view model.
  vm->recordVisit();
  EXPECT_TRUE(readFlag(*folder, kOnboardingVisitedProfitAnalyticsKey));
  // A replay clears it; the next opening sets it again.
  clearOnboardingForReplay(*folder);
  vm->recordVisit();
  EXPECT_TRUE(readFlag(*folder, kOnboardingVisitedProfitAnalyticsKey));
}

}  // namespace
}  // namespace crumbwise::app
