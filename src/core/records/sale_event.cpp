/*
 * Builds, reads, writes and copies one sale event. fromJson fills the event field by field and
 * throws RecordError at the first value it refuses, so no half-read event gets out. toJson writes
 * the date as ISO text and the channel by its stored name, the forms that fromJson parses.
 */
#include "records/sale_event.h"

#include <cstdint>

#include "util/uuid.h"

namespace crumbwise {

using namespace json_read;

// Notes, location, seller, sold quantities, discount and the optional amounts keep their defaults.
SaleEvent SaleEvent::create(std::string name, DateTime eventDate, SaleChannel channel,
                            std::vector<SaleProduct> productsPrepared, std::optional<std::string> id) {
  SaleEvent e;
  e.id = id ? std::move(*id) : newUuid();
  e.name = std::move(name);
  e.eventDate = eventDate;
  e.channel = channel;
  e.productsPrepared = std::move(productsPrepared);
  return e;
}

SaleEvent SaleEvent::fromJson(const Json& json) {
  if (!json.is_object()) throw RecordError("a sale event must be a JSON object");
  SaleEvent e;
  e.id = requiredText(json, "id");
  e.name = requiredText(json, "name");
  const std::string dateText = requiredText(json, "eventDate");
  auto date = DateTime::parseIso(dateText);
  if (!date) throw RecordError("\"eventDate\" is not a date: " + dateText);
  e.eventDate = *date;
  const std::string channelText = requiredText(json, "channel");
  auto channel = saleChannelFromName(channelText);
  // There is no fallback to Other: an unknown name fails the event, so a later save cannot replace
  // it with a wrong channel.
  if (!channel) throw RecordError("unknown sales channel: " + channelText);
  e.channel = *channel;
  e.notes = optionalTextOrAbsent(json, "notes");
  e.locationName = optionalTextOrAbsent(json, "locationName");
  e.sellerName = optionalTextOrAbsent(json, "sellerName");

  auto products = json.find("productsPrepared");
  // The list itself is required, so missing or null throws, while an empty list is accepted. The
  // sold quantities below may be missing or null.
  if (products == json.end() || !products->is_array()) throw RecordError("\"productsPrepared\" must be a list");
  e.productsPrepared.reserve(products->size());
  for (const Json& p : *products) e.productsPrepared.push_back(SaleProduct::fromJson(p));

  auto sold = json.find("actualQuantitiesSold");
  if (sold != json.end() && !sold->is_null()) {
    if (!sold->is_object()) throw RecordError("\"actualQuantitiesSold\" must be an object");
    for (auto it = sold->begin(); it != sold->end(); ++it) {
      // A literal beyond the signed 64-bit range would wrap; it is no whole number the app can hold.
      const bool wholeNumber = it.value().is_number_integer() &&
                               !(it.value().is_number_unsigned() &&
                                 it.value().get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX));
      // Whole means written as an integer: 3 passes, while 3.0 is a floating-point value to the
      // parser and throws. 9223372036854775807 still passes and 9223372036854775808 does not.
      if (!wholeNumber) throw RecordError("\"actualQuantitiesSold\" values must be whole numbers");
      e.actualQuantitiesSold.emplace_back(it.key(), it.value().get<long long>());
    }
  }
  e.totalCostOfGoodsPrepared = optionalNumber(json, "totalCostOfGoodsPrepared");
  e.discountPercentage = numberWithZeroDefault(json, "discountPercentage");
  e.miscFees = optionalNumber(json, "miscFees");
  return e;
}

Json SaleEvent::toJson() const {
  Json j = Json::object();
  j["id"] = id;
  j["name"] = name;
  j["eventDate"] = eventDate.toIso();
  j["channel"] = saleChannelName(channel);
  j["notes"] = jsonOrNull(notes);
  j["locationName"] = jsonOrNull(locationName);
  j["sellerName"] = jsonOrNull(sellerName);
  Json products = Json::array();
  for (const SaleProduct& p : productsPrepared) products.push_back(p.toJson());
  j["productsPrepared"] = std::move(products);
  Json sold = Json::object();
  // Assigning by key lets a later entry with the same key replace the earlier value, so ("a", 1),
  // ("a", 5) is written as {"a":5}.
  for (const auto& [key, value] : actualQuantitiesSold) sold[key] = value;
  j["actualQuantitiesSold"] = std::move(sold);
  j["totalCostOfGoodsPrepared"] = jsonOrNull(totalCostOfGoodsPrepared);
  j["discountPercentage"] = discountPercentage;
  j["miscFees"] = jsonOrNull(miscFees);
  return j;
}

SaleEvent SaleEvent::copyWith(const Changes& c) const {
  SaleEvent e = *this;
  if (c.name) e.name = *c.name;
  if (c.eventDate) e.eventDate = *c.eventDate;
  if (c.channel) e.channel = *c.channel;
  // An absent change means no change, so a copy cannot set the notes, location, seller or optional
  // amounts back to absent; for the texts, an empty one is the nearest.
  if (c.notes) e.notes = c.notes;
  if (c.locationName) e.locationName = c.locationName;
  if (c.sellerName) e.sellerName = c.sellerName;
  if (c.productsPrepared) e.productsPrepared = *c.productsPrepared;
  if (c.totalCostOfGoodsPrepared) e.totalCostOfGoodsPrepared = c.totalCostOfGoodsPrepared;
  if (c.discountPercentage) e.discountPercentage = *c.discountPercentage;
  if (c.miscFees) e.miscFees = c.miscFees;
  return e;
}

}  // namespace crumbwise
