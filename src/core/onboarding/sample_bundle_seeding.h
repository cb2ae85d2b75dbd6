#pragma once
#include "home/home_lists.h"
#include "onboarding/sample_bundle_seed.h"
#include "storage/data_folder.h"

namespace crumbwise {

// Appends the bundle's pantry items (after what is there, so after the starter item), its packaging
// item and its recipe to the lists.
void appendSampleBundle(HomeLists& lists, const SampleBundleData& bundle);

// The one-time seeding of a start: when the stored "crumbwise_sampleBundleSeeded" is not set and the
// lists are eligible, appends a new bundle, saves pantry items, packaging items and recipes (in that
// order) and only then sets the flag. Takes the lists of a load that succeeded, after the starter
// item was ensured. Returns whether it seeded; throws when a save fails (the flag then stays unset).
bool seedSampleBundleIfEligible(DataFolder& folder, HomeLists& lists);

}  // namespace crumbwise
