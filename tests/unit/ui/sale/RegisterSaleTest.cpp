/*
 * Exercises the sale form from opening to the server's answer: price presets, units limited by the
 * vehicle's stock, picked-up empties with their reason, and the two keypads. SetUp stores known
 * price tables, and each test opens a new sale with OpenNew or a cached one with OpenFromReport.
 * Taps change the form's state, and the test compares labels, the posted JSON and the StoredPrices
 * setting with it. The posted body is checked before AcceptActivities or a refusal answers the
 * request, because the cached sale may change only after the server has accepted.
 */
#include "scene/Image.h"
#include "ui/forms/FormColors.h"
#include "ui/sale/SaleFixture.h"
#include "ui/shell/DialogUI.h"

namespace Velmora::Testing {
namespace {

constexpr const char* kForm = "RegisterSaleForm";
// Butano 16,50 / 17,00 / 18,50, P-11 21,35 / 22,00 / 0, the rest 0, as a
// Spanish-language device stores them.
constexpr const char* kStoredPrices =
    "1650,00;1700,00;1850,00|2135,00;2200,00;0,0|0,0;0,0;0,0|0,0;0,0;0,0|0,0;0,0;0,0|0,0;0,0;0,0|0,0;0,0;0,0";

class RegisterSaleTest : public SaleFixture {
 protected:
  // The base fixture comes first, then the prices, which have to be stored before a test opens the
  // form.
  void SetUp() override {
    SaleFixture::SetUp();
    settings.SetText("StoredPrices", kStoredPrices);
  }
  bool Tap(const std::string& name) { return TapAt(std::string(kForm) + "/" + name); }
  std::string Text(const std::string& name) { return TextAt(std::string(kForm) + "/" + name); }
  // Returns the text as shown, so a test checks the euro format along with the amount.
  std::string Preset(int i) { return ButtonText(std::string(kForm) + "/UnitPriceBtns" + std::to_string(i)); }
  // The selection is visible only as the colour of the image behind a button, so tests read it
  // from there.
  Scene::Color Background(const std::string& name) {
    return Find<Scene::Image>(std::string(kForm) + "/" + name)->GetColor();
  }
  // The picked-up keypad: opens it, types the count and the reason, accepts.
  void SetPickedUp(const std::string& keys, const std::string& reason) {
    // As an ASSERT in a helper, a failure returns from here but does not stop the calling test.
    ASSERT_TRUE(Tap("ButtonPickedUpUnits"));
    // "C" empties the count first; the keypad opens with the current one and would append to it.
    Keys(kForm, "EditPickedUp", "C" + keys);
    Sale().EditPickedUpPanel->CauseDescriptionEd->SetText(reason);
    ASSERT_TRUE(Tap("EditPickedUpKeyAccept"));
  }
  // The product counts from 1, while the form's ProductIdx counts from 0. The reason is kept as
  // the payload, and the total is worked out from the rest: 4 units at 19 give 76.
  std::shared_ptr<Models::Activity> CacheSale(int product, int units, int pickedUp, float price,
                                              const std::string& cause, bool viewOnly = false) {
    auto sale = Cache(21, Operations::SALE, "", viewOnly, cause);
    sale->product = product;
    sale->units = units;
    sale->saleWOPickup = pickedUp;
    sale->price = price;
    sale->total = price * static_cast<float>(units);
    return sale;
  }
};

TEST_F(RegisterSaleTest, ANewSaleOffersTheStoredPresetsAndSendsWhatWasChosen) {
  OpenNew(S::RegisterSale);
  EXPECT_EQ(Text("TitleLabel"), "REGISTRAR VENTA");
  EXPECT_EQ(Footer(kForm), "C S - - -");
  EXPECT_EQ(Preset(0), "16,50 €");
  EXPECT_EQ(Preset(1), "17,00 €");
  EXPECT_EQ(Preset(2), "18,50 €");
  EXPECT_EQ(Background("ProductBtnBg0"), FormColors::kSelected);
  EXPECT_EQ(Background("UnitPriceBtnBg0"), FormColors::kSelected);
  EXPECT_EQ(Text("PriceLabel"), "16,50 €");

  // Another product starts again from its first preset.
  ASSERT_TRUE(Tap("UnitPriceBtns2"));
  ASSERT_TRUE(Tap("ProductBtn1"));
  EXPECT_EQ(Sale().PriceIdx, 0);
  EXPECT_EQ(Preset(0), "21,35 €");
  // A price stored as "0,0" still shows as a full amount; the button is not left blank.
  EXPECT_EQ(Preset(2), "00,00 €");
  EXPECT_EQ(Background("ProductBtnBg0"), FormColors::kDeselected);
  EXPECT_EQ(Background("ProductBtnBg1"), FormColors::kSelected);
  ASSERT_TRUE(Tap("ButtonPlus"));
  ASSERT_TRUE(Tap("ButtonPlus"));
  EXPECT_EQ(Text("UnitsLabel"), "3");
  EXPECT_EQ(Text("PickupLabel"), "3");  // the empties follow the units
  // Three units at 21,35 make 64,05: the label shows the total and not the unit price.
  EXPECT_EQ(Text("PriceLabel"), "64,05 €");

  ASSERT_TRUE(Tap("SaveBtn"));
  EXPECT_TRUE(Shown("Loading"));
  ASSERT_EQ(ActivityPosts(), 1u);
  // The price goes as the nearest single-precision number, written shortest.
  EXPECT_NE(http.Last().request.body.find("\"price\":21.35,"), std::string::npos) << http.Last().request.body;
  // ProductBtn1 goes out as product 2, as the body counts from 1. The payload is present but
  // empty, since 3 units and 3 empties need no reason.
  EXPECT_EQ(LastActivityBody(), ActivityBody({{"operation", 3},
                                              {"vehicle", 4},
                                              {"product", 2},
                                              {"units", 3},
                                              {"price", 21.35},
                                              {"saleWOPickup", 3},
                                              {"payload", ""}}));

  AcceptActivities(57);
  EXPECT_TRUE(Shown("DashboardForm"));
  EXPECT_FALSE(Shown(kForm));
  EXPECT_EQ(Said(), "<no dialog>");
  // Still one post after the answer, so accepting the sale does not send it again.
  EXPECT_EQ(ActivityPosts(), 1u);
}

TEST_F(RegisterSaleTest, FewerEmptiesThanUnitsNeedAReasonAndEqualOnesStoreNone) {
  // The keys are typed after a clear, and pickedUp and payload are what the body must then hold.
  // Units are 3 in every case.
  struct Case {
    const char* what;
    const char* keys;
    const char* reason;
    int pickedUp;
    const char* payload;
  } cases[] = {
      {"two of three, with the reason as typed", "2", "envase; roto", 2, "envase; roto"},
      {"none of three", "0", "sin envases", 0, "sin envases"},
      {"back to three: asked for, not stored", "3", "ya están", 3, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    OpenNew(S::RegisterSale);
    ASSERT_TRUE(Tap("ButtonPlus"));
    ASSERT_TRUE(Tap("ButtonPlus"));
    // First two of three with a reason, then the case's own count.
    SetPickedUp("2", "primero");
    // Checks the starting point: with a count other than the units, the last case really has to
    // come back to 3.
    EXPECT_EQ(Sale().PickedUp(), 2);

    ASSERT_TRUE(Tap("ButtonPickedUpUnits"));
    EXPECT_TRUE(Shown(std::string(kForm) + "/EditPickedUpPanel"));
    // The footer is hidden while the keypad is open, so the sale cannot be saved with a half-typed
    // count.
    EXPECT_FALSE(Shown(std::string(kForm) + "/FooterPanel"));
    EXPECT_EQ(Text("EditedPickedUpLabel"), "2");
    // Typed without "C", so the 4 is appended to the 2 already there.
    Keys(kForm, "EditPickedUp", "4");  // 24: more than the units
    EXPECT_TRUE(Tap("EditPickedUpKeyAccept"));
    EXPECT_EQ(Said(), "No se pueden recoger más unidades de las entregadas");
    EXPECT_EQ(SaidTitle(), "REGISTRAR VENTA");
    Answer("OkBtn");
    Keys(kForm, "EditPickedUp", std::string("C") + c.keys);
    // An empty reason is refused whatever the count, even for the case that types 3 of 3, whose
    // reason is then dropped.
    Sale().EditPickedUpPanel->CauseDescriptionEd->SetText("");
    EXPECT_TRUE(Tap("EditPickedUpKeyAccept"));
    EXPECT_EQ(Said(), "Es necesario introducir un motivo");
    Answer("OkBtn");
    // A refusal keeps the keypad open, so the count typed is not lost and only the reason has to
    // be added.
    EXPECT_TRUE(Shown(std::string(kForm) + "/EditPickedUpPanel"));
    Sale().EditPickedUpPanel->CauseDescriptionEd->SetText(c.reason);
    EXPECT_TRUE(Tap("EditPickedUpKeyAccept"));
    EXPECT_FALSE(Shown(std::string(kForm) + "/EditPickedUpPanel"));
    EXPECT_TRUE(Shown(std::string(kForm) + "/FooterPanel"));
    EXPECT_EQ(Text("PickupLabel"), std::to_string(c.pickedUp));

    ASSERT_TRUE(Tap("SaveBtn"));
    const Json body = LastActivityBody();
    EXPECT_EQ(body["units"], 3);
    EXPECT_EQ(body["saleWOPickup"], c.pickedUp);
    EXPECT_EQ(body["payload"], c.payload);
    // Finishes the request, so the next case opens its form with nothing pending.
    AcceptActivities(57);
  }
}

// The empties follow the units as long as both are equal. A lower count set by hand stops that,
// until the units come down to it and the two are equal again.
TEST_F(RegisterSaleTest, LoweringTheUnitsBelowTheEmptiesTakesThemDownAndTheyFollowAgain) {
  OpenNew(S::RegisterSale);
  // A new sale starts at 1, and 1 + 10 = 11.
  ASSERT_TRUE(Tap("ButtonPlus10"));  // 11
  SetPickedUp("5", "rotos");
  ASSERT_TRUE(Tap("ButtonMinus"));  // 10: still above the empties, which stay
  EXPECT_EQ(Sale().PickedUp(), 5);
  EXPECT_EQ(Sale().PickedUpCause(), "rotos");
  // 10 - 10 would give 0, but the units stop at 1 while the vehicle has some left. The 5 empties
  // then exceed the units and come down to 1 too.
  ASSERT_TRUE(Tap("ButtonMinus10"));  // 1 at least
  EXPECT_EQ(Sale().Units(), 1);
  EXPECT_EQ(Sale().PickedUp(), 1);
  ASSERT_TRUE(Tap("ButtonPlus"));
  EXPECT_EQ(Sale().PickedUp(), 2);  // following again
  EXPECT_EQ(Text("PickupLabel"), "2");
  ASSERT_TRUE(Tap("SaveBtn"));
  // The reason "rotos" was typed earlier, but it belonged to a difference that no longer exists.
  EXPECT_EQ(LastActivityBody()["payload"], "");  // equal counts: no reason goes
}

TEST_F(RegisterSaleTest, UnitsStayWithinWhatTheVehicleHasAvailable) {
  // Paid, unpaid and damaged units all count against the load: 6 - 1 - 1 - 1 = 3.
  Vehicle().buta = 6;
  Vehicle().butaPaid = 1;
  Vehicle().butaUnpaid = 1;
  Vehicle().butaDamaged = 1;  // 3 left
  Vehicle().pr35 = 1;
  OpenNew(S::RegisterSale);
  EXPECT_EQ(Text("UnitsTitleLabel"), "ENTREGADAS (disp. 3)");
  ASSERT_TRUE(Tap("ButtonPlus"));
  ASSERT_TRUE(Tap("ButtonPlus"));
  // Going from 1 to exactly 3 is allowed and gives no warning; only a number above the limit makes
  // the title swell.
  EXPECT_FALSE(Sale().UnitsPanel->Pulsing());
  // Written straight into the field to get past the limit, so that UpdateInfo has something to
  // correct.
  Sale().UnitsPanel->Units = 5;  // as typed
  Sale().UpdateInfo();  // back to 3, and the title swells
  EXPECT_EQ(Sale().Units(), 3);
  EXPECT_EQ(Text("UnitsLabel"), "3");
  EXPECT_TRUE(Sale().UnitsPanel->Pulsing());
  // Half a second is enough for the swelling to end.
  Run(0.5);
  EXPECT_FALSE(Sale().UnitsPanel->Pulsing());
  // The title must return to its exact size, or repeated warnings could leave it enlarged.
  EXPECT_EQ(Sale().UnitsPanel->UnitsTitleLabel->Scale().x, 1);

  // A product with less takes the units, and the empties, down with it.
  SetPickedUp("2", "uno roto");
  // The units fall from 3 to 1 and the empties from 2 to 1. Now equal, they follow the units
  // again.
  ASSERT_TRUE(Tap("ProductBtn2"));
  EXPECT_EQ(Text("UnitsTitleLabel"), "ENTREGADAS (disp. 1)");
  EXPECT_EQ(Sale().Units(), 1);
  EXPECT_EQ(Sale().PickedUp(), 1);
  EXPECT_TRUE(Sale().EditPickedUpPanel->FollowsUnits());

  // Without a vehicle nothing is available, and nothing can be sold.
  api().currentVehicle.reset();
  OpenNew(S::RegisterSale);
  EXPECT_EQ(Text("UnitsTitleLabel"), "ENTREGADAS (disp. 0)");
  // The usual minimum of 1 gives way here: with nothing available the units are 0.
  EXPECT_EQ(Sale().Units(), 0);
  ASSERT_TRUE(Tap("SaveBtn"));
  EXPECT_EQ(Said(), "Revisa el número de unidades y precio");
  EXPECT_EQ(SaidTitle(), "REGISTRAR VENTA");
  Answer("OkBtn");
  // The refused save must not leave the form marked as busy, or the next try would be ignored.
  EXPECT_FALSE(Sale().AlreadyOnOperation());
  EXPECT_EQ(ActivityPosts(), 0u);
}

TEST_F(RegisterSaleTest, APresetOfZeroCannotBeSold) {
  OpenNew(S::RegisterSale);
  ASSERT_TRUE(Tap("ProductBtn1"));
  // The third P-11 preset is stored as 0, so the units are fine and only the price can cause the
  // refusal.
  ASSERT_TRUE(Tap("UnitPriceBtns2"));  // 00,00 €
  ASSERT_TRUE(Tap("SaveBtn"));
  EXPECT_EQ(Said(), "Revisa el número de unidades y precio");
  Answer("OkBtn");
  EXPECT_EQ(ActivityPosts(), 0u);
  // The same form, with a priced preset chosen, can be saved at once after the refusal.
  ASSERT_TRUE(Tap("UnitPriceBtns1"));
  ASSERT_TRUE(Tap("SaveBtn"));
  EXPECT_EQ(ActivityPosts(), 1u);
}

TEST_F(RegisterSaleTest, ThePriceKeypadTypesCentsAndChangesThePresetForLaterSales) {
  OpenNew(S::RegisterSale);
  // Selects the second preset, because the keypad edits whichever one is selected.
  ASSERT_TRUE(Tap("UnitPriceBtns1"));
  ASSERT_TRUE(Tap("ButtonEdit"));
  EXPECT_TRUE(Shown(std::string(kForm) + "/EditPricesPanel"));
  EXPECT_FALSE(Shown(std::string(kForm) + "/FooterPanel"));
  // The keypad starts from zero and not from the 17,00 of the preset.
  EXPECT_EQ(Text("EditedPriceLabel"), "00,00 €");
  // Digits enter from the right as cents: 1234 reads 12,34. Four is the most it holds, so the 5
  // begins a new amount.
  Keys(kForm, "EditPrices", "12345");
  EXPECT_EQ(Text("EditedPriceLabel"), "00,05 €");  // the fifth digit started again

  // Zero is refused, and the preset stays as it was.
  Keys(kForm, "EditPrices", "C0");
  ASSERT_TRUE(Tap("EditPricesKeyAccept"));
  EXPECT_EQ(Said(), "El importe de venta no puede ser 0 €");
  EXPECT_EQ(SaidTitle(), "Indicar importe de venta");
  Answer("OkBtn");
  EXPECT_TRUE(Shown(std::string(kForm) + "/EditPricesPanel"));
  EXPECT_EQ(Preset(1), "17,00 €");
  EXPECT_EQ(settings.GetText("StoredPrices"), kStoredPrices);

  // The digits 1725 are cents, so the preset becomes 17,25.
  Keys(kForm, "EditPrices", "C1725");
  ASSERT_TRUE(Tap("EditPricesKeyAccept"));
  EXPECT_FALSE(Shown(std::string(kForm) + "/EditPricesPanel"));
  EXPECT_TRUE(Shown(std::string(kForm) + "/FooterPanel"));
  EXPECT_EQ(Preset(1), "17,25 €");
  EXPECT_EQ(Text("PriceLabel"), "17,25 €");
  // These 24 characters are the first product's three prices with their separators; only the
  // middle one has changed.
  EXPECT_EQ(settings.GetText("StoredPrices").substr(0, 24), "1650,00;1725,00;1850,00|");

  // Stored: the next sale offers it.
  OpenNew(S::RegisterSale);
  EXPECT_EQ(Preset(1), "17,25 €");
}

TEST_F(RegisterSaleTest, EditingASaleSendsTheEditedSaleAndLeavesTheCachedOneAsTheServerHasIt) {
  Vehicle().buta = 6;
  Vehicle().butaPaid = 4;  // 2 left; the sale's own 4 were counted as sold
  Vehicle().pr11 = 1;
  // Four units sold with three empties, hence the reason. The price of 19 is in none of the stored
  // presets.
  auto sale = CacheSale(1, 4, 3, 19.0f, "envase roto");
  OpenFromReport(*sale);
  EXPECT_EQ(Text("TitleLabel"), "EDITAR VENTA");
  EXPECT_EQ(Footer(kForm), "- - CE SE D");
  EXPECT_EQ(Text("UnitsLabel"), "4");
  EXPECT_EQ(Text("PickupLabel"), "3");
  EXPECT_EQ(Text("CauseDescriptionEd"), "envase roto");
  // 6 loaded less 4 paid leaves 2, and the 4 of this sale are added back: 2 + 4 = 6.
  EXPECT_EQ(Text("UnitsTitleLabel"), "ENTREGADAS (disp. 6)");
  // The sale's own price stands as the first preset, but is not stored.
  EXPECT_EQ(Preset(0), "19,00 €");
  EXPECT_EQ(Text("PriceLabel"), "76,00 €");
  EXPECT_EQ(settings.GetText("StoredPrices"), kStoredPrices);

  // 4 + 10 = 14 is above the 6 available, so the units stop at 6.
  ASSERT_TRUE(Tap("ButtonPlus10"));
  EXPECT_EQ(Sale().Units(), 6);
  // Its units free nothing of another product.
  ASSERT_TRUE(Tap("ProductBtn1"));
  // P-11 has 1 loaded, and the 4 units of this Butano sale are not added to it.
  EXPECT_EQ(Text("UnitsTitleLabel"), "ENTREGADAS (disp. 1)");
  EXPECT_EQ(Sale().Units(), 1);
  // Back on the sale's own product the units are still 1, so two taps give 3. Its price of 19 is
  // offered again too, as the body below shows.
  ASSERT_TRUE(Tap("ProductBtn0"));
  ASSERT_TRUE(Tap("ButtonPlus"));
  ASSERT_TRUE(Tap("ButtonPlus"));
  EXPECT_EQ(Sale().Units(), 3);
  EXPECT_EQ(Sale().PickedUp(), 3);  // brought down to one, following since

  ASSERT_TRUE(Tap("SaveEditBtn"));
  // The cached sale changes only with the refresh after the server took the
  // update.
  EXPECT_EQ(sale->units, 4);
  EXPECT_EQ(sale->saleWOPickup, 3);
  EXPECT_EQ(sale->payload, "envase roto");
  // The cached total is still 4 x 19 although the form now holds 3 units.
  EXPECT_EQ(sale->total, 76.0f);
  // The cleared reason goes out as the empty payload it now is; the server
  // keeps its date, total and the rest.
  EXPECT_EQ(LastActivityBody(), ActivityBody({{"id", 21},
                                              {"operation", 3},
                                              {"vehicle", 4},
                                              {"product", 1},
                                              {"units", 3},
                                              {"price", 19},
                                              {"saleWOPickup", 3},
                                              {"payload", ""}}));

  // An update is answered with the sale's own id, 21, and not a new one.
  AcceptActivities(21);
  EXPECT_TRUE(Shown("ReportForm"));  // back where it was opened from
  EXPECT_EQ(ActivityPosts(), 1u);
}

// A refused update changes nothing on the phone: the day's list, the form
// opened again and the units available are still the server's.
TEST_F(RegisterSaleTest, ARefusedUpdateLeavesTheSaleAsTheServerHasIt) {
  Vehicle().buta = 6;
  Vehicle().butaPaid = 4;
  auto sale = CacheSale(1, 4, 4, 19.0f, "");
  OpenFromReport(*sale);
  // Two taps take the units from 4 to 2, and the preset after them changes the price, so both
  // fields differ from the cached sale when the server refuses.
  ASSERT_TRUE(Tap("ButtonMinus"));
  ASSERT_TRUE(Tap("ButtonMinus"));
  ASSERT_TRUE(Tap("UnitPriceBtns2"));
  ASSERT_TRUE(Tap("SaveEditBtn"));
  EXPECT_EQ(LastActivityBody()["units"], 2);
  // Answers the update already waiting, with a message that must reach the user unchanged.
  http.RespondNext(400, Refusal(400, "La venta ya está facturada"));
  EXPECT_EQ(Said(), "La venta ya está facturada");
  Answer("OkBtn");
  // The form stays open after a refusal, so the changes can be corrected and sent again.
  EXPECT_TRUE(Shown(kForm));

  EXPECT_EQ(sale->units, 4);
  EXPECT_EQ(sale->price, 19.0f);
  // Opens the report anew, so its rows are built again from the cached activities.
  manager().ChangeSection(S::Report, S::Report);
  Run(1.0);
  EXPECT_EQ(TextAt("ReportForm/ActivityItem0/ActivityOperation"), "Butano [4x19,00 €]");
  OpenFromReport(*sale);
  EXPECT_EQ(Text("UnitsLabel"), "4");
  EXPECT_EQ(Text("PriceLabel"), "76,00 €");
  // 2 left plus the sale's 4. Had the refused 2 units reached the cached sale, this would read 4.
  EXPECT_EQ(Text("UnitsTitleLabel"), "ENTREGADAS (disp. 6)");
}

// An old sale's price is that sale's: it shows on the first button and goes
// with that sale, and no later sale starts from it.
TEST_F(RegisterSaleTest, AnOpenedSalesPriceNeverReachesThePriceTables) {
  // The third preset is 18,00 here, so that changing it to 18,50 below can be seen in the stored
  // tables.
  settings.SetText("StoredPrices",
                   "1650,00;1700,00;1800,00|2135,00;2200,00;0,0|0,0;0,0;0,0|0,0;0,0;0,0|0,0;0,0;0,0|0,0;0,0;0,0|0,0;0,0;0,0");
  auto sale = CacheSale(1, 1, 1, 19.0f, "");
  OpenFromReport(*sale);
  EXPECT_EQ(Preset(0), "19,00 €");
  ASSERT_TRUE(Tap("UnitPriceBtns2"));
  ASSERT_TRUE(Tap("ButtonEdit"));
  Keys(kForm, "EditPrices", "1850");
  ASSERT_TRUE(Tap("EditPricesKeyAccept"));
  // Storing the edited third preset must not replace the opened sale's price on the first button.
  EXPECT_EQ(Preset(0), "19,00 €");
  ASSERT_TRUE(Tap("UnitPriceBtns0"));
  ASSERT_TRUE(Tap("SaveEditBtn"));
  // The first button is selected again, so the sale goes out at its own 19 and not at the 18,50
  // just typed.
  EXPECT_EQ(LastActivityBody()["price"], 19);
  AcceptActivities(21);

  // The stored tables changed in the edited preset only.
  OpenNew(S::RegisterSale);
  // The first preset is where 19,00 would turn up if the opened sale's price had been stored along
  // with the edit.
  EXPECT_EQ(Preset(0), "16,50 €");
  EXPECT_EQ(Preset(1), "17,00 €");
  EXPECT_EQ(Preset(2), "18,50 €");
  EXPECT_EQ(Text("PriceLabel"), "16,50 €");

  // Editing that first button on the opened sale stores what was typed.
  api().Activities = {sale};
  OpenFromReport(*sale);
  ASSERT_TRUE(Tap("ButtonEdit"));
  Keys(kForm, "EditPrices", "1725");
  ASSERT_TRUE(Tap("EditPricesKeyAccept"));
  EXPECT_EQ(Preset(0), "17,25 €");
  OpenNew(S::RegisterSale);
  // A price typed on the first button is a real change of the preset, unlike the 19,00 that only
  // came with the sale.
  EXPECT_EQ(Preset(0), "17,25 €");
  EXPECT_EQ(Preset(2), "18,50 €");
}

TEST_F(RegisterSaleTest, AViewOnlySaleIgnoresEveryControlAndShowsTheReason) {
  Vehicle().pr35 = 1;  // fewer than the sale's units: they are not brought down
  // Three empties for five units, so there is a reason to show.
  auto sale = CacheSale(3, 5, 3, 30.0f, "dos envases rotos", true);
  OpenFromReport(*sale);
  EXPECT_EQ(Text("TitleLabel"), "VER VENTA");
  EXPECT_EQ(Footer(kForm), "- - CE - -");
  EXPECT_EQ(Text("UnitsTitleLabel"), "");
  for (const char* button :
       {"ButtonPlus", "ButtonMinus", "ButtonPlus10", "ButtonMinus10", "ButtonEdit", "ButtonPickedUpUnits"}) {
    EXPECT_EQ(Find<Scene::Button>(std::string(kForm) + "/" + button)->GetColor(), FormColors::kViewMode) << button;
  }
  // The results are dropped: a tap may land or not, but the state checked below must stay the
  // same.
  for (const char* button : {"ProductBtn0", "UnitPriceBtns1", "ButtonPlus", "ButtonMinus10", "ButtonEdit"}) {
    Tap(button);
  }
  EXPECT_EQ(Sale().ProductIdx, 2);
  EXPECT_EQ(Sale().PriceIdx, 0);
  EXPECT_EQ(Sale().Units(), 5);
  EXPECT_FALSE(Shown(std::string(kForm) + "/EditPricesPanel"));
  // 5 x 30 = 150: the units keep their number although the vehicle has only 1.
  EXPECT_EQ(Text("PriceLabel"), "150,00 €");

  // The one control that still answers: it tells the reason, with the form's title, and the keypad
  // stays closed.
  ASSERT_TRUE(Tap("ButtonPickedUpUnits"));
  EXPECT_EQ(Said(), "dos envases rotos");
  EXPECT_EQ(SaidTitle(), "VER VENTA");
  EXPECT_FALSE(Shown(std::string(kForm) + "/EditPickedUpPanel"));
  Answer("OkBtn");
  // Calls the handler without its button, as the footer shows no save for this sale; it must do
  // nothing by itself.
  Sale().SaveBtnClick();
  Run(0.5);
  EXPECT_EQ(ActivityPosts(), 0u);
}

TEST_F(RegisterSaleTest, ASaleOfAnUnknownProductOpensOnlyToBeLookedAt) {
  // The form has seven product buttons, so 9 matches none of them.
  auto sale = CacheSale(9, 2, 2, 10.5f, "");
  OpenFromReport(*sale);
  EXPECT_EQ(Text("TitleLabel"), "VER VENTA");
  EXPECT_EQ(Footer(kForm), "- - CE - -");
  EXPECT_TRUE(Shown(std::string(kForm) + "/ProductNoteLabel"));
  EXPECT_EQ(Text("ProductNoteLabel"),
            "Esta venta es de un producto que la aplicación no conoce (n.º 9). Solo se puede consultar.");
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(Background("ProductBtnBg" + std::to_string(i)), FormColors::kDeselected) << i;
  }
  // An unknown product has no price table, so the presets are left blank and do not show another
  // product's prices.
  EXPECT_EQ(Preset(0), "");
  EXPECT_EQ(Text("UnitsLabel"), "2");
  // Taken from the sale itself: 2 units at 10,50.
  EXPECT_EQ(Text("PriceLabel"), "21,00 €");  // its own price
  EXPECT_EQ(settings.GetText("StoredPrices"), kStoredPrices);
  Sale().SaveBtnClick();
  // Deleting is refused like saving, without even asking: no dialog appears below.
  Sale().DeleteBtnClick();
  Run(0.5);
  EXPECT_EQ(Said(), "<no dialog>");
  EXPECT_EQ(ActivityPosts(), 0u);

  // The next sale is an ordinary one again.
  OpenNew(S::RegisterSale);
  EXPECT_FALSE(Shown(std::string(kForm) + "/ProductNoteLabel"));
  EXPECT_EQ(Background("ProductBtnBg0"), FormColors::kSelected);
}

}  // namespace
}  // namespace Velmora::Testing
