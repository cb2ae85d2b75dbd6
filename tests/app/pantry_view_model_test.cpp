/*
 * Exercises the pantry screen's view model on its own, with no storage and no controller. Lists go
 * in through setters, and what the user saves or deletes comes out through callbacks that append
 * to the fixture's vectors. A form is opened by add() or by an edit call on a row, filled, and
 * then either saved, which checks the input and runs the callback, or closed. Deleting takes two
 * steps: a confirm call opens the dialog and answerDelete() settles it. Rows are those of the
 * sorted list, not of the input.
 */
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <optional>
#include <string>
#include <vector>

#include "pantry/pantry_view_model.h"
#include "record_builders.h"
#include "util/number_entry.h"

namespace crumbwise::app {
namespace {

using testing_support::packagingItem;
using testing_support::ingredientLine;
using testing_support::recipe;

// Bought as `quantity` `unit` for `price` (12.99 for 1000 g unless given).
CostCatalogItem pantryItem(std::string id, std::string name, double quantity = 1000.0, std::string unit = "g",
                           double price = 12.99) {
  // The shared builder takes the price before the unit and the quantity, so the arguments change
  // places here.
  return testing_support::pantryItem(std::move(id), std::move(name), price, std::move(unit), quantity);
}

// A protected item with a price of zero. Its purchase unit differs from its unit, which lets a
// test see whether a save overwrites it.
CostCatalogItem starterItem() {
  CostCatalogItem item = pantryItem(kStarterItemId, kStarterItemName, 1.0, "g", 0.0);
  item.purchaseUnit = "each";
  item.isProtected = true;
  return item;
}

// Reads one role of one row as text. An invalid variant turns into an empty string, so a wrong
// role shows up as a failed comparison.
QString role(const QAbstractListModel& model, int row, int role) {
  return model.data(model.index(row), role).toString();
}

// The screen as the home screen builds it: lists in, four callbacks recording what comes out.
class PantryScreenTest : public ::testing::Test {
 protected:
  // The callbacks only record. They do not feed the lists back, so the view model goes on showing
  // the old items after a save or a delete unless a test sets new ones.
  void SetUp() override {
    vm.setPantryCallbacks([this](const CostCatalogItem& i) { saved.push_back(i); },
                          [this](const CostCatalogItem& i) { deleted.push_back(i); });
    vm.setPackagingCallbacks([this](const PackagingItem& i) { savedPackaging.push_back(i); },
                             [this](const PackagingItem& i) { deletedPackaging.push_back(i); });
  }

  // Fills the text fields only; the unit stays as the form has it, and a test that needs another
  // one sets it afterwards.
  void fillPantryForm(const QString& brand, const QString& name, const QString& quantity, const QString& price) {
    PantryItemForm* form = vm.pantryForm();
    form->setBrand(brand);
    form->setName(name);
    form->setQuantity(quantity);
    form->setPrice(price);
  }

  PantryViewModel vm;
  std::vector<CostCatalogItem> saved, deleted;
  std::vector<PackagingItem> savedPackaging, deletedPackaging;
};

TEST_F(PantryScreenTest, ListsAreSortedIgnoringCaseWithoutTouchingTheInput) {
  // The mixed case matters: by plain character codes "Banana" would come before "apple".
  const std::vector<CostCatalogItem> pantry = {pantryItem("3", "cherry"), pantryItem("1", "apple"),
                                               pantryItem("2", "Banana")};
  vm.setPantryItems(pantry);
  vm.setPackagingItems({packagingItem("b", "small pouch", 0.1), packagingItem("a", "Box", 1), packagingItem("c", "Zip bag", 0.2)});

  const auto& model = *vm.pantryItems();
  ASSERT_EQ(model.count(), 3);
  EXPECT_EQ(role(model, 0, PantryItemListModel::NameRole), "apple");
  EXPECT_EQ(role(model, 1, PantryItemListModel::NameRole), "Banana");
  EXPECT_EQ(role(model, 2, PantryItemListModel::NameRole), "cherry");
  EXPECT_EQ(pantry[0].name, "cherry");

  const auto& pack = *vm.packagingItems();
  EXPECT_EQ(role(pack, 0, PantryPackagingListModel::NameRole), "Box");
  EXPECT_EQ(role(pack, 1, PantryPackagingListModel::NameRole), "small pouch");
  EXPECT_EQ(role(pack, 2, PantryPackagingListModel::NameRole), "Zip bag");
}

TEST_F(PantryScreenTest, RowsFollowTheSortedOrderForEditAndDelete) {
  vm.setPantryItems({pantryItem("z", "Zucchini"), pantryItem("a", "almonds")});
  // Row 1 is Zucchini although it was passed in first. Using the input's index here would open the
  // wrong item.
  vm.editPantryItem(1);
  EXPECT_EQ(vm.pantryForm()->name(), "Zucchini");
  vm.pantryForm()->close();
  vm.confirmDeletePantryItem(0);
  vm.answerDelete(true);
  ASSERT_EQ(deleted.size(), 1u);
  // Row 0 is almonds, the second item of the input.
  EXPECT_EQ(deleted[0].id, "a");
}

TEST_F(PantryScreenTest, NewListsChangeOnlyTheRowsThatChanged) {
  // Views keep their scroll position only when a save does not reset the whole model.
  PantryItemListModel& model = *vm.pantryItems();
  // Checks the model's signals and indexes as they happen, and aborts the test on an
  // inconsistency, such as a row count that does not fit the announced insert.
  QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
  std::vector<CostCatalogItem> list = {pantryItem("a", "Apple"), pantryItem("c", "Cherry"), pantryItem("d", "Date")};
  vm.setPantryItems(list);
  // The spies are created after the first fill, so they count only what the later lists cause.
  QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
  QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
  QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
  QSignalSpy counted(&model, &PantryItemListModel::countChanged);

  QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

  list.push_back(pantryItem("b", "banana"));
  vm.setPantryItems(list);
  ASSERT_EQ(inserted.count(), 1);
  // The signal's arguments are the parent, the first row and the last row. Banana is last in the
  // input but sorts between Apple and Cherry, so both are 1.
  EXPECT_EQ(inserted[0][1].toInt(), 1);
  EXPECT_EQ(inserted[0][2].toInt(), 1);
  EXPECT_EQ(role(model, 1, PantryItemListModel::NameRole), "banana");
  EXPECT_EQ(changed.count(), 0) << "the rows around the new one did not change";

  // The same list again, as after a save of another list: nothing to tell.
  vm.setPantryItems(list);
  EXPECT_EQ(changed.count(), 0);

  list[2].purchasePrice = 7.0;  // Date, the last row shown
  vm.setPantryItems(list);
  ASSERT_EQ(changed.count(), 1);
  // The arguments are the top left and bottom right index. Date is at index 2 of the input but in
  // row 3 on screen, since banana was added at the end of the input and is shown above it.
  EXPECT_EQ(changed[0][0].value<QModelIndex>().row(), 3);
  EXPECT_EQ(changed[0][1].value<QModelIndex>().row(), 3);
  changed.clear();

  list.erase(list.begin());  // Apple
  vm.setPantryItems(list);
  ASSERT_EQ(removed.count(), 1);
  EXPECT_EQ(removed[0][1].toInt(), 0);
  EXPECT_EQ(removed[0][2].toInt(), 0);

  // With Apple gone, index 0 of the input is Cherry. The rows become banana, Date, Zante currant.
  list[0].name = "Zante currant";  // renamed: moves to the end without a structural change
  list[0].purchasePrice = 2.0;
  vm.setPantryItems(list);
  EXPECT_EQ(role(model, 2, PantryItemListModel::NameRole), "Zante currant");
  EXPECT_EQ(role(model, 2, PantryItemListModel::PriceTextRole), "Price: $2.00");
  EXPECT_EQ(model.count(), 3);

  vm.setPantryItems({});
  EXPECT_EQ(model.count(), 0);
  // Even emptying the list removes rows instead of resetting the model.
  EXPECT_EQ(resets.count(), 0);
  // The three changes of size are banana added, Apple removed and the list emptied. A new price or
  // name leaves the count alone and sends nothing.
  EXPECT_EQ(counted.count(), 3);
}

TEST_F(PantryScreenTest, PantryCardTexts) {
  CostCatalogItem branded = pantryItem("1", "Flour", 1000.0, "g", 12.99);
  branded.brandName = "Harrow Hill Mills";
  CostCatalogItem emptyBrand = pantryItem("2", "Milk", 0.5, "L", 5.0);
  emptyBrand.brandName = "";
  CostCatalogItem noBrand = pantryItem("3", "Salt", 2.25, "kg", 0.125);
  // These names are already in sorted order, so the rows of the table below match the order of the
  // items here.
  vm.setPantryItems({branded, emptyBrand, noBrand, starterItem()});

  struct Row {
    const char* brand;
    const char* quantity;
    const char* price;
    bool locked;
  };
  // Whole quantities keep one decimal and others are shown in full. The price of 0.125 lies
  // exactly between two cents and is rounded up to $0.13. An empty brand and an absent one both
  // give no brand text.
  const Row expected[] = {
      {"Brand: Harrow Hill Mills", "Quantity: 1000.0 g", "Price: $12.99", false},
      {"", "Quantity: 0.5 L", "Price: $5.00", false},
      {"", "Quantity: 2.25 kg", "Price: $0.13", false},
      {"", "Quantity: 1.0 g", "Price: $0.00", true},
  };
  const auto& model = *vm.pantryItems();
  for (int row = 0; row < 4; ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(role(model, row, PantryItemListModel::BrandTextRole), expected[row].brand);
    EXPECT_EQ(role(model, row, PantryItemListModel::QuantityTextRole), expected[row].quantity);
    EXPECT_EQ(role(model, row, PantryItemListModel::PriceTextRole), expected[row].price);
    EXPECT_EQ(model.data(model.index(row), PantryItemListModel::LockedRole).toBool(), expected[row].locked);
    // Locked and deletable are opposites for these cards: only the protected starter cannot be
    // deleted.
    EXPECT_EQ(model.data(model.index(row), PantryItemListModel::DeletableRole).toBool(), !expected[row].locked);
  }
}

TEST_F(PantryScreenTest, PackagingCardText) {
  vm.setPackagingItems({packagingItem("p", "Pouch", 0.25), packagingItem("q", "Tin", 3)});
  EXPECT_EQ(role(*vm.packagingItems(), 0, PantryPackagingListModel::CostTextRole), "Cost: $0.25 each");
  EXPECT_EQ(role(*vm.packagingItems(), 1, PantryPackagingListModel::CostTextRole), "Cost: $3.00 each");
}

TEST_F(PantryScreenTest, AddOpensTheFormOfTheSelectedTab) {
  // Watches the other form as well, since one that opened and closed again in passing would look
  // closed at the end.
  QSignalSpy pantryOpened(vm.pantryForm(), &PantryItemForm::openChanged);
  vm.setCurrentTab(PantryViewModel::PackagingTab);
  vm.add();
  EXPECT_TRUE(vm.packagingForm()->isOpen());
  EXPECT_FALSE(vm.pantryForm()->isOpen());
  EXPECT_EQ(pantryOpened.count(), 0);
  EXPECT_EQ(vm.packagingForm()->title(), "Add Packaging");
  EXPECT_EQ(vm.packagingForm()->saveButtonText(), "Add");

  vm.packagingForm()->close();
  vm.setCurrentTab(PantryViewModel::PantryTab);
  vm.add();
  EXPECT_TRUE(vm.pantryForm()->isOpen());
  EXPECT_FALSE(vm.packagingForm()->isOpen());
  EXPECT_EQ(vm.pantryForm()->title(), "Add New Pantry Item");
  EXPECT_EQ(vm.pantryForm()->saveButtonText(), "Add Item");
  // A new item starts in grams with empty number fields, not with zeros.
  EXPECT_EQ(vm.pantryForm()->unit(), "g");
  EXPECT_EQ(vm.pantryForm()->quantity(), "");
  EXPECT_EQ(vm.pantryForm()->price(), "");
}

TEST_F(PantryScreenTest, EditFormIsFilledFromTheItem) {
  CostCatalogItem item = pantryItem("id-1", "Butter", 1000.0, "kg", 7.5);
  item.brandName = "Briar Hollow Creamery";
  vm.setPantryItems({item});
  vm.editPantryItem(0);
  const PantryItemForm& form = *vm.pantryForm();
  EXPECT_EQ(form.title(), "Edit Pantry Item");
  EXPECT_EQ(form.saveButtonText(), "Update Item");
  EXPECT_FALSE(form.isLocked());
  EXPECT_EQ(form.brand(), "Briar Hollow Creamery");
  EXPECT_EQ(form.name(), "Butter");
  // The form writes a whole quantity with one decimal and a price with two, so 1000 and 7.5 come
  // back as "1000.0" and "7.50".
  EXPECT_EQ(form.quantity(), "1000.0");
  EXPECT_EQ(form.price(), "7.50");
  EXPECT_EQ(form.unit(), "kg");
  // The index counts from 0 in the form's list of units, where kg comes second.
  EXPECT_EQ(form.unitIndex(), 1);
}

TEST_F(PantryScreenTest, UnknownUnitFallsBackToGramsAndIsSavedAsGrams) {
  // Units are matched with their case, so "G" and "Kg" are as unknown as "pinch".
  for (const char* unit : {"pinch", "", "G", "Kg"}) {
    SCOPED_TRACE(unit);
    saved.clear();
    vm.setPantryItems({pantryItem("odd", "Yeast", 50.0, unit, 2.0)});
    vm.editPantryItem(0);
    EXPECT_EQ(vm.pantryForm()->unit(), "g");
    // Nothing was edited, yet the item is saved with the unit the form shows. Opening and saving
    // such an item therefore changes its stored unit and purchase unit to grams.
    ASSERT_TRUE(vm.pantryForm()->save());
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].unit, "g");
    EXPECT_EQ(saved[0].purchaseUnit, "g");
  }
  // The counterpart: a unit from the list is kept, capital letter included.
  vm.setPantryItems({pantryItem("ok", "Cream", 1.0, "L", 2.0)});
  vm.editPantryItem(0);
  EXPECT_EQ(vm.pantryForm()->unit(), "L");
}

TEST_F(PantryScreenTest, UnitChoicesAreTheTenKitchenUnits) {
  EXPECT_EQ(vm.pantryForm()->units(),
            QStringList({"g", "kg", "lb", "oz", "ml", "L", "cup", "tbsp", "tsp", "each"}));
  vm.add();
  vm.pantryForm()->setUnit("pinch");
  EXPECT_EQ(vm.pantryForm()->unit(), "g");
  // 9 is the last valid index of the ten units.
  vm.pantryForm()->setUnitIndex(9);
  EXPECT_EQ(vm.pantryForm()->unit(), "each");
}

TEST_F(PantryScreenTest, NewItemIsBuiltFromTheFields) {
  vm.add();
  fillPantryForm("  Harrow Hill Mills ", "  Bread Flour ", "1000", "12.99");
  ASSERT_TRUE(vm.pantryForm()->save());
  ASSERT_EQ(saved.size(), 1u);
  const CostCatalogItem& item = saved[0];
  // The id is a UUID in text form: 32 digits and 4 hyphens. Position 14 holds the version digit,
  // which is 4 for a random one.
  EXPECT_EQ(item.id.size(), 36u);
  EXPECT_EQ(item.id[14], '4');
  EXPECT_EQ(item.brandName, std::optional<std::string>("Harrow Hill Mills"));
  EXPECT_EQ(item.name, "Bread Flour");
  EXPECT_DOUBLE_EQ(item.quantity, 1000.0);
  EXPECT_DOUBLE_EQ(item.purchasePrice, 12.99);
  // Compared exactly, because the form is expected to do this same division on the same two
  // numbers.
  EXPECT_EQ(item.costPerUnit, 12.99 / 1000.0);
  EXPECT_EQ(item.unit, "g");
  EXPECT_EQ(item.purchaseUnit, "g");
  EXPECT_FALSE(item.isProtected);
  EXPECT_FALSE(vm.pantryForm()->isOpen());

  vm.add();
  fillPantryForm("", "Sugar", "1", "1");
  ASSERT_TRUE(vm.pantryForm()->save());
  // Each new item gets an id of its own; a repeated one would make two items look like the same
  // record.
  EXPECT_NE(saved[1].id, saved[0].id);
}

TEST_F(PantryScreenTest, BlankBrandIsStoredAsAbsent) {
  for (const char* brand : {"", "   ", "\t "}) {
    SCOPED_TRACE(brand);
    saved.clear();
    vm.add();
    fillPantryForm(brand, "Sugar", "500", "2");
    ASSERT_TRUE(vm.pantryForm()->save());
    ASSERT_EQ(saved.size(), 1u);
    // Absent is not the same as an empty string: the optional must hold no value, also when the
    // field has nothing but spaces or a tab.
    EXPECT_FALSE(saved[0].brandName.has_value());
  }
}

TEST_F(PantryScreenTest, EditingKeepsTheIdAndDropsARemovedBrand) {
  CostCatalogItem item = pantryItem("keep-me", "Oats", 500.0, "g", 3.0);
  item.brandName = "Amberfield Oats";
  vm.setPantryItems({item});
  vm.editPantryItem(0);
  vm.pantryForm()->setBrand("");
  vm.pantryForm()->setUnit("oz");
  // The price is not touched and is taken from the filled form, so the new cost per unit is 3.00 ÷
  // 16 = 0.1875 an ounce.
  vm.pantryForm()->setQuantity("16");
  ASSERT_TRUE(vm.pantryForm()->save());
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0].id, "keep-me");
  EXPECT_FALSE(saved[0].brandName.has_value());
  EXPECT_EQ(saved[0].unit, "oz");
  // The purchase unit follows the unit the user picks; for an ordinary item the two are saved
  // alike.
  EXPECT_EQ(saved[0].purchaseUnit, "oz");
  EXPECT_EQ(saved[0].costPerUnit, 3.0 / 16.0);
}

// One set of typed texts and the message expected at each field. An empty message means that the
// field is accepted.
struct PantryInputCase {
  const char* name;
  const char* quantity;
  const char* price;
  const char* nameError;
  const char* quantityError;
  const char* priceError;
};

// Adds the parameter to the screen fixture, so each case starts with a fresh view model and empty
// vectors.
class PantryValidationTest : public PantryScreenTest, public ::testing::WithParamInterface<PantryInputCase> {};

constexpr const char* kQty = "Please enter a valid positive quantity/weight.";
constexpr const char* kPrice = "Please enter a valid non-negative price.";
constexpr const char* kName = "Please enter an item name.";
constexpr const char* kTooLarge = kNumberTooLarge;

TEST_P(PantryValidationTest, MessagesAppearOnlyOnSaveAndBlockIt) {
  const PantryInputCase& c = GetParam();
  vm.add();
  fillPantryForm("", c.name, c.quantity, c.price);
  EXPECT_EQ(vm.pantryForm()->quantityError(), "");  // nothing is checked before the button
  // Looks at the first character of each message: the input is valid when all three are empty.
  const bool valid = !*c.nameError && !*c.quantityError && !*c.priceError;
  EXPECT_EQ(vm.pantryForm()->save(), valid);
  EXPECT_EQ(vm.pantryForm()->nameError(), c.nameError);
  EXPECT_EQ(vm.pantryForm()->quantityError(), c.quantityError);
  EXPECT_EQ(vm.pantryForm()->priceError(), c.priceError);
  EXPECT_EQ(saved.size(), valid ? 1u : 0u);
  // A refused save leaves the sheet open, an accepted one closes it.
  EXPECT_EQ(vm.pantryForm()->isOpen(), !valid);
  if (!valid) {
    EXPECT_EQ(vm.pantryForm()->quantity(), c.quantity);  // the user's text stays to be corrected
  }
}

// The limit is inclusive: 1000000000 is accepted and 1000000000.01 is not. "inf" and "nan" count
// as invalid, not as too large. With 1e-320 the quantity is positive, but 5 ÷ 1e-320 is beyond the
// range of a double, and the quantity gets the blame. The case with three bad fields shows that
// checking does not stop at the first error.
INSTANTIATE_TEST_SUITE_P(
    Inputs, PantryValidationTest,
    ::testing::Values(PantryInputCase{"Flour", "1000", "12.99", "", "", ""},
                      PantryInputCase{"Flour", "1000", "0", "", "", ""},
                      PantryInputCase{"Flour", " 2.5 ", " 3 ", "", "", ""},
                      PantryInputCase{"Flour", "0", "1", "", kQty, ""},
                      PantryInputCase{"Flour", "-5", "1", "", kQty, ""},
                      PantryInputCase{"Flour", "", "1", "", kQty, ""},
                      PantryInputCase{"Flour", "abc", "1", "", kQty, ""},
                      // too large to compute with: the shared message
                      PantryInputCase{"Flour", "1e400", "1", "", kTooLarge, ""},
                      PantryInputCase{"Flour", "1e308", "1", "", kTooLarge, ""},
                      PantryInputCase{"Flour", "1000000000", "1000000000", "", "", ""},
                      PantryInputCase{"Flour", "inf", "1", "", kQty, ""},
                      // cost per unit would overflow and could not be stored
                      PantryInputCase{"Flour", "1e-320", "5", "", kQty, ""},
                      PantryInputCase{"Flour", "1000", "-1", "", "", kPrice},
                      PantryInputCase{"Flour", "1000", "", "", "", kPrice},
                      PantryInputCase{"Flour", "1000", "nan", "", "", kPrice},
                      PantryInputCase{"Flour", "1000", "1e400", "", "", kTooLarge},
                      PantryInputCase{"Flour", "1000", "1000000000.01", "", "", kTooLarge},
                      PantryInputCase{"", "0", "-1", kName, kQty, kPrice},
                      // only the untrimmed text is checked for emptiness
                      PantryInputCase{"   ", "1", "1", "", "", ""}));

TEST_F(PantryScreenTest, MessagesClearOnTheNextValidSave) {
  vm.add();
  fillPantryForm("", "", "0", "-1");
  EXPECT_FALSE(vm.pantryForm()->save());
  // The refused save left the sheet open, so this fills the same form again, with its messages
  // still from the first attempt.
  fillPantryForm("", "Rye", "1", "1");
  EXPECT_TRUE(vm.pantryForm()->save());
  EXPECT_EQ(vm.pantryForm()->nameError(), "");
  EXPECT_EQ(vm.pantryForm()->quantityError(), "");
  EXPECT_EQ(vm.pantryForm()->priceError(), "");
}

TEST_F(PantryScreenTest, ProtectedItemFormChangesOnlyThePrice) {
  CostCatalogItem starter = starterItem();
  // These figures do not fit the new price on purpose: 4.00 ÷ 500 would be 0.008. That 0.25 is
  // still there after the save shows that the cost per unit of a protected item is not worked out
  // again.
  starter.quantity = 500.0;
  starter.costPerUnit = 0.25;
  vm.setPantryItems({pantryItem("a", "Apple"), starter});
  vm.editPantryItem(1);
  PantryItemForm& form = *vm.pantryForm();
  EXPECT_TRUE(form.isLocked());
  EXPECT_EQ(form.title(), "Edit Sourdough Starter Price");
  EXPECT_EQ(form.saveButtonText(), "Update Item");

  // The page makes these fields read-only; even if they change, nothing but the price is taken.
  form.setName("");
  // An empty name and a quantity of 0 would block the save of an ordinary item. Here they are
  // neither checked nor taken.
  form.setQuantity("0");
  form.setBrand("Mine");
  form.setUnit("kg");
  form.setPrice("4.00");
  ASSERT_TRUE(form.save());
  ASSERT_EQ(saved.size(), 1u);
  const CostCatalogItem& result = saved[0];
  EXPECT_EQ(result.id, kStarterItemId);
  EXPECT_EQ(result.name, kStarterItemName);
  EXPECT_FALSE(result.brandName.has_value());
  EXPECT_EQ(result.quantity, 500.0);
  EXPECT_EQ(result.unit, "g");
  EXPECT_EQ(result.purchaseUnit, "each");
  EXPECT_TRUE(result.isProtected);
  EXPECT_EQ(result.purchasePrice, 4.0);
  EXPECT_EQ(result.costPerUnit, 0.25);

  // The price is still checked as for other items, so a negative one is refused.
  vm.editPantryItem(1);
  form.setPrice("-1");
  EXPECT_FALSE(form.save());
  EXPECT_EQ(form.priceError(), kPrice);
}

TEST_F(PantryScreenTest, ProtectedItemCannotBeOfferedForDeletion) {
  vm.setPantryItems({starterItem()});
  vm.confirmDeletePantryItem(0);
  EXPECT_FALSE(vm.deleteDialogOpen());
  // No dialog was opened, so there is no target and the answer must have no effect.
  vm.answerDelete(true);
  EXPECT_TRUE(deleted.empty());
}

TEST_F(PantryScreenTest, ClosingClearsTheFormWithoutSaving) {
  CostCatalogItem item = pantryItem("x", "Honey", 340.0, "ml", 6.0);
  item.brandName = "Local";
  vm.setPantryItems({item, starterItem()});
  vm.editPantryItem(0);
  vm.pantryForm()->setPrice("-3");
  // The refused save leaves an error message behind, so closing has to clear that as well as the
  // texts.
  EXPECT_FALSE(vm.pantryForm()->save());
  vm.pantryForm()->close();  // cancel or a tap outside the sheet

  const PantryItemForm& form = *vm.pantryForm();
  EXPECT_TRUE(saved.empty());
  EXPECT_FALSE(form.isOpen());
  for (const QString& text : {form.brand(), form.name(), form.quantity(), form.price(), form.priceError()})
    EXPECT_EQ(text, "");
  EXPECT_EQ(form.unit(), "g");

  // Being locked belongs to the item that was edited. It must not carry over into the next new
  // item, whose fields would then be read-only.
  vm.editPantryItem(1);  // protected
  vm.pantryForm()->close();
  vm.add();
  EXPECT_FALSE(form.isLocked());
  EXPECT_EQ(form.title(), "Add New Pantry Item");
  EXPECT_EQ(form.name(), "");
}

TEST_F(PantryScreenTest, SavedFormIsClearedEvenWhenTheHomeScreenReloadsAtOnce) {
  // The controller reloads inside its callback; the new list must show and the sheet close clean.
  vm.setPantryCallbacks(
      [this](const CostCatalogItem& i) {
        saved.push_back(i);
        // Replaces the list while the form's save() is still running, so the form must not depend
        // on the old rows after it has called back.
        vm.setPantryItems(saved);
      },
      nullptr);
  vm.add();
  fillPantryForm("", "Walnuts", "200", "4");
  // A unit other than the default, so that the return to grams at the end can be seen.
  vm.pantryForm()->setUnit("oz");
  ASSERT_TRUE(vm.pantryForm()->save());
  EXPECT_EQ(vm.pantryItems()->count(), 1);
  EXPECT_FALSE(vm.pantryForm()->isOpen());
  EXPECT_EQ(vm.pantryForm()->name(), "");
  EXPECT_EQ(vm.pantryForm()->unit(), "g");
}

struct PackagingInputCase {
  const char* name;
  const char* cost;
  const char* nameError;
  const char* costError;
};

// The same arrangement as for the pantry form: the screen fixture together with one set of inputs
// per case.
class PackagingValidationTest : public PantryScreenTest, public ::testing::WithParamInterface<PackagingInputCase> {};

TEST_P(PackagingValidationTest, MessagesBlockSaving) {
  const PackagingInputCase& c = GetParam();
  // add() opens the form of the current tab, so the tab has to be chosen first.
  vm.setCurrentTab(PantryViewModel::PackagingTab);
  vm.add();
  vm.packagingForm()->setName(c.name);
  vm.packagingForm()->setCost(c.cost);
  const bool valid = !*c.nameError && !*c.costError;
  EXPECT_EQ(vm.packagingForm()->save(), valid);
  EXPECT_EQ(vm.packagingForm()->nameError(), c.nameError);
  EXPECT_EQ(vm.packagingForm()->costError(), c.costError);
  EXPECT_EQ(savedPackaging.size(), valid ? 1u : 0u);
}

constexpr const char* kPackName = "Please enter a name.";
constexpr const char* kCost = "Enter a valid non-negative cost.";

// A name of spaces alone is refused here, whereas the pantry form accepts it. The upper limit on
// numbers and its message are shared by both forms.
INSTANTIATE_TEST_SUITE_P(Inputs, PackagingValidationTest,
                         ::testing::Values(PackagingInputCase{"Pouch", "0.25", "", ""},
                                           PackagingInputCase{"Pouch", "0", "", ""},
                                           PackagingInputCase{"   ", "0.25", kPackName, ""},
                                           PackagingInputCase{"", "0.25", kPackName, ""},
                                           PackagingInputCase{"Pouch", "-0.01", "", kCost},
                                           PackagingInputCase{"Pouch", "", "", kCost},
                                           PackagingInputCase{"Pouch", "1e400", "", kNumberTooLarge},
                                           PackagingInputCase{"Pouch", "2e9", "", kNumberTooLarge},
                                           PackagingInputCase{"Pouch", "ten", "", kCost}));

TEST_F(PantryScreenTest, PackagingFormEditsKeepTheIdAndTrimTheName) {
  vm.setPackagingItems({packagingItem("pk-1", "Box", 1.5)});
  vm.editPackagingItem(0);
  PantryPackagingForm& form = *vm.packagingForm();
  EXPECT_EQ(form.title(), "Edit Packaging");
  EXPECT_EQ(form.saveButtonText(), "Update");
  EXPECT_EQ(form.name(), "Box");
  EXPECT_EQ(form.cost(), "1.50");
  form.setName("  Cake box  ");
  form.setCost("2");
  ASSERT_TRUE(form.save());
  ASSERT_EQ(savedPackaging.size(), 1u);
  // Compares the whole record, so the id, the trimmed name and the cost are checked together.
  EXPECT_EQ(savedPackaging[0], packagingItem("pk-1", "Cake box", 2.0));
  EXPECT_FALSE(form.isOpen());
  EXPECT_EQ(form.name(), "");
  EXPECT_EQ(form.cost(), "");

  vm.add();  // still on the Pantry tab
  vm.setCurrentTab(PantryViewModel::PackagingTab);
  vm.add();
  // The pantry form opened by the first add() does not stay open behind the packaging form.
  EXPECT_FALSE(vm.pantryForm()->isOpen());
  form.setName("Ribbon");
  form.setCost("0.1");
  ASSERT_TRUE(form.save());
  // The form was last used to edit pk-1. A new item must get a new id, or saving it would replace
  // that box.
  EXPECT_EQ(savedPackaging[1].id.size(), 36u);
  EXPECT_NE(savedPackaging[1].id, "pk-1");
}

TEST_F(PantryScreenTest, DeleteRunsOnlyWhenConfirmed) {
  vm.setPantryItems({pantryItem("p1", "Flour")});
  vm.setPackagingItems({packagingItem("k1", "Bag", 0.2)});

  vm.confirmDeletePantryItem(0);
  EXPECT_TRUE(vm.deleteDialogOpen());
  EXPECT_EQ(vm.deleteDialogTitle(), "Delete Pantry Item?");
  EXPECT_EQ(vm.deleteDialogMessage(), "Delete \"Flour\"? This cannot be undone.");
  vm.answerDelete(false);
  // The message names the recipes that use the item.
  vm.setRecipes({recipe("r1", "Loaf", {ingredientLine("Flour", 500, "g", "p1"), ingredientLine("Flour", 5, "g", "p1")}),
                 recipe("r2", "Buns", {ingredientLine("Flour", 200, "g", "p1")}), recipe("r3", "Jam")});
  vm.confirmDeletePantryItem(0);
  // The first recipe uses the flour on two lines but counts once, and the third does not use it,
  // which makes two recipes. Lines are matched to the item by its id.
  EXPECT_EQ(vm.deleteDialogMessage(),
            "Delete \"Flour\"? It is used by 2 recipes; their lines will show as not linked.");
  vm.answerDelete(false);
  EXPECT_FALSE(vm.deleteDialogOpen());
  EXPECT_TRUE(deleted.empty());

  vm.confirmDeletePackagingItem(0);
  EXPECT_EQ(vm.deleteDialogTitle(), "Delete Packaging Item?");
  EXPECT_EQ(vm.deleteDialogMessage(), "Delete \"Bag\"? This cannot be undone.");
  vm.setPackagingItems({});  // a reload while the dialog is up does not lose the target
  // The list is empty by now, so the dialog must have kept the item itself and not just its row.
  vm.answerDelete(true);
  ASSERT_EQ(deletedPackaging.size(), 1u);
  EXPECT_EQ(deletedPackaging[0].id, "k1");
  // The answer goes to the callback of the list the dialog was opened for, and the pantry's is not
  // called.
  EXPECT_TRUE(deleted.empty());

  vm.answerDelete(true);  // a second answer to a closed dialog does nothing
  EXPECT_EQ(deletedPackaging.size(), 1u);

  // The pantry item can still be deleted after the earlier refusals, since answering no leaves it
  // in the list.
  vm.confirmDeletePantryItem(0);
  vm.answerDelete(true);
  ASSERT_EQ(deleted.size(), 1u);
  EXPECT_EQ(deleted[0].id, "p1");
}

}  // namespace
}  // namespace crumbwise::app
