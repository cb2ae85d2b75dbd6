// Sales commands: the sales list's query and totals, an event's report (and its PDF), and the
// event planner's stored plans, all computed by the core as the Sales tab does.
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "command.h"
#include "pdf_output.h"
#include "records/sale_channel.h"
#include "sales/event_report.h"
#include "sales/planned_event_store.h"
#include "sales/sales_event_query.h"
#include "stored_data.h"
#include "util/date_time.h"
#include "util/json.h"

namespace crumbwise::cli {
namespace {

// Expects the option to have been given, as the value is dereferenced without a check; queryFrom
// calls it only once it has seen both --from and --to. A date that does not parse becomes a
// UsageError naming the option.
DateTime isoOption(const Args& args, const std::string& option) {
  const std::string text = *args.value(option);
  const std::optional<DateTime> parsed = DateTime::parseIso(text);
  if (!parsed) throw UsageError(option + " is not an ISO-8601 date: " + text);
  return *parsed;
}

// A filter whose option is missing keeps the default of SalesEventQuery. Only the arguments are
// read here, so salesCommand can refuse bad options before it opens the data.
SalesEventQuery queryFrom(const Args& args) {
  SalesEventQuery query;
  query.searchText = args.value("--search").value_or("");
  if (const std::optional<std::string> name = args.value("--channel")) {
    query.channel = saleChannelFromName(*name);
    // Without this check a misspelt channel would leave the field empty, just as if no channel had
    // been asked for.
    if (!query.channel) throw UsageError("unknown channel: " + *name + " (expected a stored name such as PopUp)");
  }
  const bool from = args.flag("--from");
  const bool to = args.flag("--to");
  // Presence is compared, not the dates: one option alone cannot form a range, while both or
  // neither are fine.
  if (from != to) throw UsageError("--from and --to go together");
  // The filter bar's range: whole days from the first to the last one picked.
  if (from) query.dateRange = SalesDateRange::forDays(isoOption(args, "--from"), isoOption(args, "--to"));
  return query;
}

int salesCommand(const Args& args) {
  const SalesEventQuery query = queryFrom(args);
  StoredData data(args);
  // In the app's load order.
  const std::vector<Recipe> recipes = data.recipes();
  const std::vector<SaleEvent> events = data.events();
  const std::vector<PackagingItem> packaging = data.packaging();

  const std::vector<SaleEvent> shown = query.apply(events);
  // The totals take only the events that passed the filters, so the ids and the sums in the output
  // describe the same set.
  const SalesEventHeaderTotals t = SalesEventQuery::totals(shown, packaging, recipes);
  // If nothing matches, this stays an empty array, so the events entry is still in the output.
  Json ids = Json::array();
  for (const SaleEvent& event : shown) ids.push_back(event.id);
  const Json out{{"events", ids},
                 {"totals",
                  {{"estimatedRevenue", t.estimatedRevenue},
                   {"estimatedCogs", t.estimatedCogs},
                   {"estimatedProfit", t.estimatedProfit},
                   {"actualRevenue", t.actualRevenue},
                   {"actualCogs", t.actualCogs},
                   {"actualProfit", t.actualProfit}}}};
  std::cout << dumpJson(out) << "\n";
  return 0;
}

int eventReportCommand(const Args& args) {
  StoredData data(args);
  const std::vector<Recipe> recipes = data.recipes();
  const std::vector<SaleEvent> events = data.events();
  const SaleEvent& event = StoredData::findEvent(events, args.positional(0));
  const std::vector<PackagingItem> packaging = data.packaging();

  // Made once and used for both outputs, so the PDF and the printed text come from the same report
  // with the same time from DateTime::now().
  const std::string report = EventReport::generateEventReportText(event, packaging, recipes, DateTime::now());
  // The PDF is written before the text is printed, so a write that throws ends the command with no
  // report on standard output.
  if (const std::optional<std::string> pdf = args.value("--pdf")) {
    writePdfFile(EventReport::pdfDocument(report), *pdf);
  }
  std::cout << report;
  return 0;
}

// The store works on the folder that StoredData has opened. load() has to come before items(), and
// a store without plans gives [].
int plansCommand(const Args& args) {
  StoredData data(args);
  PlannedEventStore store(data.folder());
  store.load();
  Json out = Json::array();
  for (const PlannedEvent& plan : store.items()) out.push_back(plan.toJson());
  std::cout << dumpJson(out) << "\n";
  return 0;
}

// --json is marked required, yet salesCommand does not look at it, as JSON is its one output form.
// The channel names in the help are written by hand and have to match what saleChannelFromName
// accepts.
const CommandRegistrar salesRegistrar({
    .name = "sales",
    .options = {{.name = "--search", .valueName = "TEXT",
                 .help = "Only events whose name, notes, place, seller, channel or products hold TEXT, in any "
                         "letter case."},
                {.name = "--channel", .valueName = "NAME",
                 .help = "Only events of this channel, by its stored name (FarmersMarket, OnlineOrder, "
                         "PersonalRequest, LocalShop, PopUp, WholesaleAccount, Other)."},
                {.name = "--from", .valueName = "ISO", .help = "The first day of a date range (with --to)."},
                {.name = "--to", .valueName = "ISO", .help = "The last day of the range, counted whole."},
                {.name = "--json", .required = true, .help = "Print JSON (the only output there is)."}},
    .run = salesCommand,
    .usage = "sales [--search TEXT] [--channel NAME] [--from ISO --to ISO] --json",
    .summary = "Print the Sales tab's list for its filters: the ids of the events shown and their estimated and "
               "actual totals.",
});
const CommandRegistrar eventReportRegistrar({
    .name = "event-report",
    .arguments = {{.name = "EVENT_ID", .help = "A sale event's id (see list events)."}},
    .options = {{.name = "--pdf", .valueName = "FILE", .help = "Also write the report as a PDF to FILE."}},
    .run = eventReportCommand,
    .summary = "Print the summary report of a sale event, as its details page shares it.",
});
const CommandRegistrar plansRegistrar({
    .name = "plans",
    .run = plansCommand,
    .summary = "Print the event planner's planned events as a JSON array.",
});

}  // namespace
}  // namespace crumbwise::cli
