/*
 * Classifies unit names after lower-casing them: servings by a substring, grams by exact match, so
 * "kg" is not gram-like and surrounding blanks prevent a match.
 */
#include "recipes/recipe_units.h"

#include "util/format.h"

namespace crumbwise {

bool isServingsLikeUnit(const std::string& unit) { return toLower(unit).find("serv") != std::string::npos; }

std::string canonicalYieldUnitForPersistence(const std::string& unit) {
  return isServingsLikeUnit(unit) ? "Servings" : unit;
}

bool isGramLikeUnit(const std::string& unit) {
  const std::string lower = toLower(unit);
  return lower == "g" || lower == "gram" || lower == "grams";
}

}  // namespace crumbwise
