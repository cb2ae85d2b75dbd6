#include <QEventLoop>
#include <QTimer>
#include <algorithm>

#include "pantry/pantry_view_model.h"
#include "recipes/recipe_details_view_model.h"
#include "recipes/recipe_editor_view_model.h"
#include "recipes/recipe_scaler_view_model.h"
#include "recipes/recipes_list_view_model.h"
#include "screenshots/screenshot_runner.h"
#include "shell/app_controller.h"
#include "starter/starter_calculator_view_model.h"

namespace crumbwise::app {

std::vector<Shot> screenshotShots() {
  return {
      {"home", [](ShotContext& c) { c.selectTab(QStringLiteral("home")); }},
      {"home-menu", [](ShotContext& c) {
         c.selectTab(QStringLiteral("home"));
         if (auto* menu = c.find(QStringLiteral("overflowMenu"))) QMetaObject::invokeMethod(menu, "open");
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
      {"recipes-folder", [](ShotContext& c) {
         c.selectTab(QStringLiteral("recipes"));
         c.tab<RecipesListViewModel>(QStringLiteral("recipes"))->selectChip(2);
       }},
      {"recipes-move-to-folder", [](ShotContext& c) {
         c.selectTab(QStringLiteral("recipes"));
         c.tab<RecipesListViewModel>(QStringLiteral("recipes"))->activateMenuEntry(0, 1);
       }},
      {"recipe-editor-new", [](ShotContext& c) {
         c.selectTab(QStringLiteral("recipes"));
         c.tab<RecipesListViewModel>(QStringLiteral("recipes"))->addRecipe();
       }},
      {"recipe-editor-errors", [](ShotContext& c) {
         c.selectTab(QStringLiteral("recipes"));
         auto* list = c.tab<RecipesListViewModel>(QStringLiteral("recipes"));
         list->addRecipe();
         if (auto* editor = qobject_cast<RecipeEditorViewModel*>(list->openPage())) {
           editor->setSaleOptionItemsPerPackage(0, QStringLiteral("2.5"));
           editor->save();
         }
       }},
      {"recipe-editor-clone", [](ShotContext& c) {
         c.selectTab(QStringLiteral("recipes"));
         c.tab<RecipesListViewModel>(QStringLiteral("recipes"))->activateMenuEntry(1, 3);
       }},
      {"recipe-details", [](ShotContext& c) {
         c.selectTab(QStringLiteral("recipes"));
         c.tab<RecipesListViewModel>(QStringLiteral("recipes"))->openDetails(1);
       }},
      {"recipe-scaler", [](ShotContext& c) {
         c.selectTab(QStringLiteral("recipes"));
         auto* list = c.tab<RecipesListViewModel>(QStringLiteral("recipes"));
         list->activateMenuEntry(1, 0);
         if (auto* scaler = qobject_cast<RecipeScalerViewModel*>(list->openPage()))
           scaler->setTargetWeightText(QStringLiteral("1500"));
       }},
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
