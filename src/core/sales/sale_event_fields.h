#pragma once
#include <optional>
#include <string>

#include "records/sale_channel.h"

// The entry fields of the sale-event editor: what each shows for a stored value, what a typed text
// stores, and the message each gives on save. A message is absent when the field is valid.
namespace crumbwise::sale_event_fields {

inline constexpr const char* kAddTitle = "Add Sales Event";
inline constexpr const char* kEditTitle = "Edit Sales Event";
inline constexpr const char* kNameLabel = "Event Name (e.g., \"Saturday Market July\", \"Online Orders\")";
inline constexpr const char* kDateLabel = "Event Date";
inline constexpr const char* kChannelLabel = "Sales Channel";
inline constexpr const char* kLocationLabel = "Location (optional)";
inline constexpr const char* kLocationHint = "e.g. Downtown Farmers Market";
inline constexpr const char* kSellerLabel = "Seller (optional)";
inline constexpr const char* kSellerHint = "e.g. Avelin";
inline constexpr const char* kNotesLabel = "Notes (Optional)";
inline constexpr const char* kDiscountLabel = "Discount % (Optional)";
inline constexpr const char* kDiscountHint = "e.g. 10";
inline constexpr const char* kDiscountSuffix = "%";
inline constexpr const char* kMiscFeesLabel = "Misc fees (optional)";
inline constexpr const char* kMiscFeesHint = "e.g. 25.00";
inline constexpr const char* kMoneyPrefix = "$";
inline constexpr const char* kProductsHeading = "Products Prepared for Sale:";
inline constexpr const char* kAddProductButton = "Add Another Prepared Product";
inline constexpr const char* kRecipeLabel = "Select Recipe";
inline constexpr const char* kSaleLabelLabel = "Sale Label";
inline constexpr const char* kPackagingLabel = "Packaging (optional)";
inline constexpr const char* kNoPackaging = "No Packaging";
inline constexpr const char* kQuantityLabel = "Quantity Prepared";
inline constexpr const char* kQuantityHint = "e.g. 12";
inline constexpr const char* kSoldLabel = "Actual Quantity Sold";
inline constexpr const char* kSoldHint = "e.g. 10";
inline constexpr const char* kPriceHint = "e.g. 5.00";

inline constexpr const char* kNoLinesNotice =
    "Please add at least one prepared product with a selected recipe, quantity, and price.";

// A typed number, or 0 when the text is not one or is too large to compute with (what every number
// field stores as it changes; the field's message on save names the too-large case).
double numberOrZero(const std::string& text);

// Discount: the stored fraction × 100 with one decimal ("10.0"), empty for 0; the typed percentage
// is stored as a fraction.
std::string discountText(double fraction);
double discountFromText(const std::string& text);

// Misc fees: two decimals when above 0, else empty.
std::string miscFeesText(const std::optional<double>& fees);

// Quantities in shortest form ("12.0") and prices with two decimals, each empty when not above 0.
std::string quantityText(double quantity);
std::string priceText(double price);

// " box(s)" after the quantity fields, or nothing without a unit.
std::string quantitySuffix(const std::string& unit);
// "Selling Price (per box)", "Selling Price (per unit)" without a unit.
std::string priceLabel(const std::string& unit);
// "Product #2".
std::string productHeading(std::size_t index);

std::optional<std::string> validateName(const std::string& text);
std::optional<std::string> validateChannel(const std::optional<SaleChannel>& channel);
std::optional<std::string> validateMiscFees(const std::string& text);
std::optional<std::string> validateQuantity(const std::string& text);
// `prepared` is the line's prepared quantity as stored.
std::optional<std::string> validateSold(const std::string& text, double prepared);
std::optional<std::string> validatePrice(const std::string& text);

}  // namespace crumbwise::sale_event_fields
