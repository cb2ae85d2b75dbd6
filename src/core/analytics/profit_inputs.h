#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "analytics/profit_settings.h"
#include "records/packaging_item.h"
#include "records/recipe.h"
#include "records/sale_channel.h"
#include "records/sale_event.h"

namespace crumbwise {

// What the analytics need of the sale events that does not depend on the settings: each line's
// figures and product label, each event's totals and its period key in every timeframe. Built once
// per set of lists (it copies what it needs and keeps no reference to them); a change of timeframe,
// channel or mode then only walks these compact arrays, never the records' texts again.
class ProfitInputs {
 public:
  ProfitInputs() = default;
  ProfitInputs(const std::vector<SaleEvent>& saleEvents, const std::vector<Recipe>& recipes,
               const std::vector<PackagingItem>& packagingItems);

  struct Line {
    std::uint32_t label = 0;  // index into labels()
    double profitGross = 0.0;  // revenueGross - the sold share of cost
    double profitNet = 0.0;    // revenueNet - the sold share of cost
    double unitsSold = 0.0;
  };

  struct Event {
    SaleChannel channel = SaleChannel::FarmersMarket;
    double gross = 0.0;  // Σ revenueGross of the lines
    double net = 0.0;    // Σ revenueNet
    double cost = 0.0;   // Σ cogs of the prepared quantities
    double fees = 0.0;   // miscFees, 0 when absent
    std::array<std::uint32_t, 3> period{};  // per ProfitView, index into periodKeys(view)
    std::size_t firstLine = 0;
    std::size_t lineCount = 0;
  };

  const std::vector<Event>& events() const { return events_; }
  const std::vector<Line>& lines() const { return lines_; }
  // Distinct product labels, and distinct period keys per view, in the order first met.
  const std::vector<std::string>& labels() const { return labels_; }
  const std::vector<std::string>& periodKeys(ProfitView view) const { return periodKeys_[viewIndex(view)]; }

  static std::size_t viewIndex(ProfitView view) { return static_cast<std::size_t>(view); }

 private:
  std::vector<Event> events_;
  std::vector<Line> lines_;
  std::vector<std::string> labels_;
  std::array<std::vector<std::string>, 3> periodKeys_;
};

}  // namespace crumbwise
