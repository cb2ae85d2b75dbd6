#include "platform/mail_link.h"

namespace crumbwise {

namespace {
// Line breaks in a mail body are CR LF; bare LF or CR become that too.
QString crlf(const QString& s) {
  QString t = s;
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  return t;
}
QByteArray encode(const QString& s) { return QUrl::toPercentEncoding(s); }
}  // namespace

QUrl mailtoUrl(const QString& subject, const QString& body, const QString& to) {
  QByteArray link = "mailto:" + QUrl::toPercentEncoding(to.trimmed(), "@");
  link += "?subject=" + encode(crlf(subject).replace(QStringLiteral("\r\n"), QStringLiteral(" ")));
  link += "&body=" + encode(crlf(body));
  return QUrl::fromEncoded(link, QUrl::StrictMode);
}

}  // namespace crumbwise
