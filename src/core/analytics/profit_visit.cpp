/*
 * Writes a visited flag to the preference store, checking the stored kind first because setBool
 * replaces what is under the key.
 */
#include "analytics/profit_visit.h"

#include <optional>
#include <string>

#include "storage/preference_store.h"

namespace crumbwise {

bool ProfitAnalyticsVisit::markVisited(DataFolder& folder, bool alreadyVisited) {
  if (alreadyVisited) return false;
  const std::string key(kVisitedKey);
  PreferenceStore& store = folder.preferences();
  const std::optional<PreferenceStore::Kind> kind = store.kindOf(key);
  if (kind && *kind != PreferenceStore::Kind::Bool) {
    // Copied before setBool runs; a missing key or a stored Bool needs no copy.
    if (const std::optional<std::string> stored = store.rawValue(key)) folder.keepUnreadableCopy(key, *stored);
  }
  store.setBool(key, true);
  return true;
}

}  // namespace crumbwise
