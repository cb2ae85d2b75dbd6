#pragma once
#include <string>

#include "production/bulk_results.h"

namespace crumbwise {

// The results as shareable plain text: the overall totals, the combined list (units in
// first-appearance order) and each chosen recipe's sectioned breakdown in name order. Every line
// ends with a line break.
std::string bulkShareableText(const BulkResults& results);

// The results dialog's name for the same text.
inline std::string _generateShareableText(const BulkResults& results) { return bulkShareableText(results); }

}  // namespace crumbwise
