// The stored lists are written straight into text; the bytes must be exactly those of dumpJson over
// the records' toJson objects, which the stored formats and other tools rely on.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "generate/synthetic_data.h"
#include "record_builders.h"
#include "records/record_json_writer.h"

namespace crumbwise {
namespace {

// The reference path builds the whole document as one Json value and serializes it once. Starting
// from an explicit array means that an empty list is still an array.
template <class Record>
std::string viaJson(const std::vector<Record>& records) {
  Json array = Json::array();
  for (const Record& r : records) array.push_back(r.toJson());
  return dumpJson(array);
}

// Record is deduced from the argument, so callers must pass a real std::vector; a bare braced list
// would not compile. Both sides come from the same records, so no expected text has to be kept
// here by hand.
template <class Record>
void expectSameBytes(const std::vector<Record>& records) {
  EXPECT_EQ(writeRecordArray(records), viaJson(records));
}

TEST(RecordJsonWriter, GeneratedListsAreWrittenByteForByte) {
  for (std::uint64_t seed : {1, 2, 3}) {
    // The assertion sits inside a shared helper, so a failure would point there for every call.
    // The trace adds which seed was being checked.
    SCOPED_TRACE(seed);
    const SyntheticData data = generateSyntheticData(60, seed);
    expectSameBytes(data.recipes);
    expectSameBytes(data.pantry);
    expectSameBytes(data.events);
    expectSameBytes(data.packaging);
  }
  expectSameBytes(std::vector<SaleEvent>{});
  expectSameBytes(std::vector<PackagingItem>{});
}

// Every text field of every record, with every kind of character the escaper meets.
TEST(RecordJsonWriter, TextsAreEscapedAsTheLibraryDoes) {
  // The length 9 keeps the embedded NUL: four characters, the NUL, then four more. Without it the
  // string would end after "nul ". The last entries pair sequences just outside the valid UTF-8
  // range with their valid neighbours, such as F4 90 80 80 against F4 8F BF BF, the highest code
  // point.
  std::vector<std::string> texts = {
      "", "plain", "quote \" backslash \\ slash /", "\b\f\n\r\t", std::string("nul \0 end", 9), "\x1f\x7f",
      "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\xA7\x80",  // é € 🧀
      // Invalid UTF-8 is replaced, never written as is.
      "lone \x80 continuation", "overlong \xC0\x80", "surrogate \xED\xA0\x80", "cut \xE2\x82", "\xF5\x80\x80\x80",
      "\xF4\x90\x80\x80", "ok \xF4\x8F\xBF\xBF", "\xE0\x9F\xBF", "\xE0\xA0\x80", "\xF0\x8F\xBF\xBF", "\xFF"};
  for (int c = 0; c < 0x20; ++c) texts.push_back("control " + std::string(1, static_cast<char>(c)) + " end");

  for (const std::string& t : texts) {
    // PrintToString escapes control and invalid bytes, so the trace stays legible for texts that
    // are not.
    SCOPED_TRACE(testing::PrintToString(t));
    Recipe r = testing_support::recipe(t, t, {testing_support::ingredientLine(t, 1.5, t, t, t)}, 2.0, t);
    r.description = t;
    r.instructions = {t, t};
    r.imageUrl = t;
    SaleProduct option = testing_support::saleOption(t, t, 6, 4.5, t);
    option.unit = t;
    r.saleProducts = {option};
    expectSameBytes(std::vector<Recipe>{r});

    CostCatalogItem item = testing_support::pantryItem(t, t, 4.0, t);
    item.brandName = t;
    expectSameBytes(std::vector<CostCatalogItem>{item});

    SaleEvent e = testing_support::saleEvent(t, DateTime::local(2024, 6, 5, 9, 30), {option});
    e.name = t;
    e.notes = t;
    e.locationName = t;
    e.sellerName = t;
    // The text is used as an object key here, so keys must be escaped just as values are.
    e.actualQuantitiesSold = {{t, 2}, {"other", 1}};
    expectSameBytes(std::vector<SaleEvent>{e});

    expectSameBytes(std::vector<PackagingItem>{PackagingItem::create(t, t, 0.25)});
  }
}

TEST(RecordJsonWriter, NumbersAndAbsentValues) {
  // The list covers the sign of zero, the smallest and largest finite doubles, and 0.1 + 0.2,
  // which needs 17 significant digits to read back exactly. For NaN and the infinities the writer
  // must match whatever dumpJson produces.
  const double doubles[] = {0.0,     -0.0,   1.0,     450.0,   0.1 + 0.2, 0.000649, 1e21,  1e-7,
                            1e300,   5e-324, 1.7976931348623157e308,       -2.5,     1e20,  123456789.125,
                            std::nan(""), std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
  for (double d : doubles) {
    SCOPED_TRACE(d);
    SaleProduct p = testing_support::productLine("Loaf", "r", d, d, d);
    p.fromRecipeBatch = d;
    // Both int limits get written: 1e21 selects INT_MAX and 450.0 selects INT_MIN. NaN compares
    // false and so also takes INT_MIN.
    p.itemsPerPackage = d > 1e10 ? INT_MAX : INT_MIN;
    p.ingredientCostPerPackage = d;
    p.cogsForPrepared = d;
    p.actualRevenueNet = d;
    SaleEvent e = testing_support::saleEvent("e", DateTime::utc(2024, 1, 2, 3, 4, 5, 6, 7), {p});
    e.discountPercentage = d;
    e.miscFees = d;
    e.totalCostOfGoodsPrepared = d;
    // LLONG_MIN has no positive counterpart in 64 bits, so number formatting that simply negates
    // the value would overflow on it.
    e.actualQuantitiesSold = {{"min", LLONG_MIN}, {"max", LLONG_MAX}, {"zero", 0}};
    expectSameBytes(std::vector<SaleEvent>{e});

    Recipe r = testing_support::recipe("r", "Loaf", {testing_support::ingredientLine("Flour", d, "g")}, d);
    r.prepTimeMinutes = INT_MIN;
    r.bakeTimeMinutes = INT_MAX;
    r.desiredTotalWeight = d;
    r.totalIngredientCost = d;
    r.costPerServing = d;
    expectSameBytes(std::vector<Recipe>{r});

    CostCatalogItem c = testing_support::pantryItem("c", "Flour", d, "kg", d);
    c.isProtected = d > 0;
    expectSameBytes(std::vector<CostCatalogItem>{c});
    expectSameBytes(std::vector<PackagingItem>{PackagingItem::create("p", "Box", d)});
  }
  // Absent optional values, empty lists and a repeated sold key (first place, last value).
  SaleEvent bare = testing_support::saleEvent("e", DateTime::local(2024, 6, 5));
  // By that rule these three pairs become {"a":3,"b":2}. The assertion itself shows only that both
  // paths agree.
  bare.actualQuantitiesSold = {{"a", 1}, {"b", 2}, {"a", 3}};
  // Two records in one list exercise the separator between elements, which the single-record lists
  // above cannot.
  expectSameBytes(std::vector<SaleEvent>{bare, bare});
  expectSameBytes(std::vector<Recipe>{testing_support::recipe("r", "Loaf")});
}

}  // namespace
}  // namespace crumbwise
