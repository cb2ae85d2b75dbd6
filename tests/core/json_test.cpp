/*
 * Fixes the exact text JSON values are written as and the way whole numbers are read from an
 * object's field. The writing test compares dumpJson with literal strings, first for single values
 * and then inside a catalog item's record. The reading test passes 5 as the fallback, so a 5 in
 * its table means the field was null or absent.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>

#include "records/cost_catalog_item.h"
#include "util/json.h"

namespace crumbwise {
namespace {

TEST(JsonWriting, DoublesTakeTheShortestFormWithAFractionOrExponent) {
  // A double keeps ".0" while an integer does not, so the two kinds stay distinct in the text. NaN
  // has no JSON form and becomes null. The nested object keeps b before a, so members are not
  // sorted.
  const struct {
    Json value;
    const char* text;
  } cases[] = {
      {Json(450.0), "450.0"},
      {Json(450), "450"},
      // Values the library's own printer writes with noise digits.
      {Json(0.000649), "0.000649"},
      {Json(0.080935), "0.080935"},
      {Json(0.1 + 0.2), "0.30000000000000004"},
      {Json(1e21), "1e+21"},
      {Json(1e-7), "1e-7"},
      {Json(-0.0), "-0.0"},
      {Json(std::nan("")), "null"},
      {Json::parse(R"({"b":[1,2.5,null,true,"t\"x\n"],"a":{"c":-1.25}})"),
       R"({"b":[1,2.5,null,true,"t\"x\n"],"a":{"c":-1.25}})"},
  };
  for (const auto& c : cases) EXPECT_EQ(dumpJson(c.value), c.text) << c.text;

  CostCatalogItem item = defaultStarterItem();
  item.costPerUnit = 0.001298;
  // The trailing comma in the searched text makes sure no noise digits follow 0.001298.
  EXPECT_NE(dumpJson(item.toJson()).find(R"("costPerUnit":0.001298,)"), std::string::npos);
}

// Fractions are cut toward zero: -3.7 gives -3, where rounding down would give -4.
TEST(JsonReading, TruncatedNumbersKeepTheirSign) {
  const struct {
    const char* json;
    long long expected;
  } cases[] = {
      {R"({"n":12.9})", 12},
      {R"({"n":-3.7})", -3},
      {R"({"n":7})", 7},
      {R"({"n":null})", 5},
      {"{}", 5},
      // Beyond the signed 64-bit range: clamped, never wrapped to a negative.
      {R"({"n":18446744073709551615})", INT_MAX},
      {R"({"n":-1e300})", INT_MIN},
  };
  for (const auto& c : cases) EXPECT_EQ(json_read::truncatedNumber(parseJson(c.json), "n", 5), c.expected) << c.json;
}

}  // namespace
}  // namespace crumbwise
