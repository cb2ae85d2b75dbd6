#pragma once
#include <QObject>
#include <QString>
#include <QStringList>
#include <QValidator>
#include <QtQml/qqmlregistration.h>

#include "starter/starter_calculator.h"
#include "starter/starter_plan_step_list_model.h"
#include "starter/starter_ratio_preset_list_model.h"

namespace crumbwise {
class PreferenceStore;
class PrintService;
class ShareService;
}  // namespace crumbwise

namespace crumbwise::app {

// Refuses any edit of a starter field whose result the field does not take, so the field keeps
// its previous text: digits with at most one point, or digits only.
class StarterFieldValidator : public QValidator {
  Q_OBJECT

 public:
  enum class Kind { Decimal, Digits };
  explicit StarterFieldValidator(Kind kind, QObject* parent = nullptr) : QValidator(parent), kind_(kind) {}
  State validate(QString& input, int& pos) const override;
  bool accepts(const QString& text) const;

 private:
  Kind kind_;
};

// The Starter tab (and the same screen opened over the bulk results): the six fields, the single
// feed and the build-up plan, recomputed on every change. The ratio fields are remembered in the
// preference store when the screen is disposed, which includes the app quitting normally.
// A screen that opens it as a page of its own creates it as its child, with the suggested amount.
class StarterCalculatorViewModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the Starter tab or by the screen that opens the calculator.")
  Q_PROPERTY(QString amountText READ amountText WRITE setAmountText NOTIFY amountTextChanged)
  Q_PROPERTY(QString starterRatioText READ starterRatioText WRITE setStarterRatioText NOTIFY starterRatioTextChanged)
  Q_PROPERTY(QString waterRatioText READ waterRatioText WRITE setWaterRatioText NOTIFY waterRatioTextChanged)
  Q_PROPERTY(QString flourRatioText READ flourRatioText WRITE setFlourRatioText NOTIFY flourRatioTextChanged)
  Q_PROPERTY(QString stepsText READ stepsText WRITE setStepsText NOTIFY stepsTextChanged)
  Q_PROPERTY(QString restText READ restText WRITE setRestText NOTIFY restTextChanged)

  Q_PROPERTY(QValidator* decimalValidator READ decimalValidator CONSTANT)
  Q_PROPERTY(QValidator* digitsValidator READ digitsValidator CONSTANT)

  Q_PROPERTY(double suggestedAmount READ suggestedAmount CONSTANT)
  Q_PROPERTY(QString unit READ unit CONSTANT)
  Q_PROPERTY(bool hasSuggestedAmount READ hasSuggestedAmount CONSTANT)
  // "Use 500 g"
  Q_PROPERTY(QString useSuggestedLabel READ useSuggestedLabel CONSTANT)
  // The "Quick Ratios" chips.
  Q_PROPERTY(crumbwise::app::StarterRatioPresetListModel* ratioPresets READ ratioPresets CONSTANT)

  // "Seed starter: 46 g" and the water and flour lines of the single feed.
  Q_PROPERTY(QString singleFeedSeedLine READ singleFeedSeedLine NOTIFY resultsChanged)
  Q_PROPERTY(QString singleFeedWaterLine READ singleFeedWaterLine NOTIFY resultsChanged)
  Q_PROPERTY(QString singleFeedFlourLine READ singleFeedFlourLine NOTIFY resultsChanged)
  Q_PROPERTY(bool hasPlan READ hasPlan NOTIFY resultsChanged)
  Q_PROPERTY(QString emptyPlanMessage READ emptyPlanMessage CONSTANT)
  // One row per feeding of the plan.
  Q_PROPERTY(crumbwise::app::StarterPlanStepListModel* planSteps READ planSteps CONSTANT)
  // "Final total: 500 g"
  Q_PROPERTY(QString finalTotalLine READ finalTotalLine NOTIFY resultsChanged)

 public:
  // The store and services must outlive the view-model; a null store remembers nothing.
  StarterCalculatorViewModel(PreferenceStore* store, ShareService& share, PrintService& print,
                             double suggestedAmount = 0, QString unit = QStringLiteral("g"),
                             QObject* parent = nullptr);
  ~StarterCalculatorViewModel() override;

  QString amountText() const { return amountText_; }
  QString starterRatioText() const { return starterRatioText_; }
  QString waterRatioText() const { return waterRatioText_; }
  QString flourRatioText() const { return flourRatioText_; }
  QString stepsText() const { return stepsText_; }
  QString restText() const { return restText_; }
  // An edit the field would refuse leaves the text as it was.
  void setAmountText(const QString& text);
  void setStarterRatioText(const QString& text);
  void setWaterRatioText(const QString& text);
  void setFlourRatioText(const QString& text);
  void setStepsText(const QString& text);
  void setRestText(const QString& text);

  QValidator* decimalValidator() { return &decimalValidator_; }
  QValidator* digitsValidator() { return &digitsValidator_; }

  double suggestedAmount() const { return suggestedAmount_; }
  QString unit() const { return unit_; }
  bool hasSuggestedAmount() const { return suggestedAmount_ > 0; }
  QString useSuggestedLabel() const;
  StarterRatioPresetListModel* ratioPresets() { return &ratioPresets_; }

  QString singleFeedSeedLine() const;
  QString singleFeedWaterLine() const;
  QString singleFeedFlourLine() const;
  bool hasPlan() const { return !calculation_.plan.steps.empty(); }
  QString emptyPlanMessage() const;
  StarterPlanStepListModel* planSteps() { return &planSteps_; }
  QString finalTotalLine() const;

  const StarterCalculation& calculation() const { return calculation_; }
  StarterFields fields() const;

  // "Recalculate": the single feed and the plan from the six fields again.
  Q_INVOKABLE void recalculate() { _recomputeAll(); }
  // A "Quick Ratios" chip: starter part "1", water and flour as given.
  Q_INVOKABLE void applyRatioPreset(const QString& water, const QString& flour) { _applyRatioPreset(water, flour); }
  // The "Use … g" button: the suggested amount into the amount field.
  Q_INVOKABLE void useSuggestedAmount();
  // The plan as shared and printed.
  Q_INVOKABLE QString planPlainText() const { return _planPlainText(); }
  // Share sheet with the plain-text plan, subject "Starter Build Plan".
  Q_INVOKABLE void sharePlan() { _sharePlan(); }
  // Print dialog with the plan on an A4 page.
  Q_INVOKABLE void printPlan() { _printPlan(); }
  // Writes the three ratio texts as they are now; later calls do nothing.
  Q_INVOKABLE void dispose();

 signals:
  void amountTextChanged();
  void starterRatioTextChanged();
  void waterRatioTextChanged();
  void flourRatioTextChanged();
  void stepsTextChanged();
  void restTextChanged();
  void resultsChanged();

 private:
  // Recomputes the single feed and the plan from the six fields.
  void _recomputeAll();
  void _applyRatioPreset(const QString& water, const QString& flour);
  QString _planPlainText() const;
  void _sharePlan();
  void _printPlan();
  // Puts the remembered ratios into the ratio fields when all three are there and not blank.
  void _restorePersistedRatios();

  // Sets a field (when the filter takes the text) and recomputes.
  void setField(QString& field, const QString& text, const StarterFieldValidator& filter,
                void (StarterCalculatorViewModel::*changed)());

  PreferenceStore* store_;
  ShareService* share_;
  PrintService* print_;
  const double suggestedAmount_;
  const QString unit_;
  StarterFieldValidator decimalValidator_{StarterFieldValidator::Kind::Decimal};
  StarterFieldValidator digitsValidator_{StarterFieldValidator::Kind::Digits};

  QString amountText_;
  QString starterRatioText_ = QStringLiteral("1");
  QString waterRatioText_ = QStringLiteral("5");
  QString flourRatioText_ = QStringLiteral("5");
  QString stepsText_ = QStringLiteral("3");
  QString restText_ = QStringLiteral("4");
  StarterCalculation calculation_{SingleFeed{}, StarterPlan::empty()};
  StarterPlanStepListModel planSteps_;
  StarterRatioPresetListModel ratioPresets_;
  bool disposed_ = false;
};

}  // namespace crumbwise::app
