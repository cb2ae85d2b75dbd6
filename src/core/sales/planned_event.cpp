/*
 * Turns planned events and their times of day into JSON and back. Reading throws for a missing id,
 * title or date but is lenient about the time, where a bad piece becomes 0. What toJson() writes
 * for the time comes from text(), and fromJson() hands that same text to parse().
 */
#include "sales/planned_event.h"

#include <vector>

#include "util/format.h"

namespace crumbwise {
namespace {

std::string twoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// The range is checked on the wide number before it is narrowed to int. With a max of 23, "7"
// gives 7, while "24" and "x" both give 0.
int pieceInRange(const std::string& piece, int max) {
  long long n = 0;
  if (!parseInt(piece, n) || n < 0 || n > max) return 0;
  return static_cast<int>(n);
}

}  // namespace

std::string PlannedTime::text() const { return twoDigits(hour) + ":" + twoDigits(minute); }

std::optional<PlannedTime> PlannedTime::parse(const std::string& text) {
  const auto colon = text.find(':');
  if (colon == std::string::npos) return std::nullopt;
  const auto next = text.find(':', colon + 1);
  const std::string hour = text.substr(0, colon);
  // For "09:05:30" the colons are at 2 and 5, so the minute is the 5 - 2 - 1 = 2 characters "05".
  const std::string minute = text.substr(colon + 1, next == std::string::npos ? std::string::npos : next - colon - 1);
  return PlannedTime{pieceInRange(hour, 23), pieceInRange(minute, 59)};
}

PlannedEvent PlannedEvent::fromJson(const Json& json) {
  if (!json.is_object()) throw RecordError("a planned event must be a JSON object");
  PlannedEvent e;
  e.id = json_read::requiredText(json, "id");
  e.title = json_read::requiredText(json, "title");
  const std::string dateText = json_read::requiredText(json, "date");
  const auto date = DateTime::parseIso(dateText);
  if (!date) throw RecordError("\"date\" is not a date: " + dateText);
  e.date = *date;
  const auto time = json.find("time");
  if (time != json.end() && time->is_string()) e.time = PlannedTime::parse(time->get<std::string>());
  e.allDay = json_read::optionalBool(json, "allDay", true);
  e.location = json_read::optionalTextOrAbsent(json, "location");
  e.notes = json_read::optionalTextOrAbsent(json, "notes");
  return e;
}

Json PlannedEvent::toJson() const {
  Json j = Json::object();
  j["id"] = id;
  j["title"] = title;
  j["date"] = date.toIso();
  j["time"] = time ? Json(time->text()) : Json(nullptr);
  j["allDay"] = allDay;
  j["location"] = jsonOrNull(location);
  j["notes"] = jsonOrNull(notes);
  return j;
}

}  // namespace crumbwise
