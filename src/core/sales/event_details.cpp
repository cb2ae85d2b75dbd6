/*
 * Turns a sale event into the ready-made texts and loss flags of its details screen. Event totals
 * come from one calculation over the whole event, then each prepared line gets a card from its own
 * calculation, and both use the same packaging and recipe lists. Nothing is stored or changed
 * here: the results are built afresh from the arguments on each call.
 */
#include "sales/event_details.h"

#include <cmath>

#include "costing/discount.h"
#include "util/finite_figures.h"
#include "util/format.h"

namespace crumbwise::event_details {

SaleProductActuals _productActuals(const SaleEvent& event, const std::vector<PackagingItem>& packagingItems,
                                   const std::vector<Recipe>& recipes, const SaleProduct& line) {
  // Builds both lookup maps for this single line. For many lines build them once before the loop,
  // as details does.
  return computeSaleProductActuals(event, packagingById(packagingItems), recipesById(recipes), line);
}

double estimatedLineRevenue(const SaleProduct& line) {
  // A stamped figure wins even when it is 0 or no longer matches the quantity. Without one, 12
  // prepared at 5.00 give 60.00.
  const double revenue = line.potentialRevenueGross.value_or(line.quantity * line.pricePerUnit);
  // The check comes first so that the message text is put together only for an infinite or NaN
  // result.
  return std::isfinite(revenue) ? revenue : finiteOrZero(revenue, "The estimated revenue of " + line.productName);
}

Details details(const SaleEvent& event, const std::vector<PackagingItem>& packagingItems,
                const std::vector<Recipe>& recipes) {
  const EventFinancials f = computeStampedEventFinancials(event, packagingItems, recipes);
  Details d;
  d.name = event.name;
  d.dateLine = "Date: " + event.eventDate.format("yMMMd");
  d.channelLine = "Channel: " + saleChannelLabel(event.channel);
  if (event.notes && !event.notes->empty()) d.notesLine = "Notes: " + *event.notes;

  // The loss flag is left out here and in the revenue rows, so it keeps its default of false; only
  // the profit rows set it.
  d.estimatedCogs = {"Total Est. COGS:", formatMoney(f.cogs)};
  // The percentage shown is the one the net figure was computed with, so a stored 1.5 reads 100%.
  if (f.discount > 0) {
    d.estimatedRevenue = {"Total Est. Revenue (after " + formatFixed(f.discount * 100, 0) + "% discount):",
                          formatMoney(f.potentialRevenueNet)};
  } else {
    d.estimatedRevenue = {"Total Est. Revenue:", formatMoney(f.potentialRevenueGross)};
  }
  d.estimatedProfit = {"Total Est. Profit (if all sell):", formatMoney(f.potentialProfit),
                       showsNegative(f.potentialProfit)};
  d.actualRevenue = {"Actual Revenue:", formatMoney(f.revenueNet)};
  // Stays absent for zero fees, so the row can be left out altogether.
  if (f.miscFees > 0) d.miscFees = SummaryRow{"Misc Fees:", formatMoney(f.miscFees)};
  d.actualProfit = {"Actual Profit:", formatMoney(f.profit), showsNegative(f.profit)};

  // Both maps are built once and shared by all the cards, instead of being rebuilt for each line.
  const PackagingById packaging = packagingById(packagingItems);
  const RecipesById byId = recipesById(recipes);
  for (const SaleProduct& line : event.productsPrepared) {
    const SaleProductActuals a = computeSaleProductActuals(event, packaging, byId, line);
    const double revenue = estimatedLineRevenue(line);
    ProductCard card;
    card.productName = line.productName;
    card.quantityLine = "Quantity: " + formatShortest(line.quantity) + " (sold: " +
                        formatShortest(line.actualQuantitySold) + ") " + line.unit;
    // Strictly more prepared than sold: 12 against 10 sets the flag, 10 against 10 does not, nor
    // does selling more than was prepared.
    card.unsoldLeft = line.quantity > line.actualQuantitySold;
    card.priceLine = "Price per unit: " + formatMoney(line.pricePerUnit);
    card.estimatedCogsLine = "Est. COGS: " + formatMoney(a.cogs);
    card.estimatedRevenueLine = "Est. Revenue: " + formatMoney(revenue);
    // The difference is checked again, because subtracting two finite doubles can still overflow.
    // The flags below use these checked numbers, so that text and colour agree.
    const double estimatedProfit = finiteOrZero(revenue - a.cogs, "The estimated profit of " + line.productName);
    const double actualProfit = finiteOrZero(a.revenueGross - a.cogs, "The profit of " + line.productName);
    card.estimatedProfitLine = "Est. Profit: " + formatMoney(estimatedProfit);
    card.estimatedProfitIsLoss = showsNegative(estimatedProfit);
    card.actualRevenueLine = "Actual Revenue: " + formatMoney(a.revenueGross);
    card.actualProfitLine = "Actual Profit: " + formatMoney(actualProfit);
    card.actualProfitIsLoss = showsNegative(actualProfit);
    d.products.push_back(std::move(card));
  }
  return d;
}

// Only the ids are compared. With the same id the incoming event replaces the displayed one whole,
// without merging fields.
SaleEvent displayedEventAfterUpdate(const SaleEvent& displayed, const SaleEvent& incoming) {
  return incoming.id == displayed.id ? incoming : displayed;
}

std::string deleteConfirmationText(const SaleEvent& event) {
  return "Are you sure you want to delete \"" + event.name + "\"? This action cannot be undone.";
}

}  // namespace crumbwise::event_details
