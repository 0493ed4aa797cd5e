/*
 * Drives the delivery form through simulated taps, keypad keys and canned HTTP replies, and checks
 * the texts shown, the JSON posted and the StoredSites setting. A test opens the form empty with
 * OpenNew, or with OpenFromReport on an activity put in place by CacheDelivery, then changes
 * fields and taps a save button. The posted body is read while the request is still waiting, and
 * AcceptActivities then gives the server's answer. A photo goes out in a second request once the
 * activity is accepted, so its route has to be registered before that call.
 */
#include "ui/forms/DeliverySiteItemUI.h"
#include "ui/forms/FormColors.h"
#include "ui/sale/SaleFixture.h"
#include "ui/shell/DialogUI.h"

namespace Velmora::Testing {
namespace {

constexpr const char* kForm = "RegisterDeliveryForm";
// Gives a cached delivery a photo from the start, so ViewPhotoBtn shows on opening without
// TakePicture.
constexpr const char* kStoredPhoto = "12;photo_20240301_101500.jpg";

class RegisterDeliveryTest : public SaleFixture {
 protected:
  // The result says whether the tap landed. Tests assert it where the tap has to work and drop it
  // where a locked form may ignore it.
  bool Tap(const std::string& name) { return TapAt(std::string(kForm) + "/" + name); }
  std::string Text(const std::string& name) { return TextAt(std::string(kForm) + "/" + name); }
  bool FormShows(const std::string& name) { return Shown(std::string(kForm) + "/" + name); }
  // Sets the text directly instead of typing it, which lets a test put in blanks such as a
  // vertical tab.
  void Place(const std::string& text) { Delivery().DeliverySiteEd->SetText(text); }
  // Reads the active rows only, in grid order, so the result can be compared with the order in
  // StoredSites.
  std::vector<std::string> Rows() {
    std::vector<std::string> rows;
    for (auto* row : Delivery().SiteNamesSR->grid->ActiveRowsAs<DeliverySiteItemUI>()) {
      rows.push_back(row->SiteName->Text());
    }
    return rows;
  }
  // The leading "C" clears the count the keypad opens with; without it the keys would be appended
  // to that count. A failed ASSERT here leaves this helper only, and the calling test goes on.
  void SetPickedUp(const std::string& keys, const std::string& reason) {
    ASSERT_TRUE(Tap("ButtonPickedUpUnits"));
    Keys(kForm, "EditPickedUp", "C" + keys);
    Delivery().EditPickedUpPanel->CauseDescriptionEd->SetText(reason);
    ASSERT_TRUE(Tap("EditPickedUpKeyAccept"));
  }
  // The payload carries the place and, after the "[recogida]" mark, the reason. Tests keep the
  // returned pointer to check that editing in the form leaves the cached activity alone.
  std::shared_ptr<Models::Activity> CacheDelivery(int product, int units, int pickedUp, const std::string& payload,
                                                  bool viewOnly = false) {
    auto delivery = Cache(31, Operations::SALE_NO_PAYMENT, kStoredPhoto, viewOnly, payload);
    delivery->product = product;
    delivery->units = units;
    delivery->saleWOPickup = pickedUp;
    return delivery;
  }
  // The id is part of the path, so it must be the one later given to AcceptActivities.
  void RouteUploads(int id) {
    http.Route("POST", "/api/v1/activities/" + std::to_string(id) + "/attachment", 201,
               Json{{"statusCode", 201}, {"success", true}, {"data", {{"fileName", "stored.jpg"}}}}.dump());
  }
};

TEST_F(RegisterDeliveryTest, NothingGoesOutWithoutUnitsAPlaceAndTheReceiptPhoto) {
  // Each row spoils one thing and leaves the others good, so the message can only come from that
  // one.
  struct Case {
    const char* what;
    bool vehicle;
    const char* place;
    bool photo;
    const char* message;
  } cases[] = {
      {"no vehicle: no units", false, "Bar Central", true, "Revisa el número de unidades"},
      {"no place", true, "", true, "Revisa la ubicación de entrega"},
      {"a place of blanks", true, "   ", true, "Revisa la ubicación de entrega"},
      {"a vertical tab and a form feed are blanks too", true, "\v \f", true, "Revisa la ubicación de entrega"},
      {"no photo", true, "Bar Central", false, "Debe añadir la foto del recibo"},
  };
  // Kept aside because the first case clears the current vehicle and the later ones need it back.
  const auto vehicle = api().currentVehicle;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Set before the form opens, since a new form takes its units from what the vehicle has:
    // without one they are 0.
    api().currentVehicle = c.vehicle ? vehicle : nullptr;
    OpenNew(S::RegisterDelivery);
    EXPECT_EQ(Text("TitleLabel"), "VENTA SIN COBRO");
    EXPECT_EQ(Footer(kForm), "C S - - -");
    Place(c.place);
    if (c.photo) TakePicture(kForm);
    ASSERT_TRUE(Tap("SaveBtn"));
    EXPECT_EQ(Said(), c.message);
    EXPECT_EQ(SaidTitle(), "VENTA SIN COBRO");
    Answer("OkBtn");
    // A refused save must release the form, or the user could not correct the field and save
    // again.
    EXPECT_FALSE(Delivery().AlreadyOnOperation());
  }
  // Checked after the loop, so one post from any of the cases would show.
  EXPECT_EQ(ActivityPosts(), 0u);
  // The photo case had a good place, yet it is not stored: a place is remembered only when the
  // save goes through.
  EXPECT_EQ(settings.GetText("StoredSites"), "");
}

TEST_F(RegisterDeliveryTest, ADeliveryGoesOutWithItsPlaceReasonAndPhotoAndThePlaceIsRemembered) {
  settings.SetText("StoredSites", "A;B");
  OpenNew(S::RegisterDelivery);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"A", "B"}));
  // Buttons count from 0 and products from 1, so ProductBtn5 goes out as product 6.
  ASSERT_TRUE(Tap("ProductBtn5"));  // the 907
  EXPECT_EQ(Find<Scene::Image>(std::string(kForm) + "/ProductBtnBg5")->GetColor(), FormColors::kSelected);
  // A new delivery starts at 1 unit, so two taps make the 3 in the body.
  ASSERT_TRUE(Tap("ButtonPlus"));
  ASSERT_TRUE(Tap("ButtonPlus"));
  SetPickedUp("2", "envase roto");
  // StoredSites separates places with ";", so one left in the text would split this place in two
  // when read back.
  Place("Bar Central; terraza");
  const std::string photo = TakePicture(kForm);
  EXPECT_TRUE(FormShows("ViewPhotoBtn"));

  ASSERT_TRUE(Tap("SaveBtn"));
  EXPECT_TRUE(Shown("Loading"));
  // The place with "," for the ";" typed; the photo never in the body.
  EXPECT_EQ(LastActivityBody(), ActivityBody({{"operation", 4},
                                              {"vehicle", 4},
                                              {"product", 6},
                                              {"units", 3},
                                              {"saleWOPickup", 2},
                                              {"payload", "Bar Central, terraza[recogida]envase roto"}}));
  // Remembered newest first: the list as it was, the new place behind, then
  // turned round.
  EXPECT_EQ(settings.GetText("StoredSites"), "Bar Central, terraza;B;A");

  // The server's answer gives the new delivery id 57, and the photo is posted under that id.
  RouteUploads(57);
  AcceptActivities(57);
  EXPECT_EQ(Uploads(), std::vector<std::string>{"57:" + photo});
  EXPECT_TRUE(Shown("DashboardForm"));
  EXPECT_EQ(Said(), "<no dialog>");

  // The places in their stored order; a row fills the place; a place known
  // already is not stored again, and without a reason none is written.
  OpenNew(S::RegisterDelivery);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"Bar Central, terraza", "B", "A"}));
  EXPECT_EQ(Text("DeliverySiteEd"), "");
  // Rows count from 0, so this is the second place, "B".
  Find<DeliverySiteItemUI>(std::string(kForm) + "/DeliverySiteItem1")->SiteClick();
  EXPECT_EQ(Text("DeliverySiteEd"), "B");
  TakePicture(kForm);
  ASSERT_TRUE(Tap("SaveBtn"));
  EXPECT_EQ(LastActivityBody()["payload"], "B");
  // One unit and one picked up: the count of 2 set for the previous delivery does not carry over.
  EXPECT_EQ(LastActivityBody()["saleWOPickup"], 1);
  // Choosing "B" does not move it to the front either; the order stays as stored.
  EXPECT_EQ(settings.GetText("StoredSites"), "Bar Central, terraza;B;A");
}

TEST_F(RegisterDeliveryTest, AnOpenedDeliveryShowsItsPlaceAndReasonApartAndUpdatesThem) {
  Vehicle().pr11 = 6;
  Vehicle().pr11Unpaid = 4;  // 2 left; the delivery's own 4 were counted
  auto delivery = CacheDelivery(2, 4, 2, "Bar Central, terraza[recogida]envase roto");
  OpenFromReport(*delivery);
  EXPECT_EQ(Text("TitleLabel"), "ED. VENTA SIN COBRO");
  EXPECT_EQ(Footer(kForm), "- - CE SE D");
  EXPECT_EQ(Text("DeliverySiteEd"), "Bar Central, terraza");
  EXPECT_FALSE(Delivery().DeliverySiteEd->ReadOnly());
  EXPECT_EQ(Text("CauseDescriptionEd"), "envase roto");
  EXPECT_EQ(Text("PickupLabel"), "2");
  // 6 loaded less 4 unpaid leaves 2, and the 4 of this delivery are added back because editing can
  // reuse them: 2 + 4 = 6.
  EXPECT_EQ(Text("UnitsTitleLabel"), "ENTREGADAS (disp. 6)");
  EXPECT_TRUE(FormShows("ViewPhotoBtn"));

  // From 4 to 5 units. The picked-up count stays at 2, as it was already below the units and does
  // not follow them.
  ASSERT_TRUE(Tap("ButtonPlus"));
  Place("Bar Norte");
  ASSERT_TRUE(Tap("SaveEditBtn"));
  // The cached delivery changes only with the refresh after the server
  // took the update.
  EXPECT_EQ(delivery->units, 4);
  EXPECT_EQ(delivery->payload, "Bar Central, terraza[recogida]envase roto");
  EXPECT_EQ(LastActivityBody(), ActivityBody({{"id", 31},
                                              {"operation", 4},
                                              {"vehicle", 4},
                                              {"product", 2},
                                              {"units", 5},
                                              {"saleWOPickup", 2},
                                              {"payload", "Bar Norte[recogida]envase roto"}}));

  // The photo it had is the server's already: it is not sent again.
  AcceptActivities(31);
  EXPECT_TRUE(Uploads().empty());
  EXPECT_TRUE(Shown("ReportForm"));

  // Without a vehicle nothing is available, not even its own units.
  api().Activities = {delivery};  // the refresh above brought an empty list
  api().currentVehicle.reset();
  OpenFromReport(*delivery);
  EXPECT_EQ(Text("UnitsTitleLabel"), "ENTREGADAS (disp. 0)");
  // The delivery's 4 units are brought down to the 0 available, which is why the save below is
  // refused.
  EXPECT_EQ(Delivery().Units(), 0);
  ASSERT_TRUE(Tap("SaveEditBtn"));
  EXPECT_EQ(Said(), "Revisa el número de unidades");
  EXPECT_EQ(SaidTitle(), "ED. VENTA SIN COBRO");
}

TEST_F(RegisterDeliveryTest, AViewOnlyDeliveryTakesANewPhotoAndSendsTheRestAsItWas) {
  settings.SetText("StoredSites", "A");
  Vehicle().pr11 = 1;  // fewer than its units: they are not brought down
  auto delivery = CacheDelivery(2, 3, 2, "Bar Central[recogida]envase roto", true);
  OpenFromReport(*delivery);
  EXPECT_EQ(Text("TitleLabel"), "VER VENTA SIN COBRO");
  EXPECT_EQ(Footer(kForm), "- - CE SE -");
  EXPECT_TRUE(Delivery().DeliverySiteEd->ReadOnly());
  EXPECT_EQ(Text("UnitsTitleLabel"), "");
  EXPECT_EQ(Delivery().UnitsPanel->ButtonPlus->GetColor(), FormColors::kViewMode);
  EXPECT_EQ(Delivery().EditPickedUpPanel->ButtonPickedUpUnits->GetColor(), FormColors::kViewMode);
  // The results are dropped on purpose: what counts is that place, product and units are unchanged
  // below.
  for (const char* button : {"ProductBtn0", "ButtonPlus", "ButtonMinus"}) Tap(button);
  Find<DeliverySiteItemUI>(std::string(kForm) + "/DeliverySiteItem0")->SiteClick();
  EXPECT_EQ(Text("DeliverySiteEd"), "Bar Central");
  EXPECT_EQ(Delivery().ProductIdx, 1);
  EXPECT_EQ(Delivery().Units(), 3);
  // In view mode this button tells the reason in a dialog instead of opening the keypad.
  ASSERT_TRUE(Tap("ButtonPickedUpUnits"));
  EXPECT_EQ(Said(), "envase roto");
  EXPECT_EQ(SaidTitle(), "VER VENTA SIN COBRO");
  EXPECT_FALSE(FormShows("EditPickedUpPanel"));
  Answer("OkBtn");

  const std::string photo = TakePicture(kForm);
  ASSERT_TRUE(Tap("SaveEditBtn"));
  // The units go out as 3 although the vehicle holds 1; limiting them here would alter a delivery
  // that may not be edited.
  EXPECT_EQ(LastActivityBody(), ActivityBody({{"id", 31},
                                              {"operation", 4},
                                              {"vehicle", 4},
                                              {"product", 2},
                                              {"units", 3},
                                              {"saleWOPickup", 2},
                                              {"payload", "Bar Central[recogida]envase roto"}}));
  RouteUploads(31);
  AcceptActivities(31);
  // The new photo goes to the existing activity 31, whereas an edit without a new photo uploads
  // nothing.
  EXPECT_EQ(Uploads(), std::vector<std::string>{"31:" + photo});
}

TEST_F(RegisterDeliveryTest, APhotoThatFailsAfterTheDeliveryWasAcceptedIsToldAndTheDeliveryKept) {
  OpenNew(S::RegisterDelivery);
  Place("Bar Central");
  TakePicture(kForm);
  ASSERT_TRUE(Tap("SaveBtn"));
  // A 200 with an empty body counts as a failed upload, so the status alone does not decide it.
  http.Route("POST", "/api/v1/activities/57/attachment", 200, "");  // the photo never arrives
  AcceptActivities(57);
  // The form closes in spite of the failure, because the delivery itself is stored and saving
  // again would register it twice.
  EXPECT_FALSE(Shown(kForm));
  EXPECT_TRUE(Shown("DashboardForm"));
  EXPECT_EQ(SaidTitle(), "Registrar operación");
  EXPECT_EQ(Said(),
            "La operación se ha guardado, pero no se ha podido enviar la foto.\n\n"
            "Falló el envío del adjunto al servidor\n\nPuede añadirla editando la actividad.");
  EXPECT_EQ(ActivityPosts(), 1u);
  // One attempt only: the upload is not repeated by itself.
  EXPECT_EQ(RequestsTo("/attachment"), 1u);
}

TEST_F(RegisterDeliveryTest, TheKeyboardMovesThePlaceAreaUpOverTheForm) {
  OpenNew(S::RegisterDelivery);
  Scene::Node* area = Delivery().DeliverySiteRT;
  // Taken before the keyboard shows, to check that the area returns to exactly this height.
  const float top = area->ComputedRect().y;
  runtime.SetSoftKeyboardVisible(true);
  // The layout reacts to the keyboard on the next frame, so positions are read only after it.
  Frame();
  EXPECT_FALSE(FormShows("TitleLabel"));
  EXPECT_EQ(area->ComputedRect().y, 150);  // right under the header
  EXPECT_TRUE(FormShows("DeliverySiteEd"));
  runtime.SetSoftKeyboardVisible(false);
  Frame();
  EXPECT_TRUE(FormShows("TitleLabel"));
  EXPECT_EQ(area->ComputedRect().y, top);
}

TEST_F(RegisterDeliveryTest, ADeliveryOfAnUnknownProductOpensOnlyToBeLookedAt) {
  // Product 0 has no button: the seven on the form stand for products 1 to 7.
  auto delivery = CacheDelivery(0, 2, 2, "Bar Central");
  OpenFromReport(*delivery);
  EXPECT_EQ(Text("TitleLabel"), "VER VENTA SIN COBRO");
  EXPECT_EQ(Footer(kForm), "- - CE - -");
  EXPECT_EQ(Text("ProductNoteLabel"),
            "Esta venta sin cobro es de un producto que la aplicación no conoce (n.º 0). Solo se puede consultar.");
  EXPECT_TRUE(FormShows("ProductNoteLabel"));
  EXPECT_FALSE(FormShows("SiteNamesSR"));
  EXPECT_EQ(Text("DeliverySiteEd"), "Bar Central");
  EXPECT_TRUE(FormShows("ViewPhotoBtn"));
  EXPECT_FALSE(FormShows("AddPhotoBtn"));
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(Find<Scene::Image>(std::string(kForm) + "/ProductBtnBg" + std::to_string(i))->GetColor(),
              FormColors::kDeselected);
  }
  // Called directly because the footer offers no save here; the handler has to refuse by itself.
  Delivery().SaveBtnClick();
  // Leaves time for a request to go out, so the zero below means something.
  Run(0.5);
  EXPECT_EQ(ActivityPosts(), 0u);

  // The same form serves the next delivery, so the note and the hidden list of places must be
  // undone.
  OpenNew(S::RegisterDelivery);
  EXPECT_FALSE(FormShows("ProductNoteLabel"));
  EXPECT_TRUE(FormShows("SiteNamesSR"));
}

}  // namespace
}  // namespace Velmora::Testing
