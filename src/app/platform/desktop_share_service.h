#pragma once
#include <functional>

#include "platform/clipboard_service.h"
#include "platform/link_opener.h"
#include "platform/save_file_service.h"
#include "platform/share_service.h"

namespace crumbwise {

enum class ShareAction { Cancel, CopyToClipboard, SaveToFile, SendByEmail, Open };

// What the share dialog is asked to offer.
struct ShareOffer {
  bool isFile = false;
  QString subject;   // text shares
  QString text;      // text shares, shown as a preview
  QString fileName;  // file shares
};

// Shows the choice and returns the user's pick. Text offers "Copy to clipboard",
// "Save to file…" and "Send by e-mail"; a file offers "Save to file…" and "Open".
using ShareChooser = std::function<ShareAction(const ShareOffer&)>;

// Desktop share sheet: asks what to do, then does it with the other desktop services.
// "Open" writes the file into a fresh private folder under the temporary folder and opens it there.
class DesktopShareService : public ShareService {
 public:
  DesktopShareService(ClipboardService& clipboard, SaveFileService& saver, LinkOpener& links,
                      ShareChooser chooser = {});  // the share dialog when empty
  bool shareText(const QString& text, const QString& subject, QString* error = nullptr) override;
  bool shareFile(const QByteArray& bytes, const QString& fileName, const QString& mimeType,
                 QString* error = nullptr) override;

 private:
  ClipboardService& clipboard_;
  SaveFileService& saver_;
  LinkOpener& links_;
  ShareChooser chooser_;
};

}  // namespace crumbwise
