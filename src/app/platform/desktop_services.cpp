/*
 * Carries out printing, saving, picking, copying and link opening through Qt's own dialogs and
 * desktop calls. The methods share no state, so each call builds its dialog or printer, waits for
 * the user, and does its work only after the dialog was accepted. Dismissing a dialog comes back
 * as a value, such as false or an empty optional, without any error text.
 */
#include "platform/desktop_services.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QStandardPaths>

#include "render/document_painter.h"
#include "platform/safe_file_name.h"

namespace crumbwise {

bool DesktopPrintService::print(const doc::Document& document) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(document.title.empty() ? QStringLiteral("Crumbwise") : QString::fromStdString(document.title));
  // Width and height fall back to A4 separately, so a page with a width but a height of 0 keeps
  // its width and takes only the A4 height.
  const double w = document.page.width > 0 ? document.page.width : doc::PageSize::a4().width;
  const double h = document.page.height > 0 ? document.page.height : doc::PageSize::a4().height;
  // FuzzyMatch lets a size within Qt's tolerance of a standard paper count as that paper, so small
  // rounding differences don't produce a custom size.
  printer.setPageLayout(QPageLayout(QPageSize(QSizeF(w, h), QPageSize::Point, QString(), QPageSize::FuzzyMatch),
                                    QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
  QPrintDialog dialog(&printer);
  dialog.setWindowTitle(QStringLiteral("Print"));
  if (dialog.exec() != QDialog::Accepted) return false;
  // Paint from the paper's corner; the document brings its own margins.
  printer.setFullPage(true);
  return paintDocument(document, printer);
}

SaveResult DesktopSaveFileService::saveFile(const QByteArray& bytes, const QString& suggestedName,
                                            const FileTypeFilter& filter) {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  QFileDialog dialog(nullptr, QStringLiteral("Save File"), folder, filter.dialogFilter());
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  // A typed name without an extension gets the first one: with {"json"}, "menu" is saved as
  // "menu.json".
  if (!filter.extensions.isEmpty()) dialog.setDefaultSuffix(filter.extensions.front());
  dialog.selectFile(safeFileName(suggestedName));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  SaveResult result;
  result.path = dialog.selectedFiles().front();
  QSaveFile file(result.path);
  // QSaveFile writes to a temporary file and replaces the target only in commit(), so a failed
  // open or short write leaves an existing file as it was.
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
    result.status = SaveResult::Status::Failed;
    result.error = file.errorString();
    return result;
  }
  result.status = SaveResult::Status::Saved;
  return result;
}

std::optional<QString> DesktopFilePickerService::pickFile(const FileTypeFilter& filter) {
  QFileDialog dialog(nullptr, QStringLiteral("Choose File"),
                     QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), filter.dialogFilter());
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().front();
}

bool DesktopClipboardService::setText(const QString& text) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  // The clipboard belongs to the running QGuiApplication.
  if (!clipboard) return false;
  clipboard->setText(text);
  return true;
}

bool DesktopLinkOpener::canOpen(const QUrl& url) const {
  if (!url.isValid()) return false;
  // The scheme decides which links count as openable.
  const QString scheme = url.scheme().toLower();
  if (scheme != QLatin1String("http") && scheme != QLatin1String("https") && scheme != QLatin1String("mailto") &&
      scheme != QLatin1String("file")) {
    return false;
  }
#if defined(Q_OS_LINUX)
  // Qt hands links to xdg-open on Linux desktops; without it nothing can open them.
  return !QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty();
#else
  return true;
#endif
}

bool DesktopLinkOpener::open(const QUrl& url) {
  if (!url.isValid()) return false;
  return QDesktopServices::openUrl(url);
}

}  // namespace crumbwise
