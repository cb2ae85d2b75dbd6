/*
 * Holds the state of the sale-event editor: the event being edited, the texts of its fields and
 * one draft for each product card. The setters keep a typed text and the number read from it side
 * by side, so estimates follow the typing while the text stays as entered. Picking a recipe or
 * sale label changes the line through product_card and rebuilds the card's texts from it. save()
 * validates, prices the lines and hands back a finished event; it stores nothing itself.
 */
#include "sales/sale_event_form.h"

#include <stdexcept>

#include "costing/discount.h"
#include "sales/sale_event_fields.h"
#include "sales/sale_event_save.h"
#include "util/format.h"
#include "util/json.h"

namespace crumbwise {
namespace {

namespace fields = sale_event_fields;

std::optional<std::string> trimmedOrAbsent(const std::string& text) {
  std::string t = trim(text);
  if (t.empty()) return std::nullopt;
  return t;
}

DateTime pickerFirst() { return DateTime::local(2023, 1, 1); }
DateTime pickerLast() { return DateTime::local(2030, 1, 1); }

}  // namespace

bool SaleEventFormErrors::any() const {
  if (name || channel || miscFees) return true;
  for (const ProductCardErrors& c : cards) {
    if (c.any()) return true;
  }
  return false;
}

SaleEventForm::SaleEventForm(std::optional<SaleEvent> event, std::vector<Recipe> recipes,
                             std::vector<PackagingItem> packagingItems, std::vector<CostCatalogItem> pantryItems,
                             DateTime now)
    : opened_(std::move(event)),
      recipes_(std::move(recipes)),
      packaging_(std::move(packagingItems)),
      pantry_(std::move(pantryItems)) {
  if (opened_) {
    current_ = *opened_;
    selectedDate_ = current_.eventDate;
    channel_ = current_.channel;
    name_ = current_.name;
    location_ = current_.locationName.value_or("");
    seller_ = current_.sellerName.value_or("");
    notes_ = current_.notes.value_or("");
    for (const SaleProduct& line : current_.productsPrepared) cards_.push_back(draftFor(line));
  } else {
    current_ = SaleEvent::create("", now, SaleChannel::FarmersMarket, {});
    selectedDate_ = now;
    channel_ = SaleChannel::FarmersMarket;
    cards_.push_back(draftFor(SaleProduct::empty()));
  }
  discountText_ = fields::discountText(current_.discountPercentage);
  miscFeesText_ = fields::miscFeesText(current_.miscFees);
  // Has to come last: it records the texts as opened, after all fields and cards have been filled.
  openedFields_ = fieldsText();
}

// Joins everything the user can change into one text, so two states can be compared as strings.
// The separator is a control character, which keeps "ab" followed by "c" apart from "a" followed
// by "bc". The typed texts are included beside each line because "5" and "5.0" give the same
// number.
std::string SaleEventForm::fieldsText() const {
  const char sep = '\x1f';
  std::string text = name_ + sep + selectedDate_.toIso() + sep + (channel_ ? saleChannelName(*channel_) : "") + sep +
                     location_ + sep + seller_ + sep + notes_ + sep + discountText_ + sep + miscFeesText_;
  for (const ProductCardDraft& draft : cards_) {
    text += sep + dumpJson(draft.line.toJson()) + sep + draft.quantityText + sep + draft.soldText + sep +
            draft.priceText;
  }
  return text;
}

ProductCardDraft SaleEventForm::draftFor(SaleProduct line) {
  ProductCardDraft draft;
  draft.quantityText = fields::quantityText(line.quantity);
  draft.soldText = fields::quantityText(line.actualQuantitySold);
  draft.priceText = fields::priceText(line.pricePerUnit);
  // The move comes after the three texts, which still read from the line.
  draft.line = std::move(line);
  return draft;
}

// at() throws std::out_of_range for a bad index, and the methods that take a card index through
// here rely on that check.
ProductCardDraft& SaleEventForm::card(std::size_t index) { return cards_.at(index); }
const ProductCardDraft& SaleEventForm::card(std::size_t index) const { return cards_.at(index); }

std::string SaleEventForm::title() const { return opened_ ? fields::kEditTitle : fields::kAddTitle; }

DateTime SaleEventForm::datePickerFirst() const {
  const DateTime day = selectedDate_.startOfDay();
  // The range is widened to take in the selected day: a date in 2021 moves the start back to that
  // day, so the picker can open on it.
  return day.isBefore(pickerFirst()) ? day : pickerFirst();
}

DateTime SaleEventForm::datePickerLast() const {
  const DateTime day = selectedDate_.startOfDay();
  return day.isAfter(pickerLast()) ? day : pickerLast();
}

void SaleEventForm::pickDate(const DateTime& picked) {
  // The picker hands back a day; the time of day the event had is dropped with it.
  selectedDate_ = picked.startOfDay();
}

std::vector<std::pair<SaleChannel, std::string>> SaleEventForm::channelChoices() {
  std::vector<std::pair<SaleChannel, std::string>> choices;
  for (SaleChannel c : kAllSaleChannels) choices.emplace_back(c, saleChannelLabel(c));
  return choices;
}

void SaleEventForm::setDiscountText(std::string text) {
  // The text is parsed before it is moved away; the other setters keep the same order.
  current_.discountPercentage = fields::discountFromText(text);
  discountText_ = std::move(text);
}

void SaleEventForm::setMiscFeesText(std::string text) {
  // This sets a value even for an emptied field, so cleared fees are held as 0, not as absent.
  current_.miscFees = fields::numberOrZero(text);
  miscFeesText_ = std::move(text);
}

void SaleEventForm::addCard() { cards_.push_back(draftFor(SaleProduct::empty())); }

void SaleEventForm::removeCard(std::size_t index) {
  // A bad index is ignored here, where card() would throw.
  if (!canRemoveCards() || index >= cards_.size()) return;
  cards_.erase(cards_.begin() + static_cast<std::ptrdiff_t>(index));
}

std::optional<std::size_t> SaleEventForm::selectedRecipeIndex(std::size_t index) const {
  return product_card::selectedRecipeIndex(recipes_, card(index).line);
}

// The choice counts in the order of the drop-down, not of recipes_, so the recipe is looked up
// again by the id of the chosen entry. That id must belong to a recipe in recipes_, as the pointer
// found is used directly.
void SaleEventForm::chooseRecipe(std::size_t index, std::size_t choice) {
  const std::vector<product_card::Choice> choices = recipeChoices();
  const product_card::Choice& chosen = choices.at(choice);
  ProductCardDraft& draft = card(index);
  SaleProduct probe = draft.line;
  probe.recipeId = chosen.id;
  // Recipes sharing an id count as the first of them, as everywhere else.
  const Recipe* recipe = product_card::selectedRecipe(recipes_, probe);
  // Rebuilding the draft empties the quantity and price fields along with their numbers, and
  // rewrites the sold text from the number that was kept.
  draft = draftFor(product_card::withRecipe(draft.line, *recipe));
}

std::vector<product_card::Choice> SaleEventForm::saleLabelChoices(std::size_t index) const {
  const Recipe* recipe = product_card::selectedRecipe(recipes_, card(index).line);
  // A line whose recipe is gone offers no labels.
  return recipe ? product_card::saleLabelChoices(*recipe) : std::vector<product_card::Choice>{};
}

std::optional<std::size_t> SaleEventForm::selectedSaleLabelIndex(std::size_t index) const {
  const Recipe* recipe = product_card::selectedRecipe(recipes_, card(index).line);
  if (!recipe) return std::nullopt;
  return product_card::selectedSaleLabelIndex(*recipe, card(index).line);
}

void SaleEventForm::chooseSaleLabel(std::size_t index, std::size_t choice) {
  ProductCardDraft& draft = card(index);
  const Recipe* recipe = product_card::selectedRecipe(recipes_, draft.line);
  if (!recipe) throw std::out_of_range("the card has no recipe to choose a sale label of");
  // saleOptions() is also what the label drop-down is built from, so the choice points at the
  // entry that was shown.
  const std::vector<SaleProduct> options = product_card::saleOptions(*recipe);
  draft = draftFor(product_card::withSaleOption(draft.line, options.at(choice)));
}

std::optional<std::size_t> SaleEventForm::selectedPackagingIndex(std::size_t index) const {
  return product_card::selectedPackagingIndex(packaging_, card(index).line);
}

void SaleEventForm::choosePackaging(std::size_t index, std::size_t choice) {
  ProductCardDraft& draft = card(index);
  if (choice == 0) {
    draft.line = product_card::withPackaging(draft.line, std::nullopt);
  } else {
    // Entry 0 is "No Packaging", so choice 3 means packaging_[2]. Only the line changes, and texts
    // being typed on the card stay as they are.
    draft.line = product_card::withPackaging(draft.line, packaging_.at(choice - 1).id);
  }
}

// Typing "abc" stores 0 in the line but keeps "abc" in the field, where validate() can report it.
void SaleEventForm::setQuantityText(std::size_t index, std::string text) {
  ProductCardDraft& draft = card(index);
  draft.line.quantity = fields::numberOrZero(text);
  draft.quantityText = std::move(text);
}

void SaleEventForm::setSoldText(std::size_t index, std::string text) {
  ProductCardDraft& draft = card(index);
  draft.line.actualQuantitySold = fields::numberOrZero(text);
  draft.soldText = std::move(text);
}

void SaleEventForm::setPriceText(std::size_t index, std::string text) {
  ProductCardDraft& draft = card(index);
  draft.line.pricePerUnit = fields::numberOrZero(text);
  draft.priceText = std::move(text);
}

std::optional<product_card::Estimate> SaleEventForm::estimate(std::size_t index) const {
  return product_card::estimate(card(index).line, packaging_, pantry_, recipes_);
}

// Runs all checks without stopping at the first failure, so the messages can be shown together.
// Each card adds an entry even when it has no errors, which keeps errors.cards at the same indexes
// as cards_.
SaleEventFormErrors SaleEventForm::validate() const {
  SaleEventFormErrors errors;
  errors.name = fields::validateName(name_);
  errors.channel = fields::validateChannel(channel_);
  errors.miscFees = fields::validateMiscFees(miscFeesText_);
  for (const ProductCardDraft& draft : cards_) {
    ProductCardErrors e;
    const Recipe* recipe = product_card::selectedRecipe(recipes_, draft.line);
    // Covers both a card with no recipe picked and one whose recipe no longer exists.
    if (!recipe) {
      e.recipe = "Please select a recipe.";
    } else if (!recipe->saleProducts.empty() && !product_card::selectedSaleLabelIndex(*recipe, draft.line)) {
      e.saleLabel = "Select a sale label.";
    }
    e.quantity = fields::validateQuantity(draft.quantityText);
    // Compared with the stored number, not the quantity text. When that text is not a number the
    // limit is 0, so a sold count above 0 gets a message as well.
    e.sold = fields::validateSold(draft.soldText, draft.line.quantity);
    e.price = fields::validatePrice(draft.priceText);
    errors.cards.push_back(std::move(e));
  }
  return errors;
}

// Ends in one of three ways: field errors, a notice that no line is usable, or the event. The form
// is left unchanged, so the user can correct it and save again.
SaleEventSaveOutcome SaleEventForm::save() const {
  SaleEventSaveOutcome outcome;
  outcome.errors = validate();
  if (outcome.errors.any()) return outcome;

  std::vector<SaleProduct> lines;
  for (const ProductCardDraft& draft : cards_) lines.push_back(draft.line);
  // The typed percentage may lie outside 0 to 100, so the fraction is clamped before it is used
  // for pricing.
  const double discount = clampedDiscount(current_.discountPercentage);
  std::vector<SaleProduct> priced =
      sale_event_save::pricedLines(opened_, lines, discount, packaging_, pantry_, recipes_);
  if (priced.empty()) {
    outcome.notice = fields::kNoLinesNotice;
    return outcome;
  }

  // Starting from current_ carries over whatever the form has no field for, along with the
  // discount and fees that the setters already wrote there.
  SaleEvent result = current_;
  result.name = trim(name_);
  result.eventDate = selectedDate_;
  // Validation has refused an absent channel by now, so there is a value to read.
  result.channel = *channel_;
  result.notes = trimmedOrAbsent(notes_);
  result.locationName = trimmedOrAbsent(location_);
  result.sellerName = trimmedOrAbsent(seller_);
  // The total is taken before the priced lines are moved into the event on the next step.
  result.totalCostOfGoodsPrepared = sale_event_save::totalCostOfGoods(priced);
  result.productsPrepared = std::move(priced);
  outcome.event = std::move(result);
  return outcome;
}

}  // namespace crumbwise
