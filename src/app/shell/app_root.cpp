#include "shell/app_root.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QIcon>
#include <QLocale>
#include <QQmlApplicationEngine>
#include <QQuickStyle>

#include "common/storage_aside.h"
#include "platform/platform_services.h"
#include "providers/recipe_provider.h"
#include "providers/sale_event_provider.h"
#include "storage/data_folder.h"
#include "storage/sales_data_service.h"
#include "storage/sqlite_preference_store.h"
#include "util/diagnostics.h"

namespace crumbwise::app {

namespace {
constexpr int kStartupReadMilliseconds = 100;
}  // namespace

AppRoot::AppRoot(std::unique_ptr<DataFolder> folder, std::unique_ptr<PlatformServices> platform,
                 int minimumSplashMilliseconds, QObject* parent)
    : QObject(parent), folder_(std::move(folder)), platform_(std::move(platform)) {
  recipeProvider_ = std::make_unique<RecipeProvider>();
  saleEventProvider_ = std::make_unique<SaleEventProvider>(SalesDataService(*folder_));
  // Its first load runs as a separate task, so creating the root returns before it starts.
  QMetaObject::invokeMethod(this, &AppRoot::loadSaleEventHolder, Qt::QueuedConnection);

  startup_ = std::make_unique<StartupController>(minimumSplashMilliseconds);
  controller_ = std::make_unique<AppController>(
      AppContext{*folder_, *platform_, *recipeProvider_, *saleEventProvider_});
  // The lists are read while the splash shows; the home screen's first load takes them.
  controller_->preloadLists();
}

AppRoot::~AppRoot() = default;

void AppRoot::loadSaleEventHolder() {
  // The home screen's own load reports a failure to the user; the holder just stays unloaded.
  const auto failed = [](const std::string& why) { diag::log("Sale events could not be read: " + why); };
  if (!readableFromAnotherConnection(*folder_)) {
    try {
      saleEventProvider_->loadSaleEvents();
    } catch (const std::exception& e) {
      failed(e.what());
    }
    return;
  }
  struct Read {
    std::optional<std::string> error;
  };
  auto read = std::make_shared<Read>();
  // A short list is taken at once, as if it had been read here. The splash can spare the most
  // that storage may hold the window for, which leaves room on a busy machine.
  runAsideThen(
      this,
      [root = folder_->root(), read] {
        try {
          DataFolder reader(root, DataFolder::Access::ReadOnly);
          SalesDataService(reader).checkReadable();
        } catch (const std::exception& e) {
          read->error = e.what();
        }
      },
      [this, read, failed] {
        if (read->error) {
          saleEventProvider_->noteLoadFailed();
          failed(*read->error);
        } else {
          saleEventProvider_->takeLoadResult(true);
        }
      },
      kStartupReadMilliseconds);
}

bool AppRoot::loadWindow(QQmlApplicationEngine& engine) {
  addModuleImportPath(engine);
  engine.setInitialProperties({{QStringLiteral("controller"), QVariant::fromValue(controller_.get())},
                               {QStringLiteral("startup"), QVariant::fromValue(startup_.get())}});
  engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Crumbwise/Shell/Main.qml")));
  return !engine.rootObjects().isEmpty();
}

void AppRoot::addModuleImportPath(QQmlEngine& engine) {
  // Qt 6.4 does not search there by itself; later versions do, and a second entry is harmless.
  engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
}

void AppRoot::installLook() {
  QQuickStyle::setStyle(QStringLiteral("Material"));
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));

  // The system usually has both fonts through fontconfig; registering the files makes sure.
  const char* fontFiles[] = {
      "/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf",
      "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Regular.ttf",
      "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Medium.ttf",
      "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Bold.ttf",
  };
  for (const char* file : fontFiles) QFontDatabase::addApplicationFont(QString::fromUtf8(file));

  QGuiApplication::setApplicationDisplayName(QStringLiteral("Crumbwise"));
  QGuiApplication::setDesktopFileName(QStringLiteral("crumbwise"));
  QGuiApplication::setWindowIcon(QIcon(QStringLiteral(":/desktop/crumbwise.svg")));
}

}  // namespace crumbwise::app
