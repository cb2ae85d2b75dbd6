#pragma once
#include <QString>
#include <QUrl>

namespace crumbwise::app {

// A page of the Recipes module, for a view-model to hand its page with pushPage().
inline QUrl recipesPage(const char* file) {
  return QUrl(QStringLiteral("qrc:/qt/qml/Crumbwise/Recipes/") + QLatin1String(file));
}

}  // namespace crumbwise::app
