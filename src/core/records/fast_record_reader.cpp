#include "records/fast_record_reader.h"

#include <simdjson.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <type_traits>
#include <limits>
#include <system_error>
#include <string_view>
#include <utility>

#include "util/format.h"
#include "util/uuid.h"

namespace crumbwise {
namespace {

namespace od = simdjson::ondemand;

static_assert(kFastReadPadding == simdjson::SIMDJSON_PADDING);

// Thrown inside this file only: the text is left to fromJson.
struct Declined {};

[[noreturn]] void decline() { throw Declined{}; }

template <class T>
T take(simdjson::simdjson_result<T>&& result) {
  T value;
  if (std::move(result).get(value) != simdjson::SUCCESS) decline();
  return value;
}

// simdjson's on-demand reader checks only what it is asked for: every value below is checked, also
// the values nothing needs (see skip), so that no malformed text is taken.
//
// Containers may nest one level less deep than parseJson allows.
constexpr int kMaxLevel = 63;

// Scalars are read from their token, the text from the value to the next structural character, which
// simdjson has checked for valid UTF-8 and unescaped control characters. A value left unread is
// passed over by the reader.
std::string_view tokenOf(od::value& v) { return v.raw_json_token(); }

// The first character tells the kind of a value: { [ " - 0..9 t f n.
char kindOf(std::string_view token) { return token.empty() ? '\0' : token.front(); }
char kindOf(od::value& v) { return kindOf(tokenOf(v)); }

bool onlySpaceFrom(std::string_view token, std::size_t from) {
  return token.find_first_not_of(" \t\n\r", from) == std::string_view::npos;
}

// The token is the literal `word` (null, true, false) and nothing else ("nul", "nullx" are refused).
bool isLiteral(std::string_view token, std::string_view word) {
  if (kindOf(token) != word.front()) return false;
  if (token.substr(0, word.size()) != word || !onlySpaceFrom(token, word.size())) decline();
  return true;
}

bool isNull(od::value& v) { return isLiteral(tokenOf(v), "null"); }

// A JSON number, read from its text as nlohmann reads it.
struct Number {
  bool fraction = false;     // written with a fraction or an exponent (nlohmann's number_float)
  double value = 0.0;        // as nlohmann's get<double>() gives it
  bool wholeInt64 = false;   // an integer literal within the signed 64-bit range
  std::int64_t integer = 0;  // its value then
};

// Reads the number in simdjson's token (which runs to the next structural character), checking its
// form against JSON's grammar. simdjson 3.0's on-demand reader is not used for the value: it takes a
// number with 19 or more digits for 0. Short ones are exact with one multiplication or division
// (Clinger's fast path); the rest go through std::from_chars, which rounds exactly as strtod does for
// nlohmann. Integers of 20 digits or more (nlohmann reads those beyond 64 bits as fractions) and
// numbers beyond the double range (which it refuses, or reads as 0 when tiny) are left to fromJson.
Number readNumber(std::string_view token) {
  const char* p = token.data();
  const char* const end = p + token.size();
  const auto digit = [&] { return p < end && *p >= '0' && *p <= '9'; };
  const char* const start = p;
  const bool negative = p < end && *p == '-';
  if (negative) ++p;

  // Up to 19 digits always fit in 64 bits; a longer number is read by from_chars (or, as an
  // integer, left to fromJson).
  std::uint64_t mantissa = 0;
  int digits = 0;
  int scale = 0;  // decimal places
  const auto addDigit = [&](bool afterPoint) {
    if (++digits <= 19) {
      mantissa = mantissa * 10 + static_cast<unsigned>(*p - '0');
      if (afterPoint) ++scale;
    }
    ++p;
  };

  if (!digit()) decline();
  if (*p == '0') {
    ++p;
  } else {
    while (digit()) addDigit(false);
  }
  Number n;
  if (p < end && *p == '.') {
    ++p;
    if (!digit()) decline();
    while (digit()) addDigit(true);
    n.fraction = true;
  }
  int exponent = 0;
  if (p < end && (*p == 'e' || *p == 'E')) {
    ++p;
    const bool negativeExponent = p < end && *p == '-';
    if (p < end && (*p == '+' || *p == '-')) ++p;
    if (!digit()) decline();
    while (digit()) {
      exponent = std::min(exponent * 10 + (*p++ - '0'), 100000);
    }
    if (negativeExponent) exponent = -exponent;
    n.fraction = true;
  }
  const char* const numberEnd = p;
  for (; p < end; ++p) {
    if (*p != ' ' && *p != '\t' && *p != '\n' && *p != '\r') decline();
  }

  const bool exact = digits <= 19;
  if (!n.fraction) {
    if (!exact) decline();
    constexpr std::uint64_t kMinInt64Magnitude = std::uint64_t{1} << 63;
    if (negative) {
      if (mantissa > kMinInt64Magnitude) decline();
      n.integer = mantissa == kMinInt64Magnitude ? INT64_MIN : -static_cast<std::int64_t>(mantissa);
      n.value = static_cast<double>(n.integer);
      n.wholeInt64 = true;
    } else {
      n.value = static_cast<double>(mantissa);
      n.wholeInt64 = mantissa <= static_cast<std::uint64_t>(INT64_MAX);
      n.integer = n.wholeInt64 ? static_cast<std::int64_t>(mantissa) : 0;
    }
    return n;
  }

  static constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                            1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  const int power = exponent - scale;
  if (exact && mantissa <= (std::uint64_t{1} << 53) && power >= -22 && power <= 22) {
    const double m = static_cast<double>(mantissa);
    const double magnitude = power >= 0 ? m * kPowersOfTen[power] : m / kPowersOfTen[-power];
    n.value = negative ? -magnitude : magnitude;
    return n;
  }
  const auto [parsedEnd, error] = std::from_chars(start, numberEnd, n.value);
  if (error != std::errc() || parsedEnd != numberEnd) decline();
  return n;
}

// A value nothing reads, checked and passed over.
void skip(od::value& v, int level) {
  const std::string_view token = tokenOf(v);
  switch (kindOf(token)) {
    case '[': {
      if (level + 1 > kMaxLevel) decline();
      for (auto element : take(v.get_array())) {
        od::value item = take(std::move(element));
        skip(item, level + 1);
      }
      return;
    }
    case '{': {
      if (level + 1 > kMaxLevel) decline();
      for (auto field : take(v.get_object())) {
        od::field f = take(std::move(field));
        take(f.unescaped_key());
        skip(f.value(), level + 1);
      }
      return;
    }
    case '"': take(v.get_string()); return;
    case 't':
    case 'f':
    case 'n':
      if (!isLiteral(token, "true") && !isLiteral(token, "false") && !isLiteral(token, "null")) decline();
      return;
    default:
      readNumber(token);  // or declines
  }
}

std::string text(od::value& v, std::string_view token) {
  if (kindOf(token) != '"') decline();
  // Most stored texts hold no escapes: those are taken straight from the input, without unescaping
  // them into the parser's buffer first.
  const std::size_t close = token.find('"', 1);
  if (close != std::string_view::npos && onlySpaceFrom(token, close + 1) &&
      token.substr(1, close - 1).find('\\') == std::string_view::npos) {
    return std::string(token.substr(1, close - 1));
  }
  return std::string(take(v.get_string()));
}

std::string text(od::value& v) { return text(v, tokenOf(v)); }

// Any number, as nlohmann's get<double>() gives it.
double number(od::value& v) { return readNumber(tokenOf(v)).value; }

// The value kinds of the stored records (see json_read in util/json.h); a null reads as missing.
std::optional<std::string> optionalText(od::value& v) {
  const std::string_view token = tokenOf(v);
  if (isLiteral(token, "null")) return std::nullopt;
  return text(v, token);
}

std::optional<double> optionalNumber(od::value& v) {
  const std::string_view token = tokenOf(v);
  if (isLiteral(token, "null")) return std::nullopt;
  return readNumber(token).value;
}

// A number written with a fraction or an exponent.
std::optional<double> optionalFraction(od::value& v) {
  const std::string_view token = tokenOf(v);
  if (isLiteral(token, "null")) return std::nullopt;
  const Number n = readNumber(token);
  if (!n.fraction) decline();
  return n.value;
}

bool optionalBool(od::value& v) {
  const std::string_view token = tokenOf(v);
  if (isLiteral(token, "null") || isLiteral(token, "false")) return false;
  if (isLiteral(token, "true")) return true;
  decline();
}

std::optional<std::string> required(std::optional<std::string> s) {
  if (!s) decline();
  return s;
}

// The fields of one record object, one at a time. `index` is the field's position in `names`, or -1
// for a key no field has (its value must then be skipped).
template <std::size_t N>
class FieldReader {
 public:
  FieldReader(const std::array<std::string_view, N>& names, od::value& value, int level)
      : names_(names), level_(level + 1) {
    if (level_ > kMaxLevel || kindOf(value) != '{') decline();
    object_ = take(value.get_object());
  }

  // Calls read(index, value) for every field in stored order.
  template <class Read>
  void forEach(Read read) {
    for (auto field : object_) {
      od::field f = take(std::move(field));
      const int i = indexOf(f.key());
      od::value& v = f.value();
      if (i < 0) {
        skip(v, level_);
        continue;
      }
      // A repeated key takes its last value in a parsed Json object; rare enough to leave to fromJson.
      if (seen_ & (std::uint32_t{1} << i)) decline();
      seen_ |= std::uint32_t{1} << i;
      read(i, v);
    }
  }

  // The level of the record's own fields, for the lists they hold.
  int level() const { return level_; }

  // Declines unless all the fields in `indexes` were present (with any value).
  void require(std::initializer_list<int> indexes) const {
    for (int i : indexes) {
      if (!(seen_ & (std::uint32_t{1} << i))) decline();
    }
  }

 private:
  int indexOf(od::raw_json_string key) {
    // Stored records list their keys in declared order.
    if (next_ < N && key.unsafe_is_equal(names_[next_])) return static_cast<int>(next_++);
    for (std::size_t i = 0; i < N; ++i) {
      if (key.unsafe_is_equal(names_[i])) {
        next_ = i + 1;
        return static_cast<int>(i);
      }
    }
    // A key written with escapes may still name a field; leave it to fromJson.
    for (const char* p = key.raw(); *p != '"'; ++p) {
      if (*p == '\\') decline();
    }
    return -1;
  }

  const std::array<std::string_view, N>& names_;
  od::object object_;
  int level_;
  std::uint32_t seen_ = 0;
  std::size_t next_ = 0;
};

// An array of objects, null giving an empty list.
template <class T, class Read>
std::vector<T> list(od::value& v, int level, Read read) {
  if (isNull(v)) return {};
  if (level + 1 > kMaxLevel || kindOf(v) != '[') decline();
  // Read into a buffer kept between lists (lists of one kind never nest), so that each list is
  // allocated once at its size rather than grown.
  thread_local std::vector<T> buffer;
  buffer.clear();
  for (auto element : take(v.get_array())) {
    od::value item = take(std::move(element));
    buffer.push_back(read(item, level + 1));
  }
  return std::vector<T>(std::make_move_iterator(buffer.begin()), std::make_move_iterator(buffer.end()));
}

constexpr std::array<std::string_view, 6> kIngredientKeys = {"id", "name", "quantity", "unit", "costCatalogItemId",
                                                              "section"};

Ingredient readIngredient(od::value& value, int level) {
  FieldReader f(kIngredientKeys, value, level);
  Ingredient in;
  in.section = "Main";
  bool hasQuantity = false;
  f.forEach([&](int i, od::value& v) {
    switch (i) {
      case 0: in.id = *required(optionalText(v)); break;
      case 1: in.name = *required(optionalText(v)); break;
      case 2: {
        const auto quantity = optionalFraction(v);
        hasQuantity = quantity.has_value();
        in.quantity = quantity.value_or(0.0);
        break;
      }
      case 3: in.unit = *required(optionalText(v)); break;
      case 4: in.costCatalogItemId = optionalText(v); break;
      case 5:
        // Ingredient::normalizeSection: only a text can name a section.
        if (kindOf(v) == '"') {
          const std::string trimmed = trim(text(v));
          for (const char* s : kIngredientSections) {
            if (!trimmed.empty() && trimmed == s) in.section = trimmed;
          }
        } else {
          skip(v, f.level());
        }
        break;
    }
  });
  f.require({0, 1, 3});
  if (!hasQuantity) decline();
  return in;
}

constexpr std::array<std::string_view, 18> kSaleProductKeys = {
    "id",                    "productName",        "recipeId",
    "quantity",              "actualQuantitySold", "pricePerUnit",
    "unit",                  "fromRecipeBatch",    "itemsPerPackage",
    "packagingTypeId",       "ingredientCostPerPackage", "packagingCostPerPackage",
    "cogsPerPackage",        "cogsForPrepared",    "potentialRevenueGross",
    "actualRevenueGross",    "potentialRevenueNet", "actualRevenueNet"};

// A number truncated toward zero, a text holding a whole number, anything else 1.
int itemsPerPackage(od::value& v, int level) {
  switch (kindOf(v)) {
    case '-':
    case '0': case '1': case '2': case '3': case '4': case '5': case '6': case '7': case '8': case '9':
      return static_cast<int>(json_read::truncateToInt(number(v)));
    case '"': {
      long long parsed = 0;
      if (parseInt(text(v), parsed) && parsed >= std::numeric_limits<int>::min() &&
          parsed <= std::numeric_limits<int>::max()) {
        return static_cast<int>(parsed);
      }
      return 1;
    }
    default:
      skip(v, level);
      return 1;
  }
}

SaleProduct readSaleProduct(od::value& value, int level) {
  FieldReader f(kSaleProductKeys, value, level);
  SaleProduct p;
  p.fromRecipeBatch = 0.0;  // the stored default; new lines start at 1
  f.forEach([&](int i, od::value& v) {
    switch (i) {
      case 0: p.id = *required(optionalText(v)); break;
      case 1: p.productName = *required(optionalText(v)); break;
      case 2: p.recipeId = *required(optionalText(v)); break;
      case 3: p.quantity = optionalNumber(v).value_or(0.0); break;
      case 4: p.actualQuantitySold = optionalNumber(v).value_or(0.0); break;
      case 5: p.pricePerUnit = optionalNumber(v).value_or(0.0); break;
      case 6: p.unit = optionalText(v).value_or(""); break;
      case 7: p.fromRecipeBatch = optionalNumber(v).value_or(0.0); break;
      case 8: p.itemsPerPackage = itemsPerPackage(v, f.level()); break;
      case 9: p.packagingTypeId = optionalText(v); break;
      case 10: p.ingredientCostPerPackage = optionalNumber(v); break;
      case 11: p.packagingCostPerPackage = optionalNumber(v); break;
      case 12: p.cogsPerPackage = optionalNumber(v); break;
      case 13: p.cogsForPrepared = optionalNumber(v); break;
      case 14: p.potentialRevenueGross = optionalNumber(v); break;
      case 15: p.actualRevenueGross = optionalNumber(v); break;
      case 16: p.potentialRevenueNet = optionalNumber(v); break;
      case 17: p.actualRevenueNet = optionalNumber(v); break;
    }
  });
  f.require({0, 1, 2});
  return p;
}

constexpr std::array<std::string_view, 15> kRecipeKeys = {
    "id",           "name",          "description",        "yieldQuantity", "yieldUnit",
    "prepTimeMinutes", "bakeTimeMinutes", "ingredients",    "instructions",  "imageUrl",
    "desiredTotalWeight", "servings",  "saleProducts",       "totalIngredientCost", "costPerServing"};

Recipe readRecipe(od::value& value, int level) {
  FieldReader f(kRecipeKeys, value, level);
  Recipe r;
  f.forEach([&](int i, od::value& v) {
    switch (i) {
      case 0: r.id = *required(optionalText(v)); break;
      case 1: r.name = *required(optionalText(v)); break;
      case 2: r.description = optionalText(v).value_or(""); break;
      case 3: r.yieldQuantity = optionalNumber(v).value_or(0.0); break;
      case 4: r.yieldUnit = optionalText(v).value_or(""); break;
      case 5: r.prepTimeMinutes = static_cast<int>(json_read::truncateToInt(optionalNumber(v).value_or(0.0))); break;
      case 6: r.bakeTimeMinutes = static_cast<int>(json_read::truncateToInt(optionalNumber(v).value_or(0.0))); break;
      case 7: r.ingredients = list<Ingredient>(v, f.level(), readIngredient); break;
      case 8:
        // A step that is not a text is kept as its JSON text; that rare form is left to fromJson.
        if (isNull(v)) break;
        if (kindOf(v) != '[') decline();
        for (auto element : take(v.get_array())) {
          od::value step = take(std::move(element));
          r.instructions.push_back(text(step));
        }
        break;
      case 9: r.imageUrl = optionalText(v).value_or(""); break;
      case 10: r.desiredTotalWeight = optionalNumber(v); break;
      case 11: r.servings = optionalNumber(v); break;
      case 12: r.saleProducts = list<SaleProduct>(v, f.level(), readSaleProduct); break;
      case 13: r.totalIngredientCost = optionalNumber(v).value_or(0.0); break;
      case 14: r.costPerServing = optionalNumber(v).value_or(0.0); break;
    }
  });
  f.require({0, 1});
  return r;
}

constexpr std::array<std::string_view, 11> kCostCatalogItemKeys = {
    "id",          "brandName",   "name",       "purchasePrice", "purchaseUnit", "quantity",
    "unit",        "costPerUnit", "isProtected", "gramsPerCup",  "gramsPerPiece"};

// An item weight as stored: a number above 0, or null. Anything else is left to fromJson, which reads
// it as absent with its log line.
std::optional<double> optionalWeight(od::value& v) {
  const std::optional<double> grams = optionalNumber(v);
  if (grams && !isValidItemWeight(*grams)) decline();
  return grams;
}

CostCatalogItem readCostCatalogItem(od::value& value, int level) {
  FieldReader f(kCostCatalogItemKeys, value, level);
  CostCatalogItem c;
  bool hasPrice = false;
  f.forEach([&](int i, od::value& v) {
    switch (i) {
      case 0: c.id = *required(optionalText(v)); break;
      case 1: c.brandName = optionalText(v); break;
      case 2: c.name = *required(optionalText(v)); break;
      case 3: {
        const auto price = optionalFraction(v);
        hasPrice = price.has_value();
        c.purchasePrice = price.value_or(0.0);
        break;
      }
      case 4: c.purchaseUnit = *required(optionalText(v)); break;
      case 5: c.quantity = optionalNumber(v).value_or(0.0); break;
      case 6: c.unit = optionalText(v).value_or(""); break;
      case 7: c.costPerUnit = optionalFraction(v).value_or(0.0); break;
      case 8: c.isProtected = optionalBool(v); break;
      case 9: c.gramsPerCup = optionalWeight(v); break;
      case 10: c.gramsPerPiece = optionalWeight(v); break;
    }
  });
  f.require({0, 2, 4});
  if (!hasPrice) decline();
  return c;
}

constexpr std::array<std::string_view, 12> kSaleEventKeys = {
    "id",           "name",         "eventDate",            "channel",
    "notes",        "locationName", "sellerName",           "productsPrepared",
    "actualQuantitiesSold", "totalCostOfGoodsPrepared", "discountPercentage", "miscFees"};

// Whole numbers in stored order. A repeated key keeps its first place and its last value, as in a
// parsed Json object.
std::vector<std::pair<std::string, long long>> quantitiesSold(od::value& v, int level) {
  std::vector<std::pair<std::string, long long>> out;
  if (isNull(v)) return out;
  if (level + 1 > kMaxLevel || kindOf(v) != '{') decline();
  for (auto field : take(v.get_object())) {
    od::field f = take(std::move(field));
    std::string key(take(f.unescaped_key()));
    od::value& value = f.value();
    // Only an integer literal within the signed 64-bit range is a whole number the app can hold.
    const Number n = readNumber(value.raw_json_token());
    if (!n.wholeInt64) decline();
    bool repeated = false;
    for (auto& entry : out) {
      if (entry.first == key) {
        entry.second = n.integer;
        repeated = true;
      }
    }
    if (!repeated) out.emplace_back(std::move(key), n.integer);
  }
  return out;
}

SaleEvent readSaleEvent(od::value& value, int level) {
  FieldReader f(kSaleEventKeys, value, level);
  SaleEvent e;
  bool hasProducts = false;
  f.forEach([&](int i, od::value& v) {
    switch (i) {
      case 0: e.id = *required(optionalText(v)); break;
      case 1: e.name = *required(optionalText(v)); break;
      case 2: {
        const auto date = DateTime::parseIso(*required(optionalText(v)));
        if (!date) decline();
        e.eventDate = *date;
        break;
      }
      case 3: {
        const auto channel = saleChannelFromName(*required(optionalText(v)));
        if (!channel) decline();
        e.channel = *channel;
        break;
      }
      case 4: e.notes = optionalText(v); break;
      case 5: e.locationName = optionalText(v); break;
      case 6: e.sellerName = optionalText(v); break;
      case 7:
        // Required: null does not count.
        if (kindOf(v) != '[') decline();
        e.productsPrepared = list<SaleProduct>(v, f.level(), readSaleProduct);
        hasProducts = true;
        break;
      case 8: e.actualQuantitiesSold = quantitiesSold(v, f.level()); break;
      case 9: e.totalCostOfGoodsPrepared = optionalNumber(v); break;
      case 10: e.discountPercentage = optionalNumber(v).value_or(0.0); break;
      case 11: e.miscFees = optionalNumber(v); break;
    }
  });
  f.require({0, 1, 2, 3});
  if (!hasProducts) decline();
  return e;
}

constexpr std::array<std::string_view, 3> kPackagingItemKeys = {"id", "name", "costPerUnit"};

PackagingItem readPackagingItem(od::value& value, int level) {
  FieldReader f(kPackagingItemKeys, value, level);
  std::optional<std::string> id;
  PackagingItem p;
  f.forEach([&](int i, od::value& v) {
    switch (i) {
      case 0: id = optionalText(v); break;
      case 1: p.name = trim(optionalText(v).value_or("")); break;
      case 2: p.costPerUnit = optionalNumber(v).value_or(0.0); break;
    }
  });
  p.id = id ? std::move(*id) : newUuid();
  return p;
}

// Reads the document in `text` (padded) with `read`, or returns absent when it declines.
template <class Result, class Read>
std::optional<Result> readDocument(const std::string& text, Read read) {
  const std::string* padded = &text;
  std::string copy;
  if (text.capacity() - text.size() < simdjson::SIMDJSON_PADDING) {
    copy = withFastReadPadding(text);
    padded = &copy;
  }
  try {
    // A parser per document: its buffers grow with the text and are not worth keeping.
    od::parser parser;
    od::document doc = take(parser.iterate(*padded));
    Result result = read(doc);
    // The on-demand reader does not look past the end of the root value: the text must end there.
    // Once the root has been read, its raw text runs to where the reader stopped.
    const std::string_view root = take(doc.raw_json());
    if (root.data() + root.size() != padded->data() + padded->size()) decline();
    return result;
  } catch (const Declined&) {
    return std::nullopt;
  }
}

template <class Record>
std::optional<std::vector<Record>> readRecordArray(const std::string& text,
                                                   Record (*readRecord)(od::value&, int)) {
  return readDocument<std::vector<Record>>(text, [&](od::document& doc) {
    std::vector<Record> records;
    for (auto element : take(doc.get_array())) {
      od::value item = take(std::move(element));
      records.push_back(readRecord(item, 1));
    }
    return records;
  });
}

}  // namespace

std::string withFastReadPadding(std::string_view text) {
  std::string padded;
  padded.reserve(text.size() + simdjson::SIMDJSON_PADDING);
  padded.assign(text);
  return padded;
}

template <>
std::optional<std::vector<Recipe>> fastReadRecordArray<Recipe>(const std::string& text) {
  return readRecordArray<Recipe>(text, readRecipe);
}

template <>
std::optional<std::vector<CostCatalogItem>> fastReadRecordArray<CostCatalogItem>(const std::string& text) {
  return readRecordArray<CostCatalogItem>(text, readCostCatalogItem);
}

template <>
std::optional<std::vector<SaleEvent>> fastReadRecordArray<SaleEvent>(const std::string& text) {
  return readRecordArray<SaleEvent>(text, readSaleEvent);
}

struct FastRecordReader::Parser {
  od::parser parser;
};

FastRecordReader::FastRecordReader() : parser_(std::make_unique<Parser>()) {}
FastRecordReader::~FastRecordReader() = default;

namespace {

template <class Record>
std::optional<Record> readOne(od::parser& parser, const char* padded, std::size_t size, std::size_t capacity,
                              Record (*readRecord)(od::value&, int)) {
  try {
    od::document doc = take(parser.iterate(padded, size, capacity));
    od::value value = take(doc.get_value());
    // At the level of an element of its list, so nesting is bounded as there.
    Record record = readRecord(value, 1);
    const std::string_view root = take(doc.raw_json());
    if (root.data() + root.size() != padded + size) decline();
    return record;
  } catch (const Declined&) {
    return std::nullopt;
  }
}

template <class Record>
Record (*recordReader())(od::value&, int) {
  if constexpr (std::is_same_v<Record, Recipe>) {
    return readRecipe;
  } else if constexpr (std::is_same_v<Record, CostCatalogItem>) {
    return readCostCatalogItem;
  } else {
    return readSaleEvent;
  }
}

}  // namespace

template <class Record>
std::optional<Record> FastRecordReader::read(std::string_view json) {
  const std::size_t needed = json.size() + simdjson::SIMDJSON_PADDING;
  if (needed > capacity_) {
    // Grown ahead, so a list of growing records does not reallocate at each one. Not zeroed: only
    // the copied text and the padding after it are ever read.
    capacity_ = std::max(needed, capacity_ * 2);
    buffer_.reset(new char[capacity_]);
  }
  std::memcpy(buffer_.get(), json.data(), json.size());
  std::memset(buffer_.get() + json.size(), 0, simdjson::SIMDJSON_PADDING);
  return readOne<Record>(parser_->parser, buffer_.get(), json.size(), capacity_, recordReader<Record>());
}

template std::optional<Recipe> FastRecordReader::read<Recipe>(std::string_view);
template std::optional<CostCatalogItem> FastRecordReader::read<CostCatalogItem>(std::string_view);
template std::optional<SaleEvent> FastRecordReader::read<SaleEvent>(std::string_view);

namespace {

// The elements of the array in `padded` (`size` bytes read, `capacity` bytes there), each object
// minified.
std::optional<std::vector<std::string>> splitPadded(const char* padded, std::size_t size, std::size_t capacity) {
  try {
    od::parser parser;
    od::document doc = take(parser.iterate(padded, size, capacity));
    std::vector<std::string> elements;
    for (auto element : take(doc.get_array())) {
      od::value item = take(std::move(element));
      if (kindOf(item) != '{') decline();
      od::object object = take(item.get_object());
      const std::string_view raw = take(object.raw_json());
      std::string compact(raw.size(), '\0');
      std::size_t length = 0;
      if (simdjson::minify(raw.data(), raw.size(), compact.data(), length) != simdjson::SUCCESS) decline();
      compact.resize(length);
      elements.push_back(std::move(compact));
    }
    return elements;
  } catch (const Declined&) {
    return std::nullopt;
  }
}

bool hasPadding(const std::string& text) { return text.capacity() - text.size() >= simdjson::SIMDJSON_PADDING; }

}  // namespace

namespace {

// The common case of splitObjectArray, by one pass over the bytes: a list as the list writer writes
// it, "[{…},{…}]" with no white space outside strings. Absent for anything else (white space
// between tokens, an element that is not an object, anything after the list), which the parser
// then splits; the text is known to read, so only the elements' bounds are looked for.
std::optional<std::vector<std::string>> splitCompactObjectArray(std::string_view text) {
  std::vector<std::string> elements;
  std::size_t i = 0;
  const std::size_t n = text.size();
  if (n < 2 || text[0] != '[') return std::nullopt;
  i = 1;
  if (text[i] == ']') return i + 1 == n ? std::optional(std::move(elements)) : std::nullopt;
  while (true) {
    if (i >= n || text[i] != '{') return std::nullopt;
    const std::size_t start = i;
    int depth = 0;
    while (i < n) {
      const char c = text[i];
      if (c == '"') {
        // To the closing quote, past escaped characters.
        ++i;
        while (i < n && text[i] != '"') i += text[i] == '\\' ? 2 : 1;
        if (i >= n) return std::nullopt;
      } else if (c == '{' || c == '[') {
        ++depth;
      } else if (c == '}' || c == ']') {
        if (--depth == 0) break;
      } else if (c == ' ' || c == '\n' || c == '\r' || c == '\t') {
        return std::nullopt;
      }
      ++i;
    }
    if (i >= n) return std::nullopt;
    elements.emplace_back(text.substr(start, i + 1 - start));
    ++i;
    if (i < n && text[i] == ',') {
      ++i;
      continue;
    }
    if (i + 1 == n && text[i] == ']') return elements;
    return std::nullopt;
  }
}

}  // namespace

bool CompactArraySplitter::feed(std::string_view piece) {
  const char* p = piece.data();
  const std::size_t n = piece.size();
  std::size_t i = 0;
  while (i < n) {
    switch (state_) {
      case State::Start:
        if (p[i++] != '[') return fail();
        state_ = State::First;
        break;
      case State::First:
        if (p[i] == ']') {
          ++i;
          state_ = State::Done;
          break;
        }
        [[fallthrough]];
      case State::Next:
        if (p[i] != '{') return fail();
        state_ = State::Element;
        break;
      case State::Between:
        if (p[i] == ',') {
          state_ = State::Next;
        } else if (p[i] == ']') {
          state_ = State::Done;
        } else {
          return fail();
        }
        ++i;
        break;
      case State::Done:
      case State::Failed:
        return fail();
      case State::Element: {
        // The element's bytes in this piece run from `start`, and are kept whole at its end.
        const std::size_t start = i;
        bool whole = false;
        while (i < n && !whole) {
          if (escaped_) {
            escaped_ = false;
            ++i;
            continue;
          }
          if (inString_) {
            // On to the closing quote, past escaped characters.
            const char* quote = static_cast<const char*>(std::memchr(p + i, '"', n - i));
            const char* end = quote != nullptr ? quote : p + n;
            const char* backslash = static_cast<const char*>(std::memchr(p + i, '\\', static_cast<std::size_t>(end - (p + i))));
            if (backslash != nullptr) {
              i = static_cast<std::size_t>(backslash - p) + 1;
              escaped_ = true;
            } else if (quote != nullptr) {
              i = static_cast<std::size_t>(quote - p) + 1;
              inString_ = false;
            } else {
              i = n;
            }
            continue;
          }
          const char c = p[i++];
          if (c == '"') {
            inString_ = true;
          } else if (c == '{' || c == '[') {
            open_.push_back(c);
          } else if (c == '}' || c == ']') {
            if (open_.empty() || open_.back() != (c == '}' ? '{' : '[')) return fail();
            open_.pop_back();
            whole = open_.empty();
          } else if (c == ' ' || c == '\n' || c == '\r' || c == '\t') {
            return fail();
          }
        }
        if (!whole) {
          element_.append(p + start, i - start);
          break;
        }
        std::string_view element(p + start, i - start);
        if (!element_.empty()) {
          element_.append(element);
          element = element_;
        }
        if (!each_(element)) return fail();
        element_.clear();
        state_ = State::Between;
        break;
      }
    }
  }
  return state_ != State::Failed;
}

std::optional<std::vector<std::string>> splitObjectArray(std::string_view text) {
  if (auto elements = splitCompactObjectArray(text)) return elements;
  const std::string padded = withFastReadPadding(text);
  return splitPadded(padded.data(), padded.size(), padded.capacity());
}

std::optional<std::vector<std::string>> splitObjectArrayIn(const std::string& text, std::string_view raw) {
  if (!hasPadding(text) || raw.data() < text.data() || raw.data() + raw.size() > text.data() + text.size()) {
    return std::nullopt;
  }
  const auto room = static_cast<std::size_t>(text.data() + text.capacity() - raw.data());
  return splitPadded(raw.data(), raw.size(), room);
}

std::optional<std::vector<JsonMember>> objectMembers(const std::string& text) {
  if (!hasPadding(text)) return std::nullopt;
  try {
    od::parser parser;
    od::document doc = take(parser.iterate(text.data(), text.size(), text.capacity()));
    std::vector<JsonMember> members;
    for (auto field : take(doc.get_object())) {
      od::field f = take(std::move(field));
      std::string key(take(f.unescaped_key()));
      od::value value = f.value();
      std::string_view raw;
      switch (kindOf(value)) {
        case '{': raw = take(take(value.get_object()).raw_json()); break;
        case '[': raw = take(take(value.get_array()).raw_json()); break;
        default: {
          raw = tokenOf(value);
          while (!raw.empty() && std::string_view(" \t\n\r").find(raw.back()) != std::string_view::npos) raw.remove_suffix(1);
        }
      }
      members.push_back(JsonMember{std::move(key), raw});
    }
    // Nothing but white space may follow the object.
    const std::string_view root = take(doc.raw_json());
    const auto end = static_cast<std::size_t>(root.data() + root.size() - text.data());
    if (root.data() != text.data() + text.find_first_not_of(" \t\n\r") || !onlySpaceFrom(text, end)) decline();
    return members;
  } catch (const Declined&) {
    return std::nullopt;
  }
}

std::optional<std::vector<PackagingItem>> fastReadPackagingList(const std::string& text) {
  return readDocument<std::vector<PackagingItem>>(text, [](od::document& doc) {
    std::vector<PackagingItem> items;
    if (take(doc.type()) == od::json_type::null) {
      if (!take(doc.is_null())) decline();
      return items;
    }
    for (auto element : take(doc.get_array())) {
      od::value item = take(std::move(element));
      if (kindOf(item) == '{') {
        items.push_back(readPackagingItem(item, 1));
      } else {
        skip(item, 1);
      }
    }
    return items;
  });
}

}  // namespace crumbwise
