#pragma once
#include <string>

namespace crumbwise {
// A random version-4 UUID, lower-case and hyphenated.
std::string newUuid();
}  // namespace crumbwise
