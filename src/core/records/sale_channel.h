#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace crumbwise {

enum class SaleChannel { FarmersMarket, OnlineOrder, PersonalRequest, LocalShop, PopUp, WholesaleAccount, Other };

inline constexpr std::array<SaleChannel, 7> kAllSaleChannels = {
    SaleChannel::FarmersMarket, SaleChannel::OnlineOrder,      SaleChannel::PersonalRequest, SaleChannel::LocalShop,
    SaleChannel::PopUp,         SaleChannel::WholesaleAccount, SaleChannel::Other};

// Stored form: "FarmersMarket".
std::string saleChannelName(SaleChannel channel);
// Display label: "Farmers Market".
std::string saleChannelLabel(SaleChannel channel);
// Exact match of a stored name; no fallback.
std::optional<SaleChannel> saleChannelFromName(std::string_view name);

}  // namespace crumbwise
