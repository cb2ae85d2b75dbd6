#pragma once
#include <QObject>
#include <memory>

#include "shell/app_controller.h"
#include "shell/startup_controller.h"

class QQmlApplicationEngine;
class QQmlEngine;

namespace crumbwise {
class DataFolder;
class PlatformServices;
class RecipeProvider;
class SaleEventProvider;
}  // namespace crumbwise

namespace crumbwise::app {

// The root of the app: the data folder, the platform services, the two change-notifying holders
// and the home screen's controller. The app, the UI tests and the screenshot runner all build
// the pages through this, so they see exactly the same objects.
class AppRoot : public QObject {
  Q_OBJECT

 public:
  AppRoot(std::unique_ptr<DataFolder> folder, std::unique_ptr<PlatformServices> platform,
          int minimumSplashMilliseconds = StartupController::kMinimumSplashMilliseconds, QObject* parent = nullptr);
  ~AppRoot() override;

  DataFolder& folder() { return *folder_; }
  PlatformServices& platform() { return *platform_; }
  RecipeProvider& recipeProvider() { return *recipeProvider_; }
  SaleEventProvider& saleEventProvider() { return *saleEventProvider_; }
  AppController& controller() { return *controller_; }
  StartupController& startup() { return *startup_; }

  // Loads the window (Crumbwise.Shell's Main.qml) with the controller and the start-up
  // controller as its required properties. False when it did not load.
  bool loadWindow(QQmlApplicationEngine& engine);
  // Where an engine finds the app's QML modules (qrc:/qt/qml/Crumbwise/<Name>/).
  static void addModuleImportPath(QQmlEngine& engine);

  // Style, fonts, locale and window icon; call once after the application object exists and
  // before any page is loaded.
  static void installLook();

 private:
  // The sale-event holder's first load: read by a worker through its own connection where the
  // folder allows one, so a long list does not hold up the splash.
  void loadSaleEventHolder();

  std::unique_ptr<DataFolder> folder_;
  std::unique_ptr<PlatformServices> platform_;
  std::unique_ptr<RecipeProvider> recipeProvider_;
  std::unique_ptr<SaleEventProvider> saleEventProvider_;
  std::unique_ptr<StartupController> startup_;
  std::unique_ptr<AppController> controller_;
};

}  // namespace crumbwise::app
