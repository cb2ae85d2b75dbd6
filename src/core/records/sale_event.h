#pragma once
#include <utility>
#include <optional>
#include <string>
#include <vector>

#include "records/sale_channel.h"
#include "records/sale_product.h"
#include "util/date_time.h"
#include "util/json.h"

namespace crumbwise {

struct SaleEvent {
  std::string id;
  std::string name;
  DateTime eventDate;
  SaleChannel channel = SaleChannel::FarmersMarket;
  std::optional<std::string> notes;
  std::optional<std::string> locationName;
  std::optional<std::string> sellerName;
  std::vector<SaleProduct> productsPrepared;
  // Older data only, in stored order; the app never adds entries.
  std::vector<std::pair<std::string, long long>> actualQuantitiesSold;
  std::optional<double> totalCostOfGoodsPrepared;
  double discountPercentage = 0.0;  // a fraction: 0.1 is 10 %
  std::optional<double> miscFees;

  // A new event; without an id a new UUID is made.
  static SaleEvent create(std::string name, DateTime eventDate, SaleChannel channel,
                          std::vector<SaleProduct> productsPrepared, std::optional<std::string> id = std::nullopt);

  static SaleEvent fromJson(const Json& json);
  Json toJson() const;

  struct Changes {
    std::optional<std::string> name;
    std::optional<DateTime> eventDate;
    std::optional<SaleChannel> channel;
    std::optional<std::string> notes;
    std::optional<std::string> locationName;
    std::optional<std::string> sellerName;
    std::optional<std::vector<SaleProduct>> productsPrepared;
    std::optional<double> totalCostOfGoodsPrepared;
    std::optional<double> discountPercentage;
    std::optional<double> miscFees;
  };
  // id and actualQuantitiesSold are always kept.
  SaleEvent copyWith(const Changes& changes) const;
};

}  // namespace crumbwise
