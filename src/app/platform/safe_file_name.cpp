/*
 * Replaces unwanted characters, trims both ends, shortens what is too long, then falls back when
 * no readable name is left. The fallback goes through the same steps, so it is cleaned too.
 */
#include "platform/safe_file_name.h"

namespace crumbwise {

namespace {
constexpr int kMaxLength = 120;

bool forbidden(QChar c) {
  static const QString reserved = QStringLiteral("/\\:*?\"<>|");
  return c.category() == QChar::Other_Control || c.category() == QChar::Other_Format ||
         c == QChar::LineSeparator || c == QChar::ParagraphSeparator || reserved.contains(c);
}
}  // namespace

QString safeFileName(const QString& suggested, const QString& fallback) {
  QString name;
  name.reserve(suggested.size());
  for (QChar c : suggested) name += forbidden(c) ? QLatin1Char('_') : c;
  // Leading dots would hide the file; trailing dots and blanks trouble other systems.
  while (!name.isEmpty() && (name.front() == QLatin1Char('.') || name.front().isSpace())) name.remove(0, 1);
  while (!name.isEmpty() && (name.back() == QLatin1Char('.') || name.back().isSpace())) name.chop(1);
  if (name.size() > kMaxLength) {
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    // A 130-character name ending in ".pdf" keeps 116 characters plus the 4 of the ending, 120 in
    // all. An ending over 10 characters, dot included, is cut like ordinary text.
    const QString ext = dot > 0 && name.size() - dot <= 10 ? name.mid(dot) : QString();
    name = name.left(kMaxLength - ext.size()) + ext;
    // Never cut a surrogate pair in half.
    const int cut = kMaxLength - ext.size();
    if (cut > 0 && name.at(cut - 1).isHighSurrogate()) name.remove(cut - 1, 1);
  }
  if (name.isEmpty() || name.count(QLatin1Char('_')) == name.size()) {
    // The recursion ends because the inner call's own fallback is "file", which passes every
    // check.
    return fallback == suggested ? QStringLiteral("file") : safeFileName(fallback, QStringLiteral("file"));
  }
  return name;
}

}  // namespace crumbwise
