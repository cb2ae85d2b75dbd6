/*
 * Checks the setting texts against their fixed lists and turns them into the values the processing
 * works with. A text may hold anything until withFallbacks has run, so the conversions also answer
 * for unknown text.
 */
#include "analytics/profit_settings.h"

#include <algorithm>

namespace crumbwise {
namespace {

// The match is exact, so "weekly" is refused where "Weekly" is accepted. N lets one function serve
// lists of different lengths.
template <std::size_t N>
bool oneOf(const std::array<std::string_view, N>& accepted, std::string_view text) {
  return std::find(accepted.begin(), accepted.end(), text) != accepted.end();
}

}  // namespace

ProfitSettings ProfitSettings::defaults(const DateTime& createdAt) {
  ProfitSettings settings;
  settings.anchorDate = createdAt;
  return settings;
}

bool ProfitSettings::isTimeframe(std::string_view text) { return oneOf(kTimeframes, text); }
bool ProfitSettings::isChannel(std::string_view text) { return oneOf(kChannels, text); }
bool ProfitSettings::isMode(std::string_view text) { return oneOf(kModes, text); }
bool ProfitSettings::isChartStyle(std::string_view text) { return oneOf(kChartStyles, text); }

// Each text is judged alone: "Daily" with "Net" becomes "Yearly" with "Net".
ProfitSettings ProfitSettings::withFallbacks() const {
  ProfitSettings out = *this;
  if (!isTimeframe(out.timeframe)) out.timeframe = kDefaultTimeframe;
  if (!isChannel(out.channel)) out.channel = kAllChannels;
  if (!isMode(out.mode)) out.mode = kDefaultMode;
  if (!isChartStyle(out.chartStyle)) out.chartStyle = kDefaultChartStyle;
  return out;
}

ProfitView ProfitSettings::viewForTimeframe(std::string_view timeframe) {
  if (timeframe == "Weekly") return ProfitView::weekly;
  if (timeframe == "Monthly") return ProfitView::monthly;
  // Agrees with kDefaultTimeframe, so an unknown text gives the same view before and after
  // withFallbacks.
  return ProfitView::yearly;
}

bool ProfitSettings::changeNeedsProcessing(const ProfitSettings& before, const ProfitSettings& after) {
  // The anchor counts too: period totals span all dates, but the report's product table moves with
  // it.
  return before.timeframe != after.timeframe || before.channel != after.channel || before.mode != after.mode ||
         !(before.anchorDate == after.anchorDate);
}

std::optional<SaleChannel> ProfitSettings::_enumForChannelLabel(std::string_view label) {
  for (SaleChannel channel : kAllSaleChannels) {
    if (saleChannelLabel(channel) == label) return channel;
  }
  return std::nullopt;
}

bool ProfitSettings::_channelMatches(const SaleEvent& event, std::string_view channelLabel) {
  // Unlike the lookup above, this tells "All" from an unknown label: the first matches every
  // event, the second none.
  return channelLabel == kAllChannels || saleChannelLabel(event.channel) == channelLabel;
}

}  // namespace crumbwise
