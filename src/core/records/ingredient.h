#pragma once
#include <optional>
#include <string>

#include "util/json.h"

namespace crumbwise {

// One ingredient line of a recipe, optionally linked to a pantry item.
struct Ingredient {
  std::string id;
  std::string name;
  double quantity = 0.0;
  std::string unit;
  std::optional<std::string> costCatalogItemId;  // absent: not linked; empty: linked to nothing
  std::string section = "Main";

  // A new line; without an id a new UUID is made. The section is kept as given.
  static Ingredient create(std::string name, double quantity, std::string unit,
                           std::optional<std::string> costCatalogItemId,
                           std::optional<std::string> id = std::nullopt, std::string section = "Main");

  static Ingredient fromJson(const Json& json);
  Json toJson() const;

  struct Changes {
    std::optional<std::string> name;
    std::optional<double> quantity;
    std::optional<std::string> unit;
    std::optional<std::string> costCatalogItemId;
    std::optional<std::string> section;
  };
  Ingredient copyWith(const Changes& changes) const;

  // "Main", "Topping", "Filling" or "Icing"; anything else (or null) is "Main".
  static std::string normalizeSection(const Json& value);
};

inline constexpr const char* kIngredientSections[] = {"Main", "Topping", "Filling", "Icing"};

}  // namespace crumbwise
