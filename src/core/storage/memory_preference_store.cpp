/*
 * Refuses a write while a failure message is set, otherwise counts it.
 */
#include "storage/memory_preference_store.h"

#include "storage/storage_error.h"

namespace crumbwise {

void MemoryPreferenceStore::beforeWrite() {
  if (failWrites_) throw StorageError(*failWrites_);
  ++writeCount_;
}

}  // namespace crumbwise
