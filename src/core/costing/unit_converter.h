#pragma once
#include <optional>
#include <string>

#include "records/cost_catalog_item.h"

namespace crumbwise {

// Converts amounts between kitchen units. Within mass and within volume by fixed factors;
// across mass, volume and count only for ingredients with a known density or piece weight.
// Every conversion that cannot be done returns no result and writes one diagnostic line.
class UnitConverter {
 public:
  // "mass", "volume", "count" or "unknown" (case-insensitive; units are not trimmed).
  static std::string getUnitType(const std::string& unit);

  // Plain conversion within mass or within volume; each to each is kept as it is.
  static std::optional<double> convertUnits(double amount, const std::string& fromUnit, const std::string& toUnit);

  // Conversion that may cross mass, volume and count using the named ingredient's density or
  // piece weight. Pantry costing passes the pantry item's name here.
  static std::optional<double> convertByIngredient(double amount, const std::string& fromUnit,
                                                   const std::string& toUnit, const std::string& ingredientName);

  // The same for a pantry item: its own grams per cup and per piece ("each" and "count" are one
  // piece, a dozen twelve) come before the tables known by its name. An item without them converts
  // exactly as convertByIngredient with its name.
  static std::optional<double> convertByIngredient(double amount, const std::string& fromUnit,
                                                   const std::string& toUnit, const CostCatalogItem& item);

  // Millilitres in one US cup, the volume a pantry item's gramsPerCup is given for.
  static constexpr double kMillilitresPerCup = 236.588;
};

}  // namespace crumbwise
