#include "util/number_entry.h"

#include <charconv>
#include <cmath>

#include "util/format.h"

namespace crumbwise {
namespace {

// parseDouble refuses what overflows a double ("1e999"); such a text is still a number typed too
// large, not a typing mistake.
bool overflowingNumber(const std::string& text) {
  const std::string t = trim(text);
  if (t.empty()) return false;
  for (char c : t) {
    if (!((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == 'e' || c == 'E')) return false;
  }
  const char* begin = t.c_str() + (t[0] == '+' ? 1 : 0);
  double v = 0;
  const auto res = std::from_chars(begin, t.c_str() + t.size(), v);
  // Out of range either way; a negative exponent means a number too small, which is no overflow.
  return res.ec == std::errc::result_out_of_range && res.ptr == t.c_str() + t.size() &&
         t.find("e-") == std::string::npos && t.find("E-") == std::string::npos;
}

}  // namespace

bool isTooLargeToEnter(double value) { return !(std::fabs(value) <= kLargestEnteredNumber); }

std::optional<std::string> numberTooLargeMessage(const std::string& text) {
  double value = 0.0;
  if (parseDouble(text, value) ? isTooLargeToEnter(value) : overflowingNumber(text)) return std::string(kNumberTooLarge);
  return std::nullopt;
}

std::optional<double> parseEnteredNumber(const std::string& text) {
  double value = 0.0;
  if (!parseDouble(text, value) || isTooLargeToEnter(value)) return std::nullopt;
  return value;
}

}  // namespace crumbwise
