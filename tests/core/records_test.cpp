/*
 * Checks how records are read from JSON text, written back and copied. Most tests send a literal
 * through parseJson and a record's fromJson, then inspect the fields or compare the toJson output
 * as exact text, so key order and number form count as much as values. Refusals are expected to
 * arrive as RecordError, which the readable helper turns into a bool for the table-driven cases.
 * The remaining tests cover value equality and hashing, channel names, partial copies and the
 * nesting limit of the parser. No test depends on another.
 */
#include <gtest/gtest.h>

#include <regex>
#include <unordered_set>

#include "records/cost_catalog_item.h"
#include "records/ingredient.h"
#include "records/packaging_item.h"
#include "records/recipe.h"
#include "records/sale_channel.h"
#include "records/sale_event.h"
#include "records/sale_product.h"

using namespace crumbwise;

namespace {

// Only RecordError counts as a refusal; another exception type escapes and fails the test. Parsing
// and reading share the try block, so false does not tell which of the two refused. A new negative
// case therefore needs well-formed JSON to test the record's own rule.
template <typename T>
bool readable(const char* text) {
  try {
    T::fromJson(parseJson(text));
    return true;
  } catch (const RecordError&) {
    return false;
  }
}

// The smallest product line these tests read: three keys, with every other field left to its
// default. It serves both inside events and on its own.
const char* kProduct = R"({"id":"p","productName":"Loaf","recipeId":"r"})";

}  // namespace

// An integer literal and a floating one are kept apart even when their values are equal. Where a
// fraction is required, 100 is refused, while 100.0 and 1e2 are read, because an exponent also
// makes the literal floating.
TEST(RecordReading, IntegerVersusFractionAndKindRules) {
  // Each row carries a function pointer, so one table can mix record types: readable is
  // instantiated per type, but every instance has the same signature.
  const struct {
    bool (*read)(const char*);
    const char* json;
    bool ok;
  } cases[] = {
      // Ingredient quantity is a required fraction.
      {readable<Ingredient>, R"({"id":"i","name":"Flour","quantity":100,"unit":"g"})", false},
      {readable<Ingredient>, R"({"id":"i","name":"Flour","quantity":100.0,"unit":"g"})", true},
      {readable<Ingredient>, R"({"id":"i","name":"Flour","quantity":1e2,"unit":"g"})", true},
      {readable<Ingredient>, R"({"id":"i","name":"Flour","quantity":100.0})", false},
      {readable<Ingredient>, R"({"id":"i","name":"Flour","quantity":100.0,"unit":"g","costCatalogItemId":5})", false},
      // Pantry: quantity is any number; purchasePrice and costPerUnit must carry a fraction.
      {readable<CostCatalogItem>, R"({"id":"c","name":"Flour","purchasePrice":4.0,"purchaseUnit":"kg","quantity":2000})", true},
      {readable<CostCatalogItem>, R"({"id":"c","name":"Flour","purchasePrice":4,"purchaseUnit":"kg"})", false},
      {readable<CostCatalogItem>, R"({"id":"c","name":"Flour","purchasePrice":4.0,"purchaseUnit":"kg","costPerUnit":0})", false},
      {readable<CostCatalogItem>, R"({"id":"c","name":"Flour","purchasePrice":4.0,"purchaseUnit":"kg","isProtected":"yes"})", false},
      {readable<CostCatalogItem>, R"({"id":"c","name":null,"purchasePrice":4.0,"purchaseUnit":"kg"})", false},
      // Recipe: only id and name are required; a list of the wrong kind is not.
      {readable<Recipe>, R"({"id":"r","name":"Loaf"})", true},
      {readable<Recipe>, R"({"id":"r"})", false},
      {readable<Recipe>, R"({"id":"r","name":"Loaf","ingredients":"flour"})", false},
      {readable<Recipe>, R"({"id":"r","name":"Loaf","ingredients":[1]})", false},
      {readable<Recipe>, R"({"id":"r","name":"Loaf","yieldQuantity":"2"})", false},
      // Product lines: numbers with zero default refuse texts.
      {readable<SaleProduct>, R"({"id":"p","productName":"Loaf","recipeId":"r","quantity":3})", true},
      {readable<SaleProduct>, R"({"id":"p","productName":"Loaf","recipeId":"r","quantity":"3"})", false},
      {readable<SaleProduct>, R"({"id":"p","productName":"Loaf","recipeId":"r","cogsPerPackage":true})", false},
      {readable<SaleProduct>, R"({"id":"p","productName":"Loaf"})", false},
      // Packaging: everything optional, but kinds still matter.
      {readable<PackagingItem>, R"({})", true},
      {readable<PackagingItem>, R"({"costPerUnit":"0.25"})", false},
  };
  // All rows share this one assertion, so the JSON is printed to identify the row that failed.
  for (const auto& c : cases) EXPECT_EQ(c.read(c.json), c.ok) << c.json;
}

TEST(RecordReading, SaleEventRules) {
  // Supplies the opening of the object and its closing brace. Whatever is passed as extra must
  // therefore start with a comma and leave the object open.
  auto event = [](const std::string& extra) {
    return std::string(R"({"id":"e","name":"Market","eventDate":"2024-06-05T09:30:00.000")") + extra + "}";
  };
  // Starts with a comma so that it can be appended after other members or passed to event on its
  // own.
  const std::string products = std::string(R"(,"productsPrepared":[)") + kProduct + "]";
  // A channel is accepted only by its exact name; the spaced label and a different case are
  // refused. The prepared products must be present and not null, though the list may be empty.
  // Sold counts are whole 64-bit numbers: 9223372036854775807 is the largest that fits, and one
  // more is refused instead of wrapping.
  const struct {
    // The texts are assembled at run time, so each row owns its string; a plain pointer would
    // dangle once the temporary was gone.
    std::string json;
    bool ok;
  } cases[] = {
      {event(R"(,"channel":"FarmersMarket")" + products), true},
      {event(R"(,"channel":"Farmers Market")" + products), false},
      {event(R"(,"channel":"farmersMarket")" + products), false},
      {event(products), false},
      {event(R"(,"channel":"PopUp")"), false},
      {event(R"(,"channel":"PopUp","productsPrepared":null)"), false},
      {event(R"(,"channel":"PopUp","actualQuantitiesSold":{"a":2})" + products), true},
      {event(R"(,"channel":"PopUp","actualQuantitiesSold":{"a":2.5})" + products), false},
      {event(R"(,"channel":"PopUp","actualQuantitiesSold":{"a":9223372036854775807})" + products), true},
      {event(R"(,"channel":"PopUp","actualQuantitiesSold":{"a":9223372036854775808})" + products), false},
      {event(R"(,"channel":"PopUp","discountPercentage":"10")" + products), false},
      {R"({"id":"e","name":"M","eventDate":"soon","channel":"PopUp","productsPrepared":[]})", false},
  };
  for (const auto& c : cases) EXPECT_EQ(readable<SaleEvent>(c.json.c_str()), c.ok) << c.json;
}

TEST(RecordWriting, RecipeWithDefaultsWritesAllFifteenKeys) {
  Recipe r = Recipe::fromJson(parseJson(R"({"id":"r1","name":"Loaf"})"));
  EXPECT_TRUE(r.ingredients.empty());
  EXPECT_FALSE(r.desiredTotalWeight.has_value());
  // Comparing the whole text pins three things at once: the key order, null for absent optional
  // values, and 0.0 for fractions against 0 for the minute counts.
  EXPECT_EQ(dumpJson(r.toJson()),
            R"({"id":"r1","name":"Loaf","description":"","yieldQuantity":0.0,"yieldUnit":"","prepTimeMinutes":0,)"
            R"("bakeTimeMinutes":0,"ingredients":[],"instructions":[],"imageUrl":"","desiredTotalWeight":null,)"
            R"("servings":null,"saleProducts":[],"totalIngredientCost":0.0,"costPerServing":0.0})");
  // Minutes are cut toward zero, so 12.9 gives 12 and -3.7 gives -3, where rounding down would
  // give -4. Instructions that are not texts are kept as their JSON spelling instead of being
  // refused.
  Recipe timed = Recipe::fromJson(parseJson(R"({"id":"r","name":"L","prepTimeMinutes":12.9,"bakeTimeMinutes":-3.7,
      "instructions":["Mix",2,true,1e-7]})"));
  EXPECT_EQ(timed.prepTimeMinutes, 12);
  EXPECT_EQ(timed.bakeTimeMinutes, -3);
  EXPECT_EQ(timed.instructions, (std::vector<std::string>{"Mix", "2", "true", "1e-7"}));
}

TEST(RecordWriting, RoundTripsKeepKeyOrderAndNumberForms) {
  const char* pantry =
      R"({"id":"c","brandName":null,"name":"Flour","purchasePrice":4.5,"purchaseUnit":"kg","quantity":2000.0,"unit":"","costPerUnit":0.0,"isProtected":false})";
  // The input puts name before id, gives quantity as the integer 2000 and omits four fields. The
  // output must still have the fixed key order, 2000.0 and the defaults filled in.
  EXPECT_EQ(dumpJson(CostCatalogItem::fromJson(parseJson(
                         R"({"name":"Flour","id":"c","quantity":2000,"purchasePrice":4.5,"purchaseUnit":"kg"})"))
                         .toJson()),
            pantry);
  EXPECT_EQ(dumpJson(defaultStarterItem().toJson()),
            R"({"id":"sourdough_starter_unique_id","brandName":null,"name":"Sourdough Starter","purchasePrice":0.0,)"
            R"("purchaseUnit":"each","quantity":1.0,"unit":"g","costPerUnit":0.0,"isProtected":true})");

  // The text is already in written form, with every key present and in order, so it must come back
  // unchanged. The sold keys run "b" then "a", which would expose any sorting. The item count 6
  // stays an integer while the quantities keep their ".0".
  const char* event =
      R"({"id":"e","name":"Market","eventDate":"2024-06-05T09:30:00.000","channel":"LocalShop","notes":null,)"
      R"("locationName":"Square","sellerName":null,"productsPrepared":[{"id":"p","productName":"Loaf","recipeId":"r",)"
      R"("quantity":3.0,"actualQuantitySold":2.0,"pricePerUnit":450.0,"unit":"","fromRecipeBatch":1.0,"itemsPerPackage":6,)"
      R"("packagingTypeId":null,"ingredientCostPerPackage":1.25,"packagingCostPerPackage":null,"cogsPerPackage":null,)"
      R"("cogsForPrepared":null,"potentialRevenueGross":null,"actualRevenueGross":null,"potentialRevenueNet":null,)"
      R"("actualRevenueNet":null}],"actualQuantitiesSold":{"b":1,"a":2},"totalCostOfGoodsPrepared":null,)"
      R"("discountPercentage":0.1,"miscFees":25.0})";
  EXPECT_EQ(dumpJson(SaleEvent::fromJson(parseJson(event)).toJson()), event);
}

TEST(RecordWriting, SaleEventDefaultsAndDates) {
  // A date without a time is read as midnight and written in full, with no "Z" because it is not
  // UTC. A missing discount becomes 0.0, whereas missing fees stay absent and are written as null.
  SaleEvent e = SaleEvent::fromJson(parseJson(
      R"({"id":"e","name":"M","eventDate":"2024-06-05","channel":"Other","productsPrepared":[]})"));
  EXPECT_EQ(e.discountPercentage, 0.0);
  EXPECT_FALSE(e.miscFees.has_value());
  const std::string out = dumpJson(e.toJson());
  EXPECT_NE(out.find(R"("eventDate":"2024-06-05T00:00:00.000")"), std::string::npos);
  // The closing brace is part of the searched text, so this also proves that miscFees is the last
  // key.
  EXPECT_NE(out.find(R"("totalCostOfGoodsPrepared":null,"discountPercentage":0.0,"miscFees":null})"),
            std::string::npos);

  // The trailing "Z" marks the date as UTC, and the mark has to survive writing; otherwise the
  // same digits would be read back as a local time.
  SaleEvent utc = SaleEvent::fromJson(parseJson(
      R"({"id":"e","name":"M","eventDate":"2024-06-05T09:30:00.000Z","channel":"Other","productsPrepared":[]})"));
  EXPECT_TRUE(utc.eventDate.isUtc());
  EXPECT_NE(dumpJson(utc.toJson()).find("2024-06-05T09:30:00.000Z"), std::string::npos);
}

TEST(RecordReading, ItemsPerPackageAndSections) {
  // This field is more lenient than quantity, which refuses texts. Numeric text is converted,
  // fractions are cut toward zero so that -2.7 gives -2, and a value with no usable number falls
  // back to 1. Negative results are kept as they are.
  const struct {
    const char* value;
    int expected;
  } perPackage[] = {{"12", 12}, {"\"12\"", 12}, {"\"dozen\"", 1}, {"2.7", 2}, {"-2.7", -2}, {"null", 1}, {"true", 1}};
  for (const auto& c : perPackage) {
    std::string json = std::string(R"({"id":"p","productName":"L","recipeId":"r","itemsPerPackage":)") + c.value + "}";
    EXPECT_EQ(SaleProduct::fromJson(parseJson(json)).itemsPerPackage, c.expected) << c.value;
  }
  // A missing key gives the same 1 as null does.
  EXPECT_EQ(SaleProduct::fromJson(parseJson(kProduct)).itemsPerPackage, 1);
  EXPECT_EQ(SaleProduct::fromJson(parseJson(kProduct)).fromRecipeBatch, 0.0);

  // Surrounding spaces are trimmed before the name is matched, and the match is case-sensitive: "
  // Filling " is recognized, "icing" is not. Everything unrecognized, including numbers and null,
  // becomes "Main" and raises no error.
  const struct {
    const char* value;
    const char* section;
  } sections[] = {{"\"Icing\"", "Icing"}, {"\"icing\"", "Main"}, {"7", "Main"}, {"\"  Filling \"", "Filling"},
                  {"\"\"", "Main"},       {"null", "Main"},      {"\"Topping\"", "Topping"}};
  for (const auto& c : sections) EXPECT_EQ(Ingredient::normalizeSection(parseJson(c.value)), c.section) << c.value;
  Ingredient noSection =
      Ingredient::fromJson(parseJson(R"({"id":"i","name":"Flour","quantity":1.0,"unit":"g"})"));
  EXPECT_EQ(noSection.section, "Main");
  EXPECT_FALSE(noSection.costCatalogItemId.has_value());
}

TEST(PackagingItemValue, IdsEqualityHashAndText) {
  // With no id in the JSON, each read generates a new one, so reading the same text twice gives
  // two distinct items. The name is trimmed on the way in.
  const Json noId = parseJson(R"({"name":"  Small Pouch  ","costPerUnit":0.25})");
  PackagingItem a = PackagingItem::fromJson(noId);
  PackagingItem b = PackagingItem::fromJson(noId);
  EXPECT_EQ(a.name, "Small Pouch");
  EXPECT_NE(a.id, b.id);
  // The pattern is that of a random (version 4) UUID in lower case: the third group starts with 4
  // and the fourth with 8, 9, a or b.
  EXPECT_TRUE(std::regex_match(a.id, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")));

  // Equality takes in the cost as well as the id: x and y differ only in 0.25 against 0.3 and are
  // unequal. Equal items must hash alike, or the set below would hold x and z separately and have
  // three members.
  PackagingItem x = PackagingItem::create("id1", "Box", 0.25);
  PackagingItem y = PackagingItem::create("id1", "Box", 0.3);
  PackagingItem z = PackagingItem::create("id1", "Box", 0.25);
  EXPECT_NE(x, y);
  EXPECT_EQ(x, z);
  EXPECT_EQ(x.hash(), z.hash());
  EXPECT_EQ(std::unordered_set<PackagingItem>({x, z, y}).size(), 2u);
  EXPECT_EQ(x.toString(), "PackagingItem(id: id1, name: Box, cost: 0.25)");
  EXPECT_EQ(PackagingItem::create("id1", "Box", 1).toString(), "PackagingItem(id: id1, name: Box, cost: 1.0)");
}

TEST(SaleChannels, NamesAndLabels) {
  // The labels are matched to kAllSaleChannels by position, and the loop runs over the size of
  // that array. A channel added there needs its label here at the same index.
  const char* labels[] = {"Farmers Market", "Online Order", "Personal Request", "Local Shop",
                          "Pop Up",         "Wholesale Account", "Other"};
  for (std::size_t i = 0; i < kAllSaleChannels.size(); ++i) {
    EXPECT_EQ(saleChannelLabel(kAllSaleChannels[i]), labels[i]);
    // Names must convert back to the channel they came from, since events are read by name. Labels
    // are for display and, as checked after the loop, are not accepted in place of names.
    EXPECT_EQ(saleChannelFromName(saleChannelName(kAllSaleChannels[i])), kAllSaleChannels[i]);
  }
  EXPECT_FALSE(saleChannelFromName("Farmers Market").has_value());
}

TEST(CopyWith, ReplacesOnlyGivenFields) {
  CostCatalogItem item = CostCatalogItem::fromJson(parseJson(
      R"({"id":"c","name":"Flour","purchasePrice":4.0,"purchaseUnit":"kg","quantity":2.0,"unit":"kg","costPerUnit":2.0})"));
  // Changes are filled field by field: GCC warns about designated initializers that leave the
  // other optional fields to their defaults.
  CostCatalogItem::Changes newPrice;
  newPrice.purchasePrice = 6.0;
  // The cost of 2.0 equals the old price of 4.0 divided by the quantity of 2.0. At the new price
  // it would be 3.0, so an unchanged 2.0 shows that copyWith copies fields and derives nothing.
  CostCatalogItem repriced = item.copyWith(newPrice);
  EXPECT_EQ(repriced.purchasePrice, 6.0);
  EXPECT_EQ(repriced.costPerUnit, 2.0);  // not recomputed
  EXPECT_EQ(repriced.id, "c");

  SaleEvent e = SaleEvent::fromJson(parseJson(
      R"({"id":"e","name":"M","eventDate":"2024-06-05","channel":"Other","productsPrepared":[],"notes":"n","actualQuantitiesSold":{"a":1}})"));
  // Only the two fields set here may differ in the copy. The fees were absent before, so this also
  // covers giving a value to an empty optional, while notes and sold quantities must carry over.
  SaleEvent::Changes renaming;
  renaming.name = std::string("Fair");
  renaming.miscFees = 5.0;
  SaleEvent renamed = e.copyWith(renaming);
  EXPECT_EQ(renamed.name, "Fair");
  EXPECT_EQ(renamed.notes, std::optional<std::string>("n"));
  EXPECT_EQ(renamed.miscFees, std::optional<double>(5.0));
  EXPECT_EQ(renamed.actualQuantitiesSold.size(), 1u);
  EXPECT_EQ(renamed.id, "e");

  // No id is passed to create, so the copy is compared with the id of the original line and not
  // with a literal.
  Ingredient line = Ingredient::create("Flour", 100.0, "g", std::string("c"));
  Ingredient::Changes newSection;
  newSection.section = std::string("Topping");
  Ingredient moved = line.copyWith(newSection);
  EXPECT_EQ(moved.id, line.id);
  EXPECT_EQ(moved.costCatalogItemId, std::optional<std::string>("c"));
  EXPECT_EQ(moved.section, "Topping");
}

TEST(JsonSafety, DeepNestingIsRefused) {
  // The brackets are balanced, 200 opening and 200 closing, so depth is the only reason to refuse
  // the text. The error must be a RecordError, which callers already handle. Three levels must
  // still parse, so the limit lies somewhere between the two.
  std::string deep(200, '[');
  deep += std::string(200, ']');
  EXPECT_THROW(parseJson(deep), RecordError);
  EXPECT_NO_THROW(parseJson("[[[1]]]"));
}
