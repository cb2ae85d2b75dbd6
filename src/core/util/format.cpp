#include "util/format.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace crumbwise {

std::string formatShortest(double x) {
  if (x == 0) return "0.0";
  std::string out;
  out.reserve(32);
  appendShortest(out, x);
  return out;
}

std::string formatPlainNumber(double x) {
  std::string text = formatShortest(x);
  if (text.size() > 2 && text.compare(text.size() - 2, 2, ".0") == 0) text.resize(text.size() - 2);
  return text;
}

void appendShortest(std::string& out, double x) {
  if (!std::isfinite(x)) {
    out += kNoFigure;
    return;
  }
  if (x == 0) {
    out += std::signbit(x) ? "-0.0" : "0.0";
    return;
  }

  // Shortest round-trip digits, then laid out the way decimal texts usually read:
  // plain notation for 1e-7 <= |x| < 1e21, exponent notation outside. Built in fixed buffers, as
  // every stored double passes through here.
  char sci[64];
  const auto res = std::to_chars(sci, sci + sizeof sci, std::fabs(x), std::chars_format::scientific);
  const char* ePos = std::find(sci, res.ptr, 'e');
  int exponent = 0;
  std::from_chars(ePos + 1 + (ePos[1] == '+' ? 1 : 0), res.ptr, exponent);
  char digits[32];
  int k = 0;
  for (const char* p = sci; p != ePos; ++p) {
    if (*p != '.') digits[k++] = *p;
  }
  while (k > 1 && digits[k - 1] == '0') --k;
  const int n = exponent + 1;  // position of the decimal point relative to the digits

  if (std::signbit(x)) out += '-';
  if (k <= n && n <= 21) {
    out.append(digits, static_cast<std::size_t>(k)).append(static_cast<std::size_t>(n - k), '0').append(".0");
  } else if (0 < n && n <= 21) {
    out.append(digits, static_cast<std::size_t>(n)).append(".").append(digits + n, static_cast<std::size_t>(k - n));
  } else if (-6 < n && n <= 0) {
    out.append("0.").append(static_cast<std::size_t>(-n), '0').append(digits, static_cast<std::size_t>(k));
  } else {
    out += digits[0];
    if (k > 1) out.append(".").append(digits + 1, static_cast<std::size_t>(k - 1));
    const int e = n - 1;
    out += e < 0 ? "e-" : "e+";
    out += std::to_string(std::abs(e));
  }
}

namespace {

// Adds one unit in the last place to a plain decimal text of a magnitude ("0.12" -> "0.13",
// "9.99" -> "10.00").
std::string incrementLastDigit(std::string s) {
  int i = static_cast<int>(s.size()) - 1;
  while (i >= 0) {
    if (s[static_cast<std::size_t>(i)] == '.') {
      --i;
      continue;
    }
    if (s[static_cast<std::size_t>(i)] == '9') {
      s[static_cast<std::size_t>(i)] = '0';
      --i;
    } else {
      ++s[static_cast<std::size_t>(i)];
      return s;
    }
  }
  return "1" + s;
}

// printf writes the locale's decimal mark; stored and shown texts always use a point.
std::string pointDecimal(const char* text) {
  std::string s(text);
  for (char& c : s) {
    if (c != '-' && (c < '0' || c > '9')) c = '.';
  }
  return s;
}

// The digits of a magnitude a >= 0, rounded as formatFixed says.
std::string unsignedFixed(double a, int digits) {
  // printf rounds the exact binary value correctly except for exact ties, which it sends to even.
  // An exact tie at `digits` decimals has exactly digits+1 fractional decimal digits, which
  // happens only when the value has exactly digits+1 fractional binary digits' worth of
  // precision; detect that from the binary representation.
  bool tie = false;
  if (a != 0) {
    int e = 0;
    double m = std::frexp(a, &e);
    auto mant = static_cast<unsigned long long>(std::ldexp(m, 53));
    int exp2 = e - 53;
    while (mant != 0 && (mant & 1ULL) == 0) {
      mant >>= 1;
      ++exp2;
    }
    const int fractionalDigits = exp2 >= 0 ? 0 : -exp2;
    if (fractionalDigits == digits + 1) {
      std::vector<char> buf(static_cast<std::size_t>(400 + digits));
      std::snprintf(buf.data(), buf.size(), "%.*f", digits + 1, a);
      std::string s = pointDecimal(buf.data());
      tie = !s.empty() && s.back() == '5';
      if (tie) {
        s.pop_back();
        if (!s.empty() && s.back() == '.') s.pop_back();
        return incrementLastDigit(s);
      }
    }
  }
  std::vector<char> buf(static_cast<std::size_t>(400 + digits));
  std::snprintf(buf.data(), buf.size(), "%.*f", digits, a);
  return pointDecimal(buf.data());
}

}  // namespace

std::string formatFixed(double x, int digits) {
  if (!std::isfinite(x)) return kNoFigure;
  digits = std::clamp(digits, 0, 20);
  const std::string magnitude = unsignedFixed(std::fabs(x), digits);
  const bool zero = magnitude.find_first_not_of("0.") == std::string::npos;
  return std::signbit(x) && !zero ? "-" + magnitude : magnitude;
}

bool showsNegative(double x, int digits) {
  const std::string text = formatFixed(x, digits);
  return !text.empty() && text[0] == '-';
}

std::string formatMoney(double x) { return std::isfinite(x) ? "$" + formatFixed(x, 2) : kNoFigure; }

std::string formatCurrency(double x) {
  if (!std::isfinite(x)) return kNoFigure;
  std::string fixed = formatFixed(std::fabs(x), 2);
  auto dot = fixed.find('.');
  std::string whole = fixed.substr(0, dot);
  std::string frac = dot == std::string::npos ? "" : fixed.substr(dot);
  std::string grouped;
  int count = 0;
  for (auto it = whole.rbegin(); it != whole.rend(); ++it) {
    if (count > 0 && count % 3 == 0) grouped.insert(grouped.begin(), ',');
    grouped.insert(grouped.begin(), *it);
    ++count;
  }
  // A value that rounds to zero shows no minus sign.
  const bool negative = x < 0 && fixed != "0.00";
  return (negative ? "-$" : "$") + grouped + frac;
}

std::string trim(const std::string& s) {
  std::size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  return s.substr(b, e - b);
}

std::string toLower(const std::string& s) {
  std::string out = s;
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

bool parseDouble(const std::string& text, double& out) {
  const std::string t = trim(text);
  if (t.empty()) return false;
  bool sawDigit = false;
  for (char c : t) {
    if (std::isdigit(static_cast<unsigned char>(c))) {
      sawDigit = true;
      continue;
    }
    if (c != '+' && c != '-' && c != '.' && c != 'e' && c != 'E') return false;
  }
  if (!sawDigit) return false;
  // from_chars ignores the C library's locale, so "12.99" reads the same in every language.
  const char* begin = t.c_str();
  const char* end = begin + t.size();
  if (*begin == '+') ++begin;
  double v = 0;
  auto res = std::from_chars(begin, end, v);
  if (res.ec != std::errc() || res.ptr != end || !std::isfinite(v)) return false;
  out = v;
  return true;
}

bool parseInt(const std::string& text, long long& out) {
  const std::string t = trim(text);
  if (t.empty()) return false;
  const char* begin = t.c_str();
  if (*begin == '+') ++begin;
  long long v = 0;
  auto res = std::from_chars(begin, t.c_str() + t.size(), v);
  if (res.ec != std::errc() || res.ptr != t.c_str() + t.size()) return false;
  out = v;
  return true;
}

}  // namespace crumbwise
