#pragma once
#include <QObject>
#include <QString>

namespace crumbwise {

class PlatformServices;

// The few platform calls pages make themselves (links, copying, sharing plain text).
// View-models use the services directly.
class PlatformBridge : public QObject {
  Q_OBJECT
  Q_PROPERTY(bool outbox READ outbox CONSTANT)

 public:
  explicit PlatformBridge(PlatformServices& services, QObject* parent = nullptr);

  bool outbox() const;
  Q_INVOKABLE bool shareText(const QString& text, const QString& subject);
  Q_INVOKABLE bool copyText(const QString& text);
  Q_INVOKABLE bool canOpenLink(const QString& url) const;
  Q_INVOKABLE bool openLink(const QString& url);

 private:
  PlatformServices& services_;
};

}  // namespace crumbwise
