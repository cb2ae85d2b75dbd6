/*
 * Writes a sale event as a plain-text report and wraps such a text in a document for PDF output.
 * The text runs from the event's heading through its products, sorted by name, to the totals and
 * the time of generation. Figures come from the same calculations as the details screen, so the
 * two should be changed together. The PDF step works on the finished text alone and relies on its
 * first line being the title.
 */
#include "sales/event_report.h"

#include <algorithm>

#include "costing/profit_rollup.h"
#include "sales/event_details.h"
#include "util/format.h"

namespace crumbwise {

std::string EventReport::generateEventReportText(const SaleEvent& event,
                                                 const std::vector<PackagingItem>& packagingItems,
                                                 const std::vector<Recipe>& recipes, const DateTime& generatedAt) {
  return _generateEventReportText(event, packagingItems, recipes, generatedAt);
}

// The time of generation is a parameter and no clock is read here, so the caller decides what the
// last line says.
std::string EventReport::_generateEventReportText(const SaleEvent& event,
                                                  const std::vector<PackagingItem>& packagingItems,
                                                  const std::vector<Recipe>& recipes, const DateTime& generatedAt) {
  std::string out;
  // Ends each line with a newline, the last one included; pdfDocument looks for that newline after
  // the title.
  auto line = [&out](const std::string& text) {
    out += text;
    out += '\n';
  };
  line(kTitle);
  line("Event: " + event.name);
  line("Date: " + event.eventDate.format("yMMMd"));
  line("Channel: " + saleChannelLabel(event.channel));
  line("");
  line("--- Products ---");

  // Plain byte order puts capitals first ("Banana bread" before "apricot tart"), as the report
  // always has; equal names keep their stored order.
  std::vector<const SaleProduct*> lines;
  // Sorting pointers leaves the event's own order untouched and copies no products. They stay
  // valid because the event outlives this call and is not changed in it.
  for (const SaleProduct& p : event.productsPrepared) lines.push_back(&p);
  std::stable_sort(lines.begin(), lines.end(),
                   [](const SaleProduct* a, const SaleProduct* b) { return a->productName < b->productName; });

  const PackagingById packaging = packagingById(packagingItems);
  const RecipesById byId = recipesById(recipes);
  for (const SaleProduct* p : lines) {
    const SaleProductActuals a = computeSaleProductActuals(event, packaging, byId, *p);
    // Shared with the details screen, so a stamped revenue is preferred here too.
    const double revenue = event_details::estimatedLineRevenue(*p);
    line(p->productName);
    line("  Qty: " + formatShortest(p->quantity) + " (sold: " + formatShortest(p->actualQuantitySold) + ")");
    line("  Unit Price: " + formatMoney(p->pricePerUnit));
    line("  Est. Revenue: " + formatMoney(revenue));
    // Line figures are gross, before the event's discount and fees, so they need not add up to the
    // summary below.
    line("  Est. Profit: " + formatMoney(revenue - a.cogs));
    line("  Actual Revenue: " + formatMoney(a.revenueGross));
    line("  Actual Profit: " + formatMoney(a.revenueGross - a.cogs));
    line("");
  }

  const EventFinancials f = computeStampedEventFinancials(event, packagingItems, recipes);
  line("--- Summary ---");
  line("Total Est. COGS: " + formatMoney(f.cogs));
  // The percentage is the one the net figure was computed with (clamped to 0..100).
  if (f.discount > 0) {
    // One decimal is shown here, where the details screen shows none: a discount of 0.125 reads
    // 12.5%.
    line("Discount: " + formatFixed(f.discount * 100, 1) + "%");
    line("Total Est. Revenue (after discount): " + formatMoney(f.potentialRevenueNet));
  } else {
    line("Total Est. Revenue: " + formatMoney(f.potentialRevenueGross));
  }
  line("Actual Revenue: " + formatMoney(f.revenueNet));
  // Left out when there are no fees, although the profit line below keeps its "(after fees)"
  // label.
  if (f.miscFees > 0) line("Misc Fees: " + formatMoney(f.miscFees));
  line("Actual Profit (after fees): " + formatMoney(f.profit));
  line("Report generated on: " + generatedAt.format("yMMMd") + " " + generatedAt.format("jm"));
  return out;
}

// Builds two blocks, the title as a heading and the rest of the report as a single paragraph, so
// the line breaks inside the text are its only structure.
doc::Document EventReport::pdfDocument(const std::string& reportText) {
  doc::Document document;
  document.title = kShareSubject;
  doc::Heading heading;
  heading.text = kTitle;
  heading.level = 0;
  heading.fontSize = 20;
  document.add(heading);
  doc::Paragraph paragraph;
  // The heading is the title: the text's own first line would repeat it.
  const std::string titleLine = std::string(kTitle) + "\n";
  // Only an exact title line at the very start is removed. A text that begins in any other way is
  // kept whole, so no content is lost.
  paragraph.text = reportText.starts_with(titleLine) ? reportText.substr(titleLine.size()) : reportText;
  paragraph.align = doc::Align::Justify;
  paragraph.spaceAfter = 5 * doc::kPointsPerMm;
  document.add(paragraph);
  return document;
}

}  // namespace crumbwise
