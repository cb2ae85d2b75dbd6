/*
 * Holds one light-or-dark answer for the process and signals only when that answer flips. Two
 * inputs feed it: the theme choice and a cached reading of the desktop. Whichever changes, dark()
 * is taken before and after the write and compared. Appearance objects pass the shared signal on,
 * and their getters read the singleton again.
 */
#include "common/appearance.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPalette>
#include <QStyleHints>

namespace crumbwise::app {

AppearanceState& AppearanceState::instance() {
  // The application object is the parent and deletes this instance, so it must not be used after
  // that.
  static AppearanceState* state = new AppearanceState(QCoreApplication::instance());
  return *state;
}

AppearanceState::AppearanceState(QObject* parent) : QObject(parent) {
  desktopDark_ = desktopSchemeIsDark();
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
  connect(QGuiApplication::styleHints(), &QStyleHints::colorSchemeChanged, this, [this] { readDesktopScheme(); });
#endif
  // A desktop that switches its scheme sends the application a new palette.
  if (QCoreApplication::instance()) QCoreApplication::instance()->installEventFilter(this);
}

bool AppearanceState::desktopSchemeIsDark() {
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
  const Qt::ColorScheme scheme = QGuiApplication::styleHints()->colorScheme();
  if (scheme != Qt::ColorScheme::Unknown) return scheme == Qt::ColorScheme::Dark;
#endif
  // Without a usable hint, compare lightness: window 30 under text 240 is dark, while equal values
  // count as light.
  const QPalette palette = QGuiApplication::palette();
  return palette.color(QPalette::Window).lightness() < palette.color(QPalette::WindowText).lightness();
}

void AppearanceState::setChoice(ThemeChoice choice) {
  if (choice == choice_) return;
  const bool wasDark = dark();
  choice_ = choice;
  if (dark() != wasDark) emit changed();
}

void AppearanceState::readDesktopScheme() {
  const bool desktopDark = desktopSchemeIsDark();
  // One desktop switch can arrive both as a hint signal and as a palette event; the second stops
  // here.
  if (desktopDark == desktopDark_) return;
  const bool wasDark = dark();
  desktopDark_ = desktopDark;
  if (dark() != wasDark) emit changed();
}

bool AppearanceState::eventFilter(QObject* watched, QEvent* event) {
  if (watched == QCoreApplication::instance() && event->type() == QEvent::ApplicationPaletteChange) {
    readDesktopScheme();
  }
  return QObject::eventFilter(watched, event);
}

Appearance::Appearance(QObject* parent) : QObject(parent) {
  connect(&AppearanceState::instance(), &AppearanceState::changed, this, &Appearance::changed);
}

}  // namespace crumbwise::app
