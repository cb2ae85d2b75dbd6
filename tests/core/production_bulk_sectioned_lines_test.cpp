/*
 * Checks how the bulk list of one recipe is built from its ingredient lines and a batch count.
 * Amounts are multiplied by the count, lines of the same section, name and unit are added up, and
 * the result is ordered by section and then by size. Each test makes a Recipe with the shared
 * builders and compares the whole list, so the order matters as much as the amounts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "production/bulk_sectioned_lines.h"
#include "record_builders.h"

namespace crumbwise {
namespace {

using namespace testing_support;
using Lines = std::vector<BulkPerRecipeSectionLine>;

TEST(BulkSectionedLinesTest, SectionsInFixedOrderLargestIngredientAndUnitFirst) {
  // With 2 batches, flour becomes 2 × 500 = 1000 g and 2 × 3 = 6 kg. The two units stay separate
  // lines, but their plain sum of 1006 puts flour ahead of water at 600.
  const Recipe r = recipe("r", "Iced bun",
                          {ingredientLine("Sugar", 100, "g", std::nullopt, "Icing"),
                           ingredientLine("Salt", 10, "g"),
                           ingredientLine("Flour", 3, "KG"),
                           ingredientLine("Water", 300, "g"),
                           ingredientLine("flour", 500, "g"),
                           ingredientLine("Egg", 2, "each", std::nullopt, "Glaze"),
                           ingredientLine("Jam", 200, "g", std::nullopt, "Filling"),
                           ingredientLine("Seeds", 20, "g", std::nullopt, "Topping"),
                           ingredientLine("Milk", 1, "cup", std::nullopt, "")});
  EXPECT_EQ(bulkPerRecipeSectionedLines(r, 2),
            (Lines{{"Main", "Flour", "g", 1000},  // 1006 in all, as plain numbers
                   {"Main", "Flour", "kg", 6},
                   {"Main", "Water", "g", 600},
                   {"Main", "Salt", "g", 20},
                   {"Main", "Egg", "each", 4},  // unknown section counts as Main
                   {"Main", "Milk", "cup", 2},  // so does a blank one
                   {"Topping", "Seeds", "g", 40},
                   {"Filling", "Jam", "g", 400},
                   {"Icing", "Sugar", "g", 200}}));
}

TEST(BulkSectionedLinesTest, NamesAreRememberedPerSection) {
  const Recipe r = recipe("r", "Cake",
                          {ingredientLine("sugar", 50, "g", std::nullopt, "Icing"), ingredientLine("Sugar", 100, "g"),
                           ingredientLine("SUGAR", 25, "g", std::nullopt, "Icing")});
  // Icing adds 50 + 25 = 75 g under the spelling it met first, and Main keeps its own.
  EXPECT_EQ(bulkPerRecipeSectionedLines(r, 1), (Lines{{"Main", "Sugar", "g", 100}, {"Icing", "sugar", "g", 75}}));
}

TEST(BulkSectionedLinesTest, NothingBelowOneBatchOrWithoutIngredients) {
  const Recipe withFlour = recipe("r", "Loaf", {ingredientLine("Flour", 500, "g")});
  EXPECT_TRUE(bulkPerRecipeSectionedLines(withFlour, 0).empty());
  EXPECT_TRUE(bulkPerRecipeSectionedLines(recipe("e", "Empty"), 3).empty());
}

}  // namespace
}  // namespace crumbwise
