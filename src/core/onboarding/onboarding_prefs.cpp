/*
 * Reads and writes the getting-started flags in the folder's preference store. Reading is lenient
 * about a value of the wrong kind but not about a store that fails. Both ways of changing a flag,
 * storing and removing, first pass through preserveUnreadableFlag, so a value that did not read as
 * a boolean is copied before it is lost.
 */
#include "onboarding/onboarding_prefs.h"

#include <vector>

#include "storage/storage_error.h"

namespace crumbwise {
namespace {

// Before a flag write replaces a value that does not read as a boolean, it is kept aside, as every
// stored value that did not read is.
void preserveUnreadableFlag(DataFolder& folder, const std::string& key) {
  PreferenceStore& store = folder.preferences();
  const auto raw = store.rawValue(key);
  if (!raw) return;
  // Both the stored kind and the raw text must fit; the text "true" stored as another kind is
  // still kept aside.
  if (store.kindOf(key) == PreferenceStore::Kind::Bool && (*raw == "true" || *raw == "false")) return;
  folder.keepUnreadableCopy(key, *raw);
}

}  // namespace

bool readFlag(DataFolder& folder, const std::string& key) {
  try {
    return folder.preferences().getBool(key).value_or(false);
  } catch (const StorageError&) {
    // Passed on ahead of the wider handler, so a failing store is not mistaken for a flag that is
    // off.
    throw;
  } catch (const std::runtime_error&) {
    return false;  // another kind of value, or not true/false
  }
}

OnboardingFlags readOnboardingFlags(DataFolder& folder) {
  OnboardingFlags flags;
  flags.welcomeSeen = readFlag(folder, kOnboardingWelcomeSeenKey);
  flags.checklistDismissed = readFlag(folder, kOnboardingChecklistDismissedKey);
  flags.visitedProfitAnalytics = readFlag(folder, kOnboardingVisitedProfitAnalyticsKey);
  flags.homeTipDismissed = readFlag(folder, kOnboardingHomeTipDismissedKey);
  flags.sampleBundleSeeded = readFlag(folder, kSampleBundleSeededKey);
  flags.sampleBannerDismissed = readFlag(folder, kSampleBannerDismissedKey);
  return flags;
}

void storeFlag(DataFolder& folder, const std::string& key, bool value) {
  preserveUnreadableFlag(folder, key);
  folder.preferences().setBool(key, value);
}

bool markProfitAnalyticsVisited(DataFolder& folder, bool alreadyVisited) {
  // The caller's word is taken without consulting the store.
  if (alreadyVisited) return false;
  storeFlag(folder, kOnboardingVisitedProfitAnalyticsKey, true);
  return true;
}

void clearOnboardingForReplay(DataFolder& folder) {
  const std::vector<std::string> keys = {kOnboardingWelcomeSeenKey, kOnboardingChecklistDismissedKey,
                                         kOnboardingVisitedProfitAnalyticsKey, kOnboardingHomeTipDismissedKey};
  std::vector<PreferenceStore::Write> removals;
  for (const auto& key : keys) {
    // The copies are made while the values still exist; the removals are only collected here and
    // written together after the loop.
    preserveUnreadableFlag(folder, key);
    removals.push_back(PreferenceStore::Write::removal(key));
  }
  folder.preferences().writeAll(removals);
}

}  // namespace crumbwise
