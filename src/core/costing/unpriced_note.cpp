/*
 * Turns the lines a cost leaves out into one readable note and into the pantry items to open for
 * them. Repeated lines are merged by label, then the reasons found among them choose the advice
 * added at the end. Both functions only read the lines passed in and keep the order of first
 * appearance.
 */
#include "costing/unpriced_note.h"

#include <algorithm>
#include <array>
#include <utility>

namespace crumbwise {
namespace {

// The unit is part of the label, so Butter in tbsp and Butter in cup count as two ingredients,
// while a second Butter (tbsp) is dropped.
std::string labelOf(const UnpricedLine& line) {
  const std::string name = line.name.empty() ? std::string("(no name)") : line.name;
  return line.unit.empty() ? name : name + " (" + line.unit + ")";
}

bool has(const std::vector<UnpricedLine>& lines, UnpricedReason reason) {
  return std::any_of(lines.begin(), lines.end(), [reason](const UnpricedLine& l) { return l.reason == reason; });
}

}  // namespace

std::string unpricedNoteText(const std::vector<UnpricedLine>& lines) {
  if (lines.empty()) return {};
  // One name per ingredient and unit, however often the recipe repeats it.
  std::vector<std::string> labels;
  for (const UnpricedLine& line : lines) {
    std::string label = labelOf(line);
    if (std::find(labels.begin(), labels.end(), label) == labels.end()) labels.push_back(std::move(label));
  }
  std::string text = std::to_string(labels.size()) + (labels.size() == 1 ? " ingredient" : " ingredients") +
                     " not priced: ";
  for (std::size_t i = 0; i < labels.size(); ++i) {
    if (i > 0) text += ", ";
    text += labels[i];
  }
  text += ".";

  const bool cup = has(lines, UnpricedReason::NeedsCupWeight);
  const bool piece = has(lines, UnpricedReason::NeedsPieceWeight);
  if (cup && piece) {
    text += " Add a weight per cup and per piece in the Pantry.";
  } else if (cup) {
    text += " Add a weight per cup in the Pantry.";
  } else if (piece) {
    text += " Add a weight per piece in the Pantry.";
  }
  // Hints follow the order of this array, not of the lines, and each is added once even when
  // several lines share its reason.
  static constexpr std::array<std::pair<UnpricedReason, const char*>, 4> kHints = {{
      {UnpricedReason::ZeroQuantity, " Enter a purchase quantity for the item in the Pantry."},
      {UnpricedReason::NoConversion, " Use a unit that converts to the pantry item's unit."},
      {UnpricedReason::ItemMissing, " Choose the ingredient again: its pantry item was deleted."},
      {UnpricedReason::NotLinked, " Link the ingredient to a pantry item."},
  }};
  for (const auto& [reason, hint] : kHints) {
    if (has(lines, reason)) text += hint;
  }
  return text;
}

std::vector<std::string> unpricedPantryItemIds(const std::vector<UnpricedLine>& lines) {
  std::vector<std::string> ids;
  for (const UnpricedLine& line : lines) {
    // Lines without a pantry item have nothing to open, so the result can be shorter than the list
    // of names, or empty.
    if (!line.pantryItemId) continue;
    if (std::find(ids.begin(), ids.end(), *line.pantryItemId) == ids.end()) ids.push_back(*line.pantryItemId);
  }
  return ids;
}

}  // namespace crumbwise
