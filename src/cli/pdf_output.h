#pragma once
#include <string>

#include "document/document.h"

namespace crumbwise::cli {

// Writes the document as a PDF file, painted exactly as the app paints it (no screen needed).
// Throws InputError when the file cannot be written.
void writePdfFile(const doc::Document& document, const std::string& path);

}  // namespace crumbwise::cli
