#pragma once
#include <optional>
#include <string>
#include <vector>

#include "records/cost_catalog_item.h"
#include "records/packaging_item.h"
#include "records/recipe.h"
#include "records/sale_channel.h"
#include "records/sale_event.h"
#include "records/sale_product.h"
#include "sales/product_card.h"
#include "util/date_time.h"

namespace crumbwise {

// One product card: its line and the texts of its three number fields as typed.
struct ProductCardDraft {
  SaleProduct line;
  std::string quantityText;
  std::string soldText;
  std::string priceText;
};

struct ProductCardErrors {
  std::optional<std::string> recipe;
  std::optional<std::string> saleLabel;
  std::optional<std::string> quantity;
  std::optional<std::string> sold;
  std::optional<std::string> price;
  bool any() const { return recipe || saleLabel || quantity || sold || price; }
};

// The messages shown under the fields after pressing save.
struct SaleEventFormErrors {
  std::optional<std::string> name;
  std::optional<std::string> channel;
  std::optional<std::string> miscFees;
  std::vector<ProductCardErrors> cards;  // one per card, in order
  bool any() const;
};

// What pressing save gives: the finished event, or the field messages, or a notice to show for
// 4 seconds (no product line worth saving).
struct SaleEventSaveOutcome {
  std::optional<SaleEvent> event;
  SaleEventFormErrors errors;
  std::optional<std::string> notice;
};

// The state of the sale-event editor and every rule of it. The screen keeps one, passes each edit
// to it and shows what it answers; nothing here is stored.
class SaleEventForm {
 public:
  // `event` is the event to edit, or none for a new one made at `now`. The lists are copied and
  // only read.
  SaleEventForm(std::optional<SaleEvent> event, std::vector<Recipe> recipes, std::vector<PackagingItem> packagingItems,
                std::vector<CostCatalogItem> pantryItems, DateTime now = DateTime::now());

  // "Add Sales Event" for a new event, "Edit Sales Event" when one was passed in.
  std::string title() const;
  const SaleEvent& currentSaleEvent() const { return current_; }

  const std::string& name() const { return name_; }
  void setName(std::string text) { name_ = std::move(text); }

  const DateTime& selectedDate() const { return selectedDate_; }
  // "Jul 12, 2025".
  std::string dateText() const { return selectedDate_.format("yMMMd"); }
  // The dates the picker offers: 1 January 2023 to 1 January 2030, widened to hold the selected
  // date when it lies outside, so an older or later event can still be edited.
  DateTime datePickerFirst() const;
  DateTime datePickerLast() const;
  // A picked date other than the selected one becomes the event date, at midnight.
  void pickDate(const DateTime& picked);

  const std::optional<SaleChannel>& channel() const { return channel_; }
  void setChannel(std::optional<SaleChannel> channel) { channel_ = channel; }
  // The seven channels in order with their labels.
  static std::vector<std::pair<SaleChannel, std::string>> channelChoices();

  const std::string& location() const { return location_; }
  void setLocation(std::string text) { location_ = std::move(text); }
  const std::string& seller() const { return seller_; }
  void setSeller(std::string text) { seller_ = std::move(text); }
  const std::string& notes() const { return notes_; }
  void setNotes(std::string text) { notes_ = std::move(text); }

  // Each change is taken into the event at once: the typed percentage as a fraction, the fees as
  // typed (0 when not a number).
  const std::string& discountText() const { return discountText_; }
  void setDiscountText(std::string text);
  const std::string& miscFeesText() const { return miscFeesText_; }
  void setMiscFeesText(std::string text);

  // The product cards.
  const std::vector<ProductCardDraft>& cards() const { return cards_; }
  void addCard();
  // The last remaining card cannot be removed.
  bool canRemoveCards() const { return cards_.size() > 1; }
  void removeCard(std::size_t index);

  // Drop-downs of a card; indexes are positions in the lists below.
  std::vector<product_card::Choice> recipeChoices() const { return product_card::recipeChoices(recipes_); }
  std::optional<std::size_t> selectedRecipeIndex(std::size_t card) const;
  void chooseRecipe(std::size_t card, std::size_t choice);
  // Empty when the card's recipe has no sale options (the field is then not shown).
  std::vector<product_card::Choice> saleLabelChoices(std::size_t card) const;
  std::optional<std::size_t> selectedSaleLabelIndex(std::size_t card) const;
  void chooseSaleLabel(std::size_t card, std::size_t choice);
  std::vector<product_card::Choice> packagingChoices() const { return product_card::packagingChoices(packaging_); }
  std::optional<std::size_t> selectedPackagingIndex(std::size_t card) const;
  void choosePackaging(std::size_t card, std::size_t choice);

  // Number fields of a card: the text as typed; the line takes the number (0 when not one).
  void setQuantityText(std::size_t card, std::string text);
  void setSoldText(std::size_t card, std::string text);
  void setPriceText(std::size_t card, std::string text);

  // The card's live estimate at current prices; none without a recipe.
  std::optional<product_card::Estimate> estimate(std::size_t card) const;

  // Whether any field differs from what the form opened with (leaving then asks first).
  bool hasChanges() const { return fieldsText() != openedFields_; }

  SaleEventFormErrors validate() const;
  // Validates, keeps the lines worth saving and prices them; the result is what the editor
  // returns to its opener.
  SaleEventSaveOutcome save() const;

 private:
  ProductCardDraft& card(std::size_t index);
  const ProductCardDraft& card(std::size_t index) const;
  static ProductCardDraft draftFor(SaleProduct line);
  // Every field the baker can change, as one text.
  std::string fieldsText() const;

  std::optional<SaleEvent> opened_;
  std::vector<Recipe> recipes_;
  std::vector<PackagingItem> packaging_;
  std::vector<CostCatalogItem> pantry_;

  SaleEvent current_;
  DateTime selectedDate_;
  std::optional<SaleChannel> channel_;
  std::string name_, location_, seller_, notes_;
  std::string discountText_, miscFeesText_;
  std::vector<ProductCardDraft> cards_;
  std::string openedFields_;
};

}  // namespace crumbwise
