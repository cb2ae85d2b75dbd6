#pragma once
#include <string>
#include <vector>

#include "document/document.h"
#include "records/packaging_item.h"
#include "records/recipe.h"
#include "records/sale_event.h"
#include "util/date_time.h"

namespace crumbwise {

// The shareable summary of one sale event, as text and as a PDF.
class EventReport {
 public:
  static constexpr const char* kTitle = "Crumbwise – Sale Event Summary";
  static constexpr const char* kShareSubject = "Sale Event Summary";
  static constexpr const char* kPdfFileName = "sale_event_summary.pdf";

  // The report text, every line ending with a line break; `generatedAt` is the moment named on its
  // last line (the current local time when shared).
  static std::string generateEventReportText(const SaleEvent& event, const std::vector<PackagingItem>& packagingItems,
                                             const std::vector<Recipe>& recipes, const DateTime& generatedAt);

  // The PDF: the title as a bold 20-point heading over the report text in one justified
  // paragraph (without the text's own title line, so the title shows once), flowing onto further
  // A4 pages when long.
  static doc::Document pdfDocument(const std::string& reportText);

 private:
  static std::string _generateEventReportText(const SaleEvent& event, const std::vector<PackagingItem>& packagingItems,
                                              const std::vector<Recipe>& recipes, const DateTime& generatedAt);
};

}  // namespace crumbwise
