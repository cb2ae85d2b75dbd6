// Profit analytics commands: the period totals, the profit report (and its PDF) and the product
// breakdown CSV, computed by the same core code as the Profit tab.
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "analytics/product_breakdown.h"
#include "analytics/profit_processing.h"
#include "analytics/profit_report.h"
#include "analytics/profit_settings.h"
#include "analytics/profit_settings_store.h"
#include "command.h"
#include "pdf_output.h"
#include "stored_data.h"
#include "util/date_time.h"
#include "util/json.h"

namespace crumbwise::cli {
namespace {

// Builds the owned strings that an option's choices need from a range of names. The `auto`
// parameter makes this a template, so it accepts whatever container types the three ProfitSettings
// constants have, as long as their elements turn into strings.
std::vector<std::string> texts(const auto& values) { return {values.begin(), values.end()}; }

// The Profit tab's settings: the stored ones (with their fallbacks; the anchor is now when none is
// stored), then the flags given.
ProfitSettings settingsFrom(const Args& args, StoredData& data) {
  // Parsed before the stored settings are loaded, so a malformed --anchor ends the command without
  // reading them.
  std::optional<DateTime> anchor;
  if (const auto text = args.value("--anchor")) {
    anchor = DateTime::parseIso(*text);
    if (!anchor) throw UsageError("--anchor is not an ISO-8601 date-time: " + *text);
  }
  // The stored settings are the base and the flags overwrite single fields of this local copy.
  // With `--mode` alone, the timeframe, channel and anchor stay as stored.
  ProfitSettings settings = ProfitSettingsStore(data.folder()).load(ProfitSettings::defaults(DateTime::now()));
  if (const auto timeframe = args.value("--timeframe")) settings.timeframe = *timeframe;
  if (const auto channel = args.value("--channel")) settings.channel = *channel;
  if (const auto mode = args.value("--mode")) settings.mode = *mode;
  // The parsed moment is turned into local time, which can move it to another day: 23:30 UTC on
  // the 1st is 01:30 on the 2nd at UTC+2.
  if (anchor) settings.anchorDate = anchor->toLocal();
  return settings;
}

// The three lists the analytics read, in the app's load order.
struct ProfitInputs {
  std::vector<Recipe> recipes;
  std::vector<SaleEvent> events;
  std::vector<PackagingItem> packaging;
};

// One assignment per load keeps the reads in this order. Written as arguments of a single call,
// they could run in a different order.
ProfitInputs loadInputs(StoredData& data) {
  ProfitInputs in;
  in.recipes = data.recipes();
  in.events = data.events();
  in.packaging = data.packaging();
  return in;
}

// Starting from an explicit array makes an empty product list print as [] and not as null.
Json productValues(const std::vector<ProductValue>& products) {
  Json out = Json::array();
  for (const ProductValue& p : products) out.push_back(Json{{"label", p.label}, {"value", p.value}});
  return out;
}

// The handler does not look at --json: the option is registered as required, and JSON is what gets
// printed either way. The periods, product lists and summary all come from one processData result,
// so they describe the same sales.
int profitCommand(const Args& args) {
  StoredData data(args);
  const ProfitSettings settings = settingsFrom(args, data);
  const ProfitInputs in = loadInputs(data);
  const ProfitResults results = ProfitAnalytics::processData(in.events, in.recipes, in.packaging, settings);

  Json periods = Json::array();
  for (const PeriodEntry& p : ProfitAnalytics::chronologicalPeriods(results, settings.view())) {
    periods.push_back(
        Json{{"key", p.key}, {"revenue", p.totals.revenue}, {"cost", p.totals.cost}, {"profit", p.totals.profit}});
  }
  const SummaryTotals summary = ProfitAnalytics::_computeSummaryTotals(results);
  // Worked out from the settings and not from the results, so the range is printed even when no
  // period has sales.
  const ProfitRange range = ProfitReport::rangeForView(settings);
  std::cout << dumpJson(Json{{"periods", periods},
                             {"productsByProfit", productValues(results.productsByProfit)},
                             {"productsByUnits", productValues(results.productsByUnits)},
                             {"summary", Json{{"revenue", summary.revenue},
                                              {"cost", summary.cost},
                                              {"outcome", summary.outcome}}},
                             {"range", Json{{"start", range.start.toIso()}, {"end", range.end.toIso()}}}})
            << "\n";
  return 0;
}

// Prints the text report and, with --pdf, writes the document from the same results and settings,
// so the two agree.
int profitReportCommand(const Args& args) {
  StoredData data(args);
  const ProfitSettings settings = settingsFrom(args, data);
  const ProfitInputs in = loadInputs(data);
  const ProfitResults results = ProfitAnalytics::processData(in.events, in.recipes, in.packaging, settings);
  // Printed before the PDF is written, so a failure to write the file still leaves the report on
  // standard output. No line break is added to the text here.
  std::cout << ProfitReport::generateProfitReportText(results, settings);
  if (const auto pdf = args.value("--pdf")) {
    // No screen, so no chart picture: the document says so in its place.
    writePdfFile(ProfitReport::exportDocument(in.events, in.recipes, in.packaging, results, settings, std::nullopt),
                 *pdf);
  }
  return 0;
}

// Unlike the other two commands, this one does not go through processData. ProductBreakdown::build
// gets the raw lists and the settings taken apart: view, anchor, net or gross, channel filter and
// sort.
int profitCsvCommand(const Args& args) {
  StoredData data(args);
  const ProfitSettings settings = settingsFrom(args, data);
  const ProfitInputs in = loadInputs(data);

  // Starts on the profit column; the second field is true for ascending, so without --asc the
  // highest value comes first.
  BreakdownSort sort{ProductBreakdown::kProfitColumn, args.flag("--asc")};
  // The name "profit", given or defaulted, matches none of the tests below and keeps the column
  // set above. A new column needs both a choice in the registrar and a test here; with the choice
  // alone, the table would be sorted by profit without a word.
  const std::string column = args.value("--sort").value_or("profit");
  if (column == "units") sort.column = ProductBreakdown::kUnitsColumn;
  if (column == "cogs") sort.column = ProductBreakdown::kCogsColumn;
  if (column == "revenue") sort.column = ProductBreakdown::kRevenueColumn;

  const ProductBreakdown table =
      ProductBreakdown::build(in.events, in.recipes, in.packaging, settings.view(), settings.anchorDate,
                              settings.isNet(), settings.channelFilter(), sort);
  std::cout << table.csv() << "\n";
  return 0;
}

// Puts the four shared settings flags in front of a command's own options, so the three commands
// declare them alike. The choices come from the ProfitSettings constants; --anchor has none
// because settingsFrom parses it.
std::vector<OptionDef> withSettingsFlags(std::vector<OptionDef> own) {
  std::vector<OptionDef> options{
      {.name = "--timeframe", .valueName = "TIMEFRAME", .choices = texts(ProfitSettings::kTimeframes),
       .help = "The length of a period."},
      {.name = "--channel", .valueName = "LABEL", .choices = texts(ProfitSettings::kChannels),
       .help = "Only sales of this channel."},
      {.name = "--mode", .valueName = "MODE", .choices = texts(ProfitSettings::kModes),
       .help = "Gross, or net of fees."},
      {.name = "--anchor", .valueName = "ISO", .help = "A date-time in the period to show (ISO-8601)."},
  };
  options.insert(options.end(), own.begin(), own.end());
  return options;
}

// A compile-time constant, so it is ready before the registrars below are constructed.
constexpr const char* kSettingsNote =
    "Settings not given are the Profit tab's stored ones; nothing given here is stored.";

// The registrar is a namespace-scope object whose constructor runs during start-up, so the command
// needs no entry in a central list.
const CommandRegistrar profitRegistrar({
    .name = "profit",
    .options = withSettingsFlags({{.name = "--json", .required = true, .help = "Print JSON (the only output there is)."}}),
    .run = profitCommand,
    .summary = "Print the Profit tab's figures: revenue, cost and profit per period, the top products and the "
               "summary of the period shown.",
    .details = kSettingsNote,
});
const CommandRegistrar profitReportRegistrar({
    .name = "profit-report",
    .options = withSettingsFlags({{.name = "--pdf", .valueName = "FILE", .help = "Also write the report as a PDF to FILE."}}),
    .run = profitReportCommand,
    .summary = "Print the profit report that Share Report sends.",
    .details = kSettingsNote,
});
// The --sort choices must match the names compared in profitCsvCommand.
const CommandRegistrar profitCsvRegistrar({
    .name = "profit-csv",
    .options = withSettingsFlags({{.name = "--sort", .valueName = "COLUMN", .choices = {"units", "cogs", "revenue", "profit"},
                                   .help = "The column to sort by (default profit, highest first)."},
                                  {.name = "--asc", .help = "Sort lowest first."}}),
    .run = profitCsvCommand,
    .summary = "Print the product breakdown table of the period shown as CSV, as its copy button does.",
    .details = kSettingsNote,
});

}  // namespace
}  // namespace crumbwise::cli
