#pragma once
#include <string>
#include <vector>

#include "sales/planned_event.h"
#include "storage/data_folder.h"

namespace crumbwise {

inline constexpr const char* kPlannedEventsKey = "planned_events_v1";

// The planner's plans, kept as one JSON array under "planned_events_v1", always sorted by date
// (plans of the same moment keep their order). Every change writes the whole list.
class PlannedEventStore {
 public:
  explicit PlannedEventStore(DataFolder& folder) : folder_(folder) {}

  // Reads the stored plans. Nothing stored, or an empty text, gives none; stored plans that do not
  // read also give none (with one diagnostic line), and are copied into backups/ before the next
  // save replaces them. A store that cannot be read throws StorageError.
  void load();
  // A copy of the plans.
  std::vector<PlannedEvent> items() const { return items_; }

  // Replaces the plan with the same id or adds it, then saves. Loads first when the plans were not
  // read yet, so a save never replaces plans it has not seen. Throws StorageError when the store
  // cannot be read or written.
  void upsert(const PlannedEvent& plan);
  // Removes every plan with that id, then saves (loading first like upsert).
  void remove(const std::string& id);

 private:
  void _save();
  void ensureLoaded();

  DataFolder& folder_;
  std::vector<PlannedEvent> items_;
  bool loaded_ = false;
};

}  // namespace crumbwise
