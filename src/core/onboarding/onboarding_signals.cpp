/*
 * Works out how far the baker has come through the getting-started steps, purely from the records
 * passed in and the visited flag. Each step has its own test; evaluate gathers the results in step
 * order and adds whether all earlier steps are done. workflowRowState then reduces each signal to
 * a row state, from which the name and opacity follow. Nothing is stored, so deleting the records
 * that satisfied a step makes it incomplete again.
 */
#include "onboarding/onboarding_signals.h"

#include <algorithm>
#include <string_view>

#include "onboarding/sample_bundle_seed.h"
#include "util/format.h"

namespace crumbwise {
namespace {

bool isSampleOrStarterPantryId(std::string_view id) {
  return id == kStarterItemId || id == kSamplePantryBreadFlourId || id == kSamplePantrySaltId ||
         id == kSamplePantryWaterId;
}

// A name made only of blanks counts as missing, and a price of 0 as not set.
bool isPricedOption(const SaleProduct& option) {
  return !trim(option.productName).empty() && option.pricePerUnit > 0;
}

}  // namespace

bool OnboardingSignals::pantryComplete(const std::vector<CostCatalogItem>& pantryItems) {
  return std::any_of(pantryItems.begin(), pantryItems.end(),
                     [](const CostCatalogItem& item) { return !isSampleOrStarterPantryId(item.id); });
}

bool OnboardingSignals::recipesComplete(const std::vector<Recipe>& recipes) {
  return std::any_of(recipes.begin(), recipes.end(), [](const Recipe& r) { return r.id != kSampleRecipeId; });
}

bool OnboardingSignals::packagingAndPricingComplete(const std::vector<Recipe>& recipes,
                                                    const std::vector<PackagingItem>& packagingItems) {
  // An empty packaging list gives false here, as any_of does on an empty range, and the recipes
  // are then not searched.
  const bool ownPackaging = std::any_of(packagingItems.begin(), packagingItems.end(),
                                        [](const PackagingItem& p) { return p.id != kSamplePackagingId; });
  if (!ownPackaging) return false;
  return std::any_of(recipes.begin(), recipes.end(), [](const Recipe& r) {
    // Both conditions must hold for the same recipe: a priced option on the sample does not
    // combine with an unpriced recipe of the baker's own.
    return r.id != kSampleRecipeId && std::any_of(r.saleProducts.begin(), r.saleProducts.end(), isPricedOption);
  });
}

bool OnboardingSignals::saleEventPreparedComplete(const std::vector<SaleEvent>& saleEvents) {
  return std::any_of(saleEvents.begin(), saleEvents.end(), [](const SaleEvent& e) {
    // One line must have both the recipe and the quantity; a line without a recipe and another
    // with quantity 0 do not add up to a prepared event.
    return std::any_of(e.productsPrepared.begin(), e.productsPrepared.end(),
                       [](const SaleProduct& line) { return !line.recipeId.empty() && line.quantity > 0; });
  });
}

bool OnboardingSignals::actualsComplete(const std::vector<SaleEvent>& saleEvents) {
  return std::any_of(saleEvents.begin(), saleEvents.end(), [](const SaleEvent& e) {
    // Sold quantities can sit on the product lines or in the event's map, and either place is
    // enough. Entries of 0 do not count as recorded sales.
    const bool lineSold = std::any_of(e.productsPrepared.begin(), e.productsPrepared.end(),
                                      [](const SaleProduct& line) { return line.actualQuantitySold > 0; });
    const bool mapSold = std::any_of(e.actualQuantitiesSold.begin(), e.actualQuantitiesSold.end(),
                                     [](const auto& entry) { return entry.second > 0; });
    return lineSold || mapSold;
  });
}

std::vector<WorkflowStepSignal> OnboardingSignals::evaluate(const std::vector<PackagingItem>& packagingItems,
                                                            const std::vector<CostCatalogItem>& pantryItems,
                                                            const std::vector<Recipe>& recipes,
                                                            const std::vector<SaleEvent>& saleEvents,
                                                            bool profitAnalyticsVisited) {
  // Reduces the events to two booleans and leaves the rest to the other overload, so both give the
  // same signals for the same data.
  return evaluate(packagingItems, pantryItems, recipes, saleEventPreparedComplete(saleEvents),
                  actualsComplete(saleEvents), profitAnalyticsVisited);
}

std::vector<WorkflowStepSignal> OnboardingSignals::evaluate(const std::vector<PackagingItem>& packagingItems,
                                                            const std::vector<CostCatalogItem>& pantryItems,
                                                            const std::vector<Recipe>& recipes, bool saleEventPrepared,
                                                            bool actualsRecorded, bool profitAnalyticsVisited) {
  // The order here is the step order and must stay in line with kWorkflowStepLabels and the table
  // in workflowStepTab, which are matched by position alone.
  const std::array<bool, kWorkflowStepCount> complete = {
      pantryComplete(pantryItems),          recipesComplete(recipes),
      packagingAndPricingComplete(recipes, packagingItems), saleEventPrepared,
      actualsRecorded,                      profitAnalyticsVisited,
  };
  std::vector<WorkflowStepSignal> signals;
  signals.reserve(kWorkflowStepCount);
  // Nothing precedes the first step, so it is always ready. With results true, false, true, false
  // the ready values are true, true, false, false: after the first gap no later step is ready,
  // even if it is complete itself.
  bool earlierComplete = true;
  for (bool done : complete) {
    signals.push_back(WorkflowStepSignal{done, earlierComplete});
    earlierComplete = earlierComplete && done;
  }
  return signals;
}

WorkflowRowState workflowRowState(const WorkflowStepSignal& signal) {
  // Complete is tested before ready, so a step done out of order shows as complete rather than
  // locked.
  if (signal.complete) return WorkflowRowState::Complete;
  return signal.ready ? WorkflowRowState::Ready : WorkflowRowState::Locked;
}

const char* workflowRowStateName(WorkflowRowState state) {
  switch (state) {
    case WorkflowRowState::Complete:
      return "complete";
    case WorkflowRowState::Ready:
      return "ready";
    case WorkflowRowState::Locked:
      return "locked";
  }
  // Reached only by a value outside the enumerators, which is named as the most restricted state.
  return "locked";
}

double workflowRowOpacity(WorkflowRowState state) { return state == WorkflowRowState::Locked ? 0.55 : 1.0; }

int workflowStepTab(std::size_t stepIndex) {
  // Pantry, Recipes, Pantry, Sales, Sales, Profit.
  constexpr std::array<int, kWorkflowStepCount> tabs = {3, 2, 3, 5, 5, 6};
  // Index 5 gives tab 6; index 6 is past the table and gives -1, so callers must check before
  // selecting a tab.
  return stepIndex < tabs.size() ? tabs[stepIndex] : -1;
}

}  // namespace crumbwise
