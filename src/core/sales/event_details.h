#pragma once
#include <optional>
#include <string>
#include <vector>

#include "costing/profit_rollup.h"
#include "records/packaging_item.h"
#include "records/recipe.h"
#include "records/sale_event.h"
#include "records/sale_product.h"

// The figures and words of the sale-event details screen. Every amount comes from the stamped
// lines (computeStampedEventFinancials, computeSaleProductActuals), like the list and the report.
namespace crumbwise::event_details {

inline constexpr const char* kTitle = "Sale Event Details";
inline constexpr const char* kShareButton = "Share Report";
inline constexpr const char* kExportPdfButton = "Export PDF";
inline constexpr const char* kBulkCalculatorButton = "Bulk Calculator";
inline constexpr const char* kEstimatedHeading = "Financial Summary (Prepared Quantities):";
inline constexpr const char* kActualHeading = "Actual Financial Summary (Sold Quantities):";
inline constexpr const char* kProductsHeading = "Products Prepared:";
inline constexpr const char* kNoProducts = "No products prepared for this event.";
inline constexpr const char* kDeleteTitle = "Delete Sale Event";
inline constexpr const char* kCancel = "Cancel";
inline constexpr const char* kDelete = "Delete";

// A label with its amount ("$" and two decimals).
struct SummaryRow {
  std::string label;
  std::string amount;
  bool isLoss = false;  // for the rows coloured by sign
};

struct ProductCard {
  std::string productName;
  std::string quantityLine;  // "Quantity: 12.0 (sold: 10.0) box"
  bool unsoldLeft = false;   // more prepared than sold: orange and italic
  std::string priceLine;     // "Price per unit: $5.00"
  std::string estimatedCogsLine;
  std::string estimatedRevenueLine;
  std::string estimatedProfitLine;
  bool estimatedProfitIsLoss = false;
  std::string actualRevenueLine;
  std::string actualProfitLine;  // before the event discount, like the line's actual revenue
  bool actualProfitIsLoss = false;
};

struct Details {
  std::string name;
  std::string dateLine;     // "Date: Jul 12, 2025"
  std::string channelLine;  // "Channel: Farmers Market"
  std::optional<std::string> notesLine;
  SummaryRow estimatedCogs;     // "Total Est. COGS:"
  SummaryRow estimatedRevenue;  // "Total Est. Revenue (after 13% discount):" or "Total Est. Revenue:"
  SummaryRow estimatedProfit;   // "Total Est. Profit (if all sell):"
  SummaryRow actualRevenue;     // "Actual Revenue:"
  std::optional<SummaryRow> miscFees;  // "Misc Fees:", only when above 0
  SummaryRow actualProfit;             // "Actual Profit:"
  std::vector<ProductCard> products;   // in stored order; empty shows kNoProducts
};

// The actual figures of one line of the event.
SaleProductActuals _productActuals(const SaleEvent& event, const std::vector<PackagingItem>& packagingItems,
                                   const std::vector<Recipe>& recipes, const SaleProduct& line);

// A line's revenue if everything prepared sold: the stamped figure, else quantity × price.
double estimatedLineRevenue(const SaleProduct& line);

Details details(const SaleEvent& event, const std::vector<PackagingItem>& packagingItems,
                const std::vector<Recipe>& recipes);

// The event the screen shows when its opener hands it a (possibly) changed one: only an event
// with the same id replaces it.
SaleEvent displayedEventAfterUpdate(const SaleEvent& displayed, const SaleEvent& incoming);

// "Are you sure you want to delete "Saturday market"? This action cannot be undone."
std::string deleteConfirmationText(const SaleEvent& event);

}  // namespace crumbwise::event_details
