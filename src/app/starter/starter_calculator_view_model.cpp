/*
 * Turns the six text fields of the starter calculator into a single feed and a build-up plan. Each
 * setter goes through setField(), which filters the text, announces it and recomputes; the result
 * lines, the shared text and the printed page all read the same calculation_, so they agree. The
 * ratio texts are read from the store during construction and written back once by dispose(),
 * which the quit signal, the destructor or a direct call may reach first.
 */
#include "starter/starter_calculator_view_model.h"

#include <QCoreApplication>
#include <exception>
#include <string>

#include "platform/print_service.h"
#include "platform/share_service.h"
#include "starter/starter_plan_text.h"
#include "storage/preference_store.h"
#include "util/diagnostics.h"
#include "util/format.h"

namespace crumbwise::app {

namespace {

QString fromStd(const std::string& text) { return QString::fromStdString(text); }
QString amount(double x) { return fromStd(StarterPlanText::_fmtAmount(x)); }
const QString kGrams = QStringLiteral(" g");

}  // namespace

// There is no Intermediate answer: an edit is either taken whole or refused at once, and the
// cursor position plays no part.
QValidator::State StarterFieldValidator::validate(QString& input, int& /*pos*/) const {
  return accepts(input) ? Acceptable : Invalid;
}

// The amount and the three ratios use the decimal rule, the steps and rest the digit rule, so
// "2.5" can be a ratio but not a number of steps.
bool StarterFieldValidator::accepts(const QString& text) const {
  const std::string utf8 = text.toStdString();
  return kind_ == Kind::Decimal ? StarterCalculator::acceptsDecimalText(utf8) : StarterCalculator::acceptsDigitText(utf8);
}

StarterCalculatorViewModel::StarterCalculatorViewModel(PreferenceStore* store, ShareService& share,
                                                       PrintService& print, double suggestedAmount, QString unit,
                                                       QObject* parent)
    : QObject(parent),
      store_(store),
      share_(&share),
      print_(&print),
      suggestedAmount_(suggestedAmount),
      unit_(std::move(unit)) {
  // Written straight to the member, as the recompute just below covers it. Without a positive
  // suggestion the amount field starts empty.
  if (suggestedAmount_ > 0) amountText_ = amount(suggestedAmount_);
  _recomputeAll();
  // Runs after a first calculation with the default ratios 1, 5 and 5, so results exist even when
  // nothing is restored.
  _restorePersistedRatios();
  // A tab lives until the app ends; quitting normally is when its ratios get written.
  if (QCoreApplication::instance()) {
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, &StarterCalculatorViewModel::dispose);
  }
}

// The ratio texts still exist while this body runs, and so must the store. After a normal quit the
// flag in dispose() makes this a no-op.
StarterCalculatorViewModel::~StarterCalculatorViewModel() { dispose(); }

// The common path of the six setters: `field` is the member to change and `changed` the signal
// that belongs to it.
void StarterCalculatorViewModel::setField(QString& field, const QString& text, const StarterFieldValidator& filter,
                                          void (StarterCalculatorViewModel::*changed)()) {
  if (!filter.accepts(text)) {
    // Tell the page anyway so a field that already shows the refused text snaps back.
    emit(this->*changed)();
    return;
  }
  // An unchanged text ends here, so a page that writes back what it was just told causes no
  // further signals.
  if (field == text) return;
  field = text;
  // Sent before the recompute, so a slot on this signal sees the new text but still the old
  // results; those follow with resultsChanged.
  emit(this->*changed)();
  _recomputeAll();
}

void StarterCalculatorViewModel::setAmountText(const QString& text) {
  setField(amountText_, text, decimalValidator_, &StarterCalculatorViewModel::amountTextChanged);
}
void StarterCalculatorViewModel::setStarterRatioText(const QString& text) {
  setField(starterRatioText_, text, decimalValidator_, &StarterCalculatorViewModel::starterRatioTextChanged);
}
void StarterCalculatorViewModel::setWaterRatioText(const QString& text) {
  setField(waterRatioText_, text, decimalValidator_, &StarterCalculatorViewModel::waterRatioTextChanged);
}
void StarterCalculatorViewModel::setFlourRatioText(const QString& text) {
  setField(flourRatioText_, text, decimalValidator_, &StarterCalculatorViewModel::flourRatioTextChanged);
}
void StarterCalculatorViewModel::setStepsText(const QString& text) {
  setField(stepsText_, text, digitsValidator_, &StarterCalculatorViewModel::stepsTextChanged);
}
void StarterCalculatorViewModel::setRestText(const QString& text) {
  setField(restText_, text, digitsValidator_, &StarterCalculatorViewModel::restTextChanged);
}

QString StarterCalculatorViewModel::useSuggestedLabel() const {
  return QStringLiteral("Use ") + amount(suggestedAmount_) + kGrams;
}

QString StarterCalculatorViewModel::singleFeedSeedLine() const {
  return QStringLiteral("Seed starter: ") + amount(calculation_.singleFeed.seed) + kGrams;
}
QString StarterCalculatorViewModel::singleFeedWaterLine() const {
  return QStringLiteral("Water:         ") + amount(calculation_.singleFeed.water) + kGrams;
}
QString StarterCalculatorViewModel::singleFeedFlourLine() const {
  return QStringLiteral("Flour:         ") + amount(calculation_.singleFeed.flour) + kGrams;
}

QString StarterCalculatorViewModel::emptyPlanMessage() const { return QString::fromUtf8(StarterPlanText::kEmptyPlanMessage); }

QString StarterCalculatorViewModel::finalTotalLine() const {
  return QStringLiteral("Final total: ") + amount(calculation_.plan.finalTotal) + kGrams;
}

StarterFields StarterCalculatorViewModel::fields() const {
  StarterFields f;
  f.amount = amountText_.toStdString();
  f.starterRatio = starterRatioText_.toStdString();
  f.waterRatio = waterRatioText_.toStdString();
  f.flourRatio = flourRatioText_.toStdString();
  f.steps = stepsText_.toStdString();
  f.rest = restText_.toStdString();
  return f;
}

void StarterCalculatorViewModel::_recomputeAll() {
  calculation_ = StarterCalculator::calculate(fields(), suggestedAmount_);
  // The step rows are replaced before the signal, so a slot that reads both rows and lines gets
  // them from one calculation.
  planSteps_.setPlan(calculation_.plan);
  emit resultsChanged();
}

// Each setter that changes its text recomputes by itself. Going from 1:5:5 to 1:2:2 skips the
// starter part, calculates 1:2:5 and then 1:2:2, so listeners briefly see the middle result.
void StarterCalculatorViewModel::_applyRatioPreset(const QString& water, const QString& flour) {
  setStarterRatioText(QStringLiteral("1"));
  setWaterRatioText(water);
  setFlourRatioText(flour);
}

void StarterCalculatorViewModel::useSuggestedAmount() { setAmountText(amount(suggestedAmount_)); }

QString StarterCalculatorViewModel::_planPlainText() const {
  return fromStd(StarterPlanText::_planPlainText(calculation_.plan, fields(), unit_.toStdString()));
}

void StarterCalculatorViewModel::_sharePlan() {
  if (share_) share_->shareText(_planPlainText(), QString::fromUtf8(StarterPlanText::kShareSubject));
}

void StarterCalculatorViewModel::_printPlan() {
  if (print_) print_->print(StarterPlanText::planDocument(_planPlainText().toStdString()));
}

void StarterCalculatorViewModel::_restorePersistedRatios() {
  if (!store_) return;
  // All three values are read before a field is touched, so a read that throws leaves the defaults
  // standing.
  try {
    const auto starter = store_->getString(std::string(StarterCalculator::kStarterRatioKey));
    const auto water = store_->getString(std::string(StarterCalculator::kWaterRatioKey));
    const auto flour = store_->getString(std::string(StarterCalculator::kFlourRatioKey));
    const auto present = [](const std::optional<std::string>& v) { return v && !trim(*v).empty(); };
    // All or nothing: a stored 1 and 10 with a blank flour part keeps 1:5:5 rather than mixing
    // stored and default parts into a ratio that was not entered.
    if (!present(starter) || !present(water) || !present(flour)) return;
    // As stored, untrimmed; they were typed into these fields.
    starterRatioText_ = fromStd(*starter);
    waterRatioText_ = fromStd(*water);
    flourRatioText_ = fromStd(*flour);
  } catch (const std::exception& e) {
    diag::log(std::string("Could not read the starter ratios: ") + e.what());
    return;
  }
  // The members were set directly, not through the setters, so the signals are sent by hand and
  // one recompute serves all three.
  emit starterRatioTextChanged();
  emit waterRatioTextChanged();
  emit flourRatioTextChanged();
  _recomputeAll();
}

void StarterCalculatorViewModel::dispose() {
  if (disposed_) return;
  // Set before the writing, so a failed save is not tried again by a later call.
  disposed_ = true;
  if (!store_) return;
  const std::string starter = starterRatioText_.toStdString();
  const std::string water = waterRatioText_.toStdString();
  const std::string flour = flourRatioText_.toStdString();
  // Failures are logged, not passed on: this also runs from the destructor, where an escaping
  // exception would end the program.
  try {
    store_->setString(std::string(StarterCalculator::kStarterRatioKey), starter);
    store_->setString(std::string(StarterCalculator::kWaterRatioKey), water);
    store_->setString(std::string(StarterCalculator::kFlourRatioKey), flour);
  } catch (const std::exception& e) {
    diag::log(std::string("Could not save the starter ratios: ") + e.what());
  }
}

}  // namespace crumbwise::app
