/*
 * Builds and owns the set of platform services, in either a desktop or an outbox form. One
 * environment variable decides which when create() runs, and callers then use the same interfaces
 * for both.
 */
#include "platform/platform_services.h"

#include "platform/desktop_services.h"
#include "platform/desktop_share_service.h"
#include "platform/outbox_services.h"

namespace crumbwise {

PlatformServices::PlatformServices(std::unique_ptr<ShareService> share, std::unique_ptr<PrintService> print,
                                   std::unique_ptr<SaveFileService> saveFile,
                                   std::unique_ptr<FilePickerService> filePicker,
                                   std::unique_ptr<ClipboardService> clipboard, std::unique_ptr<LinkOpener> links,
                                   QString outboxDir)
    : clipboard_(std::move(clipboard)),
      saveFile_(std::move(saveFile)),
      links_(std::move(links)),
      filePicker_(std::move(filePicker)),
      print_(std::move(print)),
      share_(std::move(share)),
      outboxDir_(std::move(outboxDir)) {}

std::unique_ptr<PlatformServices> PlatformServices::create() {
  const QString dir = qEnvironmentVariable("CRUMBWISE_OUTBOX");
  // An unset variable and an empty one both select the desktop services.
  return dir.isEmpty() ? createDesktop() : createOutbox(dir);
}

std::unique_ptr<PlatformServices> PlatformServices::createDesktop() {
  auto clipboard = std::make_unique<DesktopClipboardService>();
  auto saver = std::make_unique<DesktopSaveFileService>();
  auto links = std::make_unique<DesktopLinkOpener>();
  // The share sheet works through the other three, which the bundle keeps alive longer.
  auto share = std::make_unique<DesktopShareService>(*clipboard, *saver, *links);
  // Moving a unique_ptr leaves the object where it is, so the references the share service took
  // above stay valid after the handover.
  return std::make_unique<PlatformServices>(std::move(share), std::make_unique<DesktopPrintService>(),
                                            std::move(saver), std::make_unique<DesktopFilePickerService>(),
                                            std::move(clipboard), std::move(links));
}

std::unique_ptr<PlatformServices> PlatformServices::createOutbox(const QString& dir) {
  // Each service gets its own copy of this Outbox. The copies agree on numbering because they all
  // look in the same folder; the file picker writes nothing and needs none.
  const Outbox outbox(dir);
  return std::make_unique<PlatformServices>(
      std::make_unique<OutboxShareService>(outbox), std::make_unique<OutboxPrintService>(outbox),
      std::make_unique<OutboxSaveFileService>(outbox), std::make_unique<OutboxFilePickerService>(),
      std::make_unique<OutboxClipboardService>(outbox), std::make_unique<OutboxLinkOpener>(outbox), dir);
}

}  // namespace crumbwise
