/*
 * Stands in for the desktop dialogs by writing what the user would have received into one folder.
 * Most actions follow the same path: nextPath picks a numbered name, write stores the bytes, and
 * log adds a line once that has worked. Links are appended to a shared list instead, and the file
 * picker just returns a path from the environment. The services keep no counter, because numbering
 * is worked out from the folder's contents.
 */
#include "platform/outbox_services.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include "render/pdf_renderer.h"
#include "platform/safe_file_name.h"

namespace crumbwise {

namespace {
// Spaces and case are ignored, so " Cancel " counts; an unset variable reads as an empty string
// and does not.
bool cancelled(const char* variable) {
  return qEnvironmentVariable(variable).trimmed().compare(QStringLiteral("cancel"), Qt::CaseInsensitive) == 0;
}
// Tabs separate the log's fields and line breaks its entries, so both have to go from any value
// placed there. A CR LF pair becomes two spaces.
QString oneLine(QString s) {
  s.replace(QLatin1Char('\t'), QLatin1Char(' '));
  s.replace(QLatin1Char('\r'), QLatin1Char(' '));
  s.replace(QLatin1Char('\n'), QLatin1Char(' '));
  return s;
}
void setError(QString* error, const QString& text) {
  if (error) *error = text;
}
}  // namespace

Outbox::Outbox(QString dir) : dir_(std::move(dir)) {}

// With share-001.txt and share-007-menu.pdf present, the next share number is 008, since the
// pattern ignores what follows the digits and gaps are not refilled. The number is not reserved: a
// second call before the file is written returns the same one.
QString Outbox::nextPath(const QString& prefix, const QString& suffix) const {
  const QRegularExpression numbered(QStringLiteral("^") + QRegularExpression::escape(prefix) +
                                    QStringLiteral("-(\\d+)"));
  int highest = 0;
  // A folder that doesn't exist yet lists no names, so numbering starts at 001.
  const QStringList names = QDir(dir_).entryList(QDir::Files | QDir::Hidden | QDir::System);
  for (const QString& name : names) {
    const auto m = numbered.match(name);
    if (m.hasMatch()) highest = std::max(highest, m.captured(1).toInt());
  }
  // Three digits is a minimum width, so 999 is followed by 1000. The suffix may hold a user's file
  // name and is inserted last, so a "%1" inside it is not taken for a placeholder.
  return QDir(dir_).filePath(QStringLiteral("%1-%2%3").arg(prefix).arg(highest + 1, 3, 10, QLatin1Char('0')).arg(suffix));
}

bool Outbox::write(const QString& path, const QByteArray& bytes, QString* error) const {
  // mkpath also succeeds when the folder already exists, so it can run before every write.
  if (!QDir().mkpath(dir_)) {
    setError(error, QStringLiteral("Cannot create the folder %1").arg(dir_));
    return false;
  }
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
    setError(error, file.errorString());
    return false;
  }
  return true;
}

bool Outbox::append(const QString& fileName, const QByteArray& line, QString* error) const {
  if (!QDir().mkpath(dir_)) {
    setError(error, QStringLiteral("Cannot create the folder %1").arg(dir_));
    return false;
  }
  QFile file(QDir(dir_).filePath(fileName));
  if (!file.open(QIODevice::WriteOnly | QIODevice::Append) || file.write(line) != line.size()) {
    setError(error, file.errorString());
    return false;
  }
  return true;
}

// The result of append is dropped, so a log line that can't be written doesn't turn a finished
// action into a failure.
void Outbox::log(const QString& action, const QString& target, const QString& detail) const {
  append(QStringLiteral("log.txt"),
         (oneLine(action) + QLatin1Char('\t') + oneLine(target) + QLatin1Char('\t') + oneLine(detail) +
          QLatin1Char('\n'))
             .toUtf8(),
         nullptr);
}

bool OutboxShareService::shareText(const QString& text, const QString& subject, QString* error) {
  const QString path = outbox_.nextPath(QStringLiteral("share"), QStringLiteral(".txt"));
  // The subject is kept to one line so that the first empty line marks where the text begins.
  const QByteArray bytes = (QStringLiteral("Subject: ") + oneLine(subject) + QStringLiteral("\n\n") + text).toUtf8();
  if (!outbox_.write(path, bytes, error)) return false;
  outbox_.log(QStringLiteral("share-text"), QFileInfo(path).fileName(), subject);
  return true;
}

bool OutboxShareService::shareFile(const QByteArray& bytes, const QString& fileName, const QString& mimeType,
                                   QString* error) {
  const QString path =
      outbox_.nextPath(QStringLiteral("share"), QLatin1Char('-') + safeFileName(fileName, QStringLiteral("shared")));
  if (!outbox_.write(path, bytes, error)) return false;
  outbox_.log(QStringLiteral("share-file"), QFileInfo(path).fileName(), mimeType);
  return true;
}

bool OutboxPrintService::print(const doc::Document& document) {
  if (cancelled("CRUMBWISE_OUTBOX_PRINT")) return false;
  const QByteArray pdf = renderPdf(document);
  // An empty rendering counts as a failed print and leaves no file behind.
  if (pdf.isEmpty()) return false;
  const QString path = outbox_.nextPath(QStringLiteral("print"), QStringLiteral(".pdf"));
  if (!outbox_.write(path, pdf, nullptr)) return false;
  outbox_.log(QStringLiteral("print"), QFileInfo(path).fileName(), QString::fromStdString(document.title));
  return true;
}

SaveResult OutboxSaveFileService::saveFile(const QByteArray& bytes, const QString& suggestedName,
                                           const FileTypeFilter&) {
  if (cancelled("CRUMBWISE_OUTBOX_SAVE")) return {SaveResult::Status::Cancelled, {}, {}};
  const QString path =
      outbox_.nextPath(QStringLiteral("save"), QLatin1Char('-') + safeFileName(suggestedName, QStringLiteral("saved")));
  SaveResult result;
  // The reason for a failure goes straight into the result that is returned.
  if (!outbox_.write(path, bytes, &result.error)) {
    result.status = SaveResult::Status::Failed;
    return result;
  }
  // The log keeps the name as suggested, while the file itself carries the made-safe one.
  outbox_.log(QStringLiteral("save"), QFileInfo(path).fileName(), suggestedName);
  result.status = SaveResult::Status::Saved;
  result.path = path;
  return result;
}

std::optional<QString> OutboxFilePickerService::pickFile(const FileTypeFilter&) {
  const QString path = qEnvironmentVariable("CRUMBWISE_OUTBOX_PICK");
  if (path.isEmpty()) return std::nullopt;
  return path;
}

bool OutboxClipboardService::setText(const QString& text) {
  const QString path = outbox_.nextPath(QStringLiteral("clipboard"), QStringLiteral(".txt"));
  if (!outbox_.write(path, text.toUtf8(), nullptr)) return false;
  outbox_.log(QStringLiteral("clipboard"), QFileInfo(path).fileName(), QString());
  return true;
}

bool OutboxLinkOpener::canOpen(const QUrl& url) const { return url.isValid() && !url.scheme().isEmpty(); }

bool OutboxLinkOpener::open(const QUrl& url) {
  if (!canOpen(url)) return false;
  // The encoded form has no raw line breaks, which keeps links.txt at one link per line.
  const QByteArray link = url.toEncoded();
  if (!outbox_.append(QStringLiteral("links.txt"), link + '\n', nullptr)) return false;
  outbox_.log(QStringLiteral("link"), QString::fromUtf8(link), QString());
  return true;
}

}  // namespace crumbwise
