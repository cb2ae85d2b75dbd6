/*
 * Checks the text form of a starter plan, from single figures up to the printable document. Amount
 * and duration formatting are tested alone first. Then StarterCalculator::calculate supplies plans
 * for _planPlainText, which combines the plan's figures with the field texts and a unit label. The
 * finished string is what planDocument takes, so the layout test can use any text and needs no
 * plan.
 */
#include "starter/starter_plan_text.h"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <vector>

#include "starter/starter_calculator.h"

namespace crumbwise {
namespace {

using std::chrono::hours;
using std::chrono::minutes;

TEST(StarterPlanTextTest, FmtAmountRoundsUpWithoutDecimals) {
  struct Case {
    double in;
    const char* out;
  };
  const double inf = std::numeric_limits<double>::infinity();
  // Rounding goes up, so 45.4545 prints as 46. The ceiling of -0.4 is negative zero, which must
  // print without its minus sign. 1e20 does not fit a 64-bit integer, so a conversion through one
  // would break that row, and values that are not finite print as 0.
  for (const Case& c : std::vector<Case>{{0, "0"},
                                         {45.4545, "46"},
                                         {227.27, "228"},
                                         {500, "500"},
                                         {-0.4, "0"},
                                         {1e20, "100000000000000000000"},
                                         {inf, "0"},
                                         {-inf, "0"},
                                         {std::numeric_limits<double>::quiet_NaN(), "0"}}) {
    EXPECT_EQ(StarterPlanText::_fmtAmount(c.in), c.out) << c.in;
  }
}

TEST(StarterPlanTextTest, PrettyDurationInHoursDaysOrBoth) {
  struct Case {
    StarterStep::Rest d;
    const char* out;
  };
  // Whole days stand alone with a singular or plural word, and a remainder switches to the short
  // form: 30 hours is 1 d 6 h. Leftover minutes are dropped, not rounded, so 4 h 59 min stays 4 h.
  for (const Case& c : std::vector<Case>{{hours(1), "1 h"},
                                         {hours(4), "4 h"},
                                         {hours(23), "23 h"},
                                         {hours(24), "1 day"},
                                         {hours(30), "1 d 6 h"},
                                         {hours(48), "2 days"},
                                         {hours(4) + minutes(59), "4 h"}}) {
    EXPECT_EQ(StarterPlanText::_prettyDuration(c.d), c.out);
  }
}

TEST(StarterPlanTextTest, PlainTextOfTheDefaultPlan) {
  StarterFields fields;
  fields.amount = "500";
  const auto plan = StarterCalculator::calculate(fields, 0).plan;
  // The whole text is compared, including spacing and the blank line after the last step. The
  // parts of a step may add up to more than its total, as in step 2 where 5 + 21 + 21 is 47
  // against 46, because each figure is rounded up separately.
  EXPECT_EQ(StarterPlanText::_planPlainText(plan, fields, "g"),
            "Starter Build Plan\n"
            "===================\n"
            "Target total: 500 g\n"
            "Ratio: 1 : 5 : 5\n"
            "Steps: 3 | Rest per step (hrs): 4\n"
            "\n"
            "Step 1: total 5 g\n"
            "  \u2022 Seed:  1 g\n"
            "  \u2022 Water: 2 g\n"
            "  \u2022 Flour: 2 g\n"
            "  \u2022 Rest:  4 h\n"
            "\n"
            "Step 2: total 46 g\n"
            "  \u2022 Seed:  5 g\n"
            "  \u2022 Water: 21 g\n"
            "  \u2022 Flour: 21 g\n"
            "  \u2022 Rest:  4 h\n"
            "\n"
            "Step 3: total 500 g\n"
            "  \u2022 Seed:  46 g\n"
            "  \u2022 Water: 228 g\n"
            "  \u2022 Flour: 228 g\n"
            "  \u2022 Rest:  4 h\n"
            "\n");
}

TEST(StarterPlanTextTest, PlainTextQuotesFieldsAsTypedAndOmitsRestLineWithoutRest) {
  StarterFields fields;
  // These fields differ on purpose from what the calculation uses: the empty water part counts as
  // 1, and 20 steps become 12.
  fields.amount = "100";
  fields.starterRatio = "1.";
  fields.waterRatio = "";
  fields.flourRatio = "1";
  fields.steps = "20";
  fields.rest = "0";
  const auto plan = StarterCalculator::calculate(fields, 0).plan;
  const std::string text = StarterPlanText::_planPlainText(plan, fields, "oz");
  // The heading repeats the ratio, steps and rest as typed, so it says 20 steps and leaves the
  // water part blank.
  EXPECT_NE(text.find("Target total: 100 oz\nRatio: 1. :  : 1\nSteps: 20 | Rest per step (hrs): 0\n\nStep 1: total "),
            std::string::npos)
      << text;
  // The list below the heading follows the plan, so it ends at step 12 with the full target.
  EXPECT_NE(text.find("Step 12: total 100 oz\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("Step 13"), std::string::npos) << text;
  // The heading's "Rest per step" has no colon right after "Rest", so this search can only hit the
  // line of a step.
  EXPECT_EQ(text.find("Rest:"), std::string::npos) << text;
}

TEST(StarterPlanTextTest, PlainTextOfAnEmptyPlan) {
  StarterFields fields;
  fields.amount = "";
  // An empty amount prints as 0, and the heading is still written. A hint takes the place of the
  // steps.
  EXPECT_EQ(StarterPlanText::_planPlainText(StarterCalculator::calculate(fields, 0).plan, fields, "g"),
            "Starter Build Plan\n"
            "===================\n"
            "Target total: 0 g\n"
            "Ratio: 1 : 5 : 5\n"
            "Steps: 3 | Rest per step (hrs): 4\n"
            "\n"
            "No steps to show. Enter a positive target and ratio.\n");
}

TEST(StarterPlanTextTest, PrintedPlanIsOneElevenPointBlockOnA4WithFortyPointMargins) {
  // The tags and the ampersand show that the text is neither parsed as markup nor escaped on its
  // way into the document.
  const std::string text = "Starter Build Plan\n<b>1 & 2</b>\n";
  const doc::Document d = StarterPlanText::planDocument(text);
  EXPECT_EQ(d.page.width, doc::PageSize::a4().width);
  EXPECT_EQ(d.page.height, doc::PageSize::a4().height);
  EXPECT_EQ(d.margins, doc::Margins::all(40));
  EXPECT_EQ(d.fontSize, 11);
  EXPECT_EQ(d.title, "Starter Build Plan");
  ASSERT_EQ(d.blocks.size(), 1u);
  // get_if gives null when the block is of another kind, and the ASSERT below stops the test
  // before it is dereferenced.
  const auto* block = std::get_if<doc::Paragraph>(&d.blocks.front());
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block->text, text);  // plain text, handed on unchanged for the renderer to draw as is
  // A block without its own size is accepted too, since the document's size is already 11.
  EXPECT_TRUE(!block->fontSize || *block->fontSize == 11);
}

}  // namespace
}  // namespace crumbwise
