// The stored lists are read through simdjson (fast_record_reader) and, for what that reader does not
// vouch for, through fromJson over a parsed Json tree. Both must read every text the same way: the
// same records, or the same error (its text reaches the load's log line).
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "generate/synthetic_data.h"
#include "records/fast_record_reader.h"
#include "storage/packaging_service.h"
#include "storage/stored_list.h"

namespace crumbwise {
namespace {

// What a reader made of a text: the records in their stored form, or the error's text.
struct Outcome {
  bool read = false;
  std::string value;
  // Compares the flag and the text together, so two readers that both fail but with different
  // messages count as different.
  bool operator==(const Outcome&) const = default;
};

// GoogleTest finds this through Outcome's namespace and uses it in failure messages; it has to
// stay in the same namespace as the type.
std::ostream& operator<<(std::ostream& out, const Outcome& o) {
  return out << (o.read ? "records " : "error ") << o.value;
}

// Records are compared through their JSON text, so the record types need no comparison of their
// own. A field that toJson leaves out is not compared.
template <class Record>
std::string storedForm(const std::vector<Record>& records) {
  Json array = Json::array();
  for (const Record& r : records) array.push_back(r.toJson());
  return dumpJson(array);
}

// Turns a thrown error into a value, so a refusal can be compared like a result. Writing the
// records back happens inside the try as well, so an error there also counts as the outcome.
template <class Read>
Outcome outcomeOf(Read read) {
  try {
    return {true, storedForm(read())};
  } catch (const std::exception& e) {
    return {false, e.what()};
  }
}

// The three ways to read one list type: the reference (a Json tree), the one the services use, and
// the simdjson reader alone.
template <class Record>
struct Readers {
  static Outcome reference(const std::string& text) {
    return outcomeOf([&] { return decodeRecordArrayFromJson<Record>(text); });
  }
  static Outcome service(const std::string& text) {
    return outcomeOf([&] { return decodeRecordArray<Record>(text); });
  }
  // simdjson may read some bytes past the end of its input, hence the padded copy. No value means
  // that the reader does not vouch for the text, which by itself says nothing about whether the
  // text is valid.
  static std::optional<std::vector<Record>> fast(const std::string& text) {
    return fastReadRecordArray<Record>(withFastReadPadding(text));
  }
};

// A packaging item stored without an id gets a new one on every read: such ids are compared as one.
std::vector<PackagingItem> sameNewIds(std::vector<PackagingItem> items, const std::string& text) {
  for (PackagingItem& item : items) {
    // An id counts as new when the text does not hold it in quotes. A stored id written with
    // escapes is not found either, but it is masked alike for both readers, so the comparison
    // still holds.
    if (text.find('"' + item.id + '"') == std::string::npos) item.id = "(new)";
  }
  return items;
}

// Packaging lists have their own decoding functions, and their ids need masking before a
// comparison. This specialization must come before the first use of the template with
// PackagingItem.
template <>
struct Readers<PackagingItem> {
  static Outcome reference(const std::string& text) {
    return outcomeOf([&] { return sameNewIds(decodePackagingListFromJson(text), text); });
  }
  static Outcome service(const std::string& text) {
    return outcomeOf([&] { return sameNewIds(decodePackagingList(text), text); });
  }
  static std::optional<std::vector<PackagingItem>> fast(const std::string& text) {
    auto items = fastReadPackagingList(withFastReadPadding(text));
    // The ids are looked up in the text as given, the same one the other two readers use.
    if (items) items = sameNewIds(std::move(*items), text);
    return items;
  }
};

// Both readers give the same outcome; when the simdjson reader vouches for a text its records are
// the reference's. Returns whether it vouched.
template <class Record>
bool readsAlike(const std::string& text) {
  const Outcome expected = Readers<Record>::reference(text);
  EXPECT_EQ(Readers<Record>::service(text), expected);
  // The rule for the simdjson reader: it may pass on a text that fromJson can read, but it must
  // not accept one that fromJson refuses, nor read it differently.
  const auto fast = Readers<Record>::fast(text);
  if (fast) {
    EXPECT_TRUE(expected.read) << "the simdjson reader took a text fromJson refuses";
    EXPECT_EQ(storedForm(*fast), expected.value);
  }
  return fast.has_value();
}

// Three combinations make sense: read by both, read by fromJson alone, and refused by both. A case
// marked fast but not readable would fail in readsAlike.
struct Case {
  std::string text;
  bool reads;  // fromJson reads it
  bool fast;   // the simdjson reader vouches for it itself
};

template <class Record>
void checkCases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Checks the table's own claim against the reference first, so a wrong expectation is told
    // apart from readers that disagree.
    EXPECT_EQ(Readers<Record>::reference(c.text).read, c.reads);
    EXPECT_EQ(readsAlike<Record>(c.text), c.fast);
  }
}

// A list holding one object with these members.
std::string one(const std::string& members) { return "[{" + members + "}]"; }

// Wraps the inner text in that many arrays: nested(3) gives [[[1]]].
std::string nested(int levels, const std::string& inner = "1") {
  return std::string(static_cast<std::size_t>(levels), '[') + inner + std::string(static_cast<std::size_t>(levels), ']');
}

// The constants hold members without their braces, so that a test can append further members and
// close the object with one(). kProduct is a complete object, and kProducts starts with a comma so
// that it can follow kEvent.
const std::string kRecipe = R"("id":"r","name":"Loaf")";
// The quantity is written 100.0 on purpose: an ingredient's quantity without a fraction or
// exponent is refused, as the ingredient cases show. The same goes for the pantry item's purchase
// price.
const std::string kLine = R"("id":"i","name":"Flour","quantity":100.0,"unit":"g")";
const std::string kItem = R"("id":"c","name":"Flour","purchasePrice":4.0,"purchaseUnit":"kg")";
const std::string kProduct = R"({"id":"p","productName":"Loaf","recipeId":"r"})";
const std::string kEvent = R"("id":"e","name":"Market","eventDate":"2024-06-05T09:30:00.000","channel":"PopUp")";
const std::string kProducts = R"(,"productsPrepared":[)" + kProduct + "]";

TEST(FastRecordReading, ListsAndDocuments) {
  // An empty list is readable with any whitespace around it, but anything after the closing
  // bracket makes the text fail. The texts with a NUL byte are built with an explicit length,
  // because a string made from a plain literal would end at that byte.
  checkCases<Recipe>({
      {"[]", true, true},
      {" [ ]\n\t", true, true},
      {"[" + std::string("{") + kRecipe + "}," + "{" + kRecipe + "}]", true, true},
      {"", false, false},
      {"   ", false, false},
      {"[", false, false},
      {"{}", false, false},
      {"null", false, false},
      {"\"[]\"", false, false},
      {"[1]", false, false},
      {"[{" + kRecipe + "},null]", false, false},
      {"[] x", false, false},
      {"[]]", false, false},
      {"[],[]", false, false},
      // nlohmann takes a NUL byte for the end of the text; simdjson leaves that to fromJson.
      {std::string("[]\0", 3), true, false},
      {std::string("[]\0x]", 5), true, false},
      {std::string("[\0]", 3), false, false},
      {"[{" + kRecipe + "}", false, false},
      {"[{" + kRecipe + ",}]", false, false},
      {"[{" + kRecipe + "}{" + kRecipe + "}]", false, false},
      // A byte-order mark: nlohmann skips it, simdjson leaves it to fromJson.
      {"\xEF\xBB\xBF[]", true, false},
  });
}

TEST(FastRecordReading, RecipeFields) {
  // The order of keys does not matter, and null is accepted for optional fields but not for the
  // name. Unlike an ingredient's quantity, the yield may be written as an integer. Minutes may be
  // fractions or far beyond any integer type, as 1e300 is, and both readers have to convert them
  // to the same value.
  checkCases<Recipe>({
      {one(kRecipe), true, true},
      {one(R"("name":"Loaf","id":"r","description":null,"yieldQuantity":2,"yieldUnit":"loaf",)"
           R"("prepTimeMinutes":12.9,"bakeTimeMinutes":-3.7,"imageUrl":null,"desiredTotalWeight":900,)"
           R"("servings":null,"totalIngredientCost":3.25,"costPerServing":1e-7)"),
       true, true},
      {one(R"("id":"r")"), false, false},
      {one(R"("id":"r","name":null)"), false, false},
      {one(R"("id":7,"name":"Loaf")"), false, false},
      {one(kRecipe + R"(,"description":5)"), false, false},
      {one(kRecipe + R"(,"yieldQuantity":"2")"), false, false},
      {one(kRecipe + R"(,"yieldUnit":true)"), false, false},
      {one(kRecipe + R"(,"prepTimeMinutes":"12")"), false, false},
      {one(kRecipe + R"(,"prepTimeMinutes":1e300,"bakeTimeMinutes":-1e300)"), true, true},
      {one(kRecipe + R"(,"desiredTotalWeight":"900")"), false, false},
      {one(kRecipe + R"(,"servings":[])"), false, false},
      {one(kRecipe + R"(,"ingredients":"flour")"), false, false},
      {one(kRecipe + R"(,"ingredients":[1])"), false, false},
      {one(kRecipe + R"(,"ingredients":null,"saleProducts":null,"instructions":null)"), true, true},
      {one(kRecipe + R"(,"saleProducts":[[]])"), false, false},
      {one(kRecipe + R"(,"instructions":["Mix","Bake at 220\u00b0C"])"), true, true},
      {one(kRecipe + R"(,"instructions":"Mix")"), false, false},
      // Steps that are not texts are kept as their JSON text; left to fromJson.
      {one(kRecipe + R"(,"instructions":["Mix",2,true,null,1e-7,{"b":1,"a":[2.50]}])"), true, false},
      // Keys no field has are passed over, whatever they hold.
      {one(kRecipe + R"(,"extra":{"deep":[1,-2.5e3,{"x":null,"y":[true,false,"\n"]}]},"more":"")"), true, true},
  });
}

TEST(FastRecordReading, IngredientFields) {
  // Puts the members into the single ingredient of an otherwise valid recipe, so the outcome
  // depends on that line.
  const auto recipeWith = [](const std::string& line) { return one(kRecipe + R"(,"ingredients":[{)" + line + "}]"); };
  // What counts is how the quantity is written, not its value: 100 is refused while 1e2 and 100.0
  // are taken, and -0 is refused while -0.0 is taken. The section is the lenient field: a number,
  // a list or an object there does not make the record fail, and both readers must still settle on
  // the same section.
  checkCases<Recipe>({
      {recipeWith(kLine), true, true},
      {recipeWith(R"("id":"i","name":"Flour","quantity":100,"unit":"g")"), false, false},
      {recipeWith(R"("id":"i","name":"Flour","quantity":1e2,"unit":"g")"), true, true},
      {recipeWith(R"("id":"i","name":"Flour","quantity":-0,"unit":"g")"), false, false},
      {recipeWith(R"("id":"i","name":"Flour","quantity":-0.0,"unit":"g")"), true, true},
      {recipeWith(R"("id":"i","name":"Flour","quantity":null,"unit":"g")"), false, false},
      {recipeWith(R"("id":"i","name":"Flour","unit":"g")"), false, false},
      {recipeWith(R"("id":"i","name":"Flour","quantity":"100.0","unit":"g")"), false, false},
      {recipeWith(R"("id":"i","name":"Flour","quantity":100.0})"), false, false},
      {recipeWith(kLine + R"(,"costCatalogItemId":5)"), false, false},
      {recipeWith(kLine + R"(,"costCatalogItemId":"")"), true, true},
      {recipeWith(kLine + R"(,"costCatalogItemId":null)"), true, true},
      {recipeWith(kLine + R"(,"section":"Icing")"), true, true},
      {recipeWith(kLine + R"(,"section":"icing")"), true, true},
      {recipeWith(kLine + R"(,"section":"  Filling\t")"), true, true},
      {recipeWith(kLine + R"(,"section":"Topp\u0069ng")"), true, true},
      {recipeWith(kLine + R"(,"section":"")"), true, true},
      {recipeWith(kLine + R"(,"section":7)"), true, true},
      {recipeWith(kLine + R"(,"section":null)"), true, true},
      {recipeWith(kLine + R"(,"section":["Icing"])"), true, true},
      {recipeWith(kLine + R"(,"section":{"Icing":true})"), true, true},
  });
}

TEST(FastRecordReading, PantryFieldsAndNumbers) {
  // The purchase price and the cost per unit must be written as doubles, so 4 and 0 are refused
  // where 4e0 and 0.0 are read, though a null cost is accepted. The quantity takes integers too.
  // The simdjson reader vouches for integers within the signed 64-bit range, and larger ones are
  // left to fromJson, which reads them. A number past the double range is refused by both, while
  // one too small for a double is read by fromJson alone.
  checkCases<CostCatalogItem>({
      {one(kItem), true, true},
      {one(kItem + R"(,"brandName":null,"quantity":2000,"unit":"kg","costPerUnit":0.0,"isProtected":true)"), true,
       true},
      {one(R"("id":"c","name":"Flour","purchasePrice":4,"purchaseUnit":"kg")"), false, false},
      {one(R"("id":"c","name":"Flour","purchasePrice":4e0,"purchaseUnit":"kg")"), true, true},
      {one(R"("id":"c","name":"Flour","purchaseUnit":"kg")"), false, false},
      {one(R"("id":"c","name":"Flour","purchasePrice":4.0)"), false, false},
      {one(kItem + R"(,"costPerUnit":0)"), false, false},
      {one(kItem + R"(,"costPerUnit":null)"), true, true},
      {one(kItem + R"(,"isProtected":"yes")"), false, false},
      {one(kItem + R"(,"isProtected":1)"), false, false},
      {one(kItem + R"(,"isProtected":null)"), true, true},
      {one(kItem + R"(,"brandName":3)"), false, false},
      {one(kItem + R"(,"unit":null)"), true, true},
      {one(kItem + R"(,"quantity":"2")"), false, false},
      // Doubles read to the same bits.
      {one(kItem + R"(,"quantity":0.1,"costPerUnit":3.14159265358979323846264338327950288)"), true, true},
      {one(kItem + R"(,"quantity":2.2250738585072011e-308,"costPerUnit":4.9e-324)"), true, true},
      {one(kItem + R"(,"quantity":1.7976931348623157e308,"costPerUnit":-1E-2)"), true, true},
      // Below the smallest double nlohmann reads 0; left to fromJson.
      {one(kItem + R"(,"quantity":1e-400,"costPerUnit":-1e-400)"), true, false},
      {one(kItem + R"(,"quantity":0e-400,"costPerUnit":-0.0e999)"), true, true},
      {one(kItem + R"(,"quantity":123456789012345678901234567890e-20)"), true, true},
      {one(kItem + R"(,"quantity":2.000000000000000111,"costPerUnit":486214740094070465.0)"), true, true},
      {one(kItem + R"(,"quantity":0.30000000000000004,"costPerUnit":9007199254740993.0)"), true, true},
      // Integers at and beyond the 64-bit ranges.
      {one(kItem + R"(,"quantity":9223372036854775807)"), true, true},
      {one(kItem + R"(,"quantity":-9223372036854775808)"), true, true},
      {one(kItem + R"(,"quantity":18446744073709551615)"), true, false},
      {one(kItem + R"(,"quantity":1000000000000000000)"), true, true},
      {one(kItem + R"(,"quantity":18446744073709551616)"), true, false},
      {one(kItem + R"(,"quantity":-9223372036854775809)"), true, false},
      {one(kItem + R"(,"quantity":123456789012345678901234567890)"), true, false},
      // Beyond the double range nlohmann refuses the number.
      {one(kItem + R"(,"costPerUnit":1e400)"), false, false},
      {one(kItem + R"(,"quantity":-1.8e308)"), false, false},
      {one(kItem + R"(,"quantity":01)"), false, false},
      {one(kItem + R"(,"quantity":1.)"), false, false},
      {one(kItem + R"(,"quantity":.5)"), false, false},
      {one(kItem + R"(,"quantity":+1)"), false, false},
      {one(kItem + R"(,"quantity":0x10)"), false, false},
      {one(kItem + R"(,"quantity":NaN)"), false, false},
      {one(kItem + R"(,"quantity":1e)"), false, false},
      {one(kItem + R"(,"quantity":2.5.1)"), false, false},
      {one(kItem + R"(,"isProtected":tru)"), false, false},
      {one(kItem + R"(,"isProtected":nul)"), false, false},
      {one(kItem + R"(,"isProtected":nullx)"), false, false},
  });
}

TEST(FastRecordReading, RandomNumbersReadToTheSameBits) {
  // A fixed start value gives the same 3000 numbers on every run, so a failure can be repeated.
  std::uint64_t state = 17;
  // Unsigned arithmetic wraps around by definition, so this sequence is the same on every
  // platform. The results of the standard library's distributions may differ between
  // implementations.
  const auto next = [&state] {
    std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
  };
  std::string list = "[";
  for (int i = 0; i < 3000; ++i) {
    std::string digits;
    // Up to 25 digits, well past the 17 that are enough to tell any two doubles apart, so correct
    // rounding of long inputs is tested as well.
    const int count = 1 + static_cast<int>(next() % 25);
    for (int d = 0; d < count; ++d) digits += static_cast<char>('0' + next() % 10);
    // JSON does not allow a number such as 042, so it becomes 142. A single 0 is left alone.
    if (digits.size() > 1 && digits[0] == '0') digits[0] = '1';
    // Both ends of this range mean that no point is written, since JSON needs a digit on each side
    // of it.
    const std::size_t point = next() % (digits.size() + 1);
    std::string number = (next() % 4 == 0 ? "-" : "") + digits;
    // The difference of the two sizes is the length of the sign. For -1234 with the point at 2 the
    // insertion goes to 1 + 2 = 3, which gives -12.34.
    if (point > 0 && point < digits.size()) number.insert(number.size() - digits.size() + point, ".");
    // Exponents run from -280 to 279. Even with 25 digits in front the value stays below 1e304,
    // and nonzero values stay far above the smallest double, so no number is refused or left to
    // fromJson for its size.
    if (next() % 2) number += "e" + std::to_string(static_cast<int>(next() % 560) - 280);
    // Plain digits would be an integer, and one beyond 64 bits is left to fromJson. The added ".0"
    // keeps each number a double.
    if (number.find_first_of(".e") == std::string::npos) number += ".0";
    if (i > 0) list += ",";
    list += "{" + kItem + R"(,"quantity":)" + number + "}";
  }
  list += "]";
  // One number that the simdjson reader did not vouch for would make this false for the whole
  // list, and one that differs in value would show in the stored form.
  EXPECT_TRUE(readsAlike<CostCatalogItem>(list));
}

TEST(FastRecordReading, TextsEscapesAndUnicode) {
  // Takes the name as raw JSON, quotes included, so that broken strings can be written too.
  const auto named = [](const std::string& name) { return one(R"("id":"r","name":)" + name); };
  // Refused are half surrogate pairs, unknown escapes, raw control characters and invalid UTF-8:
  // the overlong form C0 80, the encoded surrogate ED A0 80, and F4 90 80 80, which would be
  // U+110000, one past the last code point. The byte 7F is no control character in JSON's sense
  // and passes, as does an escaped NUL inside a name.
  checkCases<Recipe>({
      {named("\"P\xC3\xA3o de queijo \xF0\x9F\xA7\x80\""), true, true},
      {named(R"("Tab\tQuote\"Back\\Slash\/ \u00e9 \ud83e\uddc0 \u0000 end")"), true, true},
      {named(R"("\b\f\n\r")"), true, true},
      {named(R"("\ud800")"), false, false},
      {named(R"("\udc00")"), false, false},
      {named(R"("\ud800\u0041")"), false, false},
      {named(R"("\u12G4")"), false, false},
      {named(R"("\x41")"), false, false},
      {named("\"a\x01\""), false, false},
      {named("\"a\nb\""), false, false},
      {named("\"\xFF\""), false, false},
      {named("\"\xC0\x80\""), false, false},
      {named("\"\xED\xA0\x80\""), false, false},
      {named("\"\xF4\x90\x80\x80\""), false, false},
      {named("\"a\x7F\""), true, true},
      {named(R"("unterminated)"), false, false},
      {named("\"x\"y"), false, false},
  });
}

TEST(FastRecordReading, RepeatedAndEscapedKeys) {
  // Since the last value wins, a name of 5 followed by "Loaf" is readable, but "Loaf" followed by
  // null is not. An escaped key is left to fromJson even when it names no field, whereas plain
  // unknown keys, including the empty one, are passed over.
  checkCases<Recipe>({
      // The last of repeated keys wins in a Json object; left to fromJson.
      {one(R"("id":"a","id":"b","name":"Loaf")"), true, false},
      {one(R"("name":5,"id":"r","name":"Loaf")"), true, false},
      {one(R"("id":"r","name":"Loaf","name":null)"), false, false},
      // A key written with escapes still names its field.
      {one(R"("id":"r","n\u0061me":"Loaf")"), true, false},
      {one(R"("id":"r","name":"Loaf","\u0078":1)"), true, false},
      {one(R"("id":"r","name":"Loaf","a\"b":1)"), true, false},
      {one(R"("id":"r","name":"Loaf","":1,"nam":2,"names":3)"), true, true},
  });
  const auto sold = [](const std::string& map) { return one(kEvent + kProducts + R"(,"actualQuantitiesSold":)" + map); };
  // A fraction that a later repeat replaces does no harm in fromJson, but the simdjson reader does
  // not vouch for it. With the fraction last, both refuse. Escapes in this map's keys are vouched
  // for, unlike escapes in field names.
  checkCases<SaleEvent>({
      // In the sold map a repeated key keeps its first place and its last value.
      {sold(R"({"a":1,"b":2,"a":3})"), true, true},
      {sold(R"({"a":2.5,"a":1})"), true, false},
      {sold(R"({"a":1,"a":2.5})"), false, false},
      {sold(R"({"\u00e9":1,"\n":2,"":3})"), true, true},
  });
}

TEST(FastRecordReading, SaleEventFields) {
  // Starts from a complete event with one product, so that the appended members alone decide the
  // outcome.
  const auto event = [](const std::string& extra) { return one(kEvent + kProducts + extra); };
  // Dates are read with or without a time, a Z or an offset. The channel must match a stored name
  // exactly, so neither "Farmers Market" nor "farmersMarket" is taken. The products list is
  // required and may be empty but not null, while the sold map may be null. Sold counts must be
  // written as integers within the signed 64-bit range: 2e0 is refused although it equals 2, and
  // 9223372036854775808 is one too many.
  checkCases<SaleEvent>({
      {event(""), true, true},
      {event(R"(,"notes":"n","locationName":null,"sellerName":"Jo","totalCostOfGoodsPrepared":12,)"
             R"("discountPercentage":0.1,"miscFees":25.0,"actualQuantitiesSold":null)"),
       true, true},
      {one(R"("id":"e","name":"M","eventDate":"2024-06-05","channel":"Other","productsPrepared":[])"), true, true},
      {one(R"("id":"e","name":"M","eventDate":"2024-06-05T09:30:00.000Z","channel":"Other","productsPrepared":[])"),
       true, true},
      {one(R"("id":"e","name":"M","eventDate":"2024-06-05T09:30:00+02:00","channel":"Other","productsPrepared":[])"),
       true, true},
      {one(R"("id":"e","name":"M","eventDate":"soon","channel":"Other","productsPrepared":[])"), false, false},
      {one(R"("id":"e","name":"M","eventDate":20240605,"channel":"Other","productsPrepared":[])"), false, false},
      {one(R"("id":"e","name":"M","channel":"Other","productsPrepared":[])"), false, false},
      {one(R"("id":"e","name":"M","eventDate":"2024-06-05","channel":"Farmers Market","productsPrepared":[])"), false,
       false},
      {one(R"("id":"e","name":"M","eventDate":"2024-06-05","channel":"farmersMarket","productsPrepared":[])"), false,
       false},
      {one(R"("id":"e","name":"M","eventDate":"2024-06-05","productsPrepared":[])"), false, false},
      {one(kEvent), false, false},
      {one(kEvent + R"(,"productsPrepared":null)"), false, false},
      {one(kEvent + R"(,"productsPrepared":{})"), false, false},
      {one(kEvent + R"(,"productsPrepared":[1])"), false, false},
      {event(R"(,"actualQuantitiesSold":{"a":2})"), true, true},
      {event(R"(,"actualQuantitiesSold":{"a":2.5})"), false, false},
      {event(R"(,"actualQuantitiesSold":{"a":2e0})"), false, false},
      {event(R"(,"actualQuantitiesSold":{"a":"2"})"), false, false},
      {event(R"(,"actualQuantitiesSold":{"a":-9223372036854775808})"), true, true},
      {event(R"(,"actualQuantitiesSold":{"a":9223372036854775807})"), true, true},
      {event(R"(,"actualQuantitiesSold":{"a":9223372036854775808})"), false, false},
      {event(R"(,"actualQuantitiesSold":{"a":-0,"b":00})"), false, false},
      {event(R"(,"actualQuantitiesSold":{"a":-0,"b":0})"), true, true},
      {event(R"(,"actualQuantitiesSold":[])"), false, false},
      {event(R"(,"discountPercentage":"10")"), false, false},
      {event(R"(,"discountPercentage":null,"miscFees":null,"totalCostOfGoodsPrepared":null)"), true, true},
      {event(R"(,"miscFees":true)"), false, false},
      {event(R"(,"notes":1)"), false, false},
  });
}

TEST(FastRecordReading, ProductLineFields) {
  // The base product holds just its three required members; the appended ones are what each case
  // tests.
  const auto line = [](const std::string& members) {
    return one(kEvent + R"(,"productsPrepared":[{"id":"p","productName":"Loaf","recipeId":"r")" + members + "}]");
  };
  // Here quantities and money may be written with or without a fraction, and null is fine for the
  // optional fields. A text or a boolean in place of a number is refused, and so is a missing or
  // null recipeId.
  checkCases<SaleEvent>({
      {line(R"(,"quantity":3,"actualQuantitySold":2.0,"pricePerUnit":4.5,"unit":"loaf","fromRecipeBatch":1.0)"), true,
       true},
      {line(R"(,"quantity":"3")"), false, false},
      {line(R"(,"unit":5)"), false, false},
      {line(R"(,"packagingTypeId":null,"cogsPerPackage":null,"actualRevenueNet":1)"), true, true},
      {line(R"(,"cogsPerPackage":true)"), false, false},
      {line(R"(,"packagingTypeId":7)"), false, false},
      {one(kEvent + R"(,"productsPrepared":[{"id":"p","productName":"Loaf"}])"), false, false},
      {one(kEvent + R"(,"productsPrepared":[{"id":"p","productName":"Loaf","recipeId":null}])"), false, false},
  });
  // This field accepts all these forms: numbers in quotes, fractions, values beyond any integer
  // type, even lists and objects. The test does not say which count results, just that the
  // simdjson reader vouches for each text and gets the same one as fromJson.
  for (const char* value : {"12", "\"12\"", "\" 12 \"", "\"dozen\"", "2.7", "-2.7", "1e300", "-1e300", "null", "true",
                            "[6]", "{\"n\":6}", "\"99999999999\"", "\"-12\"", "\"\""}) {
    SCOPED_TRACE(value);
    EXPECT_TRUE(readsAlike<SaleEvent>(line(std::string(R"(,"itemsPerPackage":)") + value)));
  }
}

TEST(FastRecordReading, PackagingFile) {
  // This list is more tolerant than the others: a bare null is read as a list, and elements that
  // are not objects do not make it fail. Inside an object wrong types are still refused, as with
  // an id of 5. A bare null followed by a newline is readable too, but is left to fromJson.
  checkCases<PackagingItem>({
      {"null", true, true},
      {"null\n", true, false},
      {"[]", true, true},
      {R"([{"id":"a","name":" Box ","costPerUnit":0.45},3,{"id":"b","name":"Bag","costPerUnit":1}])", true, true},
      {R"([null,"x",[1,{}],{"id":"a"}])", true, true},
      {R"([{"id":"a","costPerUnit":"cheap"}])", false, false},
      {R"([{"id":5}])", false, false},
      {R"([{"id":"a","name":7}])", false, false},
      {"{}", false, false},
      {"\"x\"", false, false},
      {"", false, false},
      {"nul", false, false},
      {"null x", false, false},
      {"[] 1", false, false},
      {"[{\"id\":", false, false},
  });
  // Without an id each read makes a new one.
  const std::string noId = R"([{"name":"Pouch","costPerUnit":0.25}])";
  const auto items = fastReadPackagingList(withFastReadPadding(noId));
  // Stops here if there is no item, since the next lines access the first one.
  ASSERT_TRUE(items && items->size() == 1);
  EXPECT_EQ(items->front().name, "Pouch");
  EXPECT_EQ(items->front().id.size(), 36u);
  // Two reads of the same text must not share an id, or two items could end up under one.
  EXPECT_NE(fastReadPackagingList(withFastReadPadding(noId))->front().id, items->front().id);
  // Passes although the ids differ, because sameNewIds replaces them on both sides.
  EXPECT_TRUE(readsAlike<PackagingItem>(noId));
}

TEST(FastRecordReading, NestingDepth) {
  // The record object is the second level; parseJson takes 64 levels, the simdjson reader 63.
  const auto deep = [](int levels) { return one(kRecipe + R"(,"x":)" + nested(levels - 2)); };
  // 63 levels are read by both, 64 by fromJson alone and 65 by neither. In the last case 2 + 61
  // arrays + 1 object make 64, which shows that objects count like arrays. The two bare nested
  // texts have an array where a record should be, so they are refused whatever the depth limit is.
  checkCases<Recipe>({
      {deep(62), true, true},
      {deep(63), true, true},
      {deep(64), true, false},
      {deep(65), false, false},
      {deep(400), false, false},
      {nested(64, ""), false, false},
      {nested(65, ""), false, false},
      {one(kRecipe + R"(,"x":)" + std::string(61, '[') + R"({"a":1})" + std::string(61, ']')), true, false},
  });
}

TEST(FastRecordReading, TruncatedTextsNeverRead) {
  const SyntheticData data = generateSyntheticData(2, 5);
  const std::string text = storedForm(data.events);
  // Starts with the empty text and ends before the full length, so each text lacks at least the
  // closing bracket. Steps of 89 bytes let the cuts fall inside keys, strings and numbers alike
  // without trying each position.
  for (std::size_t cut = 0; cut < text.size(); cut += 89) {
    const std::string truncated = text.substr(0, cut);
    SCOPED_TRACE(cut);
    EXPECT_FALSE(Readers<SaleEvent>::reference(truncated).read);
    EXPECT_FALSE(readsAlike<SaleEvent>(truncated));
  }
}

TEST(FastRecordReading, GeneratedListsReadAlike) {
  for (std::uint64_t seed : {1, 2, 3}) {
    SCOPED_TRACE(seed);
    const SyntheticData data = generateSyntheticData(15, seed);
    // Expecting true asks for more than equal results: the simdjson reader must handle ordinary
    // data by itself. If it began to pass such lists on, the records would still be right and this
    // alone would show it.
    EXPECT_TRUE(readsAlike<Recipe>(storedForm(data.recipes)));
    EXPECT_TRUE(readsAlike<CostCatalogItem>(storedForm(data.pantry)));
    EXPECT_TRUE(readsAlike<SaleEvent>(storedForm(data.events)));
    EXPECT_TRUE(readsAlike<PackagingItem>(storedForm(data.packaging)));
  }
}

// Thousands of damaged texts (bytes dropped, inserted, replaced, doubled): whatever the simdjson
// reader vouches for, fromJson reads the same way.
class Mutator {
 public:
  // The same seed gives the same damage in the same order, so a failing text comes up again on the
  // next run.
  explicit Mutator(std::uint64_t seed) : state_(seed) {}

  std::string damage(std::string text) {
    const int edits = 1 + static_cast<int>(next() % 3);
    // The check for an empty text matters because a cut or an erased last byte can leave nothing,
    // and the remainder by a size of 0 below would be undefined.
    for (int e = 0; e < edits && !text.empty(); ++e) {
      const std::size_t at = next() % text.size();
      switch (next() % 5) {
        case 0: text.erase(at, 1); break;
        case 1: text.insert(at, 1, pick()); break;
        case 2: text[at] = pick(); break;
        // Doubles 1 to 12 bytes in place, fewer near the end. substr makes a copy first, so
        // inserting into the same string is fine.
        case 3: text.insert(at, text.substr(at, 1 + next() % 12)); break;
        // Keeps the first "at" bytes; with 0 the text is empty and the loop ends.
        case 4: text.resize(at); break;
      }
    }
    return text;
  }

 private:
  // The same steps as the generator in the random number test, here with its state in the object.
  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
  }
  char pick() {
    // Favours bytes the readers must decide on: brackets, quotes, the escape sign, parts of
    // numbers and literals, a control character, pieces of UTF-8 and an invalid byte. The NUL is
    // added separately, because the literal would end there.
    static const std::string chars = std::string("{}[],:\"\\ -.eE0159tfnul/x\x01\xC3\xA9\xFF") + '\0';
    return chars[next() % chars.size()];
  }

  std::uint64_t state_;
};

template <class Record>
void damageAndCompare(const std::string& text, std::uint64_t seed) {
  Mutator mutator(seed);
  int vouched = 0;
  for (int i = 0; i < 1000; ++i) {
    const std::string damaged = mutator.damage(text);
    SCOPED_TRACE(damaged);
    if (readsAlike<Record>(damaged)) ++vouched;
    // Ends at the first failing text instead of reporting up to a thousand. An earlier failure in
    // the same test counts as well, so later calls then stop after one text.
    if (::testing::Test::HasFailure()) return;
  }
  // Without this the comparison could pass with nothing tested, if the simdjson reader left every
  // text to fromJson.
  EXPECT_GT(vouched, 0) << "some damage leaves a readable list";
}

TEST(FastRecordReading, DamagedTextsReadAlike) {
  // Small lists, so that damage often lands on what the readers check.
  SyntheticData data = generateSyntheticData(1, 9);
  // A reference into the list, so the events themselves must not be resized while it is in use.
  SaleEvent& event = data.events[0];
  event.productsPrepared.resize(2);
  // Quotes, a line break, a backslash and accented letters give the damage escapes and multi-byte
  // characters to break.
  event.notes = "Rain \"all day\"\n\xC3\xA9t\xC3\xA9 \\ end";
  // A key outside ASCII and a negative count, both of which the readers accept when undamaged.
  event.actualQuantitiesSold = {{"Loaf", 3}, {"\xE2\x82\xAC", -1}};
  event.miscFees = 12.5;
  data.recipes.resize(1);
  data.recipes[0].ingredients.resize(2);
  data.recipes[0].saleProducts.resize(1);
  data.recipes[0].instructions = {"Mix", "Bake \"hot\""};
  data.pantry.resize(3);
  data.packaging.resize(3);
  damageAndCompare<SaleEvent>(storedForm(data.events), 1);
  damageAndCompare<Recipe>(storedForm(data.recipes), 2);
  damageAndCompare<CostCatalogItem>(storedForm(data.pantry), 3);
  damageAndCompare<PackagingItem>(storedForm(data.packaging), 4);
}

// A list's elements as they were stored: the written (compact) form split in one pass, any other
// form through the parser, both giving the same texts; what is not an array of objects gives none.
TEST(FastRecordReading, SplittingAListIntoItsRecordsTexts) {
  using Texts = std::vector<std::string>;
  // The second nontrivial case has brackets, commas and quotes inside strings, which must not end
  // an element. Spaces between tokens disappear, since such a list goes through the parser and is
  // written again, but the space in "two words" stays. One element that is not an object makes the
  // whole list give none.
  const struct {
    const char* text;
    std::optional<Texts> elements;
  } cases[] = {
      {"[]", Texts{}},
      {R"([{"a":1}])", Texts{R"({"a":1})"}},
      {R"([{"a":"}],{"},{"b":[1,{"c":"\"]"}]}])", Texts{R"({"a":"}],{"})", R"({"b":[1,{"c":"\"]"}]})"}},
      {R"([{"a":"\\"},{"b":"x\\\"y"}])", Texts{R"({"a":"\\"})", R"({"b":"x\\\"y"})"}},
      {R"([ {"a": 1} , {"b":"two words"} ])", Texts{R"({"a":1})", R"({"b":"two words"})"}},
      {"[{\"a\":1}]\n", Texts{R"({"a":1})"}},
      {R"([{"a":1},2])", std::nullopt},
      {R"([{"a":1}]x)", std::nullopt},
      {R"({"a":1})", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(splitObjectArray(c.text), c.elements) << c.text;
  }
  // A generated list, written as the stores write it, splits into each record's own written text.
  const SyntheticData data = generateSyntheticData(40, 5);
  const std::string list = storedForm(data.events);
  // The list comes from storedForm, so it has the compact form that is split without parsing.
  const auto texts = splitObjectArray(list);
  ASSERT_TRUE(texts);
  ASSERT_EQ(texts->size(), data.events.size());
  for (std::size_t i = 0; i < texts->size(); ++i) {
    // Each text must parse on its own and carry the id of the event at the same place, which
    // checks both the cuts and the order.
    EXPECT_EQ(SaleEvent::fromJson(parseJson((*texts)[i])).id, data.events[i].id) << i;
  }
}

// The same split fed in pieces, as a long stored value is read: every piece size gives the elements
// of a list in the written form, whatever falls on a piece's edge (a quote, an escape, a bracket),
// and stops on anything else.
TEST(FastRecordReading, SplittingAListFedInPieces) {
  using Texts = std::vector<std::string>;
  // Mirrors splitObjectArray's result for the piecewise splitter: the elements' texts, or nothing
  // as soon as one step refuses. Elements collected before the refusal are dropped.
  const auto split = [](std::string_view text, std::size_t pieceSize) -> std::optional<Texts> {
    Texts elements;
    CompactArraySplitter splitter([&](std::string_view element) {
      // Makes a copy of the element, so that the result does not depend on the splitter's memory
      // or on the piece after this call.
      elements.emplace_back(element);
      // True asks the splitter to go on; the end of this test shows what false does.
      return true;
    });
    for (std::size_t at = 0; at < text.size(); at += pieceSize) {
      if (!splitter.feed(text.substr(at, pieceSize))) return std::nullopt;
    }
    // feed has to accept the start of a valid list, so a text that merely ends too early, such as
    // "[", is caught here.
    if (!splitter.finish()) return std::nullopt;
    return elements;
  };
  // Stricter than the whole-text split: a space between tokens or a newline at the end is refused,
  // as there is no parser to turn to. Brackets must also close in the right kind, so {"a":[1}
  // fails.
  const struct {
    const char* text;
    std::optional<Texts> elements;
  } cases[] = {
      {"[]", Texts{}},
      {R"([{"a":1}])", Texts{R"({"a":1})"}},
      {R"([{"a":"}],{"},{"b":[1,{"c":"\"]"}]}])", Texts{R"({"a":"}],{"})", R"({"b":[1,{"c":"\"]"}]})"}},
      {R"([{"a":"\\"},{"b":"x\\\"y"}])", Texts{R"({"a":"\\"})", R"({"b":"x\\\"y"})"}},
      {R"([{"a":"\u00e9\\\\"}])", Texts{R"({"a":"\u00e9\\\\"})"}},
      {R"([ {"a":1}])", std::nullopt},
      {R"([{"a": 1}])", std::nullopt},
      {"[{\"a\":1}]\n", std::nullopt},
      {R"([{"a":1},2])", std::nullopt},
      {R"([{"a":1}]x)", std::nullopt},
      {R"([{"a":1}][])", std::nullopt},
      {R"([{"a":[1}]])", std::nullopt},
      {R"([{"a":1})", std::nullopt},
      {R"([{"a":"1}])", std::nullopt},
      {R"({"a":1})", std::nullopt},
      {"[", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    const std::string_view text = c.text;
    // Runs from single bytes up to the whole text at once, so each position becomes a piece's edge
    // at some size. The lower bound of 1 gives the empty text one round, in which nothing is fed
    // and finish alone decides.
    for (std::size_t size = 1; size <= std::max<std::size_t>(text.size(), 1); ++size) {
      EXPECT_EQ(split(text, size), c.elements) << c.text << " in pieces of " << size;
    }
  }
  // A generated list gives what the whole-text split gives, also when the splitter is told to stop.
  const SyntheticData data = generateSyntheticData(40, 5);
  const std::string list = storedForm(data.events);
  // Once with pieces of 4096 bytes and once with 7, where elements are spread over many pieces.
  EXPECT_EQ(split(list, 4096), splitObjectArray(list));
  EXPECT_EQ(split(list, 7), splitObjectArray(list));
  int seen = 0;
  // The callback returns false at the third element. feed must then report false and hand over no
  // further element, so the count stays at 3.
  CompactArraySplitter stopping([&](std::string_view) { return ++seen < 3; });
  EXPECT_FALSE(stopping.feed(list));
  EXPECT_EQ(seen, 3);
  // Once stopped, the splitter must not report a complete list, even though the text it was given
  // was one.
  EXPECT_FALSE(stopping.finish());
}

}  // namespace
}  // namespace crumbwise
