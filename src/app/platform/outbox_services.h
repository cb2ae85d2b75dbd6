#pragma once
// Outbox services: with CRUMBWISE_OUTBOX=DIR set, everything the user would have received is
// written into DIR instead of opening dialogs, so tests and scripts can read it.
//
//   share-NNN.txt           shared text: "Subject: <subject>", an empty line, then the text as given
//   share-NNN-<name>        shared file, the bytes as given
//   print-NNN.pdf           printed document, rendered exactly as its PDF
//   save-NNN-<name>         saved file, the bytes as given
//   clipboard-NNN.txt       clipboard text as given
//   links.txt               every opened link, one per line, appended
//   log.txt                 one line per action: "<action>\t<file or link>\t<detail>", where
//                           action is share-text, share-file, print, save, clipboard or link and
//                           detail is the subject, mime type, document title or chosen name
//
// NNN counts from 001 per prefix (share, print, save, clipboard), one more than the highest
// number already in DIR. <name> is the suggested file name made safe (see safe_file_name.h).
// Text is written as UTF-8.
//
// Controls read at every call:
//   CRUMBWISE_OUTBOX_PICK=PATH    the file picker returns PATH (nothing when unset or empty)
//   CRUMBWISE_OUTBOX_SAVE=cancel  the save dialog is "cancelled" and writes nothing
//   CRUMBWISE_OUTBOX_PRINT=cancel the print dialog is "cancelled" and writes nothing
#include <QString>

#include "platform/clipboard_service.h"
#include "platform/file_picker_service.h"
#include "platform/link_opener.h"
#include "platform/print_service.h"
#include "platform/save_file_service.h"
#include "platform/share_service.h"

namespace crumbwise {

// The folder and its naming, shared by the outbox services.
class Outbox {
 public:
  explicit Outbox(QString dir);
  const QString& dir() const { return dir_; }
  // Path for the next file "<prefix>-NNN<suffix>".
  QString nextPath(const QString& prefix, const QString& suffix) const;
  // Writes the whole file (replacing it atomically); false with a description on failure.
  bool write(const QString& path, const QByteArray& bytes, QString* error) const;
  bool append(const QString& fileName, const QByteArray& line, QString* error) const;
  void log(const QString& action, const QString& target, const QString& detail) const;

 private:
  QString dir_;
};

class OutboxShareService : public ShareService {
 public:
  explicit OutboxShareService(Outbox outbox) : outbox_(std::move(outbox)) {}
  bool shareText(const QString& text, const QString& subject, QString* error = nullptr) override;
  bool shareFile(const QByteArray& bytes, const QString& fileName, const QString& mimeType,
                 QString* error = nullptr) override;

 private:
  Outbox outbox_;
};

class OutboxPrintService : public PrintService {
 public:
  explicit OutboxPrintService(Outbox outbox) : outbox_(std::move(outbox)) {}
  bool print(const doc::Document& document) override;

 private:
  Outbox outbox_;
};

class OutboxSaveFileService : public SaveFileService {
 public:
  explicit OutboxSaveFileService(Outbox outbox) : outbox_(std::move(outbox)) {}
  SaveResult saveFile(const QByteArray& bytes, const QString& suggestedName,
                      const FileTypeFilter& filter) override;

 private:
  Outbox outbox_;
};

class OutboxFilePickerService : public FilePickerService {
 public:
  std::optional<QString> pickFile(const FileTypeFilter& filter) override;
};

class OutboxClipboardService : public ClipboardService {
 public:
  explicit OutboxClipboardService(Outbox outbox) : outbox_(std::move(outbox)) {}
  bool setText(const QString& text) override;

 private:
  Outbox outbox_;
};

// Any valid link with a scheme can be "opened"; opening appends it to links.txt.
class OutboxLinkOpener : public LinkOpener {
 public:
  explicit OutboxLinkOpener(Outbox outbox) : outbox_(std::move(outbox)) {}
  bool canOpen(const QUrl& url) const override;
  bool open(const QUrl& url) override;

 private:
  Outbox outbox_;
};

}  // namespace crumbwise
