#pragma once
#include <QString>

namespace crumbwise {

// A bare file name made from text the user may have typed: no folder separators, no control
// characters, no leading dots, not "." or "..", at most 120 characters (the extension kept).
// Returns `fallback` when nothing usable is left.
QString safeFileName(const QString& suggested, const QString& fallback = QStringLiteral("file"));

}  // namespace crumbwise
