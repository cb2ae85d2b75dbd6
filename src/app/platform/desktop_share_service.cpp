/*
 * Shares text or a file by asking the chooser what to do and handing the content to the clipboard,
 * save or link service. The chooser runs first and its answer picks the branch, so nothing is
 * written or opened before the user decides. A false result means the chosen action failed, with
 * the reason put in the caller's error string when there is one.
 */
#include "platform/desktop_share_service.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>

#include "platform/mail_link.h"
#include "platform/safe_file_name.h"
#include "platform/share_dialog.h"

namespace crumbwise {

namespace {
void setError(QString* error, const QString& text) {
  if (error) *error = text;
}

// Saving is the user's own choice, so a cancelled save dialog is not a failed share.
bool save(SaveFileService& saver, const QByteArray& bytes, const QString& name, const FileTypeFilter& filter,
          QString* error) {
  const SaveResult r = saver.saveFile(bytes, name, filter);
  if (r.status == SaveResult::Status::Failed) {
    setError(error, r.error);
    return false;
  }
  return true;
}

// The extension becomes both label and pattern: "menu.pdf" gives {"PDF", {"pdf"}}. Only the part
// after the last dot counts, and a name without one gives an empty filter.
FileTypeFilter filterFor(const QString& fileName) {
  const QString ext = QFileInfo(fileName).suffix();
  if (ext.isEmpty()) return {};
  return {ext.toUpper(), {ext}};
}
}  // namespace

// The three services are held by reference and must outlive this object.
DesktopShareService::DesktopShareService(ClipboardService& clipboard, SaveFileService& saver, LinkOpener& links,
                                         ShareChooser chooser)
    : clipboard_(clipboard), saver_(saver), links_(links), chooser_(std::move(chooser)) {
  // Calling an empty std::function throws, so a chooser is put in place before any share can run.
  if (!chooser_) chooser_ = askWithShareDialog;
}

bool DesktopShareService::shareText(const QString& text, const QString& subject, QString* error) {
  switch (chooser_(ShareOffer{.isFile = false, .subject = subject, .text = text, .fileName = {}})) {
    case ShareAction::CopyToClipboard:
      if (!clipboard_.setText(text)) {
        setError(error, QStringLiteral("The clipboard is not available."));
        return false;
      }
      return true;
    case ShareAction::SaveToFile:
      return save(saver_, text.toUtf8(), safeFileName(subject, QStringLiteral("shared")) + QStringLiteral(".txt"),
                  {QStringLiteral("Text"), {QStringLiteral("txt")}}, error);
    case ShareAction::SendByEmail:
      if (!links_.open(mailtoUrl(subject, text))) {
        setError(error, QStringLiteral("No e-mail program could be opened."));
        return false;
      }
      return true;
    case ShareAction::Open:  // not offered for text
    case ShareAction::Cancel:
      break;
  }
  // Closing the dialog counts as success, so callers don't report an error for it.
  return true;
}

bool DesktopShareService::shareFile(const QByteArray& bytes, const QString& fileName, const QString&,
                                    QString* error) {
  const QString name = safeFileName(fileName, QStringLiteral("shared"));
  switch (chooser_(ShareOffer{.isFile = true, .subject = {}, .text = {}, .fileName = name})) {
    case ShareAction::SaveToFile:
      return save(saver_, bytes, name, filterFor(name), error);
    case ShareAction::Open: {
      // A fresh private folder per file: nothing else can replace the file before it is opened,
      // and it must outlive this call for the viewer to read it.
      QTemporaryDir folder(QDir::temp().filePath(QStringLiteral("crumbwise-share-XXXXXX")));
      if (!folder.isValid()) {
        setError(error, folder.errorString());
        return false;
      }
      // Otherwise the QTemporaryDir destructor would delete the folder on leaving this block.
      folder.setAutoRemove(false);
      QSaveFile file(folder.filePath(name));
      // The file appears under its final name only after commit(), so this has to finish before
      // the link is opened.
      if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        setError(error, file.errorString());
        return false;
      }
      // fromLocalFile keeps characters such as '#' in the path instead of reading them as the
      // start of a fragment.
      if (!links_.open(QUrl::fromLocalFile(folder.filePath(name)))) {
        setError(error, QStringLiteral("No program could open %1.").arg(name));
        return false;
      }
      return true;
    }
    case ShareAction::CopyToClipboard:  // not offered for files
    case ShareAction::SendByEmail:
    case ShareAction::Cancel:
      break;
  }
  return true;
}

}  // namespace crumbwise
