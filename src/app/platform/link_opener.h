#pragma once
#include <QUrl>

namespace crumbwise {

// Opens web and mail links with the desktop's handlers.
class LinkOpener {
 public:
  virtual ~LinkOpener() = default;
  virtual bool canOpen(const QUrl& url) const = 0;
  virtual bool open(const QUrl& url) = 0;
};

}  // namespace crumbwise
