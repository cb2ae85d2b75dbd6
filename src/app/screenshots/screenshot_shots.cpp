#include <QEventLoop>
#include <QTimer>
#include <algorithm>

#include "home/home_view_model.h"
#include "onboarding/sample_bundle_seed.h"
#include "pantry/pantry_view_model.h"
#include "screenshots/screenshot_runner.h"
#include "shell/app_controller.h"
#include "starter/starter_calculator_view_model.h"

namespace crumbwise::app {

namespace {

void wait(int milliseconds) {
  QEventLoop loop;
  QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
  loop.exec();
}

// Scrolls the flickable called `name` so that its content from `y` (or its end) is in view.
void scrollTo(ShotContext& c, const QString& name, double y) {
  wait(300);
  auto* flick = c.find(name);
  if (!flick) return;
  const double bottom = flick->property("contentHeight").toDouble() - flick->property("height").toDouble();
  flick->setProperty("contentY", std::clamp(y, 0.0, std::max(0.0, bottom)));
}

// The Home tab as a baker sees it right after the first start, shown from the sample bundle
// without touching the stored data the other pictures use.
void showNewUser(ShotContext& c) {
  c.selectTab(QStringLiteral("home"));
  auto* home = c.tab<HomeViewModel>(QStringLiteral("home"));
  const SampleBundleData bundle = buildSampleBundle();
  HomeLists lists;
  lists.costCatalogItems.push_back(defaultStarterItem());
  lists.costCatalogItems.insert(lists.costCatalogItems.end(), bundle.pantryItems.begin(), bundle.pantryItems.end());
  lists.packagingItems = {bundle.packagingItem};
  lists.recipes = {bundle.recipe};
  home->setLists(lists);
  OnboardingFlags flags;
  flags.sampleBundleSeeded = true;
  flags.welcomeSeen = true;
  home->setFlags(flags);
}

}  // namespace

std::vector<Shot> screenshotShots() {
  return {
      {"home", [](ShotContext& c) { c.selectTab(QStringLiteral("home")); }},
      {"home-menu", [](ShotContext& c) {
         c.selectTab(QStringLiteral("home"));
         if (auto* menu = c.find(QStringLiteral("overflowMenu"))) QMetaObject::invokeMethod(menu, "open");
       }},
      {"home-new-user", showNewUser},
      {"home-welcome", [](ShotContext& c) {
         showNewUser(c);
         if (auto* dialog = c.find(QStringLiteral("welcomeDialog"))) QMetaObject::invokeMethod(dialog, "open");
       }},
      {"home-shortcuts", [](ShotContext& c) {
         c.selectTab(QStringLiteral("home"));
         wait(300);
         if (auto* grid = c.find(QStringLiteral("shortcutGridScroll")))
           scrollTo(c, QStringLiteral("homeScroll"), grid->property("y").toDouble());
       }},
      {"home-recent-events", [](ShotContext& c) {
         c.selectTab(QStringLiteral("home"));
         scrollTo(c, QStringLiteral("homeScroll"), 1e9);
       }},
      {"home-about", [](ShotContext& c) { c.app().showAboutDialog(); }},
      {"starter", [](ShotContext& c) {
         c.selectTab(QStringLiteral("starter"));
         c.tab<StarterCalculatorViewModel>(QStringLiteral("starter"))->setAmountText(QStringLiteral("500"));
       }},
      {"starter-plan", [](ShotContext& c) {
         c.selectTab(QStringLiteral("starter"));
         c.tab<StarterCalculatorViewModel>(QStringLiteral("starter"))->setAmountText(QStringLiteral("500"));
         // Let the plan lay out, then scroll to its end.
         QEventLoop loop;
         QTimer::singleShot(300, &loop, &QEventLoop::quit);
         loop.exec();
         if (auto* scroll = c.find(QStringLiteral("starterScroll"))) {
           if (auto* flick = scroll->property("contentItem").value<QObject*>()) {
             const double bottom = flick->property("contentHeight").toDouble() - flick->property("height").toDouble();
             flick->setProperty("contentY", std::max(0.0, bottom));
           }
         }
       }},
      {"starter-empty", [](ShotContext& c) {
         c.selectTab(QStringLiteral("starter"));
         c.tab<StarterCalculatorViewModel>(QStringLiteral("starter"))->setAmountText(QString());
       }},
      {"recipes", [](ShotContext& c) { c.selectTab(QStringLiteral("recipes")); }},
      {"pantry", [](ShotContext& c) { c.selectTab(QStringLiteral("pantry")); }},
      {"pantry-packaging", [](ShotContext& c) {
         c.selectTab(QStringLiteral("pantry"));
         c.tab<PantryViewModel>(QStringLiteral("pantry"))->setCurrentTab(PantryViewModel::PackagingTab);
       }},
      {"pantry-add-form", [](ShotContext& c) {
         c.selectTab(QStringLiteral("pantry"));
         c.tab<PantryViewModel>(QStringLiteral("pantry"))->add();
       }},
      {"pantry-starter-form", [](ShotContext& c) {
         c.selectTab(QStringLiteral("pantry"));
         for (const CostCatalogItem& item : c.app().costCatalogItems())
           if (item.isProtected) c.tab<PantryViewModel>(QStringLiteral("pantry"))->showAddEditCostCatalogItemDialog(item);
       }},
      {"pantry-form-errors", [](ShotContext& c) {
         c.selectTab(QStringLiteral("pantry"));
         auto* pantry = c.tab<PantryViewModel>(QStringLiteral("pantry"));
         PantryItemForm* form = pantry->pantryForm();
         pantry->add();
         form->setQuantity(QStringLiteral("0"));
         form->setPrice(QStringLiteral("-2"));
         form->save();
       }},
      {"pantry-packaging-form", [](ShotContext& c) {
         c.selectTab(QStringLiteral("pantry"));
         auto* pantry = c.tab<PantryViewModel>(QStringLiteral("pantry"));
         pantry->setCurrentTab(PantryViewModel::PackagingTab);
         pantry->editPackagingItem(0);
       }},
      {"pantry-delete-confirm", [](ShotContext& c) {
         c.selectTab(QStringLiteral("pantry"));
         c.tab<PantryViewModel>(QStringLiteral("pantry"))->confirmDeletePantryItem(0);
       }},
      {"bulk-calc", [](ShotContext& c) { c.selectTab(QStringLiteral("bulk")); }},
      {"sales", [](ShotContext& c) { c.selectTab(QStringLiteral("sales")); }},
      {"profit", [](ShotContext& c) { c.selectTab(QStringLiteral("profit")); }},
      {"notice", [](ShotContext& c) {
         c.selectTab(QStringLiteral("home"));
         c.app().showNotice(QStringLiteral("Protected items cannot be deleted."));
       }},
  };
}

}  // namespace crumbwise::app
