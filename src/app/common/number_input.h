#pragma once
#include <QString>
#include <cmath>
#include <optional>

#include "util/format.h"

namespace crumbwise::app {

// A typed number that is finite and at least zero; "1e400" overflows and is refused like text.
inline std::optional<double> parseNonNegative(const QString& text) {
  double value = 0.0;
  if (!parseDouble(text.toStdString(), value) || !std::isfinite(value) || value < 0) return std::nullopt;
  return value + 0.0;  // "-0" becomes 0, so it never shows as $-0.00
}

// A typed number that is finite and greater than zero.
inline std::optional<double> parsePositive(const QString& text) {
  const std::optional<double> value = parseNonNegative(text);
  if (!value || *value <= 0) return std::nullopt;
  return value;
}

}  // namespace crumbwise::app
