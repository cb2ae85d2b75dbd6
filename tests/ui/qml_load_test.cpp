// Loads every QML file the app's modules carry (everything under qrc:/qt/qml/Crumbwise/) in an
// engine set up as the app's, and fails on any error or warning: a page that would not load in
// the app fails here, whether or not a UI test opens it.
#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QStringList>
#include <iostream>
#include <memory>

#include "shell/app_root.h"

namespace {

QStringList messages;

void collect(QtMsgType, const QMessageLogContext&, const QString& message) { messages << message; }

// The type name when the module's qmldir declares `file` as a singleton ("singleton Theme 1.0
// Theme.qml"), else empty.
QString singletonName(const QString& file) {
  const QFileInfo info(file);
  QFile qmldir(info.path() + QStringLiteral("/qmldir"));
  if (!qmldir.open(QIODevice::ReadOnly)) return {};
  for (const QString& line : QString::fromUtf8(qmldir.readAll()).split(QLatin1Char('\n'))) {
    const QStringList words = line.simplified().split(QLatin1Char(' '));
    if (words.size() == 4 && words[0] == QLatin1String("singleton") && words[3] == info.fileName()) return words[1];
  }
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  crumbwise::app::AppRoot::installLook();
  QQmlEngine engine;
  crumbwise::app::AppRoot::addModuleImportPath(engine);
  qInstallMessageHandler(collect);

  QStringList files;
  QDirIterator it(QStringLiteral(":/qt/qml/Crumbwise"), {QStringLiteral("*.qml")}, QDir::Files,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) files << it.next();
  files.sort();

  int failures = 0;
  // Every module the build declares must be there; one that was not linked in would just be missing.
  for (const QString& uri : QStringLiteral(CRUMBWISE_QML_URIS).split(QLatin1Char(','))) {
    const QString qmldir = QStringLiteral(":/qt/qml/%1/qmldir").arg(QString(uri).replace(QLatin1Char('.'), QLatin1Char('/')));
    if (!QFile::exists(qmldir)) {
      std::cerr << "FAIL: module " << uri.toStdString() << " is not in the resources" << std::endl;
      ++failures;
    }
  }
  for (const QString& file : files) {
    messages.clear();
    const QString singleton = singletonName(file);
    if (!singleton.isEmpty()) {
      // A singleton is not a component: it is made the first time a page uses it.
      const QString uri = QFileInfo(file).path().mid(QStringLiteral(":/qt/qml/").size()).replace(QLatin1Char('/'), QLatin1Char('.'));
      QQmlComponent user(&engine);
      user.setData(QStringLiteral("import QtQml\nimport %1\nQtObject { readonly property QtObject instance: %2 }")
                       .arg(uri, singleton)
                       .toUtf8(),
                   QUrl());
      std::unique_ptr<QObject> object(user.create());
      if (user.isError()) messages << user.errorString();
      if (!object || object->property("instance").value<QObject*>() == nullptr) messages << QStringLiteral("no instance");
    } else {
      QQmlComponent component(&engine, QUrl(QStringLiteral("qrc") + file));
      if (component.isError()) messages << component.errorString();
    }
    if (!messages.isEmpty()) {
      std::cerr << "FAIL: " << file.toStdString() << "\n  " << messages.join(QStringLiteral("\n  ")).toStdString()
                << std::endl;
      ++failures;
    } else {
      std::cout << "loaded " << file.toStdString() << std::endl;
    }
  }
  qInstallMessageHandler(nullptr);
  std::cout << files.size() << " files, " << failures << " failures" << std::endl;
  return failures == 0 && !files.isEmpty() ? 0 : 1;
}
