#pragma once
#include <string>
#include <string_view>

// Figures worked out from stored numbers can still overflow (a stored 1e308 times two batches) or
// turn into NaN (a price of 0 times such an overflow); typed numbers are limited at their fields
// (number_entry.h), stored ones are not. Such a figure is left out the way a failed conversion
// is: it counts as 0 and one console line names it, so no "inf" or "nan" reaches a total.
namespace crumbwise {

// `value`, or 0 with one console line when it is not a finite number.
double finiteOrZero(double value, std::string_view what);

// total + value; when the sum is not finite, `value` is left out (one console line) and the
// total stays as it was.
double addFinite(double total, double value, std::string_view what);

// The console line for a figure left out.
std::string figureLeftOutLine(std::string_view what);

}  // namespace crumbwise
