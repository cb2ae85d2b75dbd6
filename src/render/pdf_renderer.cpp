#include "render/pdf_renderer.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>

#include "render/document_painter.h"

namespace crumbwise {

QByteArray renderPdf(const doc::Document& document) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&buffer);
    writer.setCreator(QStringLiteral("Crumbwise"));
    writer.setTitle(QString::fromStdString(document.title));
    const double w = document.page.width > 0 ? document.page.width : doc::PageSize::a4().width;
    const double h = document.page.height > 0 ? document.page.height : doc::PageSize::a4().height;
    // No device margins: the document's own margins are applied by the painter.
    // Qt keeps page sizes in whole points; A4 is named as such so viewers and printers know it.
    const QPageSize size(QSizeF(w, h), QPageSize::Point, QString(), QPageSize::FuzzyMatch);
    writer.setPageLayout(QPageLayout(size, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    if (!paintDocument(document, writer)) return {};
  }  // the writer finishes the file when it goes
  return bytes;
}

QByteArray renderPlainTextPdf(const QString& text, const QString& title) {
  return renderPdf(doc::plainTextDocument(text.toStdString(), 40, 11, title.toStdString()));
}

}  // namespace crumbwise
