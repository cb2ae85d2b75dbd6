#pragma once
#include <string>

namespace crumbwise {

// Shortest decimal text that reads back to the same double; whole values get ".0" (12 -> "12.0").
std::string formatShortest(double x);
// The same text appended to `out` (writers of long lists avoid a string per number).
void appendShortest(std::string& out, double x);

// The exact binary value of x rounded to `digits` decimals, exact ties away from zero
// (0.125 -> "0.13", while 1.005 -> "1.00" because its binary value lies below the tie).
std::string formatFixed(double x, int digits);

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
std::string toLower(const std::string& s);

}  // namespace crumbwise
