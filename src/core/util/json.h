#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace crumbwise {

// Ordered so that records are written with their keys in declared order.
using Json = nlohmann::ordered_json;

// A stored record that cannot be read; the list readers catch it.
class RecordError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Parses JSON text, refusing nesting deeper than maxDepth (stored data is shallow; a hostile
// file must not exhaust the stack). Throws nlohmann::json::exception or RecordError.
Json parseJson(std::string_view text, int maxDepth = 64);

// Compact text; doubles in their shortest form, always with a fraction or an exponent (450.0,
// 0.000649, 1e+21).
std::string dumpJson(const Json& value);

// Reading rules for record fields. Each throws RecordError naming the key when the value is
// of the wrong kind.
namespace json_read {
// A JSON string; anything else, null or missing is an error.
std::string requiredText(const Json& obj, std::string_view key);
// A JSON string, or null/missing giving `fallback`.
std::string optionalText(const Json& obj, std::string_view key, const std::string& fallback = "");
// A JSON string, or null/missing giving absent.
std::optional<std::string> optionalTextOrAbsent(const Json& obj, std::string_view key);
// Any JSON number; null/missing give `fallback`.
double number(const Json& obj, std::string_view key, double fallback = 0.0);
// Any JSON number truncated toward zero; null/missing give `fallback`.
long long truncatedNumber(const Json& obj, std::string_view key, long long fallback = 0);
// A number written with a fraction or exponent; integer literals, null and missing are errors.
double requiredFraction(const Json& obj, std::string_view key);
// As requiredFraction, but null/missing give `fallback`.
double optionalFraction(const Json& obj, std::string_view key, double fallback = 0.0);
// Any number; null/missing give 0.
double numberWithZeroDefault(const Json& obj, std::string_view key);
// Any number; null/missing give absent.
std::optional<double> optionalNumber(const Json& obj, std::string_view key);
// true/false; null/missing give `fallback`.
bool optionalBool(const Json& obj, std::string_view key, bool fallback = false);
// A double truncated toward zero and clamped to the int range; NaN gives 0.
long long truncateToInt(double v);
}  // namespace json_read

// The pieces of dumpJson's text, for writers that append records straight to one string (see
// records/record_json_writer.h): a string value with dumpJson's escapes (invalid UTF-8 replaced),
// and a double in its shortest form with a fraction or an exponent, or null when it is not finite.
void appendJsonString(std::string& out, std::string_view text);
void appendJsonDouble(std::string& out, double value);

// Writers for optional values: null when absent.
Json jsonOrNull(const std::optional<std::string>& v);
Json jsonOrNull(const std::optional<double>& v);

}  // namespace crumbwise
