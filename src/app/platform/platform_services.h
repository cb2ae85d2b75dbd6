#pragma once
#include <QString>
#include <memory>

#include "platform/clipboard_service.h"
#include "platform/file_picker_service.h"
#include "platform/link_opener.h"
#include "platform/print_service.h"
#include "platform/save_file_service.h"
#include "platform/share_service.h"

namespace crumbwise {

// One of each platform service, owned together for the life of the app.
class PlatformServices {
 public:
  // Outbox services when CRUMBWISE_OUTBOX names a folder, desktop services otherwise.
  static std::unique_ptr<PlatformServices> create();
  static std::unique_ptr<PlatformServices> createDesktop();
  static std::unique_ptr<PlatformServices> createOutbox(const QString& dir);

  PlatformServices(std::unique_ptr<ShareService> share, std::unique_ptr<PrintService> print,
                   std::unique_ptr<SaveFileService> saveFile, std::unique_ptr<FilePickerService> filePicker,
                   std::unique_ptr<ClipboardService> clipboard, std::unique_ptr<LinkOpener> links,
                   QString outboxDir = {});

  ShareService& share() { return *share_; }
  PrintService& print() { return *print_; }
  SaveFileService& saveFile() { return *saveFile_; }
  FilePickerService& filePicker() { return *filePicker_; }
  ClipboardService& clipboard() { return *clipboard_; }
  LinkOpener& links() { return *links_; }

  bool isOutbox() const { return !outboxDir_.isEmpty(); }
  const QString& outboxDir() const { return outboxDir_; }

 private:
  // Declared first so that services referring to the clipboard, saver and opener die after them.
  std::unique_ptr<ClipboardService> clipboard_;
  std::unique_ptr<SaveFileService> saveFile_;
  std::unique_ptr<LinkOpener> links_;
  std::unique_ptr<FilePickerService> filePicker_;
  std::unique_ptr<PrintService> print_;
  std::unique_ptr<ShareService> share_;
  QString outboxDir_;
};

}  // namespace crumbwise
