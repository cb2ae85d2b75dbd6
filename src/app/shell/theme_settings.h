#pragma once
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <functional>

#include "appearance/theme_choice.h"

namespace crumbwise {
class DataFolder;
}

namespace crumbwise::app {

// The theme choice of the Home tab's menu ("Theme: System / Light / Dark"): kept in the data
// folder with the other settings and applied to the whole window at once.
class ThemeSettings : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("The home screen's controller has the one theme setting.")
  // "Theme: System", the menu entry that opens the choices.
  Q_PROPERTY(QString title READ title NOTIFY choiceChanged)
  Q_PROPERTY(QStringList choices READ choices CONSTANT)
  Q_PROPERTY(int currentIndex READ currentIndex NOTIFY choiceChanged)

 public:
  // `notice` shows a line at the foot of the screen (a choice that could not be saved).
  ThemeSettings(DataFolder& folder, std::function<void(const QString&)> notice, QObject* parent = nullptr);

  // Reads the stored choice and shows it; a store that cannot be read leaves the desktop's scheme
  // (the home screen's load reports the store).
  void load();

  QString title() const;
  QStringList choices() const;
  int currentIndex() const;
  ThemeChoice choice() const { return choice_; }

  // Shows the choice at `index` of `choices` and stores it. A choice that cannot be stored is
  // still shown, for this run, and a notice says it was not saved.
  Q_INVOKABLE void choose(int index);

 signals:
  void choiceChanged();

 private:
  void show(ThemeChoice choice);

  DataFolder& folder_;
  std::function<void(const QString&)> notice_;
  ThemeChoice choice_ = ThemeChoice::System;
};

}  // namespace crumbwise::app
