#include <QEventLoop>
#include <QTimer>
#include <algorithm>

#include "pantry/pantry_view_model.h"
#include "sales/event_planner_view_model.h"
#include "sales/sale_event_editor_view_model.h"
#include "sales/sales_list_view_model.h"
#include "screenshots/screenshot_runner.h"
#include "shell/app_controller.h"
#include "starter/starter_calculator_view_model.h"

namespace crumbwise::app {

namespace {

SalesListViewModel* salesTab(ShotContext& c) {
  c.selectTab(QStringLiteral("sales"));
  return c.tab<SalesListViewModel>(QStringLiteral("sales"));
}

// The page view-model the next action of the Sales tab (or a page of it) asks to push.
template <typename ViewModel, typename Source, typename Action>
ViewModel* pushedBy(Source* source, Action&& action) {
  ViewModel* pushed = nullptr;
  const auto connection = QObject::connect(source, &Source::pageRequested, source, [&pushed](const QUrl&, QObject* vm) {
    if (!pushed) pushed = qobject_cast<ViewModel*>(vm);
  });
  action();
  QObject::disconnect(connection);
  return pushed;
}

SaleEventEditorViewModel* editorWithProducts(ShotContext& c) {
  SalesListViewModel* sales = salesTab(c);
  auto* editor = pushedBy<SaleEventEditorViewModel>(sales, [sales] { sales->addEvent(); });
  if (!editor) return nullptr;
  editor->setName(QStringLiteral("Riverside Market"));
  editor->setLocation(QStringLiteral("Riverside Park"));
  editor->setDiscountText(QStringLiteral("10"));
  for (int card = 0; card < 2 && card < static_cast<int>(editor->recipeChoices().size()); ++card) {
    if (card > 0) editor->addCard();
    editor->chooseRecipe(card, card);
    editor->chooseSaleLabel(card, 0);
    editor->choosePackaging(card, 1);
    editor->setQuantityText(card, card == 0 ? QStringLiteral("12") : QStringLiteral("8"));
  }
  return editor;
}

}  // namespace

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
      {"sales-filtered", [](ShotContext& c) {
         SalesListViewModel* sales = salesTab(c);
         sales->setSearchText(QStringLiteral("market"));
         sales->setDateRange(QStringLiteral("2025-01-01"), QStringLiteral("2025-12-31"));
       }},
      {"sales-editor-new", [](ShotContext& c) { salesTab(c)->addEvent(); }},
      {"sales-editor-products", [](ShotContext& c) { editorWithProducts(c); }},
      {"sales-editor-errors", [](ShotContext& c) {
         SalesListViewModel* sales = salesTab(c);
         auto* editor = pushedBy<SaleEventEditorViewModel>(sales, [sales] { sales->addEvent(); });
         if (!editor) return;
         editor->setMiscFeesText(QStringLiteral("-5"));
         editor->addCard();
         editor->chooseRecipe(1, 0);
         editor->setQuantityText(1, QStringLiteral("4"));
         editor->setSoldText(1, QStringLiteral("6"));
         editor->save();
       }},
      {"sales-details", [](ShotContext& c) {
         SalesListViewModel* sales = salesTab(c);
         if (!sales->shownEvents().empty()) sales->openDetails(QString::fromStdString(sales->shownEvents().front().id));
       }},
      {"sales-planner", [](ShotContext& c) {
         SalesListViewModel* sales = salesTab(c);
         auto* planner = pushedBy<EventPlannerViewModel>(sales, [sales] { sales->openPlanner(); });
         if (!planner || !planner->storedPlans().empty()) return;
         // Two plans on the selected day (today) and one a week on.
         const struct { const char* title; int hour; const char* location; } plans[] = {
             {"Harvest Fair", -1, "Town Square"}, {"Bakery pop-up", 10, "Maple Street"}};
         for (const auto& plan : plans) {
           planner->addPlan();
           PlanDialogForm* dialog = planner->dialog();
           dialog->setTitleText(QString::fromUtf8(plan.title));
           dialog->setLocationText(QString::fromUtf8(plan.location));
           if (plan.hour >= 0) {
             dialog->setAllDay(false);
             dialog->pickTime(plan.hour, 30);
           }
           dialog->save();
         }
         for (int cell = 0; cell < planner->days()->count(); ++cell)
           if (planner->days()->value(cell, "selected").toBool() && cell + 7 < 42) {
             planner->addPlanOn(cell + 7);
             planner->dialog()->setTitleText(QStringLiteral("Holiday orders"));
             planner->dialog()->save();
             break;
           }
       }},
      {"sales-planner-dialog", [](ShotContext& c) {
         SalesListViewModel* sales = salesTab(c);
         auto* planner = pushedBy<EventPlannerViewModel>(sales, [sales] { sales->openPlanner(); });
         if (!planner) return;
         planner->addPlan();
         planner->dialog()->setTitleText(QStringLiteral("Winter Market"));
         planner->dialog()->setAllDay(false);
         planner->dialog()->pickTime(9, 0);
         planner->dialog()->setLocationText(QStringLiteral("Old Mill Hall"));
       }},
      {"profit", [](ShotContext& c) { c.selectTab(QStringLiteral("profit")); }},
      {"notice", [](ShotContext& c) {
         c.selectTab(QStringLiteral("home"));
         c.app().showNotice(QStringLiteral("Protected items cannot be deleted."));
       }},
  };
}

}  // namespace crumbwise::app
