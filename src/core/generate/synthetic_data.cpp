/*
 * Builds a complete demo data set from one seed: pantry and packaging first, then recipes whose
 * lines link to pantry items, then sale events that copy the recipes' sale options, and last a
 * year of price history. Constant tables supply the names, units and ranges, and refer to each
 * other by exact text. One generator is passed by reference through pantry, packaging, recipes and
 * events, so adding, removing or reordering a draw changes what is drawn after it. Price history
 * uses a generator of its own.
 */
#include "generate/synthetic_data.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <utility>

#include "util/format.h"

namespace crumbwise {
namespace {

// splitmix64: tiny, well mixed, and identical on every platform, unlike the std distributions.
class Rng {
 public:
  explicit Rng(std::uint64_t seed) : state_(seed) {}

  // Advances the state by a fixed odd step and scrambles a copy of it, so the state itself is not
  // the output. Unsigned arithmetic wraps by definition, which keeps the values equal everywhere.
  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
  }

  // Inclusive range.
  int between(int lo, int hi) {
    // Needs hi >= lo, as hi = lo - 1 would make the divisor 0. For 7 to 9 the remainder by 3 is 0,
    // 1 or 2. One number is drawn even when lo equals hi.
    return lo + static_cast<int>(next() % static_cast<std::uint64_t>(hi - lo + 1));
  }
  // Keeps the top 53 bits, as many as a double holds exactly, and scales them by 2^-53, so the
  // result can be 0 but never reaches 1.
  double unit() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }
  double range(double lo, double hi) { return lo + (hi - lo) * unit(); }
  // Because unit() stays below 1, a p of 1 always succeeds and a p of 0 never does; both still use
  // up one draw.
  bool chance(double p) { return unit() < p; }

  // The list must not be empty. The result refers into the list, so a caller passing a temporary
  // list has to copy the value within the same statement, as makeEvent does.
  template <class T>
  const T& pick(const std::vector<T>& items) {
    return items[static_cast<std::size_t>(between(0, static_cast<int>(items.size()) - 1))];
  }

  template <class T>
  void shuffle(std::vector<T>& items) {
    // Fisher-Yates from the back: each step swaps the last open place with a random one up to and
    // including itself. Lists of zero or one item cost no draw.
    for (std::size_t i = items.size(); i > 1; --i) {
      std::swap(items[i - 1], items[static_cast<std::size_t>(between(0, static_cast<int>(i) - 1))]);
    }
  }

  // Version-4 layout, but drawn from this generator so the same seed gives the same ids.
  std::string uuid() {
    // Two 64-bit draws give the 16 bytes, lowest byte first. Shifting rather than copying memory
    // keeps the ids the same on machines with another byte order.
    unsigned char bytes[16];
    for (int half = 0; half < 2; ++half) {
      std::uint64_t v = next();
      for (int i = 0; i < 8; ++i) bytes[half * 8 + i] = static_cast<unsigned char>(v >> (8 * i));
    }
    // The high half of byte 6 becomes 4, the version: 0xa7 turns into 0x47.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0f) | 0x40);
    // The top two bits of byte 8 become binary 10, the variant, so 0xff turns into 0xbf and this
    // group starts with 8, 9, a or b.
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3f) | 0x80);
    static const char* hex = "0123456789abcdef";
    std::string out;
    out.reserve(36);
    for (int i = 0; i < 16; ++i) {
      // Hyphens before bytes 4, 6, 8 and 10 give groups of 8, 4, 4, 4 and 12 digits, 36 characters
      // in all.
      if (i == 4 || i == 6 || i == 8 || i == 10) out.push_back('-');
      out.push_back(hex[bytes[i] >> 4]);
      out.push_back(hex[bytes[i] & 0x0f]);
    }
    return out;
  }

 private:
  // The whole state of the generator. A copy would repeat the same numbers, which is why the
  // functions below take Rng by reference.
  std::uint64_t state_;
};

// Rounds to two decimals, halves away from zero: 4.7145 becomes 4.71.
double cents(double x) { return std::round(x * 100.0) / 100.0; }

// An amount as a recipe line would state it: a unit and a range in steps.
struct LineUse {
  const char* unit;
  double lo;
  double hi;
  // hi should lie a whole number of steps above lo. With 0 to 10 in steps of 4, amountFor would
  // round 2.5 steps up to 3 and could return 12.
  double step;
};

// Price and quantity describe one whole purchase: 2.27 kg for 4.49 is the price of the lot, not of
// a kilogram.
struct PantryRow {
  const char* name;
  const char* brand;  // nullptr: no brand
  const char* purchaseUnit;
  double quantity;
  double price;
  // At least one entry is needed, because makeLine picks from this list.
  std::vector<LineUse> uses;
};

// Line units are chosen so that the cost engine can convert them into the purchase unit.
// Brands are invented: demo data names no real company.
const std::vector<PantryRow>& pantryRows() {
  // Row order is significant: makePantry creates its items in this order, and makeLine uses one
  // index for both lists.
  static const std::vector<PantryRow> rows = {
      {"All-Purpose Flour", "Harrow Hill Mills", "kg", 2.27, 4.49, {{"g", 200, 900, 25}, {"cup", 1, 4, 0.25}}},
      {"Bread Flour", "Harrow Hill Mills", "kg", 2.27, 5.99, {{"g", 300, 1000, 25}, {"kg", 0.5, 1, 0.05}}},
      {"Whole Wheat Flour", "Oakfield Grain Co.", "kg", 2.27, 5.49, {{"g", 100, 500, 25}, {"cup", 0.5, 2, 0.25}}},
      {"Rye Flour", "Oakfield Grain Co.", "g", 1000, 6.25, {{"g", 50, 300, 10}}},
      {"Cake Flour", nullptr, "g", 907, 4.79, {{"g", 150, 400, 10}}},
      {"Sugar", nullptr, "kg", 1.81, 3.29, {{"g", 25, 300, 5}, {"cup", 0.25, 1.5, 0.25}}},
      {"Brown Sugar", nullptr, "g", 907, 2.99, {{"g", 25, 250, 5}, {"cup", 0.25, 1, 0.25}}},
      {"Powdered Sugar", nullptr, "g", 907, 3.19, {{"g", 100, 500, 10}}},
      {"Butter", "Briar Hollow Creamery", "g", 454, 4.99, {{"g", 30, 250, 5}}},
      {"Water", nullptr, "ml", 1000, 0.05, {{"ml", 100, 700, 10}, {"cup", 0.5, 3, 0.25}}},
      {"Milk", "Local Dairy", "ml", 3785, 3.89, {{"ml", 60, 480, 10}, {"cup", 0.25, 2, 0.25}}},
      {"Eggs", "Local Farm", "each", 12, 3.49, {{"each", 1, 6, 1}}},
      {"Salt", nullptr, "g", 737, 1.29, {{"g", 2, 20, 1}, {"tsp", 0.25, 2, 0.25}}},
      {"Honey", "Local Farm", "g", 340, 5.49, {{"g", 15, 120, 5}, {"tbsp", 1, 4, 0.5}}},
      {"Olive Oil", nullptr, "ml", 500, 8.99, {{"ml", 15, 120, 5}, {"tbsp", 1, 6, 0.5}}},
      {"Cocoa Powder", "Cacao Ridge", "g", 227, 4.29, {{"g", 15, 90, 5}}},
      {"Yeast", "Risewell", "g", 113, 5.99, {{"g", 2, 14, 1}}},
      {"Baking Soda", nullptr, "g", 454, 1.19, {{"g", 1, 8, 1}}},
      {"Baking Powder", nullptr, "g", 241, 2.49, {{"g", 2, 12, 1}}},
      {"Vanilla Extract", nullptr, "ml", 59, 7.99, {{"tsp", 0.5, 2, 0.5}, {"ml", 2, 10, 1}}},
      {"Heavy Cream", nullptr, "ml", 946, 5.29, {{"ml", 60, 480, 10}, {"cup", 0.25, 2, 0.25}}},
      {"Cream Cheese", nullptr, "g", 227, 2.79, {{"g", 100, 450, 25}}},
      {"Chocolate Chips", nullptr, "g", 340, 3.99, {{"g", 100, 340, 10}}},
      {"Walnuts", nullptr, "g", 227, 6.49, {{"g", 40, 150, 10}}},
      {"Pecans", nullptr, "g", 227, 7.99, {{"g", 40, 150, 10}}},
      {"Rolled Oats", "Amberfield Oats", "g", 1190, 4.59, {{"g", 50, 250, 10}}},
      {"Raisins", nullptr, "g", 425, 3.49, {{"g", 50, 200, 10}}},
      {"Cinnamon", nullptr, "g", 68, 3.29, {{"g", 2, 10, 1}}},
      {"Nutmeg", nullptr, "g", 31, 4.19, {{"g", 0.5, 2, 0.5}}},
      {"Lemons", nullptr, "each", 1, 0.69, {{"each", 1, 3, 1}}},
      {"Apples", nullptr, "lb", 3, 4.99, {{"g", 200, 800, 50}, {"kg", 0.25, 1, 0.25}}},
      {"Blueberries", nullptr, "g", 340, 4.99, {{"g", 100, 340, 10}}},
      {"Strawberry Jam", nullptr, "g", 510, 3.89, {{"g", 60, 250, 10}}},
      {"Sesame Seeds", nullptr, "g", 106, 2.99, {{"g", 5, 30, 5}}},
      {"Sunflower Seeds", nullptr, "g", 454, 3.49, {{"g", 20, 80, 5}}},
      {"Buttermilk", nullptr, "ml", 946, 2.49, {{"ml", 120, 480, 10}, {"cup", 0.5, 2, 0.25}}},
      {"Sour Cream", nullptr, "g", 454, 2.29, {{"g", 60, 240, 10}}},
      {"Vegetable Oil", nullptr, "ml", 1420, 4.29, {{"ml", 30, 240, 10}, {"tbsp", 1, 4, 0.5}}},
      {"Maple Syrup", nullptr, "ml", 355, 9.99, {{"ml", 15, 120, 5}, {"tbsp", 1, 4, 1}}},
      {"Molasses", nullptr, "ml", 355, 4.49, {{"tbsp", 1, 3, 1}}},
      {"Pumpkin Puree", nullptr, "g", 425, 1.99, {{"g", 200, 425, 25}}},
      {"Poppy Seeds", nullptr, "oz", 2, 3.99, {{"g", 5, 20, 5}}},
  };
  return rows;
}

struct PackagingRow {
  const char* name;
  double cost;
};

// Sale options refer to these rows by name, letter for letter. A name without a match leaves the
// option with no packaging type and, in events, no packaging cost.
const std::vector<PackagingRow>& packagingRows() {
  static const std::vector<PackagingRow> rows = {
      {"Paper Bread Bag", 0.18},  {"Small Bakery Box", 0.45}, {"Large Bakery Box", 0.95},
      {"Cupcake Clamshell", 0.55}, {"Cookie Sleeve", 0.12},    {"Cake Board and Box", 1.35},
      {"Kraft Pastry Bag", 0.09}, {"Muffin Tray Insert", 0.38},
  };
  return rows;
}

struct SaleOptionTemplate {
  const char* label;
  // Counted in the recipe's yield units, so a package costs this number times the cost of one
  // yield unit.
  int itemsPerPackage;
  const char* unit;
  const char* packaging;  // nullptr: sold without packaging
};

struct Line {
  // Has to equal a name in pantryRows exactly, since makeLine's search ends only at a match.
  const char* pantryName;
  const char* section;
};

struct Kind {
  double yieldQuantity;
  const char* yieldUnit;
  // The cost is drawn between these bounds directly and not added up from the ingredient lines, so
  // a recipe's stored cost need not match the sum of its lines.
  double costPerYieldLo;  // rough ingredient cost of one yield unit
  double costPerYieldHi;
  // Order matters: makeRecipes offers one to three entries from the front, so the first is in
  // every recipe of the kind.
  std::vector<SaleOptionTemplate> options;
  // Pool that fills a recipe up to its target length. An entry the core already has in the same
  // section is left out.
  std::vector<Line> extras;
  std::vector<const char*> descriptions;
};

const Kind& recipeKind(const std::string& kind) {
  static const std::map<std::string, Kind> kinds = {
      {"bread",
       {2, "loaf", 1.2, 2.5,
        {{"Loaf", 1, "loaf", "Paper Bread Bag"}, {"Two Loaves", 2, "bag", "Large Bakery Box"}},
        {{"Honey", "Main"}, {"Olive Oil", "Main"}, {"Whole Wheat Flour", "Main"}, {"Rye Flour", "Main"},
         {"Butter", "Main"}, {"Milk", "Main"}, {"Sugar", "Main"}, {"Molasses", "Main"},
         {"Sesame Seeds", "Topping"}, {"Sunflower Seeds", "Topping"}, {"Rolled Oats", "Topping"},
         {"Poppy Seeds", "Topping"}},
        {"A long-fermented loaf with a crisp crust.", "Our everyday bread, baked fresh each market morning.",
         "Soft crumb, keeps well for three days."}}},
      {"focaccia",
       {12, "piece", 0.3, 0.6,
        {{"Square", 1, "piece", "Kraft Pastry Bag"}, {"Tray of 6", 6, "tray", "Large Bakery Box"}},
        {{"Honey", "Main"}, {"Whole Wheat Flour", "Main"}, {"Sugar", "Main"}, {"Milk", "Main"},
         {"Sesame Seeds", "Topping"}, {"Poppy Seeds", "Topping"}, {"Sunflower Seeds", "Topping"},
         {"Butter", "Topping"}},
        {"Dimpled, oily and salty.", "A tray bake for sharing."}}},
      {"cookie",
       {24, "cookie", 0.15, 0.35,
        {{"Single Cookie", 1, "cookie", "Kraft Pastry Bag"}, {"Half Dozen", 6, "sleeve", "Cookie Sleeve"},
         {"Dozen", 12, "box", "Small Bakery Box"}},
        {{"Walnuts", "Main"}, {"Pecans", "Main"}, {"Raisins", "Main"}, {"Cinnamon", "Main"}, {"Nutmeg", "Main"},
         {"Rolled Oats", "Main"}, {"Chocolate Chips", "Main"}, {"Cocoa Powder", "Main"}, {"Maple Syrup", "Main"},
         {"Molasses", "Main"}, {"Sugar", "Topping"}},
        {"Crisp edges, chewy middle.", "A market favourite.", "Baked in small batches."}}},
      {"muffin",
       {12, "muffin", 0.3, 0.6,
        {{"Muffin", 1, "muffin", "Kraft Pastry Bag"}, {"Four Pack", 4, "pack", "Muffin Tray Insert"},
         {"Dozen", 12, "box", "Large Bakery Box"}},
        {{"Blueberries", "Main"}, {"Lemons", "Main"}, {"Poppy Seeds", "Main"}, {"Walnuts", "Main"},
         {"Pecans", "Main"}, {"Cinnamon", "Main"}, {"Nutmeg", "Main"}, {"Buttermilk", "Main"},
         {"Sour Cream", "Main"}, {"Vegetable Oil", "Main"}, {"Brown Sugar", "Topping"},
         {"Rolled Oats", "Topping"}},
        {"Tall domed muffins.", "Moist and not too sweet."}}},
      {"cake",
       {12, "slice", 0.5, 1.0,
        {{"Slice", 1, "slice", "Kraft Pastry Bag"}, {"Whole Cake", 12, "cake", "Cake Board and Box"}},
        {{"Buttermilk", "Main"}, {"Sour Cream", "Main"}, {"Lemons", "Main"}, {"Vegetable Oil", "Main"},
         {"Powdered Sugar", "Icing"}, {"Butter", "Icing"}, {"Cream Cheese", "Icing"}, {"Vanilla Extract", "Icing"},
         {"Heavy Cream", "Icing"}, {"Strawberry Jam", "Filling"}, {"Heavy Cream", "Filling"},
         {"Blueberries", "Filling"}},
        {"A layer cake for celebrations.", "Light sponge with a rich icing."}}},
      {"cupcake",
       {12, "cupcake", 0.4, 0.8,
        {{"Cupcake", 1, "cupcake", nullptr}, {"Six Pack", 6, "pack", "Cupcake Clamshell"}},
        {{"Buttermilk", "Main"}, {"Sour Cream", "Main"}, {"Cocoa Powder", "Main"}, {"Vegetable Oil", "Main"},
         {"Powdered Sugar", "Icing"}, {"Butter", "Icing"}, {"Cream Cheese", "Icing"}, {"Vanilla Extract", "Icing"},
         {"Strawberry Jam", "Filling"}, {"Heavy Cream", "Filling"}},
        {"Piped high with buttercream.", "Party favourites."}}},
      {"pastry",
       {12, "piece", 0.5, 1.1,
        {{"Single", 1, "piece", "Kraft Pastry Bag"}, {"Box of 4", 4, "box", "Small Bakery Box"},
         {"Dozen", 12, "box", "Large Bakery Box"}},
        {{"Apples", "Filling"}, {"Cinnamon", "Filling"}, {"Brown Sugar", "Filling"}, {"Pecans", "Filling"},
         {"Blueberries", "Filling"}, {"Powdered Sugar", "Icing"}, {"Cream Cheese", "Icing"}, {"Milk", "Icing"},
         {"Sugar", "Topping"}, {"Walnuts", "Topping"}, {"Heavy Cream", "Main"}},
        {"Flaky and buttery.", "Best eaten the same day.", "Laminated by hand."}}},
  };
  // at() throws std::out_of_range for a kind with no entry, so each kind text in recipeTemplates
  // needs one above.
  return kinds.at(kind);
}

struct RecipeTemplate {
  const char* name;
  const char* kind;
  std::vector<Line> core;
};

// Recipes are made in row order from the shared generator, so inserting a row changes the ids,
// amounts and prices of the recipes after it, and the events too.
const std::vector<RecipeTemplate>& recipeTemplates() {
  static const std::vector<RecipeTemplate> rows = {
      {"Country Sourdough Loaf", "bread",
       {{"Bread Flour", "Main"}, {"Whole Wheat Flour", "Main"}, {"Water", "Main"}, {"Salt", "Main"},
        {"Yeast", "Main"}}},
      {"Whole Wheat Sandwich Bread", "bread",
       {{"Whole Wheat Flour", "Main"}, {"All-Purpose Flour", "Main"}, {"Water", "Main"}, {"Honey", "Main"},
        {"Salt", "Main"}, {"Yeast", "Main"}}},
      {"Rye Caraway Bread", "bread",
       {{"Rye Flour", "Main"}, {"Bread Flour", "Main"}, {"Water", "Main"}, {"Salt", "Main"}, {"Yeast", "Main"}}},
      {"Honey Oat Bread", "bread",
       {{"Bread Flour", "Main"}, {"Rolled Oats", "Main"}, {"Honey", "Main"}, {"Milk", "Main"}, {"Salt", "Main"},
        {"Yeast", "Main"}}},
      {"Olive Oil Focaccia", "focaccia",
       {{"Bread Flour", "Main"}, {"Water", "Main"}, {"Olive Oil", "Main"}, {"Salt", "Main"}, {"Yeast", "Main"},
        {"Olive Oil", "Topping"}, {"Salt", "Topping"}}},
      {"Cinnamon Raisin Bread", "bread",
       {{"Bread Flour", "Main"}, {"Milk", "Main"}, {"Raisins", "Main"}, {"Cinnamon", "Main"}, {"Sugar", "Main"},
        {"Salt", "Main"}, {"Yeast", "Main"}}},
      {"Seeded Multigrain Loaf", "bread",
       {{"Bread Flour", "Main"}, {"Whole Wheat Flour", "Main"}, {"Rye Flour", "Main"}, {"Water", "Main"},
        {"Salt", "Main"}, {"Yeast", "Main"}, {"Sunflower Seeds", "Topping"}}},
      {"Classic Baguette", "bread",
       {{"Bread Flour", "Main"}, {"Water", "Main"}, {"Salt", "Main"}, {"Yeast", "Main"}}},
      {"Brioche", "bread",
       {{"All-Purpose Flour", "Main"}, {"Butter", "Main"}, {"Eggs", "Main"}, {"Milk", "Main"}, {"Sugar", "Main"},
        {"Salt", "Main"}, {"Yeast", "Main"}}},
      {"Challah", "bread",
       {{"Bread Flour", "Main"}, {"Eggs", "Main"}, {"Honey", "Main"}, {"Vegetable Oil", "Main"}, {"Water", "Main"},
        {"Salt", "Main"}, {"Yeast", "Main"}}},
      {"Chocolate Chip Cookies", "cookie",
       {{"All-Purpose Flour", "Main"}, {"Butter", "Main"}, {"Sugar", "Main"}, {"Brown Sugar", "Main"},
        {"Eggs", "Main"}, {"Chocolate Chips", "Main"}, {"Baking Soda", "Main"}, {"Salt", "Main"}}},
      {"Oatmeal Raisin Cookies", "cookie",
       {{"All-Purpose Flour", "Main"}, {"Rolled Oats", "Main"}, {"Raisins", "Main"}, {"Butter", "Main"},
        {"Brown Sugar", "Main"}, {"Eggs", "Main"}, {"Cinnamon", "Main"}}},
      {"Double Chocolate Cookies", "cookie",
       {{"All-Purpose Flour", "Main"}, {"Cocoa Powder", "Main"}, {"Chocolate Chips", "Main"}, {"Butter", "Main"},
        {"Sugar", "Main"}, {"Eggs", "Main"}, {"Baking Soda", "Main"}}},
      {"Snickerdoodles", "cookie",
       {{"All-Purpose Flour", "Main"}, {"Butter", "Main"}, {"Sugar", "Main"}, {"Eggs", "Main"},
        {"Baking Powder", "Main"}, {"Cinnamon", "Topping"}, {"Sugar", "Topping"}}},
      {"Butter Shortbread", "cookie",
       {{"All-Purpose Flour", "Main"}, {"Butter", "Main"}, {"Powdered Sugar", "Main"}, {"Salt", "Main"},
        {"Vanilla Extract", "Main"}}},
      {"Maple Pecan Cookies", "cookie",
       {{"All-Purpose Flour", "Main"}, {"Butter", "Main"}, {"Maple Syrup", "Main"}, {"Pecans", "Main"},
        {"Brown Sugar", "Main"}, {"Eggs", "Main"}, {"Baking Soda", "Main"}}},
      {"Blueberry Muffins", "muffin",
       {{"All-Purpose Flour", "Main"}, {"Blueberries", "Main"}, {"Sugar", "Main"}, {"Milk", "Main"},
        {"Eggs", "Main"}, {"Butter", "Main"}, {"Baking Powder", "Main"}}},
      {"Pumpkin Muffins", "muffin",
       {{"All-Purpose Flour", "Main"}, {"Pumpkin Puree", "Main"}, {"Brown Sugar", "Main"}, {"Eggs", "Main"},
        {"Vegetable Oil", "Main"}, {"Cinnamon", "Main"}, {"Baking Soda", "Main"}}},
      {"Lemon Poppy Seed Muffins", "muffin",
       {{"All-Purpose Flour", "Main"}, {"Lemons", "Main"}, {"Poppy Seeds", "Main"}, {"Sugar", "Main"},
        {"Eggs", "Main"}, {"Butter", "Main"}, {"Baking Powder", "Main"}}},
      {"Apple Cinnamon Muffins", "muffin",
       {{"All-Purpose Flour", "Main"}, {"Apples", "Main"}, {"Cinnamon", "Main"}, {"Brown Sugar", "Main"},
        {"Eggs", "Main"}, {"Buttermilk", "Main"}, {"Baking Soda", "Main"}}},
      {"Chocolate Layer Cake", "cake",
       {{"Cake Flour", "Main"}, {"Cocoa Powder", "Main"}, {"Sugar", "Main"}, {"Eggs", "Main"}, {"Butter", "Main"},
        {"Buttermilk", "Main"}, {"Powdered Sugar", "Icing"}, {"Butter", "Icing"}}},
      {"Lemon Drizzle Cake", "cake",
       {{"Cake Flour", "Main"}, {"Sugar", "Main"}, {"Eggs", "Main"}, {"Butter", "Main"}, {"Lemons", "Main"},
        {"Powdered Sugar", "Icing"}, {"Lemons", "Icing"}}},
      {"Vanilla Cupcakes", "cupcake",
       {{"Cake Flour", "Main"}, {"Sugar", "Main"}, {"Eggs", "Main"}, {"Butter", "Main"}, {"Milk", "Main"},
        {"Vanilla Extract", "Main"}, {"Powdered Sugar", "Icing"}}},
      {"Strawberry Cream Cake", "cake",
       {{"Cake Flour", "Main"}, {"Sugar", "Main"}, {"Eggs", "Main"}, {"Butter", "Main"},
        {"Strawberry Jam", "Filling"}, {"Heavy Cream", "Filling"}, {"Powdered Sugar", "Icing"}}},
      {"Classic Cheesecake", "cake",
       {{"Cream Cheese", "Main"}, {"Sugar", "Main"}, {"Eggs", "Main"}, {"Sour Cream", "Main"},
        {"Vanilla Extract", "Main"}, {"All-Purpose Flour", "Topping"}, {"Butter", "Topping"}}},
      {"Cinnamon Rolls", "pastry",
       {{"All-Purpose Flour", "Main"}, {"Milk", "Main"}, {"Butter", "Main"}, {"Sugar", "Main"}, {"Yeast", "Main"},
        {"Eggs", "Main"}, {"Cinnamon", "Filling"}, {"Brown Sugar", "Filling"}, {"Powdered Sugar", "Icing"}}},
      {"Apple Turnovers", "pastry",
       {{"All-Purpose Flour", "Main"}, {"Butter", "Main"}, {"Water", "Main"}, {"Salt", "Main"},
        {"Apples", "Filling"}, {"Cinnamon", "Filling"}, {"Sugar", "Topping"}}},
      {"Blueberry Scones", "pastry",
       {{"All-Purpose Flour", "Main"}, {"Butter", "Main"}, {"Heavy Cream", "Main"}, {"Sugar", "Main"},
        {"Baking Powder", "Main"}, {"Blueberries", "Main"}}},
      {"Pecan Sticky Buns", "pastry",
       {{"All-Purpose Flour", "Main"}, {"Milk", "Main"}, {"Butter", "Main"}, {"Yeast", "Main"}, {"Eggs", "Main"},
        {"Pecans", "Topping"}, {"Brown Sugar", "Topping"}, {"Honey", "Topping"}}},
      {"Fudge Brownies", "cookie",
       {{"All-Purpose Flour", "Main"}, {"Cocoa Powder", "Main"}, {"Butter", "Main"}, {"Sugar", "Main"},
        {"Eggs", "Main"}, {"Chocolate Chips", "Main"}}},
  };
  return rows;
}

struct GeneratedRecipe {
  Recipe recipe;
  // Kept beside the recipe so that makeEvent can cost a package of any size from the same figure:
  // 0.25 a cookie makes 3.00 for a dozen.
  double costPerYieldUnit;
};

std::vector<CostCatalogItem> makePantry(Rng& rng) {
  std::vector<CostCatalogItem> pantry;
  for (const auto& row : pantryRows()) {
    CostCatalogItem item;
    item.id = rng.uuid();
    if (row.brand != nullptr) item.brandName = row.brand;
    item.name = row.name;
    // Varies the table price by up to 10 percent either way: 4.49 times 1.05 is 4.7145, stored as
    // 4.71. The floor keeps a very cheap item from rounding to a price of 0.
    item.purchasePrice = std::max(0.01, cents(row.price * rng.range(0.9, 1.1)));
    item.purchaseUnit = row.purchaseUnit;
    item.quantity = row.quantity;
    item.unit = row.purchaseUnit;
    item.costPerUnit = item.purchasePrice / item.quantity;
    pantry.push_back(std::move(item));
  }
  return pantry;
}

std::vector<PackagingItem> makePackaging(Rng& rng) {
  std::vector<PackagingItem> packaging;
  for (const auto& row : packagingRows()) {
    packaging.push_back(PackagingItem::create(rng.uuid(), row.name, cents(row.cost * rng.range(0.9, 1.1))));
  }
  return packaging;
}

double amountFor(Rng& rng, const LineUse& use) {
  // Rounded rather than cut, because a quotient of decimals such as 0.5 / 0.05 may come out just
  // under the whole number, and cutting would lose the top step.
  const int steps = static_cast<int>(std::lround((use.hi - use.lo) / use.step));
  return use.lo + use.step * rng.between(0, steps);
}

Ingredient makeLine(Rng& rng, const Line& line, const std::vector<CostCatalogItem>& pantry) {
  const auto& rows = pantryRows();
  std::size_t index = 0;
  while (std::string(rows[index].name) != line.pantryName) ++index;
  const LineUse& use = rng.pick(rows[index].uses);
  const double amount = amountFor(rng, use);
  // Bakers often type the short lower-case name; the link still points at the pantry item.
  std::string name = rng.chance(0.2) ? toLower(line.pantryName) : line.pantryName;
  // Only the lower-case form is shortened, so about one all-purpose flour line in ten reads
  // "flour". The second draw happens for this name alone, as && stops early for others.
  if (name == "all-purpose flour" && rng.chance(0.5)) name = "flour";
  return Ingredient::create(std::move(name), amount, use.unit, pantry[index].id, rng.uuid(), line.section);
}

// Marks the package cost up 2.5 to 4 times, with a tenth off for multi-item packages. A cost of
// 1.50 for six items at factor 3 gives 4.05, rounds to 4.00 and ends as 3.99.
double retailPrice(double perPackageCost, Rng& rng, int items) {
  double price = perPackageCost * rng.range(2.5, 4.0) * (items > 1 ? 0.9 : 1.0);
  price = std::round(price * 4.0) / 4.0;  // quarter steps, then "x.99" style
  if (price < 1.0) price = 1.0;
  return cents(price - 0.01);
}

std::vector<GeneratedRecipe> makeRecipes(Rng& rng, const std::vector<CostCatalogItem>& pantry,
                                         const std::vector<PackagingItem>& packaging) {
  std::vector<GeneratedRecipe> out;
  for (const auto& row : recipeTemplates()) {
    const Kind& kind = recipeKind(row.kind);
    Recipe recipe;
    recipe.id = rng.uuid();
    recipe.name = row.name;
    recipe.description = rng.pick(kind.descriptions);
    recipe.yieldQuantity = kind.yieldQuantity;
    recipe.yieldUnit = kind.yieldUnit;

    std::vector<Line> lines = row.core;
    std::vector<Line> extras;
    for (const auto& extra : kind.extras) {
      // Name and section are compared together, so butter in the main part does not rule out
      // butter in the icing. The comparison goes through std::string because == on two char
      // pointers would compare addresses.
      const bool present = std::any_of(lines.begin(), lines.end(), [&](const Line& l) {
        return std::string(l.pantryName) == extra.pantryName && std::string(l.section) == extra.section;
      });
      if (!present) extras.push_back(extra);
    }
    rng.shuffle(extras);
    const std::size_t target = static_cast<std::size_t>(rng.between(6, 15));
    for (const auto& extra : extras) {
      // The target only limits what is added. Cinnamon Rolls has nine core lines and keeps all
      // nine even with a target of 6.
      if (lines.size() >= target) break;
      lines.push_back(extra);
    }
    // Show the lines grouped by section, in the sections' display order.
    std::stable_sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) {
      auto rank = [](const char* s) {
        // The loop bound has to match the length of kIngredientSections. The sort is stable, so
        // within a section the core lines stay ahead of the shuffled extras.
        for (int i = 0; i < 4; ++i)
          if (std::string(kIngredientSections[i]) == s) return i;
        return 0;
      };
      return rank(a.section) < rank(b.section);
    });
    for (const auto& line : lines) recipe.ingredients.push_back(makeLine(rng, line, pantry));

    // Rounded before it is scaled, so batch, serving and package costs all come from one figure in
    // whole cents: 1.80 a loaf makes 3.60 for a yield of two.
    const double costPerYield = cents(rng.range(kind.costPerYieldLo, kind.costPerYieldHi));
    recipe.totalIngredientCost = costPerYield * recipe.yieldQuantity;
    recipe.costPerServing = recipe.totalIngredientCost / recipe.yieldQuantity;

    // Capped by the list, so a kind with two options gets one or two. Options are taken from the
    // front, without shuffling.
    const int optionCount = rng.between(1, std::min<int>(3, static_cast<int>(kind.options.size())));
    for (int i = 0; i < optionCount; ++i) {
      const SaleOptionTemplate& option = kind.options[static_cast<std::size_t>(i)];
      SaleProduct product;
      product.id = rng.uuid();
      product.productName = std::string(row.name) + " - " + option.label;
      product.recipeId = recipe.id;
      product.unit = option.unit;
      product.fromRecipeBatch = 1.0;
      product.itemsPerPackage = option.itemsPerPackage;
      if (option.packaging != nullptr) {
        for (const auto& p : packaging)
          if (p.name == option.packaging) product.packagingTypeId = p.id;
      }
      product.pricePerUnit = retailPrice(costPerYield * option.itemsPerPackage, rng, option.itemsPerPackage);
      recipe.saleProducts.push_back(std::move(product));
    }
    out.push_back({std::move(recipe), costPerYield});
  }
  return out;
}

struct ChannelNames {
  SaleChannel channel;
  std::vector<std::string> names;
  std::vector<std::string> locations;
};

// Each channel that an event can get needs an entry here, because makeEvent takes the event's name
// from the matching one. The names must not be empty; the locations may be.
const std::vector<ChannelNames>& channelNames() {
  static const std::vector<ChannelNames> names = {
      {SaleChannel::FarmersMarket,
       {"Riverside Farmers Market", "Downtown Farmers Market", "Old Town Saturday Market", "Hillcrest Market"},
       {"Riverside Park", "Main Street Plaza", "Old Town Square", "Hillcrest School Lot"}},
      {SaleChannel::OnlineOrder, {"Online order", "Website pre-orders", "Weekend online box"}, {}},
      {SaleChannel::PersonalRequest,
       {"Birthday order for Anna", "Wedding dessert table", "Office party order", "Baby shower treats"},
       {"Customer pickup", "Delivered"}},
      {SaleChannel::LocalShop,
       {"Corner Cafe delivery", "Green Grocer consignment", "Main Street Deli shelf"},
       {"Corner Cafe", "Green Grocer", "Main Street Deli"}},
      {SaleChannel::PopUp,
       {"Holiday Pop Up", "Brewery Pop Up", "Art Walk Pop Up", "Spring Fair Pop Up"},
       {"Hop Yard Brewery", "Gallery Row", "Town Hall"}},
      {SaleChannel::WholesaleAccount,
       {"Bluebird Coffee weekly order", "Harvest Co-op standing order"},
       {"Bluebird Coffee", "Harvest Co-op"}},
      {SaleChannel::Other, {"Church bake sale", "School fundraiser", "Charity bake-off"}, {"Community Hall"}},
  };
  return names;
}

SaleChannel pickChannel(Rng& rng) {
  // Most days are markets; a few other channels are occasional.
  const double r = rng.unit();
  // The limits are running totals, so the shares are 35, 20, 12, 12, 10, 7 and 4 percent in the
  // order listed. Raising one limit takes from the next channel only.
  if (r < 0.35) return SaleChannel::FarmersMarket;
  if (r < 0.55) return SaleChannel::OnlineOrder;
  if (r < 0.67) return SaleChannel::PersonalRequest;
  if (r < 0.79) return SaleChannel::LocalShop;
  if (r < 0.89) return SaleChannel::PopUp;
  if (r < 0.96) return SaleChannel::WholesaleAccount;
  return SaleChannel::Other;
}

// Points into the recipe list that generateSyntheticData holds. That list must stay alive and
// unchanged while events are made.
struct OptionRef {
  const GeneratedRecipe* recipe;
  const SaleProduct* option;
};

SaleEvent makeEvent(Rng& rng, int index, const DateTime& reference, const std::vector<OptionRef>& options,
                    const std::vector<PackagingItem>& packaging) {
  // The first seven events cover every channel once, so even a small data set shows them all.
  const SaleChannel channel = index < 7 ? kAllSaleChannels[static_cast<std::size_t>(index)] : pickChannel(rng);
  const ChannelNames* names = nullptr;
  for (const auto& n : channelNames())
    if (n.channel == channel) names = &n;

  SaleEvent event;
  event.id = rng.uuid();
  event.name = rng.pick(names->names);
  // The number follows the order of creation. Events are sorted by date later, so the numbers are
  // unique but need not rise with the date.
  if (channel == SaleChannel::OnlineOrder) event.name += " #" + std::to_string(1000 + index);
  event.channel = channel;

  // Calendar fields come from UTC arithmetic, so the dates do not depend on the local zone.
  const DateTime day = reference.addCalendarDays(-rng.between(1, 3 * 365));
  // Both ends are included: markets start at 7, 8 or 9, other channels at any hour from 9 to 17.
  // Minutes fall on a quarter hour.
  const int hour = channel == SaleChannel::FarmersMarket ? rng.between(7, 9) : rng.between(9, 17);
  event.eventDate = DateTime::local(day.year(), day.month(), day.day(), hour, 15 * rng.between(0, 3));

  // An empty list ends the test before chance() is called, so such events use no draw here.
  if (!names->locations.empty() && rng.chance(0.8)) event.locationName = rng.pick(names->locations);
  if (rng.chance(0.6)) event.sellerName = rng.pick(std::vector<std::string>{"Maya", "Sam", "Jordan", "Priya"});
  if (rng.chance(0.15)) {
    event.notes = rng.pick(std::vector<std::string>{"Rain in the afternoon, slow after 11.",
                                                    "Sold out of loaves by 10 am.", "Bring more change next time.",
                                                    "Customer asked for gluten-free options."});
  }
  const double d = rng.unit();
  // One draw decides among 0, 5, 10 and 15 percent, with shares of 70, 12, 12 and 6 percent.
  // Discounts are fractions, so 0.1 means 10 percent.
  event.discountPercentage = d < 0.7 ? 0.0 : d < 0.82 ? 0.05 : d < 0.94 ? 0.1 : 0.15;
  // Markets and pop-ups carry a fee each time, other channels about one time in five; without one
  // the field keeps its default.
  if (channel == SaleChannel::FarmersMarket) {
    event.miscFees = rng.pick(std::vector<double>{25.0, 30.0, 35.0, 40.5});
  } else if (channel == SaleChannel::PopUp) {
    event.miscFees = rng.pick(std::vector<double>{15.5, 20.0});
  } else if (rng.chance(0.2)) {
    event.miscFees = rng.pick(std::vector<double>{4.75, 8.5, 12.0});
  }

  // Distinct sale options: a partial shuffle of their indices.
  std::vector<std::size_t> order(options.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  // At least four options must exist for a valid range. Thirty templates with one option or more
  // each ensure it, so the upper bound is 20 in practice.
  const int lineCount = rng.between(4, std::min<int>(20, static_cast<int>(options.size())));
  const double discount = std::clamp(event.discountPercentage, 0.0, 1.0);
  double totalCogs = 0.0;
  for (int i = 0; i < lineCount; ++i) {
    // Drawing only from position i on means an option already moved to the front cannot come up
    // again in this event.
    const std::size_t j = static_cast<std::size_t>(rng.between(i, static_cast<int>(order.size()) - 1));
    std::swap(order[static_cast<std::size_t>(i)], order[j]);
    const OptionRef& ref = options[order[static_cast<std::size_t>(i)]];
    // A copy, so event-day quantities and prices leave the recipe's own option alone. It gets a
    // new id but keeps its recipeId and packaging link.
    SaleProduct line = *ref.option;
    line.id = rng.uuid();
    const int items = line.itemsPerPackage;
    const double quantity = items == 1 ? rng.between(6, 48) : rng.between(2, 20);
    double sold = quantity;
    if (channel != SaleChannel::WholesaleAccount && rng.chance(0.85)) {
      // Rounds down to whole packages, so sold never exceeds prepared: 10 times 0.67 gives 6, and
      // 2 times 0.4 gives 0. Wholesale lines, and about 15 percent of the others, sell out.
      sold = std::floor(quantity * rng.range(0.4, 1.0));
    }
    line.quantity = quantity;
    line.actualQuantitySold = sold;
    // Shifts the price by 0.50 either way. From 0.99 the lower result would be 0.49, which the
    // minimum raises to 0.50.
    if (rng.chance(0.1)) {
      // An event-day price that differs a little from the usual one.
      line.pricePerUnit = std::max(0.5, cents(line.pricePerUnit + (rng.chance(0.5) ? -0.5 : 0.5)));
    }
    double packagingCost = 0.0;
    if (line.packagingTypeId) {
      for (const auto& p : packaging)
        if (p.id == *line.packagingTypeId) packagingCost = p.costPerUnit;
    }
    // The frozen snapshot and stamped revenues, as an event saved by the app carries them.
    line.ingredientCostPerPackage = ref.recipe->costPerYieldUnit * items;
    line.packagingCostPerPackage = packagingCost;
    line.cogsPerPackage = *line.ingredientCostPerPackage + packagingCost;
    // Covers everything prepared, sold or not, so unsold goods still weigh on the event's cost.
    line.cogsForPrepared = *line.cogsPerPackage * quantity;
    // Ten packages at 4.00 with six sold and 10 percent off give 40.00 and 24.00 gross, 36.00 and
    // 21.60 net.
    line.potentialRevenueGross = quantity * line.pricePerUnit;
    line.actualRevenueGross = sold * line.pricePerUnit;
    line.potentialRevenueNet = quantity * line.pricePerUnit * (1 - discount);
    line.actualRevenueNet = sold * line.pricePerUnit * (1 - discount);
    totalCogs += *line.cogsForPrepared;
    event.productsPrepared.push_back(std::move(line));
  }
  event.totalCostOfGoodsPrepared = totalCogs;
  return event;
}

// Entries for a price that rose `rises` times over the year before `reference`, ending at `price`:
// the first dated a year before, each rise on a day of its own, all at 9 am local time.
std::vector<PriceEntry> risingPrices(Rng& rng, const DateTime& reference, double price, int rises,
                                     const std::function<PriceEntry(double price, const DateTime& date)>& entry) {
  std::vector<int> daysBefore = {365};
  // A day already taken is drawn again, so rises must not exceed 364 or the loop could not finish.
  while (static_cast<int>(daysBefore.size()) < rises + 1) {
    const int day = rng.between(1, 364);
    if (std::find(daysBefore.begin(), daysBefore.end(), day) == daysBefore.end()) daysBefore.push_back(day);
  }
  // Putting the largest number of days first gives the entries in date order, oldest to newest.
  std::sort(daysBefore.begin(), daysBefore.end(), std::greater<>());
  // Worked back from today's price: each earlier price 3 to 15 % below the next.
  std::vector<double> prices(daysBefore.size(), price);
  // Starts at the newest price and fills towards the front: 5.00 divided by 1.10 is stored as
  // 4.55, and that divided by 1.05 as 4.33. With no rises there is one price and the loop does not
  // run.
  for (std::size_t i = prices.size() - 1; i > 0; --i) {
    prices[i - 1] = std::max(0.01, cents(prices[i] / rng.range(1.03, 1.15)));
  }
  std::vector<PriceEntry> entries;
  for (std::size_t i = 0; i < daysBefore.size(); ++i) {
    const DateTime day = reference.addCalendarDays(-daysBefore[i]);
    entries.push_back(entry(prices[i], DateTime::local(day.year(), day.month(), day.day(), 9, 0)));
  }
  return entries;
}

}  // namespace

// Gives each item a list of dated prices that ends at its current one. Entries are keyed by item
// id, so a second item with the same id would replace the first.
PriceHistory syntheticPriceHistory(std::uint64_t seed, const DateTime& reference, const std::vector<CostCatalogItem>& pantry,
                              const std::vector<PackagingItem>& packaging) {
  // Mixing a constant into the seed gives this generator another sequence than
  // generateSyntheticData's, and leaves that one's draws untouched. The history therefore does not
  // depend on how many events are made.
  Rng rng(seed ^ 0x5eed0f9e1ce5ULL);
  PriceHistory history;
  for (const CostCatalogItem& item : pantry) {
    // Most items rose once to three times; a few kept their price all year.
    const int rises = rng.chance(0.15) ? 0 : rng.between(1, 3);
    history.pantry[item.id] =
        risingPrices(rng, reference, item.purchasePrice, rises, [&](double price, const DateTime& date) {
          // Copies today's item and changes only price and cost per unit, so each past entry is
          // built with the current quantity and unit.
          CostCatalogItem then = item;
          then.purchasePrice = price;
          then.costPerUnit = price / item.quantity;
          return priceEntryOf(then, date);
        });
    // Today's terms exactly, whatever the arithmetic above gave.
    history.pantry[item.id].back() = priceEntryOf(item, history.pantry[item.id].back().date);
  }
  for (const PackagingItem& item : packaging) {
    const int rises = rng.between(0, 2);
    history.packaging[item.id] = risingPrices(rng, reference, item.costPerUnit, rises, [&](double price, const DateTime& date) {
      return priceEntryOf(PackagingItem::create(item.id, item.name, price), date);
    });
    // Replaces the last entry's terms but keeps its date. back() is valid because risingPrices
    // returns one entry or more.
    history.packaging[item.id].back() = priceEntryOf(item, history.packaging[item.id].back().date);
  }
  return history;
}

// Recipes need the pantry and packaging ids, and events need the recipes' options, so these steps
// cannot be reordered. A seed of 42 puts the reference day 42 days after 1 January 2024, on 12
// February.
SyntheticData generateSyntheticData(int eventCount, std::uint64_t seed) {
  Rng rng(seed);
  SyntheticData data;
  data.pantry = makePantry(rng);
  data.packaging = makePackaging(rng);
  // Must live, unchanged, until the last event is made, because the option references point into
  // it rather than into data.recipes.
  const auto recipes = makeRecipes(rng, data.pantry, data.packaging);

  std::vector<OptionRef> options;
  for (const auto& r : recipes) {
    data.recipes.push_back(r.recipe);
  }
  for (std::size_t i = 0; i < recipes.size(); ++i) {
    for (const auto& option : recipes[i].recipe.saleProducts) options.push_back({&recipes[i], &option});
  }

  // A fixed day from the seed, never the clock, so the same seed always gives the same dates.
  const DateTime reference = DateTime::utc(2024, 1, 1).addCalendarDays(static_cast<int>(seed % 730));
  // A count of 0 or less makes no events; pantry, packaging, recipes and prices are still filled.
  for (int i = 0; i < eventCount; ++i) data.events.push_back(makeEvent(rng, i, reference, options, data.packaging));
  // Events with equal dates stay in the order they were made, so their order does not depend on
  // how the library sorts.
  std::stable_sort(data.events.begin(), data.events.end(),
                   [](const SaleEvent& a, const SaleEvent& b) { return a.eventDate.isBefore(b.eventDate); });
  data.priceHistory = syntheticPriceHistory(seed, reference, data.pantry, data.packaging);
  return data;
}

}  // namespace crumbwise
