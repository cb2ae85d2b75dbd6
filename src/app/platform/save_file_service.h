#pragma once
#include <QByteArray>
#include <QString>

#include "platform/file_types.h"

namespace crumbwise {

struct SaveResult {
  enum class Status { Saved, Cancelled, Failed };
  Status status = Status::Cancelled;
  QString path;   // where the bytes went, when saved
  QString error;  // what went wrong, when failed
  bool saved() const { return status == Status::Saved; }
};

// Asks where to save (suggesting a name, offering one type group) and writes the bytes there.
class SaveFileService {
 public:
  virtual ~SaveFileService() = default;
  virtual SaveResult saveFile(const QByteArray& bytes, const QString& suggestedName,
                              const FileTypeFilter& filter) = 0;
};

}  // namespace crumbwise
