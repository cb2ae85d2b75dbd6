// Starter build-up plan: prints the shareable plan text for the calculator's field texts, worked
// out by the same core code as the Starter tab.
#include <iostream>
#include <string>

#include "command.h"
#include "starter/starter_calculator.h"
#include "starter/starter_plan_text.h"

namespace crumbwise::cli {
namespace {

// The texts the calculator's fields would hold; refused like the fields refuse them.
StarterFields fieldsFrom(const Args& args) {
  // Starts from the defaults of StarterFields, and an option left out keeps them. The defaults for
  // ratio, steps and rest named in the help texts below must therefore match that type.
  StarterFields fields;
  // Dereferenced without a check, relying on --amount being registered as required.
  fields.amount = *args.value("--amount");
  if (!StarterCalculator::acceptsDecimalText(fields.amount)) {
    throw InputError("amount must be digits with at most one decimal point: " + fields.amount);
  }

  if (const auto ratio = args.value("--ratio")) {
    // Exactly two colons are needed. For 1:5:5 first is 1 and second is 3, giving "1", "5" and
    // "5". 10:20 leaves second at npos, and 1:2:3:4 has a third colon at 5, so both are refused.
    const auto first = ratio->find(':');
    const auto second = first == std::string::npos ? std::string::npos : ratio->find(':', first + 1);
    if (second == std::string::npos || ratio->find(':', second + 1) != std::string::npos) {
      throw InputError("ratio must be STARTER:WATER:FLOUR: " + *ratio);
    }
    fields.starterRatio = ratio->substr(0, first);
    // The length leaves out both colons: with first 1 and second 3 it is 3 - 1 - 1 = 1 character.
    fields.waterRatio = ratio->substr(first + 1, second - first - 1);
    fields.flourRatio = ratio->substr(second + 1);
    for (const std::string* part : {&fields.starterRatio, &fields.waterRatio, &fields.flourRatio}) {
      if (!StarterCalculator::acceptsDecimalText(*part)) {
        throw InputError("ratio parts must be digits with at most one decimal point: " + *ratio);
      }
    }
  }
  // Steps and rest hours go through the digits-only check, so 2.5, which is fine as an amount or a
  // ratio part, is refused.
  if (const auto steps = args.value("--steps")) {
    if (!StarterCalculator::acceptsDigitText(*steps)) throw InputError("steps must be digits only: " + *steps);
    fields.steps = *steps;
  }
  if (const auto rest = args.value("--rest")) {
    if (!StarterCalculator::acceptsDigitText(*rest)) throw InputError("rest hours must be digits only: " + *rest);
    fields.rest = *rest;
  }
  return fields;
}

// The unit goes only to the plan text: it is not checked here and does not enter the calculation.
// Its default g is set here, not by StarterFields.
int starterPlanCommand(const Args& args) {
  const StarterFields fields = fieldsFrom(args);
  const std::string unit = args.value("--unit").value_or("g");
  // The Starter tab has no suggested amount, so an empty amount gives the empty plan.
  const StarterCalculation calc = StarterCalculator::calculate(fields, 0);
  std::cout << StarterPlanText::planPlainText(calc.plan, fields, unit);
  return 0;
}

const CommandRegistrar starterPlanRegistrar({
    .name = "starter-plan",
    .options = {{.name = "--amount", .valueName = "A", .required = true, .help = "How much starter is wanted."},
                {.name = "--ratio", .valueName = "S:W:F",
                 .help = "Parts of starter, water and flour in a feeding (default 1:5:5)."},
                {.name = "--steps", .valueName = "N", .help = "The number of feedings (default 3)."},
                {.name = "--rest", .valueName = "H", .help = "Hours of rest between feedings (default 4)."},
                {.name = "--unit", .valueName = "U", .help = "The unit the amounts are written in (default g)."}},
    .run = starterPlanCommand,
    .summary = "Print the Starter tab's step-by-step build-up plan for an amount of sourdough starter.",
    .details = "The values are taken as the calculator's fields take them: digits with at most one decimal point.",
});

}  // namespace
}  // namespace crumbwise::cli
