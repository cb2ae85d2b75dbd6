/*
 * Flattens the sale events into compact arrays in a single pass. An event finds its lines through
 * firstLine and lineCount in one shared array, and repeated texts (product labels and period keys)
 * are stored once and referred to by number. Recipes and packaging are turned into lookup tables
 * first, because the figures of each line need them.
 */
#include "analytics/profit_inputs.h"

#include <functional>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "analytics/profit_periods.h"
#include "analytics/profit_processing.h"
#include "costing/profit_rollup.h"
#include "util/finite_figures.h"

namespace crumbwise {
namespace {

// A product line's (recipe id, product name), viewed in place while the lists are read.
struct LineKey {
  // These views point into the sale events, so a key must not outlive those records; the map that
  // uses them is local to the constructor.
  std::string_view recipeId;
  std::string_view productName;
  bool operator==(const LineKey&) const = default;
};

struct LineKeyHash {
  std::size_t operator()(const LineKey& k) const noexcept {
    const std::size_t h = std::hash<std::string_view>{}(k.recipeId);
    // Mixing in shifted bits of the first hash makes the order of the two texts count and keeps
    // equal texts from cancelling out, as a plain XOR would.
    return h ^ (std::hash<std::string_view>{}(k.productName) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2));
  }
};

// Texts numbered in the order first met.
class Numbering {
 public:
  // The next number is the size of the referenced vector, so nothing else may add to it, and it
  // must outlive this object.
  explicit Numbering(std::vector<std::string>& texts) : texts_(texts) {}
  std::uint32_t of(std::string text) {
    // The map copies the text as its key, which leaves the original free to be moved into the list
    // afterwards. The texts A, B, A get 0, 1, 0.
    const auto [it, isNew] = index_.try_emplace(text, static_cast<std::uint32_t>(texts_.size()));
    if (isNew) texts_.push_back(std::move(text));
    return it->second;
  }

 private:
  std::vector<std::string>& texts_;
  std::unordered_map<std::string, std::uint32_t> index_;
};

constexpr std::array<ProfitView, 3> kViews = {ProfitView::weekly, ProfitView::monthly, ProfitView::yearly};

}  // namespace

ProfitInputs::ProfitInputs(const std::vector<SaleEvent>& saleEvents, const std::vector<Recipe>& recipes,
                           const std::vector<PackagingItem>& packagingItems) {
  const RecipesById recipeTable = recipesById(recipes);
  const PackagingById packagingTable = packagingById(packagingItems);

  // A label is built once per (recipe id, product name) pair; pairs with the same label share it.
  std::unordered_map<LineKey, std::uint32_t, LineKeyHash> labelOfPair;
  Numbering labels(labels_);
  std::array<Numbering, 3> keys = {Numbering(periodKeys_[0]), Numbering(periodKeys_[1]), Numbering(periodKeys_[2])};

  std::size_t lineCount = 0;
  for (const SaleEvent& source : saleEvents) lineCount += source.productsPrepared.size();
  lines_.reserve(lineCount);
  events_.reserve(saleEvents.size());
  for (const SaleEvent& source : saleEvents) {
    Event event;
    event.channel = source.channel;
    // Read before this event's lines are appended, so it is the position of the first of them.
    event.firstLine = lines_.size();
    event.lineCount = source.productsPrepared.size();
    for (const SaleProduct& line : source.productsPrepared) {
      const SaleProductActuals a = computeSaleProductActuals(source, packagingTable, recipeTable, line);
      // Cost covers the prepared quantity, but a line's profit bears just the sold part: a cost of
      // 40 for 20 prepared with 15 sold counts as 30. A quantity of 0 skips the division.
      const double soldShareOfCost = line.quantity > 0 ? a.cogs * (a.unitsSold / line.quantity) : 0.0;
      // The 0 is a placeholder, replaced at once when the pair is new.
      const auto [pair, isNew] = labelOfPair.try_emplace(LineKey{line.recipeId, line.productName}, 0);
      if (isNew) pair->second = labels.of(ProfitAnalytics::productLabel(line, recipeTable));
      lines_.push_back({pair->second, finiteOrZero(a.revenueGross - soldShareOfCost, "A line's profit"),
                        finiteOrZero(a.revenueNet - soldShareOfCost, "A line's net profit"), a.unitsSold});
      event.gross = addFinite(event.gross, a.revenueGross, "An event's revenue");
      event.net = addFinite(event.net, a.revenueNet, "An event's net revenue");
      // The event takes the full prepared cost, so its gross less cost can be lower than the sum
      // of its lines' profits when goods stay unsold.
      event.cost = addFinite(event.cost, a.cogs, "An event's cost");
    }
    event.fees = finiteOrZero(source.miscFees.value_or(0.0), "An event's misc fees");
    const DateTime::Fields date = source.eventDate.fields();
    for (ProfitView view : kViews) {
      event.period[viewIndex(view)] = keys[viewIndex(view)].of(ProfitPeriods::keyOf(date, view));
    }
    events_.push_back(event);
  }
}

}  // namespace crumbwise
