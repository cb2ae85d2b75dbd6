/*
 * Holds the plans in memory and writes the whole list back to one preference after a change. Both
 * changing methods go through ensureLoaded(), edit items_ and end in _save(). load() and _save()
 * also tell the folder whether the stored text was readable, which has to stay in step with what
 * is stored.
 */
#include "sales/planned_event_store.h"

#include <algorithm>

#include "storage/storage_error.h"
#include "storage/stored_list.h"
#include "util/diagnostics.h"

namespace crumbwise {
namespace {

// The decoded list is dropped; what counts is whether decoding throws. _save() passes this on as
// its test of the stored text.
void decode(std::string_view text) { decodeRecordArray<PlannedEvent>(text); }

void sortByDate(std::vector<PlannedEvent>& plans) {
  std::stable_sort(plans.begin(), plans.end(),
                   [](const PlannedEvent& a, const PlannedEvent& b) { return a.date.isBefore(b.date); });
}

}  // namespace

void PlannedEventStore::load() {
  // Reset first, so that after a StorageError the store counts as not loaded and the next change
  // reads again before it saves.
  loaded_ = false;
  std::optional<std::string> text;
  try {
    text = readStoredListText(folder_, kPlannedEventsKey);
  } catch (const StorageError&) {
    throw;  // nothing was read: not "no plans"
  } catch (const std::exception& e) {
    // A value of another kind than text: unreadable, like text that does not parse.
    diag::log(std::string("⚠️ The stored planned events could not be read: ") + e.what());
    folder_.noteUnreadable(kPlannedEventsKey);
    items_.clear();
    loaded_ = true;
    return;
  }
  if (!text || text->empty()) {
    folder_.noteReadable(kPlannedEventsKey, text.value_or(""));
    items_.clear();
    loaded_ = true;
    return;
  }
  try {
    std::vector<PlannedEvent> plans = decodeRecordArray<PlannedEvent>(*text);
    sortByDate(plans);
    items_ = std::move(plans);
    folder_.noteReadable(kPlannedEventsKey, *text);
  } catch (const std::exception& e) {
    diag::log(std::string("⚠️ The stored planned events could not be read: ") + e.what());
    folder_.noteUnreadable(kPlannedEventsKey);
    items_.clear();
  }
  loaded_ = true;
}

void PlannedEventStore::ensureLoaded() {
  if (!loaded_) load();
}

void PlannedEventStore::upsert(const PlannedEvent& plan) {
  ensureLoaded();
  const auto it = std::find_if(items_.begin(), items_.end(), [&](const PlannedEvent& p) { return p.id == plan.id; });
  if (it != items_.end()) {
    *it = plan;
  } else {
    items_.push_back(plan);
  }
  // A replaced plan may carry another date, so the order is restored after both branches.
  sortByDate(items_);
  _save();
}

void PlannedEventStore::remove(const std::string& id) {
  ensureLoaded();
  std::erase_if(items_, [&](const PlannedEvent& p) { return p.id == id; });
  _save();
}

void PlannedEventStore::_save() {
  Json array = Json::array();
  for (const PlannedEvent& plan : items_) array.push_back(plan.toJson());
  const std::string text = dumpJson(array);
  // Has to run before setString, which overwrites the text that would be copied.
  preserveUnreadablePreference(folder_, kPlannedEventsKey, decode);
  folder_.preferences().setString(kPlannedEventsKey, text);
  folder_.noteReadable(kPlannedEventsKey, text);
}

}  // namespace crumbwise
