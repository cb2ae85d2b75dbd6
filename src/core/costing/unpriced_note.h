#pragma once
#include <string>
#include <vector>

#include "costing/recipe_cost_calculator.h"

namespace crumbwise {

// The note beside a cost that leaves lines out, e.g. "2 ingredients not priced: Butter (tbsp),
// Crème fraîche (cup). Add a weight per cup in the Pantry." Empty when nothing is left out, so a
// complete cost looks as it always did.
std::string unpricedNoteText(const std::vector<UnpricedLine>& lines);

// The pantry items the note can open, in the order it names them, each once.
std::vector<std::string> unpricedPantryItemIds(const std::vector<UnpricedLine>& lines);

// "not priced", the mark on a line the cost leaves out.
inline constexpr const char* kNotPricedMark = "not priced";

}  // namespace crumbwise
