#include <QEventLoop>
#include <QTimer>
#include <algorithm>

#include "controller/app_controller.h"
#include "screenshots/screenshot_runner.h"

namespace crumbwise::app {

std::vector<Shot> screenshotShots() {
  return {
      {"home", [](ShotContext& c) { c.selectTab(0); }},
      {"home-menu", [](ShotContext& c) {
         c.selectTab(0);
         if (auto* menu = c.find(QStringLiteral("overflowMenu"))) QMetaObject::invokeMethod(menu, "open");
       }},
      {"home-about", [](ShotContext& c) { c.app()._showAboutDialog(); }},
      {"starter", [](ShotContext& c) {
         c.selectTab(1);
         c.app().starter()->setAmountText(QStringLiteral("500"));
       }},
      {"starter-plan", [](ShotContext& c) {
         c.selectTab(1);
         c.app().starter()->setAmountText(QStringLiteral("500"));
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
         c.selectTab(1);
         c.app().starter()->setAmountText(QString());
       }},
      {"recipes", [](ShotContext& c) { c.selectTab(2); }},
      {"pantry", [](ShotContext& c) { c.selectTab(3); }},
      {"pantry-packaging", [](ShotContext& c) {
         c.selectTab(3);
         c.app().pantry()->setCurrentTab(PantryViewModel::PackagingTab);
       }},
      {"pantry-add-form", [](ShotContext& c) {
         c.selectTab(3);
         c.app().pantry()->add();
       }},
      {"pantry-starter-form", [](ShotContext& c) {
         c.selectTab(3);
         for (const CostCatalogItem& item : c.app().costCatalogItems())
           if (item.isProtected) c.app().pantry()->showAddEditCostCatalogItemDialog(item);
       }},
      {"pantry-form-errors", [](ShotContext& c) {
         c.selectTab(3);
         PantryItemForm* form = c.app().pantry()->pantryForm();
         c.app().pantry()->add();
         form->setQuantity(QStringLiteral("0"));
         form->setPrice(QStringLiteral("-2"));
         form->save();
       }},
      {"pantry-packaging-form", [](ShotContext& c) {
         c.selectTab(3);
         c.app().pantry()->setCurrentTab(PantryViewModel::PackagingTab);
         c.app().pantry()->editPackagingItem(0);
       }},
      {"pantry-delete-confirm", [](ShotContext& c) {
         c.selectTab(3);
         c.app().pantry()->confirmDeletePantryItem(0);
       }},
      {"bulk-calc", [](ShotContext& c) { c.selectTab(4); }},
      {"sales", [](ShotContext& c) { c.selectTab(5); }},
      {"profit", [](ShotContext& c) { c.selectTab(6); }},
      {"notice", [](ShotContext& c) {
         c.selectTab(0);
         c.app().showNotice(QStringLiteral("Protected items cannot be deleted."));
       }},
  };
}

}  // namespace crumbwise::app
