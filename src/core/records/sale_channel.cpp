/*
 * Converts a sales channel to its stored name and display label, and a stored name back to its
 * channel. The switch in saleChannelName is the one place that spells the names: the label is
 * derived from it and the lookup compares against it.
 */
#include "records/sale_channel.h"

namespace crumbwise {

std::string saleChannelName(SaleChannel channel) {
  switch (channel) {
    case SaleChannel::FarmersMarket: return "FarmersMarket";
    case SaleChannel::OnlineOrder: return "OnlineOrder";
    case SaleChannel::PersonalRequest: return "PersonalRequest";
    case SaleChannel::LocalShop: return "LocalShop";
    case SaleChannel::PopUp: return "PopUp";
    case SaleChannel::WholesaleAccount: return "WholesaleAccount";
    case SaleChannel::Other: return "Other";
  }
  // Reached only for a value outside the enumerators, such as a cast integer.
  return "Other";
}

std::string saleChannelLabel(SaleChannel channel) {
  // A blank before every capital letter that is not the first character.
  const std::string name = saleChannelName(channel);
  std::string label;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (i > 0 && name[i] >= 'A' && name[i] <= 'Z') label.push_back(' ');
    label.push_back(name[i]);
  }
  return label;
}

std::optional<SaleChannel> saleChannelFromName(std::string_view name) {
  // A channel missing from kAllSaleChannels would be written but not found again here.
  for (SaleChannel c : kAllSaleChannels) {
    if (saleChannelName(c) == name) return c;
  }
  return std::nullopt;
}

}  // namespace crumbwise
