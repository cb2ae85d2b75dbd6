#pragma once
#include <string>

namespace crumbwise {

// What every formatter below shows for a figure that is not a finite number (an overflow that
// got past the computations' own checks): no digits rather than "inf", "nan" or a made-up value.
inline constexpr const char* kNoFigure = "\u2014";

// Shortest decimal text that reads back to the same double; whole values get ".0" (12 -> "12.0").
// For showing: -0 reads "0.0".
std::string formatShortest(double x);
// The same text appended to `out` (writers of long lists avoid a string per number); stored JSON
// keeps the sign of a negative zero ("-0.0").
void appendShortest(std::string& out, double x);
// The same text without the ".0" of a whole value, as a typed quantity or weight shows: 1000 ->
// "1000", 2.5 -> "2.5".
std::string formatPlainNumber(double x);

// The exact binary value of x rounded to `digits` decimals, exact ties away from zero
// (0.125 -> "0.13", while 1.005 -> "1.00" because its binary value lies below the tie). A value
// that rounds to zero has no minus sign ("0.00", never "-0.00").
std::string formatFixed(double x, int digits);

// Whether x shown with `digits` decimals reads as a negative amount: a loss that rounds to zero
// is no loss, so it takes the colour of zero.
bool showsNegative(double x, int digits = 2);

// "$" + formatFixed(x, 2); a loss reads "$-1.25".
std::string formatMoney(double x);

// US currency style: "$1,234.50", "-$12.00".
std::string formatCurrency(double x);

// Reads a decimal number typed by a user (surrounding blanks allowed). Returns false when the
// whole text is not one number; "inf" and "nan" texts are refused.
bool parseDouble(const std::string& text, double& out);

// Reads a whole number typed by a user (surrounding blanks allowed, optional sign).
bool parseInt(const std::string& text, long long& out);

std::string trim(const std::string& s);
// ASCII letters only: unit keys ("KG" -> "kg"). Names fold with util/text_fold.h.
std::string toLower(const std::string& s);

}  // namespace crumbwise
