/*
 * Converts amounts between kitchen units, within a unit type by fixed factors and across types by
 * way of grams. The overload taking a CostCatalogItem uses the item's own cup and piece weights
 * first; without a usable one, or when they do not suffice, it hands over to the overload taking a
 * name, which knows only the built-in tables. Both leave same-type amounts to convertUnits, apart
 * from count units with a piece weight. Units are lower-cased before any lookup because the tables
 * are compared exactly. A conversion that cannot be made gives no value and a log line.
 */
#include "costing/unit_converter.h"

#include <array>
#include <string_view>
#include <utility>

#include "util/diagnostics.h"
#include "util/format.h"
#include "util/text_fold.h"

namespace crumbwise {
namespace {

using Factor = std::pair<std::string_view, double>;

// Grams in one unit. A unit listed here is of type mass, so adding one also changes what
// getUnitType returns for it.
constexpr std::array<Factor, 4> _massToGrams = {{
    {"g", 1.0},
    {"kg", 1000.0},
    {"oz", 28.3495},
    {"lb", 453.592},
}};

constexpr std::array<Factor, 6> _volumeToMl = {{
    {"ml", 1.0},
    {"l", 1000.0},
    {"tsp", 4.92892},
    {"tbsp", 14.7868},
    {"cup", 236.588},
    {"gallon", 3785.41},
}};

// Units of type count; a bag has no fixed number of pieces and so no factor of its own.
constexpr std::array<std::string_view, 4> _countUnits = {"each", "dozen", "bag", "count"};

struct CountWeights {
  std::string_view ingredient;
  std::array<Factor, 2> gramsPerUnit;
};

// Grams per count unit for ingredients known by name; a dozen is 12 * 50 = 600.
constexpr std::array<CountWeights, 1> _countToGrams = {{
    {"eggs", {{{"each", 50.0}, {"dozen", 600.0}}}},
}};

// Found only by the whole name: "bread flour" matches, "strong bread flour" does not.
constexpr std::array<Factor, 11> _ingredientDensitiesGramsPerMl = {{
    {"water", 1.0},
    {"all-purpose flour", 0.507},
    {"bread flour", 0.54},
    {"whole wheat flour", 0.56},
    {"rye flour", 0.52},
    {"sugar", 0.85},
    {"brown sugar", 0.75},
    {"salt", 1.2},
    {"oil", 0.92},
    {"honey", 1.42},
    {"sourdough starter", 1.0},
}};

// Returns a pointer into the table, valid for the whole run since the tables are constants of
// static duration, or null when the key is absent.
template <std::size_t N>
const double* lookup(const std::array<Factor, N>& table, std::string_view key) {
  for (const auto& entry : table) {
    if (entry.first == key) return &entry.second;
  }
  return nullptr;
}

const std::array<Factor, 2>* countWeightsFor(std::string_view ingredient) {
  for (const auto& entry : _countToGrams) {
    if (entry.ingredient == ingredient) return &entry.gramsPerUnit;
  }
  return nullptr;
}

bool isCountUnit(std::string_view unit) {
  for (auto u : _countUnits) {
    if (u == unit) return true;
  }
  return false;
}

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// Unit type of an already lower-cased unit.
std::string_view typeOfLower(std::string_view unit) {
  if (lookup(_massToGrams, unit)) return "mass";
  if (lookup(_volumeToMl, unit)) return "volume";
  if (isCountUnit(unit)) return "count";
  return "unknown";
}

// Pieces in one count unit when an item has its own piece weight; "bag" is not a piece.
std::optional<double> piecesPerUnit(std::string_view unit) {
  if (unit == "each" || unit == "count") return 1.0;
  if (unit == "dozen") return 12.0;
  return std::nullopt;
}

// Grams in one `unit` (already lower-cased) of an item, from its own weights first, then the tables
// known by its lower-cased name `n`.
std::optional<double> gramsPerUnitOf(std::string_view unit, std::string_view type, const CostCatalogItem& item,
                                     const std::string& n) {
  // The lookup cannot come back null as long as type was worked out by typeOfLower from this same
  // unit.
  if (type == "mass") return *lookup(_massToGrams, unit);
  if (type == "volume") {
    const double ml = *lookup(_volumeToMl, unit);
    // The item's own cup weight goes before the density table, which knows an ingredient only by
    // its name.
    if (item.gramsPerCup && isValidItemWeight(*item.gramsPerCup)) {
      return ml / UnitConverter::kMillilitresPerCup * *item.gramsPerCup;
    }
    const double* density = lookup(_ingredientDensitiesGramsPerMl, n);
    if (density && *density > 0) return ml * *density;
    return std::nullopt;
  }
  if (type == "count") {
    if (item.gramsPerPiece && isValidItemWeight(*item.gramsPerPiece)) {
      // At 60 g a piece, a dozen is 720 g. A bag gives none, and with a piece weight set the table
      // by name is not tried.
      if (const auto pieces = piecesPerUnit(unit)) return *pieces * *item.gramsPerPiece;
      return std::nullopt;
    }
    if (const auto* weights = countWeightsFor(n)) {
      if (const double* grams = lookup(*weights, unit); grams && *grams != 0) return *grams;
    }
  }
  return std::nullopt;
}

void logZeroTargetCount(const std::string& name) {
  diag::log("Error: Invalid or zero target count gram value for " + quoted(name) + ".");
}

}  // namespace

std::string UnitConverter::getUnitType(const std::string& unit) { return std::string(typeOfLower(toLower(unit))); }

std::optional<double> UnitConverter::convertUnits(double amount, const std::string& fromUnit,
                                                  const std::string& toUnit) {
  const std::string f = toLower(fromUnit);
  const std::string t = toLower(toUnit);

  // Handled ahead of the tables because each is in neither of them.
  if (f == "each" && t == "each") return amount;
  if (f == "each" || t == "each") {
    diag::log("Warning: Cannot convert between \"each\" and mass/volume units directly.");
    return std::nullopt;
  }
  const double* gramsFrom = lookup(_massToGrams, f);
  const double* gramsTo = lookup(_massToGrams, t);
  // Goes through grams: 2 lb to oz is 2 * 453.592 / 28.3495 = 32.
  if (gramsFrom && gramsTo) return amount * *gramsFrom / *gramsTo;

  const double* mlFrom = lookup(_volumeToMl, f);
  const double* mlTo = lookup(_volumeToMl, t);
  if (mlFrom && mlTo) return amount * *mlFrom / *mlTo;

  diag::log("Warning: Unsupported unit conversion from " + quoted(fromUnit) + " to " + quoted(toUnit) + ".");
  return std::nullopt;
}

std::optional<double> UnitConverter::convertByIngredient(double amount, const std::string& fromUnit,
                                                         const std::string& toUnit,
                                                         const std::string& ingredientName) {
  const std::string f = toLower(fromUnit);
  const std::string t = toLower(toUnit);
  const std::string n = foldCase(ingredientName);
  const std::string_view a = typeOfLower(f);
  const std::string_view b = typeOfLower(t);

  // Of the count units, convertUnits accepts only each to each; other pairs, such as dozen to
  // each, end without a value here.
  if (a == b && a != "unknown") return convertUnits(amount, fromUnit, toUnit);

  const double* density = lookup(_ingredientDensitiesGramsPerMl, n);

  // Ingredients with known count weights take these four paths between count and mass or volume. A
  // count unit without a weight, such as a bag, passes them all and ends at the unknown-path
  // message below.
  if (const auto* weights = countWeightsFor(n)) {
    const double* fromWeight = lookup(*weights, f);
    const double* toWeight = lookup(*weights, t);
    if (a == "count" && b == "mass" && fromWeight) {
      return amount * *fromWeight / *lookup(_massToGrams, t);
    }
    if (a == "mass" && b == "count" && toWeight) {
      if (*toWeight != 0) return amount * *lookup(_massToGrams, f) / *toWeight;
      logZeroTargetCount(ingredientName);
      return std::nullopt;
    }
    if (a == "count" && b == "volume" && fromWeight) {
      // Pieces become grams, grams become millilitres through the density, and millilitres become
      // the target unit.
      if (density && *density > 0) return amount * *fromWeight / *density / *lookup(_volumeToMl, t);
      diag::log("Error: Density (g/ml) not found or zero for " + quoted(ingredientName) +
                " for count-to-volume conversion. Make sure it's in _ingredientDensitiesGramsPerMl if needed "
                "for volume.");
      return std::nullopt;
    }
    if (a == "volume" && b == "count" && toWeight) {
      if (!density) {
        diag::log("Error: Density (g/ml) not found for " + quoted(ingredientName) +
                  " for volume-to-count conversion.");
        return std::nullopt;
      }
      if (*toWeight != 0) return amount * *lookup(_volumeToMl, f) * *density / *toWeight;
      logZeroTargetCount(ingredientName);
      return std::nullopt;
    }
  }

  const bool massToVolume = a == "mass" && b == "volume";
  const bool volumeToMass = a == "volume" && b == "mass";
  if (!massToVolume && !volumeToMass) {
    diag::log("Error: Unknown conversion path for " + quoted(ingredientName) + " from " + quoted(fromUnit) + " to " +
              quoted(toUnit) + ".");
    return std::nullopt;
  }

  if (density && *density != 0) {
    // 507 g of all-purpose flour to l is 507 / 0.507 / 1000 = 1; the way back multiplies by the
    // density.
    if (massToVolume) return amount * *lookup(_massToGrams, f) / *density / *lookup(_volumeToMl, t);
    return amount * *lookup(_volumeToMl, f) * *density / *lookup(_massToGrams, t);
  }
  diag::log("Error: Density (g/ml) not found or zero for ingredient " + quoted(ingredientName) +
            ". Cannot convert between mass and volume.");
  return std::nullopt;
}

std::optional<double> UnitConverter::convertByIngredient(double amount, const std::string& fromUnit,
                                                         const std::string& toUnit, const CostCatalogItem& item) {
  // A weight that isValidItemWeight refuses is treated as unset.
  const bool hasCup = item.gramsPerCup && isValidItemWeight(*item.gramsPerCup);
  const bool hasPiece = item.gramsPerPiece && isValidItemWeight(*item.gramsPerPiece);
  if (!hasCup && !hasPiece) return convertByIngredient(amount, fromUnit, toUnit, item.name);

  const std::string f = toLower(fromUnit);
  const std::string t = toLower(toUnit);
  const std::string n = toLower(item.name);
  const std::string_view a = typeOfLower(f);
  const std::string_view b = typeOfLower(t);

  if (a == b && a != "unknown") {
    // Pieces convert among themselves once the item says what a piece is.
    if (a == "count" && hasPiece) {
      // 2 dozen to each is 2 * 12 / 1 = 24; a bag on either side leaves the pair to convertUnits.
      const auto piecesFrom = piecesPerUnit(f);
      const auto piecesTo = piecesPerUnit(t);
      if (piecesFrom && piecesTo) return amount * *piecesFrom / *piecesTo;
    }
    return convertUnits(amount, fromUnit, toUnit);
  }
  if (a != "unknown" && b != "unknown") {
    // Each side is reduced to grams per unit, so one division covers every pair of types: at 60 g
    // a piece, 2 dozen to kg is 2 * 720 / 1000 = 1.44.
    const std::optional<double> gramsFrom = gramsPerUnitOf(f, a, item, n);
    const std::optional<double> gramsTo = gramsPerUnitOf(t, b, item, n);
    if (gramsFrom && gramsTo) return amount * *gramsFrom / *gramsTo;
  }
  // Nothing the item or the tables know: the name's own path says why.
  return convertByIngredient(amount, fromUnit, toUnit, item.name);
}

}  // namespace crumbwise
