#pragma once

namespace crumbwise {

// The event discount is a fraction used clamped to 0..1 everywhere; a NaN counts as no discount
// so it cannot poison every revenue figure of the event.
inline double clampedDiscount(double discountPercentage) {
  if (!(discountPercentage > 0.0)) return 0.0;
  return discountPercentage > 1.0 ? 1.0 : discountPercentage;
}

}  // namespace crumbwise
