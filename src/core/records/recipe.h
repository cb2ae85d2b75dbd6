/*
 * Holds one recipe with its ingredient lines, steps and sale products as plain values, so a copy
 * shares nothing with its source. fromJson and toJson carry the fields to and from their JSON
 * form, and copyWith returns a changed copy.
 */
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "records/ingredient.h"
#include "records/sale_product.h"
#include "util/json.h"

namespace crumbwise {

struct Recipe {
  std::string id;
  std::string name;
  std::string description;
  double yieldQuantity = 0.0;
  std::string yieldUnit;
  int prepTimeMinutes = 0;  // stored only
  int bakeTimeMinutes = 0;  // stored only
  std::vector<Ingredient> ingredients;
  std::vector<std::string> instructions;
  std::string imageUrl;                       // stored only
  std::optional<double> desiredTotalWeight;   // stored only
  std::optional<double> servings;             // stored only
  std::vector<SaleProduct> saleProducts;
  double totalIngredientCost = 0.0;
  double costPerServing = 0.0;

  static Recipe fromJson(const Json& json);
  Json toJson() const;

  // An absent field leaves the recipe's value as it is; 0.0 counts as a real change.
  struct Changes {
    std::optional<double> totalIngredientCost;
    std::optional<double> costPerServing;
  };
  Recipe copyWith(const Changes& changes) const;
};

}  // namespace crumbwise
