#pragma once
#include <string>

#include "providers/sale_event_provider.h"
#include "records/sale_event.h"
#include "sales/planned_event_store.h"

namespace crumbwise {

struct PlanConversionResult {
  bool eventStored = false;  // "Sale event created." is shown only then
  bool planRemoved = false;
};

// After the editor returned the event made from a plan: stores it through the sale-event holder
// (reloading the stored list first), then removes the plan whether or not that worked, since the
// sales list stores the returned event through the home screen as well. Failures are noted on the
// diagnostic console and in the result, never thrown.
PlanConversionResult storeConvertedPlan(SaleEventProvider& provider, PlannedEventStore& plans, const SaleEvent& event,
                                        const std::string& planId);

}  // namespace crumbwise
