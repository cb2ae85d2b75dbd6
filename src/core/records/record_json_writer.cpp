/*
 * Writes records as JSON text straight into one string. The public functions at the end pick
 * writeArray for a list or writeOne for a single record; both wrap the target string in an Out and
 * call the write overload for the record's type, which appends field after field and reaches
 * nested records through Out::list. Keys, their order and the handling of absent values have to
 * stay in step with the toJson methods, so a field added there needs its line here as well.
 */
#include "records/record_json_writer.h"

#include <charconv>

namespace crumbwise {
namespace {

// Appends the parts of one record. Keys are constants in declared order, written with the comma or
// brace before them, as in the records' toJson.
class Out {
 public:
  // Out only refers to the string, which must outlive it. Its methods append and return the same
  // Out, so that a key and its value can be chained.
  explicit Out(std::string& text) : text_(text) {}

  Out& raw(std::string_view s) {
    text_ += s;
    return *this;
  }
  Out& text(std::string_view s) {
    appendJsonString(text_, s);
    return *this;
  }
  Out& number(double d) {
    appendJsonDouble(text_, d);
    return *this;
  }
  Out& integer(long long i) {
    // The longest value, -9223372036854775808, takes 20 characters, so to_chars cannot run out of
    // room in 24. It writes no NUL, hence the append up to end.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, i).ptr;
    text_.append(digits, end);
    return *this;
  }
  Out& boolean(bool b) { return raw(b ? "true" : "false"); }
  // Absent optional values are written as null.
  Out& optionalText(const std::optional<std::string>& s) { return s ? text(*s) : raw("null"); }
  Out& optionalNumber(const std::optional<double>& d) { return d ? number(*d) : raw("null"); }

  // The comma goes before each element but the first, so an empty list gives [] and no trailing
  // comma can arise.
  template <class T, class Write>
  Out& list(const std::vector<T>& items, Write write) {
    raw("[");
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (i > 0) raw(",");
      write(*this, items[i]);
    }
    return raw("]");
  }

 private:
  std::string& text_;
};

void write(Out& o, const Ingredient& in) {
  o.raw("{\"id\":").text(in.id);
  o.raw(",\"name\":").text(in.name);
  o.raw(",\"quantity\":").number(in.quantity);
  o.raw(",\"unit\":").text(in.unit);
  o.raw(",\"costCatalogItemId\":").optionalText(in.costCatalogItemId);
  o.raw(",\"section\":").text(in.section);
  o.raw("}");
}

void write(Out& o, const SaleProduct& p) {
  o.raw("{\"id\":").text(p.id);
  o.raw(",\"productName\":").text(p.productName);
  o.raw(",\"recipeId\":").text(p.recipeId);
  o.raw(",\"quantity\":").number(p.quantity);
  o.raw(",\"actualQuantitySold\":").number(p.actualQuantitySold);
  o.raw(",\"pricePerUnit\":").number(p.pricePerUnit);
  o.raw(",\"unit\":").text(p.unit);
  o.raw(",\"fromRecipeBatch\":").number(p.fromRecipeBatch);
  o.raw(",\"itemsPerPackage\":").integer(p.itemsPerPackage);
  o.raw(",\"packagingTypeId\":").optionalText(p.packagingTypeId);
  o.raw(",\"ingredientCostPerPackage\":").optionalNumber(p.ingredientCostPerPackage);
  o.raw(",\"packagingCostPerPackage\":").optionalNumber(p.packagingCostPerPackage);
  o.raw(",\"cogsPerPackage\":").optionalNumber(p.cogsPerPackage);
  o.raw(",\"cogsForPrepared\":").optionalNumber(p.cogsForPrepared);
  o.raw(",\"potentialRevenueGross\":").optionalNumber(p.potentialRevenueGross);
  o.raw(",\"actualRevenueGross\":").optionalNumber(p.actualRevenueGross);
  o.raw(",\"potentialRevenueNet\":").optionalNumber(p.potentialRevenueNet);
  o.raw(",\"actualRevenueNet\":").optionalNumber(p.actualRevenueNet);
  o.raw("}");
}

void write(Out& o, const Recipe& r) {
  o.raw("{\"id\":").text(r.id);
  o.raw(",\"name\":").text(r.name);
  o.raw(",\"description\":").text(r.description);
  o.raw(",\"yieldQuantity\":").number(r.yieldQuantity);
  o.raw(",\"yieldUnit\":").text(r.yieldUnit);
  o.raw(",\"prepTimeMinutes\":").integer(r.prepTimeMinutes);
  o.raw(",\"bakeTimeMinutes\":").integer(r.bakeTimeMinutes);
  // The lambda picks the overload: the bare name write stands for several functions, and list
  // could not deduce its type from that.
  o.raw(",\"ingredients\":").list(r.ingredients, [](Out& out, const Ingredient& in) { write(out, in); });
  o.raw(",\"instructions\":").list(r.instructions, [](Out& out, const std::string& step) { out.text(step); });
  o.raw(",\"imageUrl\":").text(r.imageUrl);
  o.raw(",\"desiredTotalWeight\":").optionalNumber(r.desiredTotalWeight);
  o.raw(",\"servings\":").optionalNumber(r.servings);
  o.raw(",\"saleProducts\":").list(r.saleProducts, [](Out& out, const SaleProduct& p) { write(out, p); });
  o.raw(",\"totalIngredientCost\":").number(r.totalIngredientCost);
  o.raw(",\"costPerServing\":").number(r.costPerServing);
  o.raw("}");
}

void write(Out& o, const CostCatalogItem& c) {
  o.raw("{\"id\":").text(c.id);
  o.raw(",\"brandName\":").optionalText(c.brandName);
  o.raw(",\"name\":").text(c.name);
  o.raw(",\"purchasePrice\":").number(c.purchasePrice);
  o.raw(",\"purchaseUnit\":").text(c.purchaseUnit);
  o.raw(",\"quantity\":").number(c.quantity);
  o.raw(",\"unit\":").text(c.unit);
  o.raw(",\"costPerUnit\":").number(c.costPerUnit);
  o.raw(",\"isProtected\":").boolean(c.isProtected);
  // These two keys are left out, not written as null, when the weight is absent or fails
  // isValidItemWeight.
  if (c.gramsPerCup && isValidItemWeight(*c.gramsPerCup)) o.raw(",\"gramsPerCup\":").number(*c.gramsPerCup);
  if (c.gramsPerPiece && isValidItemWeight(*c.gramsPerPiece)) o.raw(",\"gramsPerPiece\":").number(*c.gramsPerPiece);
  o.raw("}");
}

void write(Out& o, const SaleEvent& e) {
  o.raw("{\"id\":").text(e.id);
  o.raw(",\"name\":").text(e.name);
  o.raw(",\"eventDate\":").text(e.eventDate.toIso());
  o.raw(",\"channel\":").text(saleChannelName(e.channel));
  o.raw(",\"notes\":").optionalText(e.notes);
  o.raw(",\"locationName\":").optionalText(e.locationName);
  o.raw(",\"sellerName\":").optionalText(e.sellerName);
  o.raw(",\"productsPrepared\":").list(e.productsPrepared, [](Out& out, const SaleProduct& p) { write(out, p); });
  // An ordered object: a repeated key keeps its first place and takes the last value, as toJson's
  // assignments do.
  o.raw(",\"actualQuantitiesSold\":{");
  // Holds pointers to the event's own entries, so no key is copied; they stay valid because the
  // event does not change here. For ("a", 1), ("b", 2), ("a", 5) the slot of "a" ends up pointing
  // at the last entry, and the text becomes {"a":5,"b":2}.
  std::vector<const std::pair<std::string, long long>*> sold;
  for (const auto& entry : e.actualQuantitiesSold) {
    bool repeated = false;
    // kept is a reference to the slot, so assigning to it swaps the entry and keeps its place. A
    // plain pointer would change only a local copy.
    for (auto*& kept : sold) {
      if (kept->first == entry.first) {
        kept = &entry;
        repeated = true;
      }
    }
    if (!repeated) sold.push_back(&entry);
  }
  for (std::size_t i = 0; i < sold.size(); ++i) {
    if (i > 0) o.raw(",");
    o.text(sold[i]->first).raw(":").integer(sold[i]->second);
  }
  o.raw("}");
  o.raw(",\"totalCostOfGoodsPrepared\":").optionalNumber(e.totalCostOfGoodsPrepared);
  o.raw(",\"discountPercentage\":").number(e.discountPercentage);
  o.raw(",\"miscFees\":").optionalNumber(e.miscFees);
  o.raw("}");
}

void write(Out& o, const PackagingItem& p) {
  o.raw("{\"id\":").text(p.id);
  o.raw(",\"name\":").text(p.name);
  o.raw(",\"costPerUnit\":").number(p.costPerUnit);
  o.raw("}");
}

// A generous guess at the written size of a record, so that a long list's text is allocated once
// (pages reserved but never written cost nothing) instead of being copied as it grows.
std::size_t sizeGuess(const SaleEvent& e) {
  // An event with a 10-byte name, no other texts, two sold entries and one product whose name and
  // unit take 10 bytes together gives 512 + 10 + 128 + 650 = 1300. A guess that is too low costs
  // only further allocations, as the string still grows.
  std::size_t size = 512 + e.name.size() + e.notes.value_or("").size() + e.locationName.value_or("").size() +
                     e.sellerName.value_or("").size() + 64 * e.actualQuantitiesSold.size();
  for (const SaleProduct& p : e.productsPrepared) size += 640 + p.productName.size() + p.unit.size();
  return size;
}

// Other record types add nothing to the guess, so their list's text grows as it is written. For a
// SaleEvent the non-template overload above wins.
template <class Record>
std::size_t sizeGuess(const Record&) {
  return 0;
}

template <class Record>
std::string writeArray(const std::vector<Record>& records) {
  std::string text;
  // 2 covers the brackets, which are the whole text of an empty list.
  std::size_t guess = 2;
  for (const Record& r : records) guess += sizeGuess(r);
  text.reserve(guess);
  Out out(text);
  out.list(records, [](Out& o, const Record& r) { write(o, r); });
  return text;
}

template <class Record>
void writeOne(const Record& record, std::string& text) {
  // Out only appends, so without this the new record would follow the text of the one before.
  text.clear();
  Out out(text);
  write(out, record);
}

}  // namespace

// writeOne and writeArray are templates local to this source, so each record type offered to
// callers needs its own function here.
void writeRecordJson(const Recipe& recipe, std::string& text) { writeOne(recipe, text); }
void writeRecordJson(const CostCatalogItem& item, std::string& text) { writeOne(item, text); }
void writeRecordJson(const SaleEvent& event, std::string& text) { writeOne(event, text); }

std::string writeRecordArray(const std::vector<Recipe>& recipes) { return writeArray(recipes); }
std::string writeRecordArray(const std::vector<CostCatalogItem>& items) { return writeArray(items); }
std::string writeRecordArray(const std::vector<SaleEvent>& events) { return writeArray(events); }
std::string writeRecordArray(const std::vector<PackagingItem>& items) { return writeArray(items); }

}  // namespace crumbwise
