/*
 * Checks the six onboarding steps, how their rows are shown and the stored flags behind the
 * welcome dialog, checklist, tip and banner. OnboardingSignals::evaluate works out progress from
 * record lists and a visited flag; Lists prepares that input and turns the result into six
 * letters, so each case is one change and one string. The flag tests go through a DataFolder's
 * preferences instead, writing with storeFlag and reading a snapshot with readOnboardingFlags.
 */
#include <gtest/gtest.h>

#include <functional>

#include "onboarding/onboarding_prefs.h"
#include "onboarding/onboarding_signals.h"
#include "onboarding/sample_bundle_seed.h"
#include "record_builders.h"
#include "storage/memory_preference_store.h"
#include "storage_test_support.h"
#include "util/diagnostics.h"

namespace crumbwise {
namespace {

using namespace testing_support;

// The lists right after seeding: the starter and the samples only.
struct Lists {
  std::vector<PackagingItem> packaging;
  std::vector<CostCatalogItem> pantry;
  std::vector<Recipe> recipes;
  std::vector<SaleEvent> events;
  // Passed to evaluate as a plain value, so these cases need no stored preference.
  bool visited = false;

  // Uses the real bundle instead of hand-made records, so the sample ids are the ones the signals
  // have to recognise and ignore.
  static Lists seeded() {
    diag::Capture quiet;
    const SampleBundleData bundle = buildSampleBundle();
    Lists lists;
    lists.packaging = {bundle.packagingItem};
    // The starter goes in first, which makes pantry[1] the sample bread flour that a case below
    // edits.
    lists.pantry = {defaultStarterItem()};
    lists.pantry.insert(lists.pantry.end(), bundle.pantryItems.begin(), bundle.pantryItems.end());
    lists.recipes = {bundle.recipe};
    return lists;
  }

  // One letter per step: C complete and ready, c complete but not ready, R ready, L locked.
  std::string states() const {
    std::string out;
    for (const auto& s : OnboardingSignals::evaluate(packaging, pantry, recipes, events, visited)) {
      // The two flags are independent: a step can be complete from existing data while an earlier
      // step is still open, which gives the lower-case c.
      out += s.complete ? (s.ready ? 'C' : 'c') : (s.ready ? 'R' : 'L');
    }
    return out;
  }
};

// A recipe whose id is not the sample's, with one named sale option. Only the price varies, so a
// case can separate having a recipe from having priced it.
Recipe ownRecipe(double price) {
  Recipe r = recipe("r-own", "Rye");
  r.saleProducts = {saleOption("Rye loaf", "r-own", 1, price)};
  return r;
}

TEST(OnboardingSignals, ProgressFollowsTheBakersOwnDataNotTheSamples) {
  struct Case {
    const char* what;
    std::function<void(Lists&)> change;
    std::string states;
  };
  // A step is ready once every step before it is complete, so the first is always ready. In
  // "RcLLLL" the second step is done but the first is not, so the third stays locked; in "CRLLLL"
  // finishing the first makes the second ready.
  const std::vector<Case> cases = {
      {"right after seeding", [](Lists&) {}, "RLLLLL"},
      {"editing a sample pantry item", [](Lists& l) { l.pantry[1].purchasePrice = 9.0; }, "RLLLLL"},
      {"own pantry item", [](Lists& l) { l.pantry.push_back(pantryItem("p-own", "Rye flour")); }, "CRLLLL"},
      {"own recipe with a price of 0", [](Lists& l) { l.recipes.push_back(ownRecipe(0.0)); }, "RcLLLL"},
      {"priced own recipe without own packaging", [](Lists& l) { l.recipes.push_back(ownRecipe(4.0)); }, "RcLLLL"},
      {"priced own recipe and own packaging",
       [](Lists& l) {
         // The third step needs both a priced option and packaging of the baker's own; the cases
         // around this one leave out one of the two.
         l.recipes.push_back(ownRecipe(4.0));
         l.packaging.push_back(packagingItem("b-own", "Box", 0.3));
       },
       "RccLLL"},
      {"own packaging with a blank-named option",
       [](Lists& l) {
         Recipe r = ownRecipe(4.0);
         // An option whose name is only spaces does not count as priced, though the recipe itself
         // still completes the second step.
         r.saleProducts[0].productName = "   ";
         l.recipes.push_back(r);
         l.packaging.push_back(packagingItem("b-own", "Box", 0.3));
       },
       "RcLLLL"},
      {"a priced sample option does not count",
       [](Lists& l) { l.packaging.push_back(packagingItem("b-own", "Box", 0.3)); }, "RLLLLL"},
      {"event lines without recipe or quantity",
       [](Lists& l) {
         // One line has a quantity but no recipe, the other a recipe but no quantity. The fourth
         // step needs both on the same line, so two halves do not add up.
         l.events = {saleEvent("e1", DateTime::local(2024, 6, 5),
                               {productLine("A", "", 5, 0, 3), productLine("B", "r-own", 0, 0, 3)})};
       },
       "RLLLLL"},
      {"prepared event line", [](Lists& l) { l.events = {saleEvent("e1", DateTime::local(2024, 6, 5), {productLine("A", "r-own", 5, 0, 3)})}; },
       "RLLcLL"},
      {"sold quantity on a line", [](Lists& l) { l.events = {saleEvent("e1", DateTime::local(2024, 6, 5), {productLine("A", "", 0, 2, 3)})}; },
       "RLLLcL"},
      {"sold quantity in the older map",
       [](Lists& l) {
         SaleEvent e = saleEvent("e1", DateTime::local(2024, 6, 5));
         // The event has no lines at all, so the 3 in this map alone completes the fifth step; the
         // entry of 0 does not get in the way.
         e.actualQuantitiesSold = {{"x", 0}, {"y", 3}};
         l.events = {e};
       },
       "RLLLcL"},
      {"profit visited", [](Lists& l) { l.visited = true; }, "RLLLLc"},
      {"everything",
       [](Lists& l) {
         l.pantry.push_back(pantryItem("p-own", "Rye flour"));
         l.recipes.push_back(ownRecipe(4.0));
         l.packaging.push_back(packagingItem("b-own", "Box", 0.3));
         l.events = {saleEvent("e1", DateTime::local(2024, 6, 5), {productLine("A", "r-own", 5, 2, 3)})};
         l.visited = true;
       },
       "CCCCCC"},
  };
  for (const auto& c : cases) {
    // Built anew for each case, because change edits the lists in place.
    Lists lists = Lists::seeded();
    c.change(lists);
    EXPECT_EQ(lists.states(), c.states) << c.what;
  }
}

TEST(OnboardingSignals, RowsShowCompleteReadyOrLocked) {
  struct Case {
    WorkflowStepSignal signal;
    const char* name;
    double opacity;
  };
  // Complete wins over ready: a finished step shows as complete at full opacity even when earlier
  // steps are open. Only a locked row is dimmed.
  const std::vector<Case> cases = {
      {{true, true}, "complete", 1.0},
      {{true, false}, "complete", 1.0},
      {{false, true}, "ready", 1.0},
      {{false, false}, "locked", 0.55},
  };
  for (const auto& c : cases) {
    const WorkflowRowState state = workflowRowState(c.signal);
    EXPECT_STREQ(workflowRowStateName(state), c.name);
    EXPECT_EQ(workflowRowOpacity(state), c.opacity) << c.name;
  }
  // Pantry, Recipes, Pantry, Sales, Sales, Profit.
  std::vector<int> tabs;
  // The loop deliberately runs one past the last step, to show that an index out of range gives
  // -1.
  for (std::size_t i = 0; i <= kWorkflowStepCount; ++i) tabs.push_back(workflowStepTab(i));
  EXPECT_EQ(tabs, (std::vector<int>{3, 2, 3, 5, 5, 6, -1}));
}

class OnboardingFlagsTest : public ::testing::Test {
 protected:
  TempDir dir_;
  DataFolder folder_{dir_.path()};
};

TEST_F(OnboardingFlagsTest, ReplayClearsTheFourChoicesAndKeepsTheSampleKeys) {
  // Sets six flags, four that a replay clears and two that it keeps, so that clearing too much or
  // too little would show.
  for (const char* key : {kOnboardingWelcomeSeenKey, kOnboardingChecklistDismissedKey,
                          kOnboardingVisitedProfitAnalyticsKey, kOnboardingHomeTipDismissedKey, kSampleBundleSeededKey,
                          kSampleBannerDismissedKey}) {
    storeFlag(folder_, key, true);
  }
  OnboardingFlags all = readOnboardingFlags(folder_);
  EXPECT_FALSE(all.showChecklist() || all.showHomeTip() || all.showSampleBanner() || all.shouldShowWelcomeDialog(false));

  clearOnboardingForReplay(folder_);
  // Starts from the defaults, all false here, and sets just the two sample flags, so the
  // comparison also proves that the other four were cleared.
  OnboardingFlags expected;
  expected.sampleBundleSeeded = true;
  expected.sampleBannerDismissed = true;
  const OnboardingFlags replayed = readOnboardingFlags(folder_);
  EXPECT_EQ(replayed, expected);
  EXPECT_TRUE(replayed.showChecklist() && replayed.showHomeTip() && replayed.shouldShowWelcomeDialog(false));
  EXPECT_FALSE(replayed.shouldShowWelcomeDialog(true)) << "one dialog at a time";
  EXPECT_FALSE(replayed.showSampleBanner()) << "the banner stays dismissed";
}

TEST_F(OnboardingFlagsTest, HidingTheChecklistHidesTheTip) {
  OnboardingFlags flags;
  // The tip's own flag is still false, so it is hidden only because the checklist is.
  flags.checklistDismissed = true;
  EXPECT_FALSE(flags.showHomeTip());
  // Reset so that only the tip's flag is set. The dependence runs one way: dismissing the tip
  // leaves the checklist showing.
  flags = OnboardingFlags{};
  flags.homeTipDismissed = true;
  EXPECT_TRUE(flags.showChecklist());
  EXPECT_FALSE(flags.showHomeTip());
}

TEST(OnboardingFlagsWrites, TheProfitVisitIsWrittenOnce) {
  auto store = std::make_unique<MemoryPreferenceStore>();
  // Taken before the store is moved into the folder. The folder owns it from then on, so this
  // pointer is usable only while the folder lives.
  MemoryPreferenceStore* memory = store.get();
  TempDir dir;
  DataFolder folder(dir.path(), std::move(store));
  EXPECT_TRUE(markProfitAnalyticsVisited(folder, readFlag(folder, kOnboardingVisitedProfitAnalyticsKey)));
  // Counted after the first visit, so the check below is about the second call alone and not about
  // how many writes the first one needs.
  const int writes = memory->writeCount();
  EXPECT_FALSE(markProfitAnalyticsVisited(folder, readFlag(folder, kOnboardingVisitedProfitAnalyticsKey)));
  EXPECT_EQ(memory->writeCount(), writes);
  EXPECT_TRUE(readFlag(folder, kOnboardingVisitedProfitAnalyticsKey));
}

TEST_F(OnboardingFlagsTest, AFlagThatIsNotABooleanReadsFalseAndIsKeptBeforeItIsReplaced) {
  // A string stored under a key that should hold a boolean stands in for a damaged preference.
  folder_.preferences().setString(kOnboardingWelcomeSeenKey, "yes");
  EXPECT_FALSE(readOnboardingFlags(folder_).welcomeSeen);
  storeFlag(folder_, kOnboardingWelcomeSeenKey, true);
  EXPECT_TRUE(readFlag(folder_, kOnboardingWelcomeSeenKey));
  // Stops the test here if there is no folder, because iterating over a missing directory throws.
  ASSERT_TRUE(std::filesystem::exists(folder_.backupsPath()));
  std::vector<std::string> copies;
  for (const auto& entry : std::filesystem::directory_iterator(folder_.backupsPath())) {
    copies.push_back(readText(entry.path()));
    // A result of 0 from rfind with position 0 means the name starts with this prefix; the rest of
    // the name is left open.
    EXPECT_EQ(entry.path().filename().string().rfind("crumbwise_onboardingWelcomeSeen-unreadable-", 0), 0u);
  }
  EXPECT_EQ(copies, std::vector<std::string>{"yes"});
}

}  // namespace
}  // namespace crumbwise
