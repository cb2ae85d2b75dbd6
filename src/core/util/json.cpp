#include "util/json.h"

#include <cmath>
#include <limits>

#include "util/format.h"

namespace crumbwise {

Json parseJson(std::string_view text, int maxDepth) {
  Json::parser_callback_t guard = [maxDepth](int depth, Json::parse_event_t event, Json&) {
    if ((event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start) &&
        depth >= maxDepth) {
      throw RecordError("JSON nested deeper than " + std::to_string(maxDepth) + " levels");
    }
    return true;
  };
  return Json::parse(text.begin(), text.end(), guard);
}

namespace {

// Invalid UTF-8 in user text is replaced rather than making a save fail.
std::string dumpScalar(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

void writeString(const std::string& text, std::string& out) {
  // Plain ASCII needs no escaping; anything else goes through the library's escaper.
  for (unsigned char c : text) {
    if (c < 0x20 || c >= 0x80 || c == '"' || c == '\\') {
      out += dumpScalar(Json(text));
      return;
    }
  }
  out += '"';
  out += text;
  out += '"';
}

void writeCompact(const Json& value, std::string& out) {
  switch (value.type()) {
    case Json::value_t::number_float: {
      // The library's own float printer sometimes adds noise digits (0.000649 as
      // 0.0006489999999999999); stored and printed numbers use the shortest form.
      const double d = value.get<double>();
      out += std::isfinite(d) ? formatShortest(d) : "null";
      break;
    }
    case Json::value_t::string:
      writeString(value.get_ref<const std::string&>(), out);
      break;
    case Json::value_t::array: {
      out += '[';
      bool first = true;
      for (const Json& element : value) {
        if (!first) out += ',';
        first = false;
        writeCompact(element, out);
      }
      out += ']';
      break;
    }
    case Json::value_t::object: {
      out += '{';
      bool first = true;
      for (auto it = value.begin(); it != value.end(); ++it) {
        if (!first) out += ',';
        first = false;
        writeString(it.key(), out);
        out += ':';
        writeCompact(it.value(), out);
      }
      out += '}';
      break;
    }
    default:
      out += dumpScalar(value);
  }
}

}  // namespace

std::string dumpJson(const Json& value) {
  std::string out;
  writeCompact(value, out);
  return out;
}

namespace json_read {
namespace {

const Json* find(const Json& obj, std::string_view key) {
  if (!obj.is_object()) throw RecordError("expected a JSON object");
  auto it = obj.find(key);
  if (it == obj.end() || it->is_null()) return nullptr;
  return &*it;
}

[[noreturn]] void wrongKind(std::string_view key, const char* expected) {
  throw RecordError("\"" + std::string(key) + "\" must be " + expected);
}

long long truncateToInt(double v) {
  if (std::isnan(v)) return 0;
  constexpr double lo = static_cast<double>(std::numeric_limits<int>::min());
  constexpr double hi = static_cast<double>(std::numeric_limits<int>::max());
  if (v < lo) return static_cast<long long>(lo);
  if (v > hi) return static_cast<long long>(hi);
  return static_cast<long long>(std::trunc(v));
}

}  // namespace

std::string requiredText(const Json& obj, std::string_view key) {
  const Json* v = find(obj, key);
  if (!v || !v->is_string()) wrongKind(key, "a text");
  return v->get<std::string>();
}

std::string optionalText(const Json& obj, std::string_view key, const std::string& fallback) {
  const Json* v = find(obj, key);
  if (!v) return fallback;
  if (!v->is_string()) wrongKind(key, "a text or null");
  return v->get<std::string>();
}

std::optional<std::string> optionalTextOrAbsent(const Json& obj, std::string_view key) {
  const Json* v = find(obj, key);
  if (!v) return std::nullopt;
  if (!v->is_string()) wrongKind(key, "a text or null");
  return v->get<std::string>();
}

double number(const Json& obj, std::string_view key, double fallback) {
  const Json* v = find(obj, key);
  if (!v) return fallback;
  if (!v->is_number()) wrongKind(key, "a number");
  return v->get<double>();
}

long long truncatedNumber(const Json& obj, std::string_view key, long long fallback) {
  const Json* v = find(obj, key);
  if (!v) return fallback;
  if (!v->is_number()) wrongKind(key, "a number");
  // Through double: an unsigned literal above the signed range must clamp, not wrap to a negative.
  return truncateToInt(v->get<double>());
}

double requiredFraction(const Json& obj, std::string_view key) {
  const Json* v = find(obj, key);
  if (!v || !v->is_number_float()) wrongKind(key, "a number with a fraction");
  return v->get<double>();
}

double optionalFraction(const Json& obj, std::string_view key, double fallback) {
  const Json* v = find(obj, key);
  if (!v) return fallback;
  if (!v->is_number_float()) wrongKind(key, "a number with a fraction");
  return v->get<double>();
}

double numberWithZeroDefault(const Json& obj, std::string_view key) { return number(obj, key, 0.0); }

std::optional<double> optionalNumber(const Json& obj, std::string_view key) {
  const Json* v = find(obj, key);
  if (!v) return std::nullopt;
  if (!v->is_number()) wrongKind(key, "a number");
  return v->get<double>();
}

bool optionalBool(const Json& obj, std::string_view key, bool fallback) {
  const Json* v = find(obj, key);
  if (!v) return fallback;
  if (!v->is_boolean()) wrongKind(key, "true or false");
  return v->get<bool>();
}

}  // namespace json_read

Json jsonOrNull(const std::optional<std::string>& v) { return v ? Json(*v) : Json(nullptr); }
Json jsonOrNull(const std::optional<double>& v) { return v ? Json(*v) : Json(nullptr); }

}  // namespace crumbwise
