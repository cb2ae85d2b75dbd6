/*
 * Gets random ids from libuuid as text.
 */
#include "util/uuid.h"

#include <uuid/uuid.h>

namespace crumbwise {

std::string newUuid() {
  uuid_t raw;
  uuid_generate_random(raw);
  // 32 hex digits, 4 hyphens and the terminating null.
  char text[37];
  uuid_unparse_lower(raw, text);
  return std::string(text);
}

}  // namespace crumbwise
