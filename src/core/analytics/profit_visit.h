#pragma once
#include <string_view>

#include "storage/data_folder.h"

namespace crumbwise {

// Opening the Profit tab completes the "View profit analytics" step of the getting-started checklist.
struct ProfitAnalyticsVisit {
  static constexpr std::string_view kVisitedKey = "crumbwise_onboardingVisitedProfitAnalytics";

  // Stores the flag as true unless the caller already knows it is set, so later openings write
  // nothing. A stored value of another kind is copied to backups/ before it is replaced. Returns
  // whether the flag was written; a store that cannot be read or written throws StorageError.
  static bool markVisited(DataFolder& folder, bool alreadyVisited);
};

}  // namespace crumbwise
