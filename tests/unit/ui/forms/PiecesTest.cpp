/*
 * Tests the parts that a form is put together from: units, empties picked up, products, remembered
 * places, load quantities and the shift for the soft keyboard. Each test prepares the vehicle,
 * cached activities or settings, opens the form with -1 for a new entry or with a cached id, then
 * taps buttons and reads labels and fields back. The parts affect one another: the chosen product
 * decides the stock that limits the units, and the units in turn limit the empties. Changes made
 * behind the form's back reach it through UpdateInfo, a frame or another Open.
 */
#include "ui/forms/ConceptItemUI.h"
#include "ui/forms/DeliverySiteItemUI.h"
#include "ui/forms/FormColors.h"
#include "ui/forms/KitFixture.h"

namespace Velmora::Testing {
namespace {

class PiecesTest : public KitFixture {
 protected:
  // The form is made but not opened, because stock, cached sales and stored texts have to be in
  // place before Open.
  void SetUp() override {
    KitFixture::SetUp();
    MakeForm(RequiredPhotoForm());
  }
  // Needs a current vehicle, so it must not be called after currentVehicle.reset().
  Models::Vehicle& Vehicle() { return *api().currentVehicle; }
  std::string Label(const std::string& name) { return Find<Scene::Label>("KitForm/" + name)->Text(); }
  // Names on the active rows alone; the grid can hold spare rows that it does not show.
  std::vector<std::string> Rows() {
    std::vector<std::string> rows;
    for (auto* row : form->places->grid->ActiveRowsAs<DeliverySiteItemUI>()) rows.push_back(row->SiteName->Text());
    return rows;
  }
};

// Available stock is 5 - 2 = 3. Plus 10 stops at that limit and sets off the pulse, while minus 10
// from 2 would give -8 and stops at 1.
TEST_F(PiecesTest, UnitsStayBetweenOneAndWhatTheVehicleHolds) {
  Vehicle().buta = 5;
  Vehicle().butaPaid = 2;  // 3 left
  Open(-1);
  EXPECT_EQ(Label("UnitsTitleLabel"), "ENTREGADAS (disp. 3)");
  EXPECT_FALSE(form->units->Pulsing());

  ASSERT_TRUE(Tap("ButtonPlus10"));
  EXPECT_EQ(form->units->Units, 3);
  EXPECT_EQ(Label("UnitsLabel"), "3");
  EXPECT_TRUE(form->units->Pulsing());
  Run(0.5);
  EXPECT_FALSE(form->units->Pulsing());
  EXPECT_EQ(form->units->UnitsTitleLabel->Scale().x, 1);
  ASSERT_TRUE(Tap("ButtonMinus"));
  EXPECT_EQ(form->units->Units, 2);
  EXPECT_FALSE(form->units->Pulsing());
  ASSERT_TRUE(Tap("ButtonMinus10"));
  EXPECT_EQ(form->units->Units, 1);
  ASSERT_TRUE(Tap("ButtonMinus"));
  EXPECT_EQ(form->units->Units, 1);

  // Without a vehicle nothing is available: the units drop to 0.
  api().currentVehicle.reset();
  // The missing vehicle is taken in here, and 0 overrides the usual minimum of one.
  form->UpdateInfo();
  EXPECT_EQ(form->units->Units, 0);
  EXPECT_EQ(Label("UnitsLabel"), "0");
}

// Available is 6 - 4 + 4 = 6: the sale's own 4 units are added back for its own product. For the
// other product the limit is its plain stock of 3, not 3 + 4.
TEST_F(PiecesTest, AnEditedSaleCountsItsOwnUnitsAsAvailableForItsOwnProductOnly) {
  Vehicle().buta = 6;
  Vehicle().butaPaid = 4;  // 2 left, and the sale's own 4 were counted as sold
  Vehicle().pr11 = 3;
  auto sale = Cache(21, Operations::SALE);
  sale->product = 1;
  sale->units = 4;
  sale->saleWOPickup = 4;
  Open(21);
  EXPECT_EQ(Label("UnitsTitleLabel"), "ENTREGADAS (disp. 6)");
  ASSERT_TRUE(Tap("ButtonPlus10"));
  EXPECT_EQ(form->units->Units, 6);
  EXPECT_EQ(form->pickedUp->PickedUp, 6);  // it followed the units

  // Switched to another product, the sale's units free nothing of its stock.
  ASSERT_TRUE(Tap("ProductBtn1"));
  EXPECT_EQ(Label("UnitsTitleLabel"), "ENTREGADAS (disp. 3)");
  EXPECT_EQ(form->units->Units, 3);
  // Nor do they without a vehicle.
  ASSERT_TRUE(Tap("ProductBtn0"));
  api().currentVehicle.reset();
  form->UpdateInfo();
  EXPECT_EQ(Label("UnitsTitleLabel"), "ENTREGADAS (disp. 0)");
}

// Trace: units 5 and empties 3; at 4 units the 3 still fit and stay. At 1 unit the empties are cut
// to 1, the counts are equal again and following resumes, so 2 units bring 2 empties.
TEST_F(PiecesTest, LoweringTheUnitsBelowTheEmptiesTakesThemDownAndTheyFollowAgain) {
  Vehicle().buta = 10;
  Open(-1);
  form->units->Units = 5;
  form->pickedUp->Reset(5, 3, "dos rotos");
  form->UpdateInfo();
  ASSERT_TRUE(Tap("ButtonMinus"));
  EXPECT_EQ(form->pickedUp->PickedUp, 3);
  EXPECT_FALSE(form->pickedUp->FollowsUnits());
  ASSERT_TRUE(Tap("ButtonMinus10"));
  EXPECT_EQ(form->units->Units, 1);
  EXPECT_EQ(form->pickedUp->PickedUp, 1);
  EXPECT_TRUE(form->pickedUp->FollowsUnits());
  ASSERT_TRUE(Tap("ButtonPlus"));
  EXPECT_EQ(form->pickedUp->PickedUp, 2);
  EXPECT_EQ(form->pickedUp->PickupLabel->Text(), "2");
}

TEST_F(PiecesTest, TheProductsAreNamedFromTheTableAndInertInViewMode) {
  Vehicle().c907 = 8;
  Vehicle().c904 = 1;
  Open(-1);
  // Button order, with 907 before 904. The load inputs tested further down have 904 before 907, so
  // an index must not be carried from one to the other.
  const char* names[] = {"Butano", "P-11", "P-35", "GLP", "901", "907", "904"};
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(Find<Scene::Button>("KitForm/ProductBtn" + std::to_string(i))->GetLabel()->Text(), names[i]);
  }
  ASSERT_TRUE(Tap("ProductBtn5"));
  EXPECT_EQ(form->ProductIdx, 5);
  // Product numbers start at 1 and indexes at 0: index 5 is product 6, and the sale's product 2
  // below opens as index 1.
  EXPECT_EQ(form->products->Product(), 6);
  EXPECT_EQ(Label("UnitsTitleLabel"), "ENTREGADAS (disp. 8)");  // index 5 is the 907
  for (int i = 0; i < 7; ++i) {
    const auto colour = Find<Scene::Image>("KitForm/ProductBtnBg" + std::to_string(i))->GetColor();
    EXPECT_EQ(colour, i == 5 ? FormColors::kSelected : FormColors::kDeselected) << i;
  }
  ASSERT_TRUE(Tap("ProductBtn6"));
  EXPECT_EQ(Label("UnitsTitleLabel"), "ENTREGADAS (disp. 1)");

  auto sale = Cache(21, Operations::SALE, "", true);
  sale->product = 2;
  sale->units = 1;
  Open(21);
  EXPECT_EQ(form->ProductIdx, 1);
  EXPECT_EQ(Label("UnitsTitleLabel"), "");
  // In view mode the taps still reach the buttons, but the product and the units stay as loaded.
  EXPECT_TRUE(Tap("ProductBtn3"));
  EXPECT_TRUE(Tap("ButtonPlus"));
  EXPECT_EQ(form->ProductIdx, 1);
  EXPECT_EQ(form->units->Units, 1);
  EXPECT_EQ(form->units->ButtonPlus->GetColor(), FormColors::kViewMode);
}

// Empty entries between semicolons are skipped on reading, so "A;B;;" offers two rows.
TEST_F(PiecesTest, RememberedPlacesAreOfferedAndStoredNewestFirst) {
  settings.SetText("StoredSites", "A;B;;");
  Open(-1);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(form->places->Texts(), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(Find<Scene::Label>("KitForm/DeliverySiteItem0/SiteName")->Text(), "A");

  // A row fills the input.
  Find<DeliverySiteItemUI>("KitForm/DeliverySiteItem1")->SiteClick();
  EXPECT_EQ(form->NoteEd->Text(), "B");

  // Known already: nothing is stored.
  const int saves = settings.flushCount;
  // The known text causes no write at all, so even the trailing semicolons stay in the setting.
  form->places->Remember("B");
  EXPECT_EQ(settings.GetText("StoredSites"), "A;B;;");
  EXPECT_EQ(settings.flushCount, saves);
  form->places->Remember("b");  // the comparison is exact
  // A new text goes in front and the whole list is rewritten: the empty entries are gone, and B
  // now stands before A.
  EXPECT_EQ(settings.GetText("StoredSites"), "b;B;A");
  form->places->Remember("Bar Central; terraza");
  // The semicolon separates entries, so one inside a text is stored as a comma; otherwise it would
  // read back as two places.
  EXPECT_EQ(settings.GetText("StoredSites"), "Bar Central, terraza;b;B;A");
  EXPECT_EQ(settings.flushCount, saves + 2);

  // Read again at the next set-up, on the rows made before.
  const std::size_t rowsMade = form->places->grid->ChildCount();
  settings.SetText("StoredSites", "C;B;A");
  Open(-1);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"C", "B", "A"}));
  // Rows are reused: three texts need one row more than before, and the single text below leaves
  // the surplus rows in the grid, inactive.
  EXPECT_EQ(form->places->grid->ChildCount(), rowsMade + 1);
  settings.SetText("StoredSites", "X");
  Open(-1);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"X"}));
  EXPECT_EQ(form->places->grid->ChildCount(), rowsMade + 1);
}

TEST_F(PiecesTest, InViewModeRememberedTextsChooseNothing) {
  settings.SetText("StoredSites", "A;B");
  Cache(21, Operations::SALE_NO_PAYMENT, "", true, "Bar Central");
  Open(21);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"A", "B"}));
  Find<DeliverySiteItemUI>("KitForm/DeliverySiteItem0")->SiteClick();
  EXPECT_EQ(form->NoteEd->Text(), "Bar Central");

  // The concept lists offer no rows in view mode at all.
  form->Destroy();
  // Time runs on after Destroy before another form is made under the same KitForm paths.
  Run(0.1);
  KitForm::Options expense = RequiredPhotoForm();
  expense.places = {"StoredExpenseConcepts", false};
  MakeForm(expense);
  // The row type is chosen before Open, which is when the rows are filled.
  form->places->UseRows<ConceptItemUI>("ConceptItem");
  settings.SetText("StoredExpenseConcepts", "Gasoil;Peaje");
  Open(21);
  // No rows are offered, yet Texts still returns the stored entries; opening the same form for a
  // new entry brings the rows back.
  EXPECT_TRUE(form->places->grid->ActiveRows().empty());
  EXPECT_EQ(form->places->Texts(), (std::vector<std::string>{"Gasoil", "Peaje"}));
  Open(-1);
  ASSERT_EQ(form->places->grid->ActiveRows().size(), 2u);
  auto* row = Find<ConceptItemUI>("KitForm/ConceptItem0");
  EXPECT_EQ(row->ConceptDescription->Name(), "ConceptDescription");
  row->ConceptClick();
  EXPECT_EQ(form->NoteEd->Text(), "Gasoil");
}

TEST_F(PiecesTest, LoadQuantitiesInPayloadOrderAndOnlyWholeNumbers) {
  Open(-1);
  const char* names[] = {"butanoEd", "propano11Ed", "propano35Ed", "glpEd", "camping901Ed", "camping904Ed",
                         "camping907Ed"};
  form->quantities->Set({"1", "2", "3", "4", "5", "6", "7"});
  for (int i = 0; i < 7; ++i) {
    auto* input = Find<Scene::InputField>(std::string("KitForm/") + names[i]);
    ASSERT_NE(input, nullptr) << names[i];
    EXPECT_EQ(input->Text(), std::to_string(i + 1));
    EXPECT_EQ(input->GetContentType(), Scene::ContentType::Integer);
    EXPECT_EQ(form->quantities->Inputs()[static_cast<std::size_t>(i)], input);
  }
  EXPECT_EQ(Payload::WriteAdditionalLoad(form->quantities->Read()), "1;2;3;4;5;6;7;");
  EXPECT_TRUE(form->quantities->AllWholeNumbers());

  // The limit is the largest 32-bit int: 2147483647 passes and one more fails. Leading zeros pass,
  // while signs, blanks, separators and letters fail.
  struct Case {
    const char* text;
    bool whole;
  } cases[] = {{"0", true},   {"40", true},  {"007", true},  {"2147483647", true}, {"2147483648", false},
               {"", false},   {"-3", false}, {"1,5", false}, {"1.5", false},       {" 2", false},
               {"+2", false}, {"2a", false}, {"99999999999", false}};
  for (const auto& c : cases) {
    EXPECT_EQ(LoadQuantities::IsWholeNumber(c.text), c.whole) << c.text;
    // What an input keeps of a text is a whole number, or nothing.
    form->quantities->camping907Ed->SetText(c.text);
    // The other six inputs still hold 1 to 6 from Set, so the result depends on this input alone.
    EXPECT_EQ(form->quantities->AllWholeNumbers(), !form->quantities->camping907Ed->Text().empty()) << c.text;
  }
}

TEST_F(PiecesTest, TheKeyboardMovesThePlacesUpAndHidesTheTitle) {
  Open(-1);
  form->PlacesRT->SetOffsetMin({48, 850});
  runtime.SetSoftKeyboardVisible(true);
  Frame();
  EXPECT_FALSE(FormShows("TitleLabel"));
  EXPECT_EQ(form->PlacesRT->OffsetMin().y, 150);
  EXPECT_EQ(form->PlacesRT->OffsetMin().x, 48);
  // Changed once: a layout change meanwhile is left alone.
  form->PlacesRT->SetOffsetMin({48, 160});
  Frame();
  EXPECT_EQ(form->PlacesRT->OffsetMin().y, 160);
  runtime.SetSoftKeyboardVisible(false);
  Frame();
  EXPECT_TRUE(FormShows("TitleLabel"));
  // The offset from before the keyboard appeared comes back, 850, whatever was set meanwhile.
  EXPECT_EQ(form->PlacesRT->OffsetMin().y, 850);
}

}  // namespace
}  // namespace Velmora::Testing
