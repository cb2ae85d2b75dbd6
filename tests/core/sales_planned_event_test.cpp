/*
 * Covers planned events from their JSON form, through the store that keeps them, to their
 * conversion into sale events. The store tests work on a real temporary folder and often look past
 * the store, at the raw preference text, a second store or the backup files, to prove what was
 * written. The rule behind them is that stored plans are not lost: they are read before the first
 * change, copied aside when unreadable, and left alone when reading fails. Conversion writes the
 * sale event first and then removes the plan, and injected write faults show how the two steps
 * depend on each other.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "faulty_storage.h"
#include "sales/planned_event.h"
#include "sales/plan_conversion.h"
#include "sales/planned_event_store.h"
#include "storage/sales_data_service.h"
#include "storage/data_folder.h"
#include "storage/memory_preference_store.h"
#include "storage/storage_error.h"
#include "storage_test_support.h"
#include "util/diagnostics.h"

namespace crumbwise {
namespace {

using testing_support::TempDir;

// Sets id, title and date and leaves the rest at its defaults, which the JSON test below shows to
// be all day, with no time, location or notes.
PlannedEvent plan(std::string id, DateTime date, std::string title = "Market") {
  PlannedEvent p;
  p.id = std::move(id);
  p.title = std::move(title);
  p.date = date;
  return p;
}

std::vector<std::string> idsOf(const std::vector<PlannedEvent>& plans) {
  std::vector<std::string> out;
  for (const PlannedEvent& p : plans) out.push_back(p.id);
  return out;
}

// The text is compared as a whole, so the key order counts too. The time 9:05 is padded to
// "09:05", and absent values are written as null rather than left out.
TEST(PlannedEventJsonTest, WritesKeysInOrderWithATwoDigitTime) {
  PlannedEvent p = plan("p1", DateTime::local(2025, 7, 12), "Harvest fair");
  p.time = PlannedTime{9, 5};
  p.allDay = false;
  p.notes = "Bring the tent";
  EXPECT_EQ(dumpJson(p.toJson()),
            R"({"id":"p1","title":"Harvest fair","date":"2025-07-12T00:00:00.000","time":"09:05","allDay":false,)"
            R"("location":null,"notes":"Bring the tent"})");
  EXPECT_EQ(PlannedEvent::fromJson(p.toJson()), p);
  EXPECT_EQ(dumpJson(plan("p2", DateTime::local(2025, 7, 12)).toJson()),
            R"({"id":"p2","title":"Market","date":"2025-07-12T00:00:00.000","time":null,"allDay":true,)"
            R"("location":null,"notes":null})");
}

// Hour and minute are read separately, and a part that is no number or out of range becomes 0:
// "x:15" gives 0:15 and "25:99" gives 0:00. Seconds are dropped. Without a colon, or when the
// value is no string, there is no time at all.
TEST(PlannedEventJsonTest, ReadsTimesLeniently) {
  struct Case {
    std::string time;  // JSON value
    std::optional<PlannedTime> expected;
  };
  const std::vector<Case> cases = {
      {R"("7:5")", PlannedTime{7, 5}},   {R"("23:59")", PlannedTime{23, 59}}, {R"("10:30:45")", PlannedTime{10, 30}},
      {R"("9:")", PlannedTime{9, 0}},     {R"("x:15")", PlannedTime{0, 15}},   {R"("25:99")", PlannedTime{0, 0}},
      {R"("0930")", std::nullopt},        {"930", std::nullopt},               {"null", std::nullopt},
  };
  for (const Case& c : cases) {
    // The case text goes into the JSON as it is, so string cases bring their own quotes and 930
    // arrives as a number.
    const Json json = parseJson(R"({"id":"p","title":"T","date":"2025-07-12","allDay":false,"time":)" + c.time + "}");
    EXPECT_EQ(PlannedEvent::fromJson(json).time, c.expected) << c.time;
  }
  EXPECT_EQ((PlannedTime{7, 5}.text()), "07:05");
}

// Missing and null both mean all day, but a value of the wrong type is an error, for allDay as for
// location. That is stricter than the time, where a bad value is tolerated.
TEST(PlannedEventJsonTest, MissingAllDayMeansAllDayAndRequiredFieldsMustBeThere) {
  const PlannedEvent p = PlannedEvent::fromJson(parseJson(R"({"id":"p","title":"T","date":"2025-07-12"})"));
  EXPECT_TRUE(p.allDay);
  EXPECT_EQ(p.date, DateTime::local(2025, 7, 12));
  EXPECT_EQ(p.location, std::nullopt);
  EXPECT_TRUE(PlannedEvent::fromJson(parseJson(R"({"id":"p","title":"T","date":"2025-07-12","allDay":null})")).allDay);

  // The first three rows each lack one required field, the fourth has a date that cannot be
  // parsed, and the last two have a wrong type.
  for (const char* bad : {R"({"title":"T","date":"2025-07-12"})", R"({"id":"p","date":"2025-07-12"})",
                          R"({"id":"p","title":"T"})", R"({"id":"p","title":"T","date":"12 July"})",
                          R"({"id":"p","title":"T","date":"2025-07-12","allDay":"yes"})",
                          R"({"id":"p","title":"T","date":"2025-07-12","location":4})"}) {
    EXPECT_THROW(PlannedEvent::fromJson(parseJson(bad)), std::exception) << bad;
  }
}

class PlannedEventStoreTest : public ::testing::Test {
 protected:
  std::optional<std::string> stored() { return folder.preferences().getString(kPlannedEventsKey); }
  std::vector<std::filesystem::path> backups() const {
    std::vector<std::filesystem::path> out;
    // The folder does not exist until a backup is made, and directory_iterator would throw on a
    // missing path.
    if (!std::filesystem::exists(dir.path() / "backups")) return out;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path() / "backups")) out.push_back(entry.path());
    return out;
  }

  // Must be declared before folder, which is built from its path; members are also destroyed in
  // reverse, so the temporary directory outlives the DataFolder.
  TempDir dir;
  DataFolder folder{dir.path()};
};

TEST_F(PlannedEventStoreTest, KeepsPlansSortedByDateAndWritesEveryChange) {
  PlannedEventStore store(folder);
  store.load();
  EXPECT_TRUE(store.items().empty());

  store.upsert(plan("late", DateTime::local(2025, 9, 1)));
  store.upsert(plan("early", DateTime::local(2025, 7, 1)));
  // Has the same date as "early" and was added later, so it comes after it.
  store.upsert(plan("same-day", DateTime::local(2025, 7, 1)));
  EXPECT_EQ(idsOf(store.items()), (std::vector<std::string>{"early", "same-day", "late"}));

  // Moving a plan keeps its id and re-sorts.
  store.upsert(plan("late", DateTime::local(2025, 6, 1), "Moved"));
  EXPECT_EQ(idsOf(store.items()), (std::vector<std::string>{"late", "early", "same-day"}));
  EXPECT_EQ(store.items()[0].title, "Moved");

  store.remove("early");
  // Removing an id that is not there changes nothing and is no error.
  store.remove("unknown");
  // A second store on the same folder sees only what was written, so equal items prove that the
  // changes reached storage without a separate save call.
  PlannedEventStore reread(folder);
  reread.load();
  EXPECT_EQ(reread.items(), store.items());
  EXPECT_EQ(stored(), dumpJson(Json::array({store.items()[0].toJson(), store.items()[1].toJson()})));
}

TEST_F(PlannedEventStoreTest, StoredPlansAreSortedOnLoadAndAChangeBeforeLoadingKeepsThem) {
  folder.preferences().setString(
      kPlannedEventsKey,
      R"([{"id":"b","title":"B","date":"2025-08-01"},{"id":"a","title":"A","date":"2025-07-01"}])");
  PlannedEventStore store(folder);
  // No load yet: the stored plans are read before the first change, never written over unseen.
  store.upsert(plan("c", DateTime::local(2025, 7, 15)));
  EXPECT_EQ(idsOf(store.items()), (std::vector<std::string>{"a", "c", "b"}));
  EXPECT_TRUE(backups().empty());

  folder.preferences().setString(kPlannedEventsKey, "");
  // Loading again replaces the three plans held in memory with what is stored now.
  store.load();
  EXPECT_TRUE(store.items().empty());
}

// One plan without a date makes the whole list unreadable. Loading reports that in a single line
// and leaves the stored text alone; the copy is made at the next save, just before that text would
// be overwritten.
TEST_F(PlannedEventStoreTest, UnreadablePlansLoadAsNoneAndAreCopiedAsideBeforeTheNextSave) {
  const std::string unreadable = R"([{"id":"a","title":"A"}])";  // no date
  folder.preferences().setString(kPlannedEventsKey, unreadable);
  PlannedEventStore store(folder);
  diag::Capture capture;
  store.load();
  EXPECT_TRUE(store.items().empty());
  ASSERT_EQ(capture.lines().size(), 1u);
  EXPECT_EQ(capture.lines()[0].rfind("⚠️ The stored planned events could not be read: ", 0), 0u) << capture.lines()[0];
  EXPECT_TRUE(backups().empty());

  store.upsert(plan("new", DateTime::local(2025, 7, 1)));
  const auto copies = backups();
  ASSERT_EQ(copies.size(), 1u);
  // rfind with position 0 is a starts-with test; the rest of the name is left open.
  EXPECT_EQ(copies[0].filename().string().rfind("planned_events_v1-unreadable-", 0), 0u) << copies[0];
  EXPECT_EQ(testing_support::readText(copies[0]), unreadable);
  EXPECT_EQ(idsOf(store.items()), std::vector<std::string>{"new"});

  // The copy is made once: the list now stored was written here.
  store.remove("new");
  EXPECT_EQ(backups().size(), 1u);
}

// A failed read must not look like an empty list: the next upsert would then write a list without
// plan "a" over the stored one.
TEST(PlannedEventStoreFailureTest, AStoreThatCannotBeReadIsAnErrorAndNothingIsWritten) {
  TempDir dir;
  {
    // Seeded through an ordinary folder in its own scope, so it is closed before the faulty one
    // opens the same directory.
    DataFolder seed(dir.path());
    seed.preferences().setString(kPlannedEventsKey, R"([{"id":"a","title":"A","date":"2025-07-01"}])");
  }
  auto faults = std::make_shared<testing_support::FaultPlan>();
  auto folder = testing_support::faultyDataFolder(dir.path(), faults);
  // Sticky, so reads go on failing from the first one until disarm, which covers both the load and
  // the read that upsert makes for itself.
  faults->failAt(testing_support::FaultPoint::StoreRead, 1, /*sticky=*/true);
  PlannedEventStore store(*folder);
  EXPECT_THROW(store.load(), StorageError);
  EXPECT_THROW(store.upsert(plan("b", DateTime::local(2025, 7, 2))), StorageError);
  EXPECT_EQ(faults->calls(testing_support::FaultPoint::StoreWrite), 0);

  // Once the store reads again, the change joins the stored plans.
  faults->disarm();
  // The same store object recovers: the failed calls did not mark it as loaded, so this upsert
  // reads plan "a" first and then adds "b".
  store.upsert(plan("b", DateTime::local(2025, 7, 2)));
  EXPECT_EQ(idsOf(store.items()), (std::vector<std::string>{"a", "b"}));
}

TEST(PlanConversionTest, StoresTheEventAndRemovesThePlanEvenWhenTheEventCannotBeStored) {
  TempDir dir;
  auto faults = std::make_shared<testing_support::FaultPlan>();
  auto folder = testing_support::faultyDataFolder(dir.path(), faults);
  PlannedEventStore plans(*folder);
  plans.upsert(plan("p1", DateTime::local(2025, 7, 14)));
  plans.upsert(plan("p2", DateTime::local(2025, 7, 15)));
  SaleEventProvider provider{SalesDataService(*folder)};
  const SaleEvent event = SaleEvent::create("Fair", DateTime::local(2025, 7, 14), SaleChannel::FarmersMarket, {});

  const PlanConversionResult stored = storeConvertedPlan(provider, plans, event, "p1");
  EXPECT_TRUE(stored.eventStored);
  EXPECT_TRUE(stored.planRemoved);
  // Read through a new service, so the count comes from storage and not from the provider's
  // memory.
  EXPECT_EQ(SalesDataService(*folder).loadSalesEvents().size(), 1u);
  EXPECT_EQ(idsOf(plans.items()), std::vector<std::string>{"p2"});

  // The next write (the event) fails; the plan still goes.
  faults->failAt(testing_support::FaultPoint::StoreWrite, faults->calls(testing_support::FaultPoint::StoreWrite) + 1);
  // Created after the first conversion, so the single expected line belongs to the failed one.
  diag::Capture capture;
  const PlanConversionResult failed = storeConvertedPlan(provider, plans, event, "p2");
  EXPECT_FALSE(failed.eventStored);
  EXPECT_TRUE(failed.planRemoved);
  EXPECT_TRUE(plans.items().empty());
  EXPECT_EQ(SalesDataService(*folder).loadSalesEvents().size(), 1u);
  ASSERT_EQ(capture.lines().size(), 1u);
  EXPECT_EQ(capture.lines()[0].rfind("⚠️ The sale event made from a plan was not saved here: ", 0), 0u);
}

}  // namespace
}  // namespace crumbwise
