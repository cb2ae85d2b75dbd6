#pragma once
#include "document/document.h"

class QPagedPaintDevice;

namespace crumbwise {

// Lays the document out on a paged device (PDF writer or printer) and paints it, starting a
// new page whenever the next line, row or picture does not fit. The page size is the device's
// own (so a paper chosen in the print dialog is honoured); margins and type come from the document.
// The device must be set to paint from the paper's corner (no device margins).
// Returns false when painting could not begin on the device.
bool paintDocument(const doc::Document& document, QPagedPaintDevice& device);

}  // namespace crumbwise
