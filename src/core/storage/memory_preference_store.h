#pragma once
#include <optional>
#include <string>

#include "storage/sqlite_preference_store.h"

namespace crumbwise {

// The store held in memory: an SQLite database of its own, so values, record lists and
// transactions behave exactly as in the file. It can be told to refuse writes, so callers' "save
// failed" paths can be exercised.
class MemoryPreferenceStore : public SqlitePreferenceStore {
 public:
  MemoryPreferenceStore() : SqlitePreferenceStore(InMemory{}) {}

  // While set, every write throws StorageError with this message and changes nothing.
  void failWrites(std::optional<std::string> message) { failWrites_ = std::move(message); }
  // The transactions begun so far (refused ones not counted).
  int writeCount() const { return writeCount_; }

 protected:
  void beforeWrite() override;

 private:
  std::optional<std::string> failWrites_;
  int writeCount_ = 0;
};

}  // namespace crumbwise
