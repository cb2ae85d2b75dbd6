#pragma once
#include <QByteArray>
#include <QString>

#include "document/document.h"

namespace crumbwise {

// PDF bytes of a document: its page size and margins, blocks flowing over as many pages as needed.
QByteArray renderPdf(const doc::Document& document);

// A4 page(s) holding `text` in one block of 11-point type with 40-point margins.
QByteArray renderPlainTextPdf(const QString& text, const QString& title = {});

}  // namespace crumbwise
