/*
 * Passes calls from the pages on to the matching platform service and returns its plain true or
 * false, parsing link text into a QUrl on the way.
 */
#include "platform/platform_bridge.h"

#include <QUrl>

#include "platform/platform_services.h"

namespace crumbwise {

PlatformBridge::PlatformBridge(PlatformServices& services, QObject* parent) : QObject(parent), services_(services) {}

bool PlatformBridge::outbox() const { return services_.isOutbox(); }

bool PlatformBridge::shareText(const QString& text, const QString& subject) {
  return services_.share().shareText(text, subject);
}

bool PlatformBridge::copyText(const QString& text) { return services_.clipboard().setText(text); }

bool PlatformBridge::canOpenLink(const QString& url) const {
  // Strict parsing makes malformed text, such as a path with a raw space, an invalid QUrl instead
  // of repairing it.
  return services_.links().canOpen(QUrl(url, QUrl::StrictMode));
}

bool PlatformBridge::openLink(const QString& url) {
  return services_.links().open(QUrl(url, QUrl::StrictMode));
}

}  // namespace crumbwise
