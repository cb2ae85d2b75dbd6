/*
 * Compares what pantry items, packaging, recipes and sale options cost at an earlier moment with
 * what they cost now. The computation rebuilds both item lists as priced at that moment, runs the
 * same recipe breakdown over the earlier and the current pantry, and carries each batch total on
 * into a cost per package and a margin. Today's recipe lines, yields and sale prices serve both
 * sides, so differences come from the items and their terms alone. The result is sorted once, and
 * the JSON, text and CSV writers keep that order.
 */
#include "pricing/cost_changes.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "analytics/product_breakdown.h"
#include "costing/unpriced_note.h"
#include "util/finite_figures.h"
#include "util/format.h"
#include "util/text_fold.h"

namespace crumbwise {
namespace {

// The pantry as it was priced at `since`: today's items with the terms then, and the items deleted
// since as their history left them (recipe lines may still name them).
std::vector<CostCatalogItem> pantryThen(const DateTime& since, const PriceHistory& history,
                                        const std::vector<CostCatalogItem>& pantry) {
  std::vector<CostCatalogItem> then;
  std::set<std::string> present;
  for (const CostCatalogItem& item : pantry) {
    present.insert(item.id);
    const auto price = priceOn(history.entriesOf(PricedItemKind::Pantry, item.id), since);
    // An item without a price in its history keeps today's terms and so counts as unchanged.
    then.push_back(price ? withPriceOf(item, price->entry) : item);
  }
  for (const auto& [id, entries] : history.pantry) {
    // Items still in the pantry were added above. Without this check they would appear twice.
    if (present.count(id) > 0) continue;
    const auto price = priceOn(entries, since);
    if (!price) continue;
    // Only the id and the price terms are filled in. The name can stay empty because recipeChange
    // takes driver names from today's pantry or from the recipe line.
    CostCatalogItem gone;
    gone.id = id;
    then.push_back(withPriceOf(gone, price->entry));
  }
  return then;
}

// Rebuilds the packaging list in the same way as pantryThen. A deleted item gets an empty name,
// since costPerPackage reads only the id and the cost per unit.
std::vector<PackagingItem> packagingThen(const DateTime& since, const PriceHistory& history,
                                         const std::vector<PackagingItem>& packaging) {
  std::vector<PackagingItem> then;
  std::set<std::string> present;
  for (const PackagingItem& item : packaging) {
    present.insert(item.id);
    const auto price = priceOn(history.entriesOf(PricedItemKind::Packaging, item.id), since);
    then.push_back(price ? withPriceOf(item, price->entry) : item);
  }
  for (const auto& [id, entries] : history.packaging) {
    if (present.count(id) > 0) continue;
    if (const auto price = priceOn(entries, since)) then.push_back(PackagingItem::create(id, "", price->entry.costPerUnit));
  }
  return then;
}

// Goes over today's items only, so a deleted item gets no row of its own, although its earlier
// price still counts in the recipes.
template <class Item>
void addItemChanges(std::vector<ItemCostChange>& out, PricedItemKind kind, const std::vector<Item>& items,
                    const DateTime& since, const PriceHistory& history) {
  for (const Item& item : items) {
    const auto price = priceOn(history.entriesOf(kind, item.id), since);
    // The costs are compared exactly, so even a difference that later prints as 0.0% lists the
    // item. An item with no known earlier price is skipped.
    if (!price || price->entry.costPerUnit == item.costPerUnit) continue;
    ItemCostChange change;
    change.id = item.id;
    change.name = item.name;
    change.kind = kind;
    change.costPerUnitThen = price->entry.costPerUnit;
    change.costPerUnitNow = item.costPerUnit;
    change.changePercent = changeFraction(change.costPerUnitThen, change.costPerUnitNow);
    change.firstKnownPriceUsed = price->firstKnownPriceUsed;
    out.push_back(std::move(change));
  }
}

// Larger first; none (a rise from nothing, a margin that cannot be worked out) as `noneFirst` says.
bool before(const std::optional<double>& a, const std::optional<double>& b, bool noneFirst) {
  // With one side empty, a filled `a` goes first when noneFirst is false, and an empty `a` when it
  // is true. Two empty sides fall through and compare as equal, which the sort needs.
  if (a.has_value() != b.has_value()) return a.has_value() != noneFirst;
  return a && *a > *b;
}

// Both breakdowns must have been made from this recipe's ingredients in their present order,
// because their lines are matched to the recipe's by index.
RecipeCostChange recipeChange(const Recipe& recipe, const RecipeCostBreakdown& then, const RecipeCostBreakdown& now,
                              const std::vector<CostCatalogItem>& pantry) {
  RecipeCostChange out;
  out.id = recipe.id;
  out.name = recipe.name;
  out.batchCostThen = then.total;
  out.batchCostNow = now.total;
  out.change = now.total - then.total;
  out.changePercent = changeFraction(then.total, now.total);
  out.unpricedThen = then.unpriced;
  out.unpricedNow = now.unpriced;
  // One driver per pantry item, however many lines name it.
  std::map<std::string, std::size_t> byItem;
  for (std::size_t i = 0; i < recipe.ingredients.size(); ++i) {
    const double change = now.lines[i].cost - then.lines[i].cost;
    if (change == 0) continue;
    const Ingredient& line = recipe.ingredients[i];
    // A line without a link is keyed by its own id, so unlinked lines are not merged with each
    // other.
    const std::string key = line.costCatalogItemId.value_or("line:" + line.id);
    // Stores the index the new driver is about to get, or finds the earlier one when the item is
    // already known. Two lines for the same item that rise by 0.30 and 0.20 end up as one driver
    // of 0.50.
    auto [it, added] = byItem.try_emplace(key, out.drivers.size());
    if (added) {
      CostDriver driver;
      driver.pantryItemId = line.costCatalogItemId.value_or("");
      // The line's own name stands in when the item is no longer in the pantry.
      driver.name = line.name;
      for (const CostCatalogItem& item : pantry) {
        if (line.costCatalogItemId && item.id == *line.costCatalogItemId) {
          driver.name = item.name;
          break;
        }
      }
      out.drivers.push_back(std::move(driver));
    }
    out.drivers[it->second].change += change;
  }
  for (CostDriver& driver : out.drivers) {
    // Shares are fractions of the net change and can be negative or above 1: drivers of +3.00 and
    // -1.00 net 2.00, giving shares of 1.5 and -0.5. When the drivers cancel out there is nothing
    // to divide by, and no share is assigned.
    if (out.change != 0) driver.share = driver.change / out.change;
  }
  // The largest effect comes first whichever way it went, so a big saving ranks above a small
  // rise.
  std::stable_sort(out.drivers.begin(), out.drivers.end(), [](const CostDriver& a, const CostDriver& b) {
    if (std::fabs(a.change) != std::fabs(b.change)) return std::fabs(a.change) > std::fabs(b.change);
    return nameLess(a.name, b.name);
  });
  return out;
}

std::optional<double> marginOf(double price, double cost) {
  // Written as a negated comparison so that NaN is refused too. A cost above the price is allowed
  // and gives a negative margin: price 8 and cost 10 give -0.25.
  if (!(price > 0)) return std::nullopt;
  const double margin = (price - cost) / price;
  if (!std::isfinite(margin)) return std::nullopt;
  return margin;
}

Json orNull(const std::optional<double>& value) { return value ? Json(*value) : Json(nullptr); }

std::string csvLine(const std::vector<std::string>& fields) {
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) line.push_back(',');
    line += ProductBreakdown::esc(fields[i]);
  }
  return line;
}

// In CSV an undefined figure is an empty field, which spreadsheets read as nothing.
std::string csvFigure(const std::string& shown) { return shown == kNoFigure ? std::string() : shown; }

}  // namespace

// Four decimals keep small unit costs visible: 0.002 shows as $0.0020, where two decimals would
// show $0.00.
std::string costPerUnitText(double x) { return "$" + formatFixed(x, 4); }

std::string percentText(const std::optional<double>& fraction, bool sign) {
  if (!fraction) return kNoFigure;
  const std::string text = formatFixed(*fraction * 100, 1);
  // The plus is decided from the rounded text, so 0.0004 prints as 0.0% without a sign, while
  // 0.125 prints as +12.5%.
  const bool plus = sign && text != "0.0" && text[0] != '-';
  return (plus ? "+" : "") + text + "%";
}

std::string signedMoneyText(double x) {
  // Formatting the absolute value lets the sign go before the dollar sign, as in -$1.50. Testing
  // the rounded digits below keeps -0.004 from printing as -$0.00.
  const std::string digits = formatFixed(std::fabs(x), 2);
  if (digits == "0.00") return "$0.00";
  return (x < 0 ? "-$" : "+$") + digits;
}

std::string moneyOrNoFigure(const std::optional<double>& x) { return x ? formatMoney(*x) : std::string(kNoFigure); }

DateTime sinceOfPreset(SincePreset preset, const DateTime& today) {
  // Counting starts at local midnight, so the result does not depend on the time of day in
  // `today`.
  const DateTime day = today.toLocal().startOfDay();
  switch (preset) {
    case SincePreset::Days30:
      return day.addCalendarDays(-30);
    case SincePreset::Days90:
      return day.addCalendarDays(-90);
    case SincePreset::OneYear:
      break;
  }
  const int year = day.year() - 1;
  int dayOfMonth = day.day();
  // The year before a leap year is never a leap year, so 29 February goes back to 28 February.
  if (day.month() == 2 && dayOfMonth == 29) dayOfMonth = 28;
  return DateTime::local(year, day.month(), dayOfMonth);
}

std::optional<double> changeFraction(double then, double now) {
  // A change from 0 has no percentage. Otherwise 2.00 to 2.50 gives 0.25, and a quotient that
  // overflows is dropped below.
  if (then == 0) return std::nullopt;
  const double fraction = (now - then) / then;
  if (!std::isfinite(fraction)) return std::nullopt;
  return fraction;
}

double costPerPackage(double batchCost, const Recipe& recipe, const SaleProduct& option,
                      const std::vector<PackagingItem>& packaging) {
  // calculateSingleProductCogs for a quantity of 1, step by step, without its console lines.
  const double yield = recipe.yieldQuantity;
  // Without a positive yield the whole result is 0, and the packaging cost is not added either.
  if (!(yield > 0)) return 0.0;
  // A batch of 12.00 that yields 24, sold 6 to a package, gives 3.00. A bag at 0.25 then makes it
  // 3.25.
  const double perPackage = batchCost / yield * static_cast<double>(option.itemsPerPackage);
  double packagingCost = 0.0;
  // An option without packaging, or with an id that is not in the list, adds nothing.
  if (option.packagingTypeId) {
    for (const PackagingItem& item : packaging) {
      if (item.id == *option.packagingTypeId) {
        packagingCost = item.costPerUnit * 1.0;
        break;
      }
    }
  }
  return finiteOrZero(perPackage * 1.0 + packagingCost, "The cost of goods of " + option.productName);
}

std::optional<double> priceForMargin(double cost, double margin) {
  // A margin of 1 or more would mean dividing by zero or a negative number, and NaN fails this
  // test as well.
  if (!(margin < 1)) return std::nullopt;
  // Solves (price - cost) / price = margin for the price. A cost of 3.25 at a margin of 0.6 gives
  // 8.125, which is rounded up to 8.13 because 8.12 would fall short of the margin.
  const double exact = cost / (1 - margin);
  if (!std::isfinite(exact) || exact <= 0) return std::nullopt;
  const double cents = exact * 100;
  const double nearest = std::round(cents);
  // Binary noise around a whole cent (2.3 arrives as 2.3000000000000003) is not a cent more.
  const double up = std::fabs(cents - nearest) < 1e-6 ? nearest : std::ceil(cents);
  return up / 100;
}

CostChanges computeCostChanges(const DateTime& since, const PriceHistory& history,
                               const std::vector<CostCatalogItem>& pantry, const std::vector<PackagingItem>& packaging,
                               const std::vector<Recipe>& recipes) {
  CostChanges out;
  out.since = since;

  addItemChanges(out.items, PricedItemKind::Pantry, pantry, since, history);
  addItemChanges(out.items, PricedItemKind::Packaging, packaging, since, history);
  std::stable_sort(out.items.begin(), out.items.end(), [](const ItemCostChange& a, const ItemCostChange& b) {
    // Items without a percentage, such as one that rose from 0, lead the list. The rest run from
    // the largest rise to the largest fall, with ties ordered by name.
    if (a.changePercent != b.changePercent) return before(a.changePercent, b.changePercent, true);
    return nameLess(a.name, b.name);
  });

  // Only the earlier lists include items deleted since. The current side uses today's lists as
  // they stand, so a deleted item has a price on the earlier side alone.
  const std::vector<CostCatalogItem> pantryAtSince = pantryThen(since, history, pantry);
  const std::vector<PackagingItem> packagingAtSince = packagingThen(since, history, packaging);
  const RecipeCostCalculator thenCalculator(pantryAtSince);
  const RecipeCostCalculator nowCalculator(pantry);
  for (const Recipe& recipe : recipes) {
    const RecipeCostBreakdown then = thenCalculator.breakdown(recipe.ingredients);
    const RecipeCostBreakdown now = nowCalculator.breakdown(recipe.ingredients);
    out.recipes.push_back(recipeChange(recipe, then, now, pantry));
    for (const SaleProduct& option : recipe.saleProducts) {
      ProductCostChange product;
      product.recipeId = recipe.id;
      product.recipeName = recipe.name;
      product.saleOptionId = option.id;
      product.label = option.productName;
      // Each batch total is paired with the packaging prices of its own moment, so a dearer bag
      // shows up in the margin even when no ingredient changed.
      product.costPerPackageThen = costPerPackage(then.total, recipe, option, packagingAtSince);
      product.costPerPackageNow = costPerPackage(now.total, recipe, option, packaging);
      product.price = option.pricePerUnit;
      product.marginThen = marginOf(product.price, product.costPerPackageThen);
      product.marginNow = marginOf(product.price, product.costPerPackageNow);
      // A price is suggested only when both margins exist and the margin fell. At a price of 10, a
      // cost going from 4 to 5 takes the margin from 0.6 to 0.5, and 5 / 0.4 = 12.50 restores it.
      if (product.marginThen && product.marginNow && *product.marginNow < *product.marginThen) {
        product.priceToKeepMargin = priceForMargin(product.costPerPackageNow, *product.marginThen);
      }
      // Reflects today's prices only. A line that was unpriced at the earlier moment but has a
      // price now does not set it.
      product.unpriced = !now.unpriced.empty();
      out.products.push_back(std::move(product));
    }
  }
  std::stable_sort(out.recipes.begin(), out.recipes.end(), [](const RecipeCostChange& a, const RecipeCostChange& b) {
    // Ordered by the change in money, not in percent, so the largest rise leads and savings come
    // last.
    if (a.change != b.change) return a.change > b.change;
    return nameLess(a.name, b.name);
  });
  // The margin lost, positive when it fell. It is empty when either margin is undefined, and the
  // sort below puts those products at the end.
  const auto fall = [](const ProductCostChange& p) -> std::optional<double> {
    if (!p.marginThen || !p.marginNow) return std::nullopt;
    return *p.marginThen - *p.marginNow;
  };
  std::stable_sort(out.products.begin(), out.products.end(), [&](const ProductCostChange& a, const ProductCostChange& b) {
    const auto fa = fall(a), fb = fall(b);
    if (fa != fb) return before(fa, fb, false);
    if (a.recipeName != b.recipeName) return nameLess(a.recipeName, b.recipeName);
    return nameLess(a.label, b.label);
  });
  return out;
}

// Figures are written unrounded, unlike in the text and CSV forms. An undefined one becomes null,
// so its key is still present.
Json costChangesJson(const CostChanges& changes) {
  Json items = Json::array();
  for (const ItemCostChange& item : changes.items) {
    Json j = Json::object();
    j["id"] = item.id;
    j["name"] = item.name;
    j["kind"] = pricedItemKindName(item.kind);
    j["costPerUnitThen"] = item.costPerUnitThen;
    j["costPerUnitNow"] = item.costPerUnitNow;
    j["changePercent"] = orNull(item.changePercent);
    items.push_back(std::move(j));
  }
  Json recipes = Json::array();
  for (const RecipeCostChange& recipe : changes.recipes) {
    Json drivers = Json::array();
    for (const CostDriver& driver : recipe.drivers) {
      Json d = Json::object();
      d["name"] = driver.name;
      d["change"] = driver.change;
      drivers.push_back(std::move(d));
    }
    Json j = Json::object();
    j["id"] = recipe.id;
    j["name"] = recipe.name;
    j["batchCostThen"] = recipe.batchCostThen;
    j["batchCostNow"] = recipe.batchCostNow;
    j["change"] = recipe.change;
    j["changePercent"] = orNull(recipe.changePercent);
    j["drivers"] = std::move(drivers);
    recipes.push_back(std::move(j));
  }
  Json products = Json::array();
  for (const ProductCostChange& product : changes.products) {
    Json j = Json::object();
    j["recipeId"] = product.recipeId;
    j["saleOptionId"] = product.saleOptionId;
    j["label"] = product.label;
    j["costPerPackageThen"] = product.costPerPackageThen;
    j["costPerPackageNow"] = product.costPerPackageNow;
    j["price"] = product.price;
    j["marginThen"] = orNull(product.marginThen);
    j["marginNow"] = orNull(product.marginNow);
    j["priceToKeepMargin"] = orNull(product.priceToKeepMargin);
    products.push_back(std::move(j));
  }
  Json out = Json::object();
  out["since"] = changes.since.toLocal().toIso();
  out["items"] = std::move(items);
  out["recipes"] = std::move(recipes);
  out["products"] = std::move(products);
  return out;
}

std::string costChangesText(const CostChanges& changes) {
  std::string text = "Cost changes since " + changes.since.toLocal().format("yMMMd") + "\n";
  text += "\nPantry and packaging\n";
  if (changes.items.empty()) text += "  No cost per unit changed.\n";
  for (const ItemCostChange& item : changes.items) {
    text += "  " + item.name + " (" + pricedItemKindName(item.kind) + "): " + costPerUnitText(item.costPerUnitThen) + " → " +
            costPerUnitText(item.costPerUnitNow) + " per unit (" + percentText(item.changePercent, true) + ")\n";
    if (item.firstKnownPriceUsed) text += "    " + firstKnownPriceNote(changes.since) + "\n";
  }
  text += "\nRecipes\n";
  if (changes.recipes.empty()) text += "  No recipes.\n";
  for (const RecipeCostChange& recipe : changes.recipes) {
    text += "  " + recipe.name + ": " + formatMoney(recipe.batchCostThen) + " → " + formatMoney(recipe.batchCostNow) +
            " (" + signedMoneyText(recipe.change) + ", " + percentText(recipe.changePercent, true) + ")\n";
    // The drivers arrive sorted by size, and their printed shares can pass 100% or be negative
    // when some costs rose and others fell.
    for (const CostDriver& driver : recipe.drivers) {
      text += "    " + driver.name + ": " + signedMoneyText(driver.change) + " (" + percentText(driver.share, false) +
              " of the change)\n";
    }
    // Only lines unpriced today are noted here. The earlier ones in unpricedThen are not printed.
    if (!recipe.unpricedNow.empty()) text += "    " + unpricedNoteText(recipe.unpricedNow) + "\n";
  }
  text += "\nProducts\n";
  if (changes.products.empty()) text += "  No sale options.\n";
  for (const ProductCostChange& product : changes.products) {
    text += "  " + product.recipeName + " — " + product.label + ": cost " + formatMoney(product.costPerPackageThen) +
            " → " + formatMoney(product.costPerPackageNow) + ", price " + formatMoney(product.price) + ", margin " +
            percentText(product.marginThen, false) + " → " + percentText(product.marginNow, false);
    if (product.priceToKeepMargin) text += ", price to keep margin " + formatMoney(*product.priceToKeepMargin);
    if (product.unpriced) text += std::string(" (") + kNotPricedMark + ")";
    text += "\n";
  }
  return text;
}

// Puts three tables into one CSV text, each with a title line and a line of column names, so rows
// differ in their number of fields. Figures are the formatted texts with their dollar and percent
// signs, not raw numbers.
std::string costChangesCsv(const CostChanges& changes) {
  std::vector<std::string> lines;
  lines.push_back(csvLine({"Pantry and packaging since " + changes.since.toLocal().format("yyyy-MM-dd")}));
  lines.push_back(csvLine({"Item", "Kind", "Cost per unit then", "Cost per unit now", "Change"}));
  for (const ItemCostChange& item : changes.items) {
    lines.push_back(csvLine({item.name, pricedItemKindName(item.kind), costPerUnitText(item.costPerUnitThen),
                             costPerUnitText(item.costPerUnitNow), csvFigure(percentText(item.changePercent, true))}));
  }
  // An empty line separates one table from the next.
  lines.emplace_back();
  lines.push_back(csvLine({"Recipes"}));
  lines.push_back(csvLine({"Recipe", "Batch cost then", "Batch cost now", "Change", "Change %", "Not priced"}));
  for (const RecipeCostChange& recipe : changes.recipes) {
    lines.push_back(csvLine({recipe.name, formatMoney(recipe.batchCostThen), formatMoney(recipe.batchCostNow),
                             signedMoneyText(recipe.change), csvFigure(percentText(recipe.changePercent, true)),
                             unpricedNoteText(recipe.unpricedNow)}));
  }
  lines.emplace_back();
  lines.push_back(csvLine({"Products"}));
  lines.push_back(csvLine({"Recipe", "Product", "Cost per package then", "Cost per package now", "Price",
                           "Margin then", "Margin now", "Price to keep margin"}));
  for (const ProductCostChange& product : changes.products) {
    lines.push_back(csvLine({product.recipeName, product.label, formatMoney(product.costPerPackageThen),
                             formatMoney(product.costPerPackageNow), formatMoney(product.price),
                             csvFigure(percentText(product.marginThen, false)), csvFigure(percentText(product.marginNow, false)),
                             csvFigure(moneyOrNoFigure(product.priceToKeepMargin))}));
  }
  std::string text;
  // Line breaks go only between lines, so this text ends without one, whereas costChangesText ends
  // with one.
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text += "\n";
    text += lines[i];
  }
  return text;
}

}  // namespace crumbwise
