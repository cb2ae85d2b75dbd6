/*
 * Parses JSON under a nesting limit, writes it compactly, and reads typed fields out of objects.
 * dumpJson walks a whole value through the recursive writeCompact, while appendJsonString and
 * appendJsonDouble add single pieces to a caller's buffer without a Json tree. The json_read
 * functions look keys up through find, which treats a missing key and a null alike, and a value of
 * the wrong kind ends in a RecordError.
 */
#include "util/json.h"

#include <cmath>
#include <limits>

#include "util/format.h"

namespace crumbwise {

Json parseJson(std::string_view text, int maxDepth) {
  Json::parser_callback_t guard = [maxDepth](int depth, Json::parse_event_t event, Json&) {
    // The outermost container arrives with depth 0, so a limit of 2 accepts [[1]] and throws at
    // the third bracket of [[[1]]]. For values parsed here, the limit also bounds the recursion in
    // writeCompact.
    if ((event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start) &&
        depth >= maxDepth) {
      throw RecordError("JSON nested deeper than " + std::to_string(maxDepth) + " levels");
    }
    // Returning false would drop the value from the result.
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
    // Bytes from 0x80 up also take the library's path, since that is where malformed UTF-8 gets
    // replaced.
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
    case Json::value_t::number_float:
      appendJsonDouble(out, value.get<double>());
      break;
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
    // Null, booleans and integers need no special layout, so the library prints them.
    default:
      out += dumpScalar(value);
  }
}

// Well-formed UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF), as the library's
// escaper checks it.
bool isUtf8(std::string_view text) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const auto* end = p + text.size();
  auto continuation = [&](const unsigned char* q, unsigned char lo = 0x80, unsigned char hi = 0xBF) {
    // The bounds test comes first, so a sequence cut off at the end of the text is refused without
    // reading past it.
    return q < end && *q >= lo && *q <= hi;
  };
  while (p < end) {
    const unsigned char c = *p;
    if (c < 0x80) {
      // 0xC0 and 0xC1 are left out because they could only start overlong forms of ASCII.
      ++p;
    } else if (c >= 0xC2 && c <= 0xDF) {
      if (!continuation(p + 1)) return false;
      p += 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
      // The second byte carries the extra limits: after 0xE0 anything below 0xA0 would be
      // overlong, and after 0xED anything above 0x9F would be a surrogate, so ED A0 80 (U+D800) is
      // refused.
      const unsigned char lo = c == 0xE0 ? 0xA0 : 0x80;
      const unsigned char hi = c == 0xED ? 0x9F : 0xBF;
      if (!continuation(p + 1, lo, hi) || !continuation(p + 2)) return false;
      p += 3;
    } else if (c >= 0xF0 && c <= 0xF4) {
      // Likewise, 0xF0 needs at least 0x90 to avoid an overlong form, and 0xF4 at most 0x8F to
      // stay within U+10FFFF.
      const unsigned char lo = c == 0xF0 ? 0x90 : 0x80;
      const unsigned char hi = c == 0xF4 ? 0x8F : 0xBF;
      if (!continuation(p + 1, lo, hi) || !continuation(p + 2) || !continuation(p + 3)) return false;
      p += 4;
    } else {
      return false;
    }
  }
  return true;
}

bool needsEscape(unsigned char c) { return c < 0x20 || c == '"' || c == '\\'; }

}  // namespace

void appendJsonString(std::string& out, std::string_view text) {
  // Invalid UTF-8 is rare; the library's escaper replaces it exactly as dumpJson does.
  if (!isUtf8(text)) {
    out += dumpScalar(Json(std::string(text)));
    return;
  }
  out += '"';
  std::size_t run = 0;  // start of the bytes not yet copied
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (!needsEscape(c)) continue;
    // Unescaped bytes are copied in whole runs: for a"b, the quote at index 1 flushes "a", run
    // moves to 2, and the append after the loop adds "b".
    out.append(text, run, i - run);
    run = i + 1;
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default: {
        static const char* hex = "0123456789abcdef";
        out += "\\u00";
        out += hex[c >> 4];
        out += hex[c & 0x0f];
      }
    }
  }
  out.append(text, run, text.size() - run);
  out += '"';
}

void appendJsonDouble(std::string& out, double value) {
  // The library's own float printer sometimes adds noise digits (0.000649 as
  // 0.0006489999999999999); stored and printed numbers use the shortest form.
  if (std::isfinite(value)) {
    appendShortest(out, value);
  } else {
    // JSON has no way to write infinity or NaN; the json_read functions then see the null as an
    // absent value.
    out += "null";
  }
}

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

}  // namespace

long long truncateToInt(double v) {
  if (std::isnan(v)) return 0;
  constexpr double lo = static_cast<double>(std::numeric_limits<int>::min());
  constexpr double hi = static_cast<double>(std::numeric_limits<int>::max());
  if (v < lo) return static_cast<long long>(lo);
  if (v > hi) return static_cast<long long>(hi);
  return static_cast<long long>(std::trunc(v));
}

std::string requiredText(const Json& obj, std::string_view key) {
  const Json* v = find(obj, key);
  // find returns nullptr for a missing key or a null, so both fail here with the same message as a
  // wrong type.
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
  // Goes by how the number was written, not by its value: 3.0 is held as a float and passes, while
  // 3 is held as an integer and is refused.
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

// An empty optional is written as null, which find reads back as absent.
Json jsonOrNull(const std::optional<std::string>& v) { return v ? Json(*v) : Json(nullptr); }
Json jsonOrNull(const std::optional<double>& v) { return v ? Json(*v) : Json(nullptr); }

}  // namespace crumbwise
