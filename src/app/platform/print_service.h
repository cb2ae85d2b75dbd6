#pragma once
#include "document/document.h"

namespace crumbwise {

// Prints a document through the print dialog, laid out exactly as its PDF.
class PrintService {
 public:
  virtual ~PrintService() = default;
  // True when the pages went to the printer; false when the user cancelled or printing failed.
  virtual bool print(const doc::Document& document) = 0;
};

}  // namespace crumbwise
