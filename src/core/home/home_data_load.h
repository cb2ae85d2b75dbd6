#pragma once
#include "home/home_lists.h"
#include "onboarding/onboarding_prefs.h"
#include "storage/data_folder.h"

namespace crumbwise {

// What a full load of the home screen ends with.
struct HomeData {
  HomeLists lists;        // sale events latest first
  OnboardingFlags flags;  // as stored after this load (seeding sets sampleBundleSeeded)
  bool seededSamples = false;
  bool backfilled = false;
};

// The home screen's load without a screen, in its order: load the four lists; make sure the
// protected starter item exists (saving the pantry when it changed); seed the sample bundle once on
// an empty installation; read the getting-started flags; sort the events latest first; log
// "All data loaded. …"; run the cost back-fill. Throws StorageError when a list cannot be read,
// before anything is seeded, repaired or saved; throws when a save fails.
HomeData loadAllData(DataFolder& folder);

}  // namespace crumbwise
