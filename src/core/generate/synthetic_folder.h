#pragma once
#include <stdexcept>

#include "generate/synthetic_data.h"
#include "storage/data_folder.h"

namespace crumbwise {

// A folder that already holds a list or the packaging file; generating into it is refused.
class FolderNotEmptyError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Writes `data` into an empty data folder as one unit: the three lists, the price history and the
// packaging file are
// all there, or (after a failure, a kill or a full disk, once the folder is next opened) none of
// them is, so the command can be run again. Throws FolderNotEmptyError, or StorageError naming
// the write that failed.
void fillEmptyDataFolder(DataFolder& folder, const SyntheticData& data);

}  // namespace crumbwise
