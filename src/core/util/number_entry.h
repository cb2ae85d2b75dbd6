#pragma once
#include <optional>
#include <string>

// Typed numbers that are too large to compute with. A quantity, price, count or weight field
// refuses them with kNumberTooLarge, the same way on every form: a form calls
// numberTooLargeMessage for the field's text next to its own checks.
namespace crumbwise {

// The largest magnitude a typed figure may have: far beyond any bakery's quantities and prices,
// and small enough that products and sums of such figures stay finite.
inline constexpr double kLargestEnteredNumber = 1e9;
inline constexpr const char* kLargestEnteredNumberText = "1,000,000,000";
inline constexpr const char* kNumberTooLarge = "Too large: at most 1,000,000,000";

// Whether a number is beyond kLargestEnteredNumber either way (or not a finite number at all).
bool isTooLargeToEnter(double value);

// kNumberTooLarge when the text is a number beyond the limit; none for any other text, including
// one that is not a number (the field's own check names that).
std::optional<std::string> numberTooLargeMessage(const std::string& text);

// The typed number when the text is one within the limit, else none.
std::optional<double> parseEnteredNumber(const std::string& text);

}  // namespace crumbwise
