#pragma once
#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "records/cost_catalog_item.h"
#include "records/packaging_item.h"
#include "records/recipe.h"
#include "records/sale_event.h"

namespace crumbwise {

// One step of the getting-started order: whether its test holds, and whether every earlier step's does.
struct WorkflowStepSignal {
  bool complete = false;
  bool ready = false;

  bool operator==(const WorkflowStepSignal&) const = default;
};

inline constexpr std::size_t kWorkflowStepCount = 6;

// The step labels, in order; the checklist rows and the welcome dialog show them.
inline constexpr std::array<const char*, kWorkflowStepCount> kWorkflowStepLabels = {
    "Add pantry items (cost catalog)", "Create recipes (linked to pantry)", "Packaging & sale pricing",
    "Create sale event before market",  "Enter actual sold after market",    "View profit analytics",
};

// Progress is recomputed from the data every time; the sample records and the starter item do not
// count as the baker's own work.
class OnboardingSignals {
 public:
  // Six signals in step order; the sixth step is complete when the Profit tab has been visited.
  static std::vector<WorkflowStepSignal> evaluate(const std::vector<PackagingItem>& packagingItems,
                                                  const std::vector<CostCatalogItem>& pantryItems,
                                                  const std::vector<Recipe>& recipes,
                                                  const std::vector<SaleEvent>& saleEvents,
                                                  bool profitAnalyticsVisited);
  // The same with the two sale-event steps already worked out (saleEventPreparedComplete and
  // actualsComplete), so a screen need not keep the events to re-evaluate.
  static std::vector<WorkflowStepSignal> evaluate(const std::vector<PackagingItem>& packagingItems,
                                                  const std::vector<CostCatalogItem>& pantryItems,
                                                  const std::vector<Recipe>& recipes, bool saleEventPrepared,
                                                  bool actualsRecorded, bool profitAnalyticsVisited);

  // A pantry item other than the starter and the samples.
  static bool pantryComplete(const std::vector<CostCatalogItem>& pantryItems);
  // A recipe other than the sample.
  static bool recipesComplete(const std::vector<Recipe>& recipes);
  // A packaging item other than the sample bag, and a sale option with a name and a price above 0
  // on a recipe other than the sample.
  static bool packagingAndPricingComplete(const std::vector<Recipe>& recipes,
                                          const std::vector<PackagingItem>& packagingItems);
  // A sale-event line with a recipe and a prepared quantity above 0.
  static bool saleEventPreparedComplete(const std::vector<SaleEvent>& saleEvents);
  // A sold quantity above 0 on a line or in an event's older sold-quantity map.
  static bool actualsComplete(const std::vector<SaleEvent>& saleEvents);
};

// How a checklist row shows its step.
enum class WorkflowRowState {
  Complete,  // filled check circle in the primary colour, full opacity (also when not ready)
  Ready,     // empty circle in the secondary text colour, full opacity
  Locked,    // lock outline in the outline colour, at reduced opacity
};

WorkflowRowState workflowRowState(const WorkflowStepSignal& signal);
// "complete", "ready" or "locked".
const char* workflowRowStateName(WorkflowRowState state);
// 1.0, or 0.55 for a locked row.
double workflowRowOpacity(WorkflowRowState state);

// The home screen's tab (0 Home … 6 Profit) a tapped step leads to. Step 5 leads to the Profit tab,
// which opens through the profit-analytics operation so the visit is recorded. -1 for no step.
int workflowStepTab(std::size_t stepIndex);
inline constexpr std::size_t kProfitAnalyticsStep = 5;

}  // namespace crumbwise
