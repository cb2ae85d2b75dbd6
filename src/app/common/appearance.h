#pragma once
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include "appearance/theme_choice.h"
#include "common/theme_colors.h"

namespace crumbwise::app {

// Whether the window is light or dark, for the whole process: the theme choice (System, Light,
// Dark) and, for System, the desktop's colour scheme, which it follows as it changes.
class AppearanceState : public QObject {
  Q_OBJECT

 public:
  // Made on first use; needs the application object.
  static AppearanceState& instance();

  ThemeChoice choice() const { return choice_; }
  void setChoice(ThemeChoice choice);
  bool desktopPrefersDark() const { return desktopDark_; }
  bool dark() const { return showsDark(choice_, desktopDark_); }
  const ThemeColors& colors() const { return dark() ? darkThemeColors() : lightThemeColors(); }

  // The desktop's colour scheme: Qt's colour-scheme hint where the platform gives one, else the
  // platform's palette (a dark window colour under light text), which is light when nothing
  // says otherwise.
  static bool desktopSchemeIsDark();

 signals:
  void changed();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  explicit AppearanceState(QObject* parent);
  void readDesktopScheme();

  ThemeChoice choice_ = ThemeChoice::System;
  bool desktopDark_ = false;
};

// The appearance as QML sees it (Theme.qml binds its colours to `colors`); one per engine, all
// following AppearanceState.
class Appearance : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(bool dark READ dark NOTIFY changed)
  Q_PROPERTY(crumbwise::app::ThemeColors colors READ colors NOTIFY changed)

 public:
  explicit Appearance(QObject* parent = nullptr);

  bool dark() const { return AppearanceState::instance().dark(); }
  ThemeColors colors() const { return AppearanceState::instance().colors(); }

 signals:
  void changed();
};

}  // namespace crumbwise::app
