/*
 * Checks the light and dark colour sets on their own, then the theme choice through a whole
 * running app. The colour tests compare values and look colours up by name. The fixture's tests
 * start an AppRoot on a temporary folder, call choose() on its theme settings and read the result
 * from AppearanceState, from the stored folder or from QML. AppearanceState and the application
 * palette are shared by the whole process, so what one test sets there can reach the next.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QMetaProperty>
#include <QPalette>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

#include "appearance/theme_choice.h"
#include "common/appearance.h"
#include "common/theme_colors.h"
#include "faulty_storage.h"
#include "platform/platform_services.h"
#include "shell/app_root.h"
#include "storage/data_folder.h"

namespace crumbwise::app {
namespace {

struct NamedColors {
  const char* name;
  const ThemeColors& colors;
};
const NamedColors kThemes[] = {{"light", lightThemeColors()}, {"dark", darkThemeColors()}};

TEST(ThemeColorsTest, ContrastRatioFollowsWcag) {
  // WCAG divides the lighter luminance plus 0.05 by the darker plus 0.05, so white on black is
  // 1.05 / 0.05 = 21. Swapping the arguments must not turn that into 1/21, and a colour against
  // itself gives 1.
  EXPECT_DOUBLE_EQ(contrastRatio(Qt::black, Qt::white), 21.0);
  EXPECT_DOUBLE_EQ(contrastRatio(Qt::white, Qt::black), 21.0);
  EXPECT_DOUBLE_EQ(contrastRatio(QColor(0x7F, 0x55, 0x39), QColor(0x7F, 0x55, 0x39)), 1.0);
  // Figures worked by hand from the WCAG 2 formula.
  EXPECT_NEAR(contrastRatio(QColor(0x76, 0x76, 0x76), Qt::white), 4.54, 0.005);
  EXPECT_NEAR(contrastRatio(QColor(0x33, 0x33, 0x33), QColor(0xF5, 0xF5, 0xF5)), 11.59, 0.005);
}

// Every colour of both themes is set, opaque where text or a surface uses it, and the two
// themes differ where a page's look does.
TEST(ThemeColorsTest, BothThemesSetEveryColour) {
  // Walking the meta-object covers a colour added later without a change here. The count check
  // keeps the loops from passing with next to nothing to look at.
  const QMetaObject& meta = ThemeColors::staticMetaObject;
  ASSERT_GT(meta.propertyCount(), 30);
  for (const NamedColors& theme : kThemes) {
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
      const char* name = meta.property(i).name();
      EXPECT_TRUE(themeColor(theme.colors, name).isValid()) << theme.name << " " << name;
    }
  }
  // An unknown name gives an invalid colour rather than some default, which is what lets isValid()
  // catch a misspelt name here and in the contrast test.
  EXPECT_FALSE(themeColor(lightThemeColors(), "noSuchColour").isValid());
  for (const char* name : {"background", "card", "text", "mutedText", "primary", "dialog"}) {
    EXPECT_NE(themeColor(lightThemeColors(), name), themeColor(darkThemeColors(), name)) << name;
  }
}

// WCAG AA over every pair the pages draw, from the themes' own colours. The figures are printed
// so a review sees how close each pair is.
TEST(ThemeColorsTest, EveryTextAndMarkMeetsAaContrastInBothThemes) {
  // An empty list would let the loops below pass without comparing anything.
  ASSERT_FALSE(themeContrastPairs().empty());
  for (const NamedColors& theme : kThemes) {
    for (const ContrastPair& pair : themeContrastPairs()) {
      const QColor foreground = themeColor(theme.colors, pair.foreground);
      const QColor background = themeColor(theme.colors, pair.background);
      ASSERT_TRUE(foreground.isValid() && background.isValid()) << pair.foreground << " on " << pair.background;
      // A translucent colour is seen blended with what lies under it, so a ratio taken from its
      // raw value would not be the contrast on screen.
      ASSERT_EQ(foreground.alpha(), 255) << pair.foreground;
      ASSERT_EQ(background.alpha(), 255) << pair.background;
      const double ratio = contrastRatio(foreground, background);
      // Printed before the check, so a failing pair shows its figure too. The check itself is an
      // EXPECT, so one run reports every pair that falls short in either theme.
      std::printf("%-5s %-19s on %-17s %5.2f (needs %.1f: %s)\n", theme.name, pair.foreground, pair.background, ratio,
                  pair.minimum, pair.where);
      EXPECT_GE(ratio, pair.minimum) << theme.name << ": " << pair.foreground << " on " << pair.background << " ("
                                     << pair.where << ")";
    }
  }
}

// The app root on a temporary folder, as the app starts.
class ThemeSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
  // A dark palette left behind would break the next test that expects to start on a light desktop.
  void TearDown() override { QGuiApplication::setPalette(QPalette()); }

  std::filesystem::path root() const { return dir_.path().toStdString(); }
  // Each call without a folder opens the same root, so a second start sees what the first one
  // stored. A test passes its own folder to make storage fail; either way the AppRoot takes
  // ownership.
  std::unique_ptr<AppRoot> start(std::unique_ptr<DataFolder> folder = nullptr) {
    if (!folder) folder = std::make_unique<DataFolder>(root());
    return std::make_unique<AppRoot>(std::move(folder),
                                     PlatformServices::createOutbox(dir_.path() + QStringLiteral("/outbox")));
  }

  QTemporaryDir dir_;
};

TEST_F(ThemeSettingsTest, AChoiceShowsAtOnceAndIsThereOnTheNextStart) {
  auto app = start();
  ThemeSettings& theme = *app->controller().theme();
  EXPECT_EQ(theme.title(), QStringLiteral("Theme: System"));
  EXPECT_EQ(theme.choices(), (QStringList{"System", "Light", "Dark"}));
  EXPECT_FALSE(AppearanceState::instance().dark()) << "the test desktop has a light palette";

  theme.choose(2);
  EXPECT_EQ(theme.title(), QStringLiteral("Theme: Dark"));
  EXPECT_EQ(theme.currentIndex(), 2);
  EXPECT_TRUE(AppearanceState::instance().dark());
  EXPECT_EQ(AppearanceState::instance().colors(), darkThemeColors());
  // Ends the first run, so what follows can only come from storage. The reference above was
  // reached through this app, hence the fresh lookups through the new one below.
  app.reset();

  {
    // The inner scope closes this folder before the app opens the same root again.
    DataFolder folder(root());
    EXPECT_EQ(readThemeChoice(folder), ThemeChoice::Dark);
  }
  app = start();
  EXPECT_EQ(app->controller().theme()->title(), QStringLiteral("Theme: Dark"));
  EXPECT_TRUE(AppearanceState::instance().dark());

  // Light is chosen first so that the index has a known value, 1, for the out-of-range call to
  // leave alone.
  app->controller().theme()->choose(1);
  EXPECT_FALSE(AppearanceState::instance().dark());
  app->controller().theme()->choose(7);  // not a choice: nothing changes
  EXPECT_EQ(app->controller().theme()->currentIndex(), 1);
}

// System follows the desktop's scheme while the app runs; Light and Dark do not.
TEST_F(ThemeSettingsTest, SystemFollowsTheDesktopAsItChanges) {
  auto app = start();
  AppearanceState& state = AppearanceState::instance();
  int changes = 0;
  // The app is the context object, so the connection ends with it; the state outlives this test,
  // while the lambda refers to a local. Connecting after start() leaves changes made during
  // startup out of the count.
  QObject::connect(&state, &AppearanceState::changed, app.get(), [&changes] { ++changes; });

  QPalette dark;
  dark.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
  dark.setColor(QPalette::WindowText, QColor(0xEE, 0xEE, 0xEE));
  QGuiApplication::setPalette(dark);
  EXPECT_TRUE(AppearanceState::desktopSchemeIsDark());
  EXPECT_TRUE(state.dark());
  EXPECT_EQ(changes, 1);

  app->controller().theme()->choose(1);
  EXPECT_FALSE(state.dark());
  // Going to the default palette and back to dark makes two real desktop changes while Light is
  // chosen.
  QGuiApplication::setPalette(QPalette());
  EXPECT_FALSE(state.dark());
  QGuiApplication::setPalette(dark);
  EXPECT_FALSE(state.dark()) << "Light stays light on a dark desktop";
  // No palette change follows this call, so System has to take up the desktop's present scheme,
  // still dark from above.
  app->controller().theme()->choose(0);
  EXPECT_TRUE(state.dark());
}

// A choice that cannot be stored still shows for this run, and a notice says it was not saved.
TEST_F(ThemeSettingsTest, AChoiceThatCannotBeSavedShowsAndSaysSo) {
  using testing_support::FaultPlan;
  using testing_support::FaultPoint;
  auto plan = std::make_shared<FaultPlan>();
  auto app = start(testing_support::faultyDataFolder(root(), plan));
  // Armed only after the app is up, so the failure hits the saving of the choice and not the
  // startup.
  plan->failAt(FaultPoint::StoreWrite, 1, /*sticky=*/true);
  app->controller().theme()->choose(2);
  EXPECT_TRUE(AppearanceState::instance().dark());
  EXPECT_TRUE(app->controller().notice().startsWith(QStringLiteral("Could not save your changes: ")))
      << app->controller().notice().toStdString();
  plan->disarm();
  // A plain folder reads what really reached the disk: nothing, so the choice is still System, as
  // on a first start.
  DataFolder folder(root());
  EXPECT_EQ(readThemeChoice(folder), ThemeChoice::System);
}

// Theme.qml shows the set of the theme shown, every colour of it, and follows a change.
TEST_F(ThemeSettingsTest, ThemeQmlBindsEveryColourOfTheThemeShown) {
  auto app = start();
  QQmlEngine engine;
  AppRoot::addModuleImportPath(engine);
  QQmlComponent component(&engine);
  // The probe object holds the Theme singleton in a property, which gives the C++ side a handle on
  // it.
  component.setData("import QtQml\nimport Crumbwise.Common\nQtObject { property QtObject theme: Theme }", QUrl());
  std::unique_ptr<QObject> probe(component.create());
  ASSERT_TRUE(probe) << component.errorString().toStdString();
  QObject* theme = probe->property("theme").value<QObject*>();
  ASSERT_NE(theme, nullptr);

  const QMetaObject& meta = ThemeColors::staticMetaObject;
  // The app starts on System with a light desktop, so each of the three steps is a real change.
  // The return to 2 shows that the bindings still follow after the first switches.
  for (int choice : {2, 1, 2}) {
    app->controller().theme()->choose(choice);
    const ThemeColors& shown = choice == 2 ? darkThemeColors() : lightThemeColors();
    EXPECT_EQ(theme->property("dark").toBool(), choice == 2);
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
      const char* name = meta.property(i).name();
      // A colour missing from Theme.qml reads as an invalid QColor, which differs from the valid
      // one in the set, so the test also catches a forgotten property.
      EXPECT_EQ(theme->property(name).value<QColor>(), themeColor(shown, name)) << "Theme." << name;
    }
  }
}

}  // namespace
}  // namespace crumbwise::app
