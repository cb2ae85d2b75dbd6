#pragma once
#include <string>

#include "storage/data_folder.h"

namespace crumbwise {

// The getting-started choices of the baker, stored as booleans (missing reads as false).
inline constexpr const char* kOnboardingWelcomeSeenKey = "crumbwise_onboardingWelcomeSeen";
inline constexpr const char* kOnboardingChecklistDismissedKey = "crumbwise_onboardingChecklistDismissed";
inline constexpr const char* kOnboardingVisitedProfitAnalyticsKey = "crumbwise_onboardingVisitedProfitAnalytics";
inline constexpr const char* kOnboardingHomeTipDismissedKey = "crumbwise_onboardingHomeTipDismissed";
// The sample bundle's flags; a replay leaves them alone.
inline constexpr const char* kSampleBundleSeededKey = "crumbwise_sampleBundleSeeded";
inline constexpr const char* kSampleBannerDismissedKey = "crumbwise_sampleBannerDismissed";

struct OnboardingFlags {
  bool welcomeSeen = false;
  bool checklistDismissed = false;
  bool visitedProfitAnalytics = false;
  bool homeTipDismissed = false;
  bool sampleBundleSeeded = false;
  bool sampleBannerDismissed = false;

  bool showSampleBanner() const { return sampleBundleSeeded && !sampleBannerDismissed; }
  bool showChecklist() const { return !checklistDismissed; }
  // Hiding the checklist hides the tip with it.
  bool showHomeTip() const { return !checklistDismissed && !homeTipDismissed; }
  // At most one welcome dialog, and only until it has been seen.
  bool shouldShowWelcomeDialog(bool dialogShowing) const { return !welcomeSeen && !dialogShowing; }

  bool operator==(const OnboardingFlags&) const = default;
};

// A flag as stored; a value that is not a boolean reads as false. Throws StorageError when the
// store cannot be read.
bool readFlag(DataFolder& folder, const std::string& key);
OnboardingFlags readOnboardingFlags(DataFolder& folder);

// Stores a flag. A value under the key that is not a boolean is copied to backups/ first.
// Throws StorageError when the store cannot be written.
void storeFlag(DataFolder& folder, const std::string& key, bool value);

// Stores "crumbwise_onboardingVisitedProfitAnalytics" = true unless it is known to be set already;
// returns whether it wrote (the visit is written once).
bool markProfitAnalyticsVisited(DataFolder& folder, bool alreadyVisited);

// Removes the four getting-started keys in one transaction, so the welcome dialog, the checklist,
// the tip and the profit step all come back; the sample keys stay.
void clearOnboardingForReplay(DataFolder& folder);

}  // namespace crumbwise
