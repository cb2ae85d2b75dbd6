#pragma once

namespace crumbwise {
class DataFolder;
class PreferenceStore;
}  // namespace crumbwise

namespace crumbwise::app {

// Where a starter calculator remembers its ratios: the folder's preference store, or nothing
// when that store cannot be opened (the calculator still works; it just forgets).
PreferenceStore* starterRatioStore(DataFolder& folder);

}  // namespace crumbwise::app
