#pragma once
#include <QString>
#include <cmath>
#include <optional>

#include "util/format.h"
#include "util/number_entry.h"

namespace crumbwise::app {

// A typed number that is finite, at least zero and not too large to compute with
// (numberTooLarge names that case); "1e400" overflows and is refused like text.
inline std::optional<double> parseNonNegative(const QString& text) {
  double value = 0.0;
  if (!parseDouble(text.toStdString(), value) || !std::isfinite(value) || value < 0) return std::nullopt;
  if (isTooLargeToEnter(value)) return std::nullopt;
  return value + 0.0;  // "-0" becomes 0, so it never shows as $-0.00
}

// A typed number that is finite and greater than zero.
inline std::optional<double> parsePositive(const QString& text) {
  const std::optional<double> value = parseNonNegative(text);
  if (!value || *value <= 0) return std::nullopt;
  return value;
}

// The field message for a number too large to compute with; `otherwise` for any other text.
inline QString numberTooLarge(const QString& text, const QString& otherwise) {
  const std::optional<std::string> message = numberTooLargeMessage(text.toStdString());
  return message ? QString::fromStdString(*message) : otherwise;
}

}  // namespace crumbwise::app
