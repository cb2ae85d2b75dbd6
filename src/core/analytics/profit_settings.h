#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "records/sale_channel.h"
#include "records/sale_event.h"
#include "util/date_time.h"

namespace crumbwise {

// The analytics period kinds, in this order.
enum class ProfitView { weekly, monthly, yearly };

// The five settings of the Profit tab, held as the texts the drop-downs show and the store keeps.
struct ProfitSettings {
  static constexpr std::array<std::string_view, 3> kTimeframes = {"Weekly", "Monthly", "Yearly"};
  // "All" first, then the seven channels as sale_channel labels them.
  static constexpr std::array<std::string_view, 8> kChannels = {
      "All", "Farmers Market", "Online Order", "Personal Request", "Local Shop", "Pop Up", "Wholesale Account", "Other"};
  static constexpr std::array<std::string_view, 2> kModes = {"Gross", "Net"};
  static constexpr std::array<std::string_view, 2> kChartStyles = {"Bars", "Lines"};

  static constexpr std::string_view kDefaultTimeframe = "Yearly";
  static constexpr std::string_view kAllChannels = "All";
  static constexpr std::string_view kDefaultMode = "Gross";
  static constexpr std::string_view kDefaultChartStyle = "Bars";

  // Preference keys, all holding texts.
  static constexpr std::string_view kTimeframeKey = "profit_timeframe";
  static constexpr std::string_view kChannelKey = "profit_channel";
  static constexpr std::string_view kModeKey = "profit_mode";
  static constexpr std::string_view kChartStyleKey = "profit_chart_style";
  static constexpr std::string_view kAnchorDateKey = "profit_anchor_date";

  std::string timeframe{kDefaultTimeframe};
  std::string channel{kAllChannels};
  std::string mode{kDefaultMode};
  std::string chartStyle{kDefaultChartStyle};
  DateTime anchorDate;

  // The defaults of a screen created at `createdAt` (the anchor is that moment).
  static ProfitSettings defaults(const DateTime& createdAt);

  static bool isTimeframe(std::string_view text);
  static bool isChannel(std::string_view text);
  static bool isMode(std::string_view text);
  static bool isChartStyle(std::string_view text);

  // Each text outside its accepted set replaced by its fallback; the anchor is kept.
  ProfitSettings withFallbacks() const;

  // "Weekly" -> weekly, "Monthly" -> monthly, anything else -> yearly.
  ProfitView view() const { return viewForTimeframe(timeframe); }
  static ProfitView viewForTimeframe(std::string_view timeframe);
  bool isNet() const { return mode == "Net"; }
  bool showsLines() const { return chartStyle == "Lines"; }
  bool allChannels() const { return channel == kAllChannels; }
  // The channel to restrict to, none for "All" (and for any text that is not a channel label).
  std::optional<SaleChannel> channelFilter() const { return _enumForChannelLabel(channel); }

  // A change of timeframe, channel, mode or anchor re-runs the processing; the chart style alone
  // only redraws.
  static bool changeNeedsProcessing(const ProfitSettings& before, const ProfitSettings& after);

  // The channel label read back to its channel; "All" or any other text gives none.
  static std::optional<SaleChannel> _enumForChannelLabel(std::string_view label);
  // True for every event under "All"; otherwise when the event's channel carries the label.
  static bool _channelMatches(const SaleEvent& event, std::string_view channelLabel);
};

}  // namespace crumbwise
