/*
 * Converts between the text of the editor's entry fields and the stored values, and checks the
 * text on save. The converters do not fail: text that is no number becomes 0, and it is left to
 * the validators to report it. A validator returns the first message that applies, or nothing when
 * the text is fine.
 */
#include "sales/sale_event_fields.h"

#include "util/format.h"
#include "util/number_entry.h"

namespace crumbwise::sale_event_fields {

double numberOrZero(const std::string& text) {
  // A number too large to compute with is held as 0 until the field's message has it corrected.
  return parseEnteredNumber(text).value_or(0.0);
}

// A fraction of 0.125 shows as "12.5"; further decimals are rounded in the text only.
std::string discountText(double fraction) { return fraction == 0 ? "" : formatFixed(fraction * 100, 1); }

double discountFromText(const std::string& text) {
  // Always used clamped to 0..100 %, so no typed percentage can overflow anything.
  double value = 0.0;
  // "10" becomes 0.1, and "150" becomes 1.5, since no limit is applied at this point.
  return parseDouble(text, value) ? value / 100 : 0.0;
}

std::string miscFeesText(const std::optional<double>& fees) {
  // Absent fees and fees of 0 both show as an empty field.
  return fees && *fees > 0 ? formatFixed(*fees, 2) : "";
}

std::string quantityText(double quantity) { return quantity > 0 ? formatShortest(quantity) : ""; }

std::string priceText(double price) { return price > 0 ? formatFixed(price, 2) : ""; }

std::string quantitySuffix(const std::string& unit) { return unit.empty() ? "" : " " + unit + "(s)"; }

std::string priceLabel(const std::string& unit) {
  return "Selling Price (per " + (unit.empty() ? std::string("unit") : unit) + ")";
}

std::string productHeading(std::size_t index) { return "Product #" + std::to_string(index + 1); }

std::optional<std::string> validateName(const std::string& text) {
  if (trim(text).empty()) return "Please enter an event name.";
  return std::nullopt;
}

std::optional<std::string> validateChannel(const std::optional<SaleChannel>& channel) {
  if (!channel) return "Please select a sales channel.";
  return std::nullopt;
}

std::optional<std::string> validateMiscFees(const std::string& text) {
  if (trim(text).empty()) return std::nullopt;
  // Asked before the general check, so that an oversized number gets its own message instead of
  // being called invalid.
  if (auto tooLarge = numberTooLargeMessage(text)) return tooLarge;
  double value = 0.0;
  if (!parseDouble(text, value) || value < 0) return "Enter a valid non-negative amount";
  return std::nullopt;
}

std::optional<std::string> validateQuantity(const std::string& text) {
  if (trim(text).empty()) return "Enter quantity.";
  if (auto tooLarge = numberTooLargeMessage(text)) return tooLarge;
  double value = 0.0;
  // The negated comparison refuses 0 and negative numbers, and would refuse NaN too, which "value
  // <= 0" would let through.
  if (!parseDouble(text, value) || !(value > 0)) return "Enter a valid positive number.";
  return std::nullopt;
}

std::optional<std::string> validateSold(const std::string& text, double prepared) {
  if (trim(text).empty()) return std::nullopt;
  if (auto tooLarge = numberTooLargeMessage(text)) return tooLarge;
  double value = 0.0;
  if (!parseDouble(text, value) || value < 0) return "Enter a valid non-negative number.";
  // Selling everything is allowed: with 12 prepared, 12 passes and 13 does not.
  if (value > prepared) return "Cannot exceed prepared quantity (" + formatShortest(prepared) + ")";
  return std::nullopt;
}

std::optional<std::string> validatePrice(const std::string& text) {
  if (trim(text).empty()) return "Enter price.";
  if (auto tooLarge = numberTooLargeMessage(text)) return tooLarge;
  double value = 0.0;
  if (!parseDouble(text, value) || !(value > 0)) return "Enter a valid positive price.";
  return std::nullopt;
}

}  // namespace crumbwise::sale_event_fields
