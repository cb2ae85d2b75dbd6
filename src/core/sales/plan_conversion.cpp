/*
 * Saves an event and then deletes the plan it came from, in two separate try blocks: a failed save
 * is logged and the plan is deleted all the same. Each flag is set only once its calls have
 * returned without throwing.
 */
#include "sales/plan_conversion.h"

#include <exception>

#include "util/diagnostics.h"

namespace crumbwise {

PlanConversionResult storeConvertedPlan(SaleEventProvider& provider, PlannedEventStore& plans, const SaleEvent& event,
                                        const std::string& planId) {
  PlanConversionResult result;
  try {
    provider.loadSaleEvents();
    provider.addSaleEvent(event);
    result.eventStored = true;
  } catch (const std::exception& e) {
    diag::log(std::string("⚠️ The sale event made from a plan was not saved here: ") + e.what());
  }
  try {
    plans.remove(planId);
    result.planRemoved = true;
  } catch (const std::exception& e) {
    // The event is still handed back; the plan simply stays.
    diag::log(std::string("⚠️ The converted plan could not be removed: ") + e.what());
  }
  return result;
}

}  // namespace crumbwise
