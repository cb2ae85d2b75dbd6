/*
 * Turns a label and its extensions into the filter string a Qt file dialog expects.
 */
#include "platform/file_types.h"

namespace crumbwise {

QString FileTypeFilter::dialogFilter() const {
  QStringList patterns;
  for (const QString& ext : extensions) {
    // Both " json" and ".json" become "*.json"; an entry with nothing left is dropped.
    QString e = ext.trimmed();
    while (e.startsWith(QLatin1Char('.'))) e.remove(0, 1);
    if (!e.isEmpty()) patterns << QStringLiteral("*.") + e;
  }
  if (patterns.isEmpty()) return label.isEmpty() ? QString() : label + QStringLiteral(" (*)");
  return (label.isEmpty() ? QStringLiteral("Files") : label) + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
         QLatin1Char(')');
}

}  // namespace crumbwise
