#pragma once
#include "platform/clipboard_service.h"
#include "platform/file_picker_service.h"
#include "platform/link_opener.h"
#include "platform/print_service.h"
#include "platform/save_file_service.h"

namespace crumbwise {

// Qt's print dialog on an A4 printer; the pages are painted like the PDF.
class DesktopPrintService : public PrintService {
 public:
  bool print(const doc::Document& document) override;
};

// Save dialog starting in the documents folder; the bytes are written atomically.
class DesktopSaveFileService : public SaveFileService {
 public:
  SaveResult saveFile(const QByteArray& bytes, const QString& suggestedName,
                      const FileTypeFilter& filter) override;
};

class DesktopFilePickerService : public FilePickerService {
 public:
  std::optional<QString> pickFile(const FileTypeFilter& filter) override;
};

class DesktopClipboardService : public ClipboardService {
 public:
  bool setText(const QString& text) override;
};

// QDesktopServices; links other than web, mail and local files are not offered.
class DesktopLinkOpener : public LinkOpener {
 public:
  bool canOpen(const QUrl& url) const override;
  bool open(const QUrl& url) override;
};

}  // namespace crumbwise
