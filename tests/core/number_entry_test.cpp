/*
 * Checks how typed text becomes a number and when it is refused as too large. Each row goes
 * through both functions, because a refused entry and an unreadable one both give no number and
 * only the message tells them apart.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "util/number_entry.h"

using namespace crumbwise;

TEST(NumberEntry, NumbersTooLargeToComputeWithAreRefusedWithOneMessage) {
  // The limit of 1e9 is itself allowed, in both signs. 1e999 does not fit a double yet still
  // counts as too large, while 1e-999 gives no number and no message. "inf" is treated as text,
  // not as a large number.
  const struct {
    const char* text;
    std::optional<double> entered;
    bool tooLarge;
  } cases[] = {
      {"1000000000", 1e9, false},      {"-1000000000", -1e9, false}, {" 12.5 ", 12.5, false},
      {"0", 0.0, false},               {"1e-320", 1e-320, false},    {"1000000000.01", std::nullopt, true},
      {"1e308", std::nullopt, true},   {"-1e308", std::nullopt, true}, {"1e999", std::nullopt, true},
      {"-1e999", std::nullopt, true},  {"1e-999", std::nullopt, false},  // too small: the field's own check
      {"abc", std::nullopt, false},    {"", std::nullopt, false},       {"inf", std::nullopt, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(parseEnteredNumber(c.text), c.entered) << c.text;
    EXPECT_EQ(numberTooLargeMessage(c.text), c.tooLarge ? std::optional<std::string>(kNumberTooLarge) : std::nullopt)
        << c.text;
  }
  // The largest typed figures multiplied and summed stay finite.
  EXPECT_FALSE(isTooLargeToEnter(kLargestEnteredNumber));
  // With a limit of 1e9 this is 1e27 × 1e6 = 1e33, far below 1e300.
  EXPECT_LT(kLargestEnteredNumber * kLargestEnteredNumber * kLargestEnteredNumber * 1e6, 1e300);
}
