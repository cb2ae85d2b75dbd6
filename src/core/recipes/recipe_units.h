#pragma once
#include <string>

namespace crumbwise {

// Yield and ingredient unit rules shared by the editor, the scaler and the details view.

// True when the lower-cased unit contains "serv" (Servings, SERVINGS, "servings per batch").
bool isServingsLikeUnit(const std::string& unit);

// "Servings" for a servings-like unit, otherwise the unit unchanged; recipes are stored this way.
std::string canonicalYieldUnitForPersistence(const std::string& unit);

// True when the lower-cased unit is exactly "g", "gram" or "grams".
bool isGramLikeUnit(const std::string& unit);

}  // namespace crumbwise
