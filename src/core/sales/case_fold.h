#pragma once
#include <string>

namespace crumbwise {

// Lower case for searching and sorting by name: ASCII and the accented Latin, Greek and Cyrillic
// capitals, so that "CAFÉ" finds "Café"; every other character is kept as it is.
std::string foldCase(const std::string& text);

// Orders names ignoring case, the way the editor's drop-downs list recipes and sale labels.
bool lessIgnoringCase(const std::string& a, const std::string& b);

}  // namespace crumbwise
