#pragma once
#include <QString>
#include <optional>

#include "platform/file_types.h"

namespace crumbwise {

// Lets the user choose one existing file; nothing when cancelled.
class FilePickerService {
 public:
  virtual ~FilePickerService() = default;
  virtual std::optional<QString> pickFile(const FileTypeFilter& filter) = 0;
};

}  // namespace crumbwise
