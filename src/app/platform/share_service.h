#pragma once
#include <QByteArray>
#include <QString>

namespace crumbwise {

// Hands text or a file to the user (share sheet on the desktop, files in the outbox).
// Each call returns once the user is done with it. Cancelling is not a failure: false means
// the hand-over itself failed, with a description in *error when given.
class ShareService {
 public:
  virtual ~ShareService() = default;
  virtual bool shareText(const QString& text, const QString& subject, QString* error = nullptr) = 0;
  virtual bool shareFile(const QByteArray& bytes, const QString& fileName, const QString& mimeType,
                         QString* error = nullptr) = 0;
};

}  // namespace crumbwise
