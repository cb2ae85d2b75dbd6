/*
 * Exercises how the profit screen's settings and its visited flag are kept in the preference
 * store, and which changes call for new figures. The store tests plant raw values in a temporary
 * data folder, load or save through ProfitSettingsStore, then inspect the raw values and the
 * backup files. Loading alone makes no backup; saving first copies aside a value that does not
 * read and then replaces it. A failing read must end in an error before anything is written, so
 * that unseen values survive. Two tests need no storage and check the settings' own helper
 * functions.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "analytics/profit_settings.h"
#include "analytics/profit_settings_store.h"
#include "analytics/profit_visit.h"
#include "faulty_storage.h"
#include "record_builders.h"
#include "storage/data_folder.h"
#include "storage/storage_error.h"
#include "storage_test_support.h"

namespace crumbwise {
namespace {

using testing_support::readText;
using testing_support::TempDir;

// The anchor that the defaults start from in most tests here. Getting it back from load means the
// stored anchor was absent or did not read.
const DateTime kCreated = DateTime::local(2025, 6, 1, 10, 30);

class ProfitSettingsStoreTest : public ::testing::Test {
 protected:
  // Writes straight to the preferences, so it can plant values that do not belong to a setting's
  // set, such as Daily.
  void store(const std::map<std::string, std::string>& values) {
    for (const auto& [key, value] : values) folder_.preferences().setString(key, value);
  }
  // An absent key gives an empty optional, which lets a test tell "not written" from any written
  // value.
  std::optional<std::string> stored(std::string_view key) { return folder_.preferences().rawValue(std::string(key)); }
  // Backup copies by file name prefix (key) with their contents.
  std::multimap<std::string, std::string> backups() {
    // A multimap, so a second copy of the same key adds to the size; a plain map would hide
    // repeated copies.
    std::multimap<std::string, std::string> copies;
    // The backups folder can be missing while nothing has been copied, and directory_iterator
    // throws on a missing path.
    if (!std::filesystem::exists(folder_.backupsPath())) return copies;
    for (const auto& entry : std::filesystem::directory_iterator(folder_.backupsPath())) {
      const std::string name = entry.path().filename().string();
      // The part before the marker is the key: a name starting with profit_mode-unreadable- gives
      // profit_mode.
      copies.emplace(name.substr(0, name.find("-unreadable-")), readText(entry.path()));
    }
    return copies;
  }

  // The order of these two matters: folder_ is built from dir_'s path and, as the later member, is
  // destroyed first.
  TempDir dir_;
  DataFolder folder_{dir_.path()};
};

TEST_F(ProfitSettingsStoreTest, NothingStoredKeepsTheCurrentSettings) {
  // Weekly is not the default, which is Yearly, so finding it afterwards shows that load starts
  // from the settings passed in and not from new defaults.
  ProfitSettings current = ProfitSettings::defaults(kCreated);
  current.timeframe = "Weekly";
  const ProfitSettings loaded = ProfitSettingsStore(folder_).load(current);
  EXPECT_EQ(loaded.timeframe, "Weekly");
  EXPECT_EQ(loaded.channel, "All");
  EXPECT_EQ(loaded.mode, "Gross");
  EXPECT_EQ(loaded.chartStyle, "Bars");
  EXPECT_EQ(loaded.anchorDate, kCreated);
}

TEST_F(ProfitSettingsStoreTest, StoredValuesApplyAndValuesOutsideTheirSetFallBack) {
  struct Case {
    std::map<std::string, std::string> stored;
    const char* timeframe;
    const char* channel;
    const char* mode;
    const char* chartStyle;
    const char* anchor;
  };
  // Labels must match to the letter: net is not Net, and Market is not Farmers Market. The anchor
  // that does not parse gives way to kCreated, the one passed in.
  const Case cases[] = {
      {{{"profit_timeframe", "Monthly"},
        {"profit_channel", "Pop Up"},
        {"profit_mode", "Net"},
        {"profit_chart_style", "Lines"},
        {"profit_anchor_date", "2025-03-15T08:00:00.000"}},
       "Monthly", "Pop Up", "Net", "Lines", "2025-03-15T08:00:00.000"},
      {{{"profit_timeframe", "Daily"},
        {"profit_channel", "Market"},
        {"profit_mode", "net"},
        {"profit_chart_style", ""},
        {"profit_anchor_date", "next Tuesday"}},
       "Yearly", "All", "Gross", "Bars", "2025-06-01T10:30:00.000"},
      // An anchor written with an offset is read as the local time of that moment.
      {{{"profit_anchor_date", "2025-03-15T12:00:00Z"}}, "Yearly", "All", "Gross", "Bars", "2025-03-15T08:00:00.000"},
  };
  for (const Case& c : cases) {
    // A new folder per case, because values left by an earlier case would show through in the last
    // one, which stores only an anchor.
    TempDir dir;
    DataFolder folder(dir.path());
    for (const auto& [key, value] : c.stored) folder.preferences().setString(key, value);
    const ProfitSettings s = ProfitSettingsStore(folder).load(ProfitSettings::defaults(kCreated));
    EXPECT_EQ(s.timeframe, c.timeframe);
    EXPECT_EQ(s.channel, c.channel);
    EXPECT_EQ(s.mode, c.mode);
    EXPECT_EQ(s.chartStyle, c.chartStyle);
    // 12:00Z becomes 08:00 only where local time is four hours behind UTC on that date, so the
    // test has to run in such a time zone.
    EXPECT_EQ(s.anchorDate.toIso(), c.anchor);
    EXPECT_FALSE(s.anchorDate.isUtc());
  }
}

TEST_F(ProfitSettingsStoreTest, SaveWritesAllFiveKeysThatLoadBack) {
  // Each field gets a value other than its default, and the anchor carries 250 milliseconds, so a
  // lost field or lost precision shows up after loading.
  ProfitSettings s = ProfitSettings::defaults(kCreated);
  s.timeframe = "Weekly";
  s.channel = "Wholesale Account";
  s.mode = "Net";
  s.chartStyle = "Lines";
  s.anchorDate = DateTime::local(2025, 1, 15, 9, 5, 0, 250);
  ProfitSettingsStore(folder_).save(s);

  EXPECT_EQ(stored("profit_timeframe"), "Weekly");
  EXPECT_EQ(stored("profit_channel"), "Wholesale Account");
  EXPECT_EQ(stored("profit_mode"), "Net");
  EXPECT_EQ(stored("profit_chart_style"), "Lines");
  EXPECT_EQ(stored("profit_anchor_date"), "2025-01-15T09:05:00.250");

  // The defaults use the present moment here, so the anchor can match only if it came from the
  // store. The new store object rules out values remembered by the one that saved.
  const ProfitSettings loaded = ProfitSettingsStore(folder_).load(ProfitSettings::defaults(DateTime::now()));
  EXPECT_EQ(loaded.timeframe, s.timeframe);
  EXPECT_EQ(loaded.channel, s.channel);
  EXPECT_EQ(loaded.mode, s.mode);
  EXPECT_EQ(loaded.chartStyle, s.chartStyle);
  EXPECT_EQ(loaded.anchorDate, s.anchorDate);
  EXPECT_TRUE(backups().empty());
}

TEST_F(ProfitSettingsStoreTest, UnreadableValuesAreCopiedAsideOnceBeforeTheyAreReplaced) {
  // Net is the readable value among the planted ones: it is saved again without leaving a copy.
  store({{"profit_timeframe", "Daily"}, {"profit_anchor_date", "soon"}, {"profit_mode", "Net"}});
  folder_.preferences().setBool("profit_channel", true);  // another kind than text

  ProfitSettingsStore settings(folder_);
  const ProfitSettings loaded = settings.load(ProfitSettings::defaults(kCreated));
  EXPECT_EQ(loaded.channel, "All");
  EXPECT_TRUE(backups().empty()) << "loading alone keeps nothing aside";

  settings.save(loaded);
  // A value of another kind is copied as text, so the bool ends up as true in its backup file.
  EXPECT_EQ(backups(), (std::multimap<std::string, std::string>{
                           {"profit_anchor_date", "soon"}, {"profit_channel", "true"}, {"profit_timeframe", "Daily"}}));
  EXPECT_EQ(stored("profit_timeframe"), "Yearly");
  EXPECT_EQ(stored("profit_channel"), "All");

  settings.save(loaded);
  EXPECT_EQ(backups().size(), 3u) << "values written by this store are not copied again";
}

TEST_F(ProfitSettingsStoreTest, SaveWithoutALoadStillCopiesWhatItReplaces) {
  store({{"profit_chart_style", "Pie"}});
  // No load has told this object which values are unreadable, so save has to look at the stored
  // ones itself.
  ProfitSettingsStore(folder_).save(ProfitSettings::defaults(kCreated));
  EXPECT_EQ(backups(), (std::multimap<std::string, std::string>{{"profit_chart_style", "Pie"}}));
  EXPECT_EQ(stored("profit_chart_style"), "Bars");
}

// A store that cannot be read is an error, never "nothing stored", and nothing is written over
// values that were not seen.
TEST_F(ProfitSettingsStoreTest, StoreThatCannotBeReadIsAnError) {
  using testing_support::FaultPlan;
  using testing_support::FaultPoint;
  // Written through the healthy folder before the faulty one opens the same directory, so there is
  // a value that could be lost.
  store({{"profit_timeframe", "Monthly"}});
  auto plan = std::make_shared<FaultPlan>();
  auto folder = testing_support::faultyDataFolder(dir_.path(), plan);
  // Sticky keeps reads failing from the first one on, so both the load and the save after it run
  // into the fault.
  plan->failAt(FaultPoint::StoreRead, 1, /*sticky=*/true);

  ProfitSettingsStore settings(*folder);
  EXPECT_THROW(settings.load(ProfitSettings::defaults(kCreated)), StorageError);
  EXPECT_THROW(settings.save(ProfitSettings::defaults(kCreated)), StorageError);
  // A count of 0 shows that save gave up at its read, not partway through its keys.
  EXPECT_EQ(plan->calls(FaultPoint::StoreWrite), 0);

  plan->disarm();
  // The read fault is lifted so that save gets as far as writing. The write then fails, and
  // Monthly must still be in place.
  plan->failAt(FaultPoint::StoreWrite, 1);
  ProfitSettings weekly = ProfitSettings::defaults(kCreated);
  weekly.timeframe = "Weekly";
  EXPECT_THROW(settings.save(weekly), StorageError);
  EXPECT_EQ(stored("profit_timeframe"), "Monthly");
}

TEST(ProfitSettingsTest, OnlyFiguresSettingsReprocess) {
  const ProfitSettings base = ProfitSettings::defaults(kCreated);
  // Each call changes one field on a new copy of base, so the answer belongs to that field alone.
  // The chart style gives false because it alters how the figures are drawn, not the figures.
  const auto changed = [&](auto change) {
    ProfitSettings after = base;
    change(after);
    return ProfitSettings::changeNeedsProcessing(base, after);
  };
  EXPECT_TRUE(changed([](ProfitSettings& s) { s.timeframe = "Weekly"; }));
  EXPECT_TRUE(changed([](ProfitSettings& s) { s.channel = "Other"; }));
  EXPECT_TRUE(changed([](ProfitSettings& s) { s.mode = "Net"; }));
  EXPECT_TRUE(changed([](ProfitSettings& s) { s.anchorDate = s.anchorDate.addCalendarDays(1); }));
  EXPECT_FALSE(changed([](ProfitSettings& s) { s.chartStyle = "Lines"; }));
}

TEST(ProfitSettingsTest, ChannelLabelsReadBackToChannels) {
  // All and an unknown label both give an empty optional, so a caller that must tell them apart
  // has to look at the label.
  EXPECT_EQ(ProfitSettings::_enumForChannelLabel("All"), std::nullopt);
  EXPECT_EQ(ProfitSettings::_enumForChannelLabel("Market"), std::nullopt);
  // Starts at 1 because All has no enum value. Label i pairs with kAllSaleChannels[i - 1], so a
  // new channel has to go into both lists at matching places.
  for (std::size_t i = 1; i < ProfitSettings::kChannels.size(); ++i) {
    const auto channel = ProfitSettings::_enumForChannelLabel(ProfitSettings::kChannels[i]);
    ASSERT_TRUE(channel) << ProfitSettings::kChannels[i];
    EXPECT_EQ(*channel, kAllSaleChannels[i - 1]);
  }
  const SaleEvent popUp = testing_support::saleEvent("e", kCreated, {}, SaleChannel::PopUp);
  EXPECT_TRUE(ProfitSettings::_channelMatches(popUp, "All"));
  EXPECT_TRUE(ProfitSettings::_channelMatches(popUp, "Pop Up"));
  EXPECT_FALSE(ProfitSettings::_channelMatches(popUp, "Farmers Market"));
}

TEST_F(ProfitSettingsStoreTest, VisitFlagIsWrittenOnceAndReplacesOnlyAfterACopy) {
  // The caller's word is enough: with alreadyVisited set nothing is written, although the key is
  // absent, and the result is false.
  EXPECT_FALSE(ProfitAnalyticsVisit::markVisited(folder_, /*alreadyVisited=*/true));
  EXPECT_EQ(stored(ProfitAnalyticsVisit::kVisitedKey), std::nullopt);

  // The key is spelled out, so a changed kVisitedKey, which would lose flags already stored, fails
  // here. The text yes is not a bool, so it is treated as unreadable.
  store({{"crumbwise_onboardingVisitedProfitAnalytics", "yes"}});
  EXPECT_TRUE(ProfitAnalyticsVisit::markVisited(folder_, false));
  EXPECT_EQ(folder_.preferences().getBool("crumbwise_onboardingVisitedProfitAnalytics"), true);
  EXPECT_EQ(backups(), (std::multimap<std::string, std::string>{{"crumbwise_onboardingVisitedProfitAnalytics", "yes"}}));
}

}  // namespace
}  // namespace crumbwise
