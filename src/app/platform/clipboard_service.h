#pragma once
#include <QString>

namespace crumbwise {

class ClipboardService {
 public:
  virtual ~ClipboardService() = default;
  // Puts plain text on the clipboard; false when it could not be placed.
  virtual bool setText(const QString& text) = 0;
};

}  // namespace crumbwise
