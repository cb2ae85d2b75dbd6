/*
 * Checks the sorting of unit names into types and the conversion of amounts between units, with
 * and without a named ingredient. Both conversion suites feed one parameterised test, which picks
 * the function to call and compares the result and the logged messages exactly. Plain conversion
 * stays within mass or within volume, while a known ingredient adds the density or piece weight
 * needed to cross between types. A refused conversion gives an empty result and a message, never a
 * zero.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "costing/unit_converter.h"
#include "util/diagnostics.h"

namespace crumbwise {
namespace {

using Lines = std::vector<std::string>;

// Logged when only one side of a plain conversion is "each". That includes dozen to each, although
// both are count units.
const std::string kEachWarning = "Warning: Cannot convert between \"each\" and mass/volume units directly.";

// Names must match in full once case is ignored. Surrounding blanks are not trimmed and long forms
// such as "grams" are not recognised, so they come out as "unknown", as does an empty name.
TEST(UnitConverterTest, UnitTypesIgnoreCaseButNotBlanks) {
  struct Case {
    const char* unit;
    const char* type;
  };
  const Case cases[] = {
      {"g", "mass"},      {"KG", "mass"},      {"Oz", "mass"},      {"lb", "mass"},     {"ml", "volume"},
      {"L", "volume"},    {"tsp", "volume"},   {"TBSP", "volume"},  {"Cup", "volume"},  {"gallon", "volume"},
      {"each", "count"},  {"Dozen", "count"},  {"bag", "count"},    {"count", "count"}, {"loaf", "unknown"},
      {" g", "unknown"},  {"cup ", "unknown"}, {"", "unknown"},     {"grams", "unknown"},
  };
  for (const auto& c : cases) EXPECT_EQ(UnitConverter::getUnitType(c.unit), c.type) << "[" << c.unit << "]";
}

// One row of either suite. The messages are compared as a whole list, so an empty list also
// asserts that the conversion was silent.
struct ConversionCase {
  double amount;
  std::string from;
  std::string to;
  std::optional<std::string> ingredient;  // absent: plain convertUnits
  // Empty when the conversion must be refused, which is distinct from a result of 0.
  std::optional<double> expected;
  Lines lines;
};

// GoogleTest finds this function through the namespace of its argument, so it has to stay in the
// same namespace as ConversionCase. Without it, a failing case would be printed as raw bytes.
void PrintTo(const ConversionCase& c, std::ostream* os) {
  *os << c.amount << " " << c.from << " -> " << c.to << " for " << c.ingredient.value_or("(plain)");
}

class UnitConversionTest : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(UnitConversionTest, GivesExactResultAndConsoleLines) {
  const ConversionCase& c = GetParam();
  // Created before the conversion runs so that its messages are caught, and fresh for each case.
  diag::Capture capture;
  const std::optional<double> result =
      c.ingredient ? UnitConverter::convertByIngredient(c.amount, c.from, c.to, *c.ingredient)
                   : UnitConverter::convertUnits(c.amount, c.from, c.to);
  // Compares doubles without tolerance, so reordering the arithmetic in the converter can fail a
  // case through rounding alone.
  EXPECT_EQ(result, c.expected);
  EXPECT_EQ(capture.lines(), c.lines);
}

// Amounts go through grams or millilitres: 2 lb is 907.184 g, then 0.907184 kg, and 3 tbsp is
// 44.3604 ml, then 0.1875 cup. Equal names are no guarantee of success: each to each returns the
// amount, but loaf to loaf and dozen to dozen are refused. Without an ingredient there is no
// density, so grams to cups is refused too.
INSTANTIATE_TEST_SUITE_P(
    PlainUnits, UnitConversionTest,
    ::testing::Values(
        ConversionCase{2, "lb", "kg", std::nullopt, 0.907184, {}},
        ConversionCase{3, "tbsp", "cup", std::nullopt, 3 * 14.7868 / 236.588, {}},
        ConversionCase{1.5, "KG", "g", std::nullopt, 1500.0, {}},
        ConversionCase{2, "L", "Cup", std::nullopt, 2 * 1000.0 / 236.588, {}},
        ConversionCase{5, "each", "each", std::nullopt, 5.0, {}},
        ConversionCase{5, "EACH", "Each", std::nullopt, 5.0, {}},
        ConversionCase{5, "each", "g", std::nullopt, std::nullopt, {kEachWarning}},
        ConversionCase{5, "g", "each", std::nullopt, std::nullopt, {kEachWarning}},
        ConversionCase{1, "dozen", "each", std::nullopt, std::nullopt, {kEachWarning}},
        ConversionCase{1, "loaf", "loaf", std::nullopt, std::nullopt,
                       {"Warning: Unsupported unit conversion from \"loaf\" to \"loaf\"."}},
        ConversionCase{1, "dozen", "dozen", std::nullopt, std::nullopt,
                       {"Warning: Unsupported unit conversion from \"dozen\" to \"dozen\"."}},
        ConversionCase{100, "G", "Cup", std::nullopt, std::nullopt,
                       {"Warning: Unsupported unit conversion from \"G\" to \"Cup\"."}}));

// Eggs weigh 50 g apiece, so a dozen is 12 * 50 = 600 g, or 0.6 kg, and 100 g makes 2 eggs. They
// have no density, so converting them to or from a volume fails. Going from volume to mass
// multiplies by the density, as in 236.588 * 0.54 = 127.75752 g for a cup of bread flour, and
// going back divides by it. Ingredient names ignore case but need an exact match: "egg" and "water
// " with its trailing blank find nothing.
INSTANTIATE_TEST_SUITE_P(
    ByIngredient, UnitConversionTest,
    ::testing::Values(
        // Same type: the plain conversion decides, warnings included.
        ConversionCase{2, "lb", "kg", "oats", 0.907184, {}},
        ConversionCase{1, "dozen", "each", "eggs", std::nullopt, {kEachWarning}},
        // Piece weights of eggs.
        ConversionCase{2, "each", "g", "eggs", 100.0, {}},
        ConversionCase{1, "dozen", "kg", "Eggs", 0.6, {}},
        ConversionCase{100, "g", "each", "eggs", 2.0, {}},
        ConversionCase{1, "each", "ml", "eggs", std::nullopt,
                       {"Error: Density (g/ml) not found or zero for \"eggs\" for count-to-volume conversion. Make "
                        "sure it's in _ingredientDensitiesGramsPerMl if needed for volume."}},
        ConversionCase{1, "cup", "each", "eggs", std::nullopt,
                       {"Error: Density (g/ml) not found for \"eggs\" for volume-to-count conversion."}},
        ConversionCase{1, "bag", "g", "eggs", std::nullopt,
                       {"Error: Unknown conversion path for \"eggs\" from \"bag\" to \"g\"."}},
        // Densities.
        ConversionCase{1, "cup", "g", "bread flour", 127.75752, {}},
        ConversionCase{1, "cup", "g", "Bread Flour", 127.75752, {}},
        ConversionCase{100, "g", "ml", "water", 100.0, {}},
        ConversionCase{250, "g", "cup", "Rye Flour", 250 * 1.0 / 0.52 / 236.588, {}},
        ConversionCase{2, "Tbsp", "OZ", "honey", 2 * 14.7868 * 1.42 / 28.3495, {}},
        // These two differ in the last bit under any other order of the operations.
        ConversionCase{3, "kg", "cup", "all-purpose flour", 3 * 1000.0 / 0.507 / 236.588, {}},
        ConversionCase{3, "cup", "kg", "honey", 3 * 236.588 * 1.42 / 1000.0, {}},
        ConversionCase{100, "g", "ml", "oats", std::nullopt,
                       {"Error: Density (g/ml) not found or zero for ingredient \"oats\". Cannot convert between "
                        "mass and volume."}},
        // Only exact (lower-cased) names match.
        ConversionCase{1, "cup", "g", "Bread flour (organic)", std::nullopt,
                       {"Error: Density (g/ml) not found or zero for ingredient \"Bread flour (organic)\". Cannot "
                        "convert between mass and volume."}},
        ConversionCase{1, "cup", "g", "water ", std::nullopt,
                       {"Error: Density (g/ml) not found or zero for ingredient \"water \". Cannot convert between "
                        "mass and volume."}},
        ConversionCase{2, "each", "g", "egg", std::nullopt,
                       {"Error: Unknown conversion path for \"egg\" from \"each\" to \"g\"."}},
        // Pairs with no path at all; messages keep the units as passed.
        ConversionCase{1, "BAG", "g", "flour", std::nullopt,
                       {"Error: Unknown conversion path for \"flour\" from \"BAG\" to \"g\"."}},
        ConversionCase{100, "g", "each", "Sourdough Starter", std::nullopt,
                       {"Error: Unknown conversion path for \"Sourdough Starter\" from \"g\" to \"each\"."}},
        ConversionCase{1, "loaf", "loaf", "water", std::nullopt,
                       {"Error: Unknown conversion path for \"water\" from \"loaf\" to \"loaf\"."}}));

}  // namespace
}  // namespace crumbwise
