#pragma once
#include <stdexcept>

namespace crumbwise {

// The stored data could not be reached: the store would not open, an I/O error, permission denied,
// a file that is not a database, the table missing, the packaging file unreadable. Unlike a stored
// value that does not read as a list, this says nothing about what is stored, so a caller must never
// take it for an empty list, and must not save over a list it could not read.
class StorageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace crumbwise
