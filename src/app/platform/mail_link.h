#pragma once
#include <QString>
#include <QUrl>

namespace crumbwise {

// mailto: link with a subject and a body, everything outside the unreserved characters
// percent-encoded as UTF-8 and line breaks sent as CR LF. An empty `to` leaves the recipient open.
QUrl mailtoUrl(const QString& subject, const QString& body, const QString& to = {});

}  // namespace crumbwise
