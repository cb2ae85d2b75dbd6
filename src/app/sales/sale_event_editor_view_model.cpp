/*
 * Connects the editor page to SaleEventForm, which holds the entered values. Setters convert the
 * text, pass it to the form and emit signals, while card indexes coming from the page are checked
 * here before the form sees them. The card rows are not edited in place: refreshCards rebuilds
 * them from the form, its estimates and the messages of the last save. save asks the form for an
 * outcome, shows its errors and, if an event came back, asks the page to close and then hands the
 * event to the opener.
 */
#include "sales/sale_event_editor_view_model.h"

#include "sales/day_text.h"
#include "sales/sale_event_fields.h"

namespace crumbwise::app {

namespace {

QString q(const std::string& text) { return QString::fromStdString(text); }
// An absent text becomes an empty string, which is how a missing error message reaches the page.
QString q(const std::optional<std::string>& text) { return text ? q(*text) : QString(); }

QStringList labelsOf(const std::vector<product_card::Choice>& choices) {
  QStringList labels;
  for (const product_card::Choice& choice : choices) labels << q(choice.label);
  return labels;
}

// Maps "nothing selected" to -1, so an unset choice stays distinct from the first entry, index 0.
int indexOr(const std::optional<std::size_t>& index) { return index ? static_cast<int>(*index) : -1; }

}  // namespace

SaleEventEditorViewModel::SaleEventEditorViewModel(std::optional<SaleEvent> event, std::vector<Recipe> recipes,
                                                   std::vector<PackagingItem> packagingItems,
                                                   std::vector<CostCatalogItem> pantryItems, QObject* parent,
                                                   DateTime now)
    : QObject(parent),
      form_(std::move(event), std::move(recipes), std::move(packagingItems), std::move(pantryItems), now),
      cards_({"heading", "canRemove", "recipeIndex", "saleLabelChoices", "saleLabelIndex", "packagingIndex",
              "quantityText", "soldText", "priceText", "quantitySuffix", "priceLabel", "hasEstimate", "cogsLine",
              "revenueLine", "profitLine", "profitIsLoss", "recipeError", "saleLabelError", "quantityError",
              "soldError", "priceError", "unpricedNote"},
             this) {
  refreshCards();
}

// Rebuilds all rows from the form, in the order of the role names listed in the constructor. It
// also emits editedChanged, which is why the card text setters need no signal of their own.
void SaleEventEditorViewModel::refreshCards() {
  namespace f = sale_event_fields;
  std::vector<QVariantList> rows;
  const auto& drafts = form_.cards();
  for (std::size_t i = 0; i < drafts.size(); ++i) {
    const ProductCardDraft& draft = drafts[i];
    const std::optional<product_card::Estimate> estimate = form_.estimate(i);
    // errors_.cards can be shorter than the card list: it is empty before the first save, and a
    // card added later has no entry yet. Such cards get blank messages.
    const ProductCardErrors errors = i < errors_.cards.size() ? errors_.cards[i] : ProductCardErrors{};
    rows.push_back({q(f::productHeading(i)), form_.canRemoveCards(), indexOr(form_.selectedRecipeIndex(i)),
                    labelsOf(form_.saleLabelChoices(i)), indexOr(form_.selectedSaleLabelIndex(i)),
                    indexOr(form_.selectedPackagingIndex(i)), q(draft.quantityText), q(draft.soldText),
                    q(draft.priceText), q(f::quantitySuffix(draft.line.unit)), q(f::priceLabel(draft.line.unit)),
                    estimate.has_value(), estimate ? q(estimate->cogsLine) : QString(),
                    estimate ? q(estimate->revenueLine) : QString(), estimate ? q(estimate->profitLine) : QString(),
                    estimate && estimate->profitIsLoss, q(errors.recipe), q(errors.saleLabel), q(errors.quantity),
                    q(errors.sold), q(errors.price), estimate ? q(estimate->unpricedNote) : QString()});
  }
  cards_.setRows(std::move(rows));
  emit editedChanged();
}

// Used after adding or removing a card and after a choice on one. Typing in a card calls
// refreshCards directly, since it touches no property that formChanged announces.
void SaleEventEditorViewModel::changed() {
  emit formChanged();
  emit editedChanged();
  refreshCards();
}

void SaleEventEditorViewModel::setName(const QString& text) {
  form_.setName(text.toStdString());
  emit formChanged();
  emit editedChanged();
}

QString SaleEventEditorViewModel::dateIso() const { return isoDay(form_.selectedDate()); }
QString SaleEventEditorViewModel::datePickerFirstIso() const { return isoDay(form_.datePickerFirst()); }
QString SaleEventEditorViewModel::datePickerLastIso() const { return isoDay(form_.datePickerLast()); }

void SaleEventEditorViewModel::pickDate(const QString& day) {
  // A day that cannot be read leaves the form's date as it was and emits nothing.
  if (const std::optional<DateTime> picked = dayFromIso(day)) {
    form_.pickDate(*picked);
    emit formChanged();
  emit editedChanged();
  }
}

QStringList SaleEventEditorViewModel::channelChoices() {
  QStringList labels;
  for (const auto& [channel, label] : SaleEventForm::channelChoices()) labels << q(label);
  return labels;
}

// Looks the form's channel up in the same list channelChoices labels, so the index fits the page's
// selector.
int SaleEventEditorViewModel::channelIndex() const {
  const auto choices = SaleEventForm::channelChoices();
  for (std::size_t i = 0; i < choices.size(); ++i)
    if (form_.channel() == choices[i].first) return static_cast<int>(i);
  return -1;
}

void SaleEventEditorViewModel::setChannelIndex(int index) {
  const auto choices = SaleEventForm::channelChoices();
  // Rejects -1 as well, so a selector reporting "no selection" cannot clear a channel already
  // chosen.
  if (index < 0 || index >= static_cast<int>(choices.size())) return;
  form_.setChannel(choices[static_cast<std::size_t>(index)].first);
  emit formChanged();
  emit editedChanged();
}

void SaleEventEditorViewModel::setLocation(const QString& text) {
  form_.setLocation(text.toStdString());
  emit formChanged();
  emit editedChanged();
}
void SaleEventEditorViewModel::setSeller(const QString& text) {
  form_.setSeller(text.toStdString());
  emit formChanged();
  emit editedChanged();
}
void SaleEventEditorViewModel::setNotes(const QString& text) {
  form_.setNotes(text.toStdString());
  emit formChanged();
  emit editedChanged();
}
void SaleEventEditorViewModel::setDiscountText(const QString& text) {
  form_.setDiscountText(text.toStdString());
  emit formChanged();
  emit editedChanged();
}
void SaleEventEditorViewModel::setMiscFeesText(const QString& text) {
  form_.setMiscFeesText(text.toStdString());
  emit formChanged();
  emit editedChanged();
}

QString SaleEventEditorViewModel::nameError() const { return q(errors_.name); }
QString SaleEventEditorViewModel::channelError() const { return q(errors_.channel); }
QString SaleEventEditorViewModel::miscFeesError() const { return q(errors_.miscFees); }

QStringList SaleEventEditorViewModel::recipeChoices() const { return labelsOf(form_.recipeChoices()); }
QStringList SaleEventEditorViewModel::packagingChoices() const { return labelsOf(form_.packagingChoices()); }

void SaleEventEditorViewModel::addCard() {
  form_.addCard();
  changed();
}

void SaleEventEditorViewModel::removeCard(int card) {
  // The form decides whether a card may go; the same answer fills the canRemove role, so the page
  // and this check agree.
  if (!validCard(card) || !form_.canRemoveCards()) return;
  // With cards 0, 1 and 2 all holding messages, removing card 1 moves card 2 to index 1, and
  // erasing entry 1 of the errors moves its messages along. A card past the end of the errors has
  // nothing to erase.
  form_.removeCard(static_cast<std::size_t>(card));
  // The messages belong to their cards, so they move with the remaining ones.
  if (card < static_cast<int>(errors_.cards.size())) errors_.cards.erase(errors_.cards.begin() + card);
  changed();
}

void SaleEventEditorViewModel::chooseRecipe(int card, int choice) {
  if (!validCard(card) || choice < 0 || choice >= static_cast<int>(form_.recipeChoices().size())) return;
  form_.chooseRecipe(static_cast<std::size_t>(card), static_cast<std::size_t>(choice));
  changed();
}

void SaleEventEditorViewModel::chooseSaleLabel(int card, int choice) {
  // Sale label choices are asked for per card, unlike the recipe and packaging choices, so the
  // card index has to be checked before the list is fetched.
  if (!validCard(card) || choice < 0 ||
      choice >= static_cast<int>(form_.saleLabelChoices(static_cast<std::size_t>(card)).size()))
    return;
  form_.chooseSaleLabel(static_cast<std::size_t>(card), static_cast<std::size_t>(choice));
  changed();
}

void SaleEventEditorViewModel::choosePackaging(int card, int choice) {
  if (!validCard(card) || choice < 0 || choice >= static_cast<int>(form_.packagingChoices().size())) return;
  form_.choosePackaging(static_cast<std::size_t>(card), static_cast<std::size_t>(choice));
  changed();
}

void SaleEventEditorViewModel::setQuantityText(int card, const QString& text) {
  // The text goes to the form unparsed, and the rebuilt rows then show the estimate for the new
  // input.
  if (!validCard(card)) return;
  form_.setQuantityText(static_cast<std::size_t>(card), text.toStdString());
  refreshCards();
}
void SaleEventEditorViewModel::setSoldText(int card, const QString& text) {
  if (!validCard(card)) return;
  form_.setSoldText(static_cast<std::size_t>(card), text.toStdString());
  refreshCards();
}
void SaleEventEditorViewModel::setPriceText(int card, const QString& text) {
  if (!validCard(card)) return;
  form_.setPriceText(static_cast<std::size_t>(card), text.toStdString());
  refreshCards();
}

bool SaleEventEditorViewModel::save() {
  SaleEventSaveOutcome outcome = form_.save();
  // Replaced on success too, so messages from an earlier failed press disappear.
  errors_ = outcome.errors;
  emit errorsChanged();
  refreshCards();
  // Independent of whether an event came back: a notice is passed on for a failed save as well, if
  // a callback is set.
  if (outcome.notice && notice_) notice_(q(*outcome.notice));
  if (!outcome.event) return false;
  // Set before closeRequested, so hasUnsavedChanges is already false when the page reacts and
  // leaving does not ask about changes just saved.
  leftSaved_ = true;
  emit editedChanged();
  // The page goes first, so an opener that closes its own page on the result closes the one below.
  emit closeRequested();
  if (saved_) saved_(*outcome.event);
  return true;
}

}  // namespace crumbwise::app
