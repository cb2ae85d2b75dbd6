#pragma once
#include <optional>
#include <string>

#include "util/date_time.h"
#include "util/json.h"

namespace crumbwise {

// A start time of day.
struct PlannedTime {
  int hour = 0;    // 0..23
  int minute = 0;  // 0..59

  // "09:05".
  std::string text() const;
  // Stored text split at every ":": the first piece is the hour, the second the minute, each 0 when
  // it is not a whole number in its range. Text without ":" holds no time.
  static std::optional<PlannedTime> parse(const std::string& text);
  bool operator==(const PlannedTime&) const = default;
};

// An event the baker plans to sell at, kept apart from the sale events until it is converted.
struct PlannedEvent {
  std::string id;
  std::string title;  // trimmed, never empty
  DateTime date;      // the planned day, at midnight
  std::optional<PlannedTime> time;  // absent for all-day plans or when none was picked
  bool allDay = true;
  std::optional<std::string> location;
  std::optional<std::string> notes;

  // Throws RecordError (or a JSON error) without "id", "title" or a parsable "date".
  static PlannedEvent fromJson(const Json& json);
  Json toJson() const;
  bool operator==(const PlannedEvent&) const = default;
};

}  // namespace crumbwise
