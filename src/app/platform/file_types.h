#pragma once
#include <QString>
#include <QStringList>

namespace crumbwise {

// One group of accepted file types in a file dialog, e.g. {"JSON", {"json"}}.
struct FileTypeFilter {
  QString label;
  QStringList extensions;  // without dots

  // "JSON (*.json)"; an empty filter accepts everything.
  QString dialogFilter() const;
};

}  // namespace crumbwise
