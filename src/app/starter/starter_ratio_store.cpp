/*
 * Turns a std::exception from opening the preference store into a log entry and a null pointer,
 * which callers must allow for.
 */
#include "starter/starter_ratio_store.h"

#include <exception>
#include <string>

#include "storage/data_folder.h"
#include "util/diagnostics.h"

namespace crumbwise::app {

PreferenceStore* starterRatioStore(DataFolder& folder) {
  try {
    return &folder.preferences();
  } catch (const std::exception& e) {
    diag::log(std::string("Starter ratios will not be remembered: ") + e.what());
    return nullptr;
  }
}

}  // namespace crumbwise::app
