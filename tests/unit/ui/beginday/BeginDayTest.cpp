/*
 * Drives the begin-day form on the fakes: its modes, its depot list, what it refuses to save, and
 * the bodies and photos it sends. The fixture caches sites and activities by hand, opens the form
 * as new or as an edit, and presses its buttons. Each request stays pending until a route or a
 * direct answer completes it, so bodies are checked before the replies are let through. A
 * synchronisation answered with empty lists also empties the cache, so tests that go on after a
 * save must fill it again.
 */
#include <nlohmann/json.hpp>

#include "model/Site.h"
#include "scene/Toggle.h"
#include "ui/beginday/BeginDayUI.h"
#include "ui/shell/DialogUI.h"
#include "ui/vehicle/VehicleFixture.h"

namespace Velmora::Testing {
namespace {

using S = ZidodAzuvuzaAppSections;
using nlohmann::json;

// One message for three different gaps: a quantity, the vehicle or the depot. The missing photo
// has its own.
constexpr const char* kIncomplete = "Compruebe que ha indicado la carga, vehículo y almacén desde donde opera";
constexpr const char* kNoPhoto = "Debe añadir la foto de la Carta de Porte";
// A reference is a number, a semicolon and the file name; this one stands for a photo the server
// already holds.
constexpr const char* kStoredPhoto = "12;12_photo_20240312_071502.jpg";

class BeginDay : public VehicleFixture {
 protected:
  void SetUp() override {
    VehicleFixture::SetUp();
    CacheSites();
  }
  // Not in id order: a depot is found by its name, not its place.
  void CacheSites() {
    // The list shows them in this order after its first entry, which stands for no depot.
    // Select(1) therefore sends S3, Select(2) sends S1 and Select(3) sends S2.
    api().Sites = {Site(3, "Depósito Sur Alicante"), Site(1, "Depósito Central Paterna"),
                   Site(2, "Almacén Norte Castellón")};
  }
  static std::shared_ptr<Models::Site> Site(int id, const std::string& name) {
    auto site = std::make_shared<Models::Site>();
    site->id = id;
    site->name = name;
    return site;
  }
  BeginDayUI& Form() { return *manager().BeginDayForm; }
  bool FormPress(const std::string& name) { return Press("BeginDayForm/" + name); }
  bool FormShows(const std::string& name) { return Shown("BeginDayForm/" + name); }
  // Opens an activity as the report's edit button does, and waits past the
  // screens' quick-succession retries (the form opened again at once is
  // hidden and shown once more 0.95 s later, and takes no taps until then).
  void Edit(const std::shared_ptr<Models::Activity>& activity) {
    manager().EditActivity(*activity, S::Report);
    Run(2.0);
  }
  // A begin-day followed by `after` (newest first), each registered later.
  std::shared_ptr<Models::Activity> CacheBeginDay(const std::string& payload,
                                                  const std::vector<Operations>& after = {}) {
    auto begin = Cache(31, Operations::BEGIN_DAY, kStoredPhoto, false, payload);
    int id = 32;
    // The begin-day is 31, so what follows it is numbered from 32 upwards.
    for (Operations kind : after) Cache(id++, kind);
    return begin;
  }
  std::vector<std::string> Quantities() {
    std::vector<std::string> texts;
    for (auto* input : Form().Load()->Inputs()) texts.push_back(input->Text());
    return texts;
  }
  // Fills the inputs from the first on and leaves the others as they are, so a short list keeps
  // "0" in the rest. It must not hold more than the seven quantities.
  void TypeLoad(const std::vector<std::string>& texts) {
    for (std::size_t i = 0; i < texts.size(); ++i) Form().Load()->Inputs()[i]->SetText(texts[i]);
  }
  std::string Footer() { return FooterOf("BeginDayForm"); }
  // Runs frames at the end, which moves the clock; a test that needs the picture's name asks for
  // it before calling this.
  void TakePhoto() {
    files.PutOutside("/camera/IMG_1.jpg", Jpeg("carta de porte"));
    ASSERT_TRUE(FormPress("AddPhotoBtn"));
    ASSERT_TRUE(Deliver("/camera/IMG_1.jpg"));
    Run(0.1);
  }
  // The id in front of the semicolon is the activity's. Corrections are answered with 200, new
  // days with 201.
  static std::string Accepted(int id, int status = 201) {
    return json{{"statusCode", status}, {"success", true}, {"messages", {std::to_string(id) + ";Actividad"}}}.dump();
  }
};

// What was registered after the begin-day decides its mode. With nothing or only incidences after
// it, the load is locked and just the photo can change; one sale among the later activities is
// enough to make it editable. Deleting is offered only while it is the newest.
TEST_F(BeginDay, EachStateHasItsTitleLocksAndButtons) {
  struct Case {
    const char* what;
    std::vector<Operations> after;  // what was registered after the begin-day
    const char* title;
    const char* footer;
    bool locked;
  } cases[] = {
      {"newest: photo-only, can be deleted", {}, "INICIAR DIA", "- - CE SE D", true},
      {"only incidences after it: photo-only, no delete",
       {Operations::INCIDENCE, Operations::INCIDENCE},
       "INICIAR DIA",
       "- - CE SE -",
       true},
      {"a sale after it: editable, no delete", {Operations::SALE, Operations::INCIDENCE}, "ED. INICIAR DIA",
       "- - CE SE -", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Otherwise the activities of the case before would still follow this begin-day and change its
    // mode.
    api().Activities.clear();
    auto begin = CacheBeginDay("40;12;4;0;6;2;0;S3", c.after);
    begin->activityDate = "2024-03-12 07:15:02";
    Edit(begin);
    EXPECT_TRUE(Shown("BeginDayForm"));
    EXPECT_EQ(Form().TitleLabel->Text(), c.title);
    EXPECT_EQ(Footer(), c.footer);
    // The eighth field, S3, is the depot and does not show among the quantities.
    EXPECT_EQ(Quantities(), (std::vector<std::string>{"40", "12", "4", "0", "6", "2", "0"}));
    for (auto* input : Form().Load()->Inputs()) EXPECT_EQ(input->ReadOnly(), c.locked);
    EXPECT_EQ(Form().siteEd->Interactable(), !c.locked);
    EXPECT_EQ(Form().ChangeVehicleBtn->Interactable(), !c.locked);
    EXPECT_EQ(Form().siteEd->CaptionText(), "Depósito Sur Alicante");
    EXPECT_EQ(Form().DayLabel->Text(), "2024-03-12 07:15:02");
    EXPECT_EQ(Form().PlateLabel->Text(), "1234-BCD");
    EXPECT_TRUE(FormShows("ViewPhotoBtn"));
  }

  // New: today, the current vehicle, every quantity "0", no depot.
  clock.SetNow(DateTime::FromParts(2024, 3, 5, 6, 45));
  Go(S::BeginDay, S::None);
  EXPECT_EQ(Form().TitleLabel->Text(), "INICIAR DIA");
  EXPECT_EQ(Footer(), "C S - - -");
  EXPECT_EQ(Quantities(), std::vector<std::string>(7, "0"));
  for (auto* input : Form().Load()->Inputs()) EXPECT_FALSE(input->ReadOnly());
  EXPECT_TRUE(Form().siteEd->Interactable());
  // 0 is the entry that asks for a depot, not the first site.
  EXPECT_EQ(Form().siteEd->Value(), 0);
  EXPECT_EQ(Form().DayLabel->Text(), "05/03/2024");
  EXPECT_EQ(Form().PlateLabel->Text(), "1234-BCD");
  EXPECT_FALSE(FormShows("ViewPhotoBtn"));
  EXPECT_TRUE(FormShows("AddPhotoBtn"));

  // An id the cache does not hold opens a new one; no vehicle leaves the plate empty.
  api().currentVehicle.reset();
  // Called directly rather than through the manager, because there is no activity 999 to hand
  // over.
  Form().Show(999);
  EXPECT_FALSE(Form().EditMode());
  EXPECT_EQ(Footer(), "C S - - -");
  EXPECT_EQ(Form().PlateLabel->Text(), "");
}

TEST_F(BeginDay, TheLoadStaysInSightOverTheKeyboardAndCancelLeadsHome) {
  Go(S::BeginDay, S::None);
  const Scene::Rect withoutKeyboard = Form().Load()->butanoEd->ComputedRect();
  const Scene::Rect title = Form().TitleLabel->ComputedRect();
  runtime.SetSoftKeyboardVisible(true);
  Run(0.1);
  EXPECT_FALSE(FormShows("TitleLabel"));
  // The first quantity comes up to where the title was.
  EXPECT_LT(Form().Load()->butanoEd->ComputedRect().y, title.y + title.height + 100);
  runtime.SetSoftKeyboardVisible(false);
  Run(0.1);
  EXPECT_TRUE(FormShows("TitleLabel"));
  // Compared exactly: hiding the keyboard must undo the move completely.
  EXPECT_EQ(Form().Load()->butanoEd->ComputedRect().y, withoutKeyboard.y);

  // Cancel-edit too: the dashboard, not the list the begin-day came from.
  manager().ChangeSection(S::Report, S::Report);
  Run(1.0);
  // The sale makes the begin-day editable. Edit names the report as the section to return to,
  // which a save follows but a cancel does not.
  Edit(CacheBeginDay("40;12;4;0;6;2;0;S3", {Operations::SALE}));
  ASSERT_TRUE(FormPress("CancelEditBtn"));
  Run(1.0);
  EXPECT_TRUE(Shown("DashboardForm"));
}

TEST_F(BeginDay, TheDepotListIsRebuiltOnEveryOpening) {
  const std::vector<std::string> first = {"Seleccione un almacén", "Depósito Sur Alicante", "Depósito Central Paterna",
                                          "Almacén Norte Castellón"};
  Go(S::BeginDay, S::None);
  EXPECT_EQ(Form().siteEd->Options(), first);
  // Chosen only to be lost: the next opening must show the first entry again, and the same four
  // options without repeats.
  ASSERT_TRUE(Form().siteEd->Select(2));
  Go(S::Dashboard, S::None);
  Go(S::BeginDay, S::None);
  EXPECT_EQ(Form().siteEd->Options(), first);
  EXPECT_EQ(Form().siteEd->Value(), 0);

  // A shorter list also proves that options from the earlier openings are removed and not just
  // overwritten.
  api().Sites = {Site(7, "Depósito Nuevo")};
  Go(S::Dashboard, S::None);
  Go(S::BeginDay, S::None);
  EXPECT_EQ(Form().siteEd->Options(), (std::vector<std::string>{"Seleccione un almacén", "Depósito Nuevo"}));
  api().Sites.clear();
  Go(S::Dashboard, S::None);
  Go(S::BeginDay, S::None);
  // With no sites cached the list still has its first entry, so the form opens but has no depot to
  // offer.
  EXPECT_EQ(Form().siteEd->Options(), std::vector<std::string>{"Seleccione un almacén"});
}

// The depot is the eighth field, an S followed by the site's id. S3 finds site 3 by id although it
// stands first in the cache; a missing field, a number without the S, an S without a number or an
// id that is not cached all leave the first entry selected. The quantities are read in every case.
TEST_F(BeginDay, TheStoredDepotChoosesItsSitesNameOrNoDepot) {
  struct Case {
    const char* payload;
    const char* depot;
    std::vector<std::string> load;
  } cases[] = {
      {"40;12;4;0;6;2;0;S3", "Depósito Sur Alicante", {"40", "12", "4", "0", "6", "2", "0"}},
      {"40;12;4;0;6;2;0;S1", "Depósito Central Paterna", {"40", "12", "4", "0", "6", "2", "0"}},
      {"40;12;4;0;6;2;0;S9", "Seleccione un almacén", {"40", "12", "4", "0", "6", "2", "0"}},  // not cached
      {"40;12;4;0;6;2;0", "Seleccione un almacén", {"40", "12", "4", "0", "6", "2", "0"}},     // no depot field
      {"40;12;4;0;6;2;0;3", "Seleccione un almacén", {"40", "12", "4", "0", "6", "2", "0"}},
      {"40;12;4;0;6;2;0;S", "Seleccione un almacén", {"40", "12", "4", "0", "6", "2", "0"}},
      {"40;12;4;0;6;2;0;Sx", "Seleccione un almacén", {"40", "12", "4", "0", "6", "2", "0"}},
      {"5;6", "Seleccione un almacén", {"5", "6", "", "", "", "", ""}},  // missing fields read empty
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.payload);
    api().Activities.clear();
    Edit(CacheBeginDay(c.payload, {Operations::SALE}));
    EXPECT_EQ(Form().siteEd->CaptionText(), c.depot);
    EXPECT_EQ(Quantities(), c.load);
  }

  // A site cached without a name is never what an unknown depot selects.
  api().Sites.push_back(Site(8, ""));
  api().Activities.clear();
  Edit(CacheBeginDay("1;2;3;4;5;6;7;S9", {Operations::SALE}));
  EXPECT_EQ(Form().siteEd->Value(), 0);

  // Editing with no depot chosen is refused until the driver picks one.
  const std::size_t sent = http.SentCount();
  // The load is complete and the photo is stored, so the depot is the only thing that can stop
  // this save.
  ASSERT_TRUE(FormPress("SaveEditBtn"));
  EXPECT_EQ(Said(), kIncomplete);
  EXPECT_EQ(SaidTitle(), "Iniciar día");
  Answer("OkBtn");
  EXPECT_EQ(http.SentCount(), sent);
  // The third site in the cache is number 2, hence the S2 at the end of the payload.
  ASSERT_TRUE(Form().siteEd->Select(3));
  ASSERT_TRUE(FormPress("SaveEditBtn"));
  ASSERT_EQ(ActivityBodies().size(), 1u);
  EXPECT_EQ(ActivityBodies()[0]["payload"], "1;2;3;4;5;6;7;S2");
}

// Each case leaves out one thing and supplies the rest, so the message can only be due to that
// one. Besides the message, nothing may be sent and no operation may stay under way.
TEST_F(BeginDay, WhatIsMissingOrNotAWholeNumberIsRefusedBeforeAnythingIsSent) {
  struct Case {
    const char* what;
    std::vector<std::string> load;
    int depot;
    bool vehicle;
    bool photo;
    const char* message;
  } cases[] = {
      {"an input emptied", {"40", ""}, 1, true, true, kIncomplete},
      {"an input of letters only", {"40", "dos"}, 1, true, true, kIncomplete},
      {"no depot", {}, 0, true, true, kIncomplete},
      {"no vehicle", {}, 1, false, true, kIncomplete},
      {"no photo", {}, 1, true, false, kNoPhoto},
  };
  // Held here because one case takes the current vehicle away and the next needs it back.
  auto vehicle = api().currentVehicle;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    api().currentVehicle = vehicle;
    Go(S::BeginDay, S::None);
    TypeLoad(c.load);
    // The form opens on depot 0 already, so whatever Select returns for it is accepted.
    ASSERT_TRUE(Form().siteEd->Select(c.depot) || c.depot == 0);
    if (c.photo) TakePhoto();
    // Taken away after the form has opened with it, so it is the save that must notice.
    if (!c.vehicle) api().currentVehicle.reset();
    const std::size_t sent = http.SentCount();
    ASSERT_TRUE(FormPress("SaveBtn"));
    EXPECT_EQ(Said(), c.message);
    EXPECT_EQ(SaidTitle(), "Iniciar día");
    EXPECT_EQ(http.SentCount(), sent);
    EXPECT_FALSE(Form().AlreadyOnOperation());
    Answer("OkBtn");
  }

  // A sign, a comma, a blank or a tenth digit never reach the load: the
  // inputs keep the digits, nine at most.
  Go(S::BeginDay, S::None);
  // The last text has ten digits and is one more than a 32-bit signed integer can hold; cut to
  // nine digits it fits.
  TypeLoad({"-3", "1,5", " 2", "2147483648"});
  const auto& inputs = Form().Load()->Inputs();
  EXPECT_EQ(inputs[0]->Text(), "3");
  EXPECT_EQ(inputs[1]->Text(), "15");
  EXPECT_EQ(inputs[2]->Text(), "2");
  EXPECT_EQ(inputs[3]->Text(), "214748364");
}

// Follows a new day from the typed load to the dashboard, with the photo going up under the id the
// server gave, then registers a second day on which every quantity stays at zero.
TEST_F(BeginDay, ANewDayIsRegisteredWithItsLoadDepotAndPhoto) {
  http.Route("POST", "/api/v1/activities", 201, Accepted(57));
  http.Route("POST", "/api/v1/activities/57/attachment", 201,
             json{{"statusCode", 201}, {"success", true}, {"data", {{"fileName", "57_photo.jpg"}}}}.dump());
  RouteEmptySync();
  Go(S::BeginDay, S::None);
  TypeLoad({"40", "12", "4", "0", "6", "2"});  // 907 left at "0"
  ASSERT_TRUE(Form().siteEd->Select(1));
  // The name follows the clock, and TakePhoto runs frames, so it is read first.
  const std::string photo = PhotoNameNow();
  TakePhoto();
  ASSERT_TRUE(FormPress("SaveBtn"));
  EXPECT_TRUE(Shown("Loading"));
  // A second press while it runs sends nothing more.
  EXPECT_TRUE(FormPress("SaveBtn"));
  // The button still takes the second press, as the check above shows, but the operation under way
  // keeps it from sending another body.
  ASSERT_EQ(ActivityBodies().size(), 1u);
  const json body = ActivityBodies()[0];
  EXPECT_EQ(body["id"], 0);
  EXPECT_EQ(body["operation"], 1);
  EXPECT_EQ(body["vehicle"], 4);
  EXPECT_EQ(body["payload"], "40;12;4;0;6;2;0;S3");
  EXPECT_EQ(body["product"], 0);
  EXPECT_EQ(body["price"], 0);
  EXPECT_EQ(body["units"], 0);
  EXPECT_EQ(body["saleWOPickup"], 0);
  EXPECT_EQ(body["attachments"], "");
  // Flushed twice with frames in between: the photo needs the id from the first answer before it
  // can go up.
  http.Flush();
  Run(0.1);
  http.Flush();
  Run(2.0);
  EXPECT_EQ(Uploads(), std::vector<std::string>{"57:" + photo});
  // Waits two seconds for a dialog that must not come.
  EXPECT_EQ(Said(), "<no dialog>");
  EXPECT_TRUE(Shown("DashboardForm"));

  // Every quantity left at "0" is a load too.
  CacheSites();  // the empty synchronisation emptied them
  Go(S::BeginDay, S::None);
  ASSERT_TRUE(Form().siteEd->Select(3));
  TakePhoto();
  ASSERT_TRUE(FormPress("SaveBtn"));
  // The first day's body is still in the list, so the second one is at index 1.
  ASSERT_EQ(ActivityBodies().size(), 2u);
  EXPECT_EQ(ActivityBodies()[1]["payload"], "0;0;0;0;0;0;0;S2");
}

TEST_F(BeginDay, ACorrectedLoadIsSentAsAnUpdateOfTheSameDay) {
  http.Route("POST", "/api/v1/activities", 200, Accepted(31, 200));
  RouteEmptySync();
  manager().ChangeSection(S::Report, S::Report);
  Run(1.0);
  auto begin = CacheBeginDay("40;12;4;0;6;2;0;S3", {Operations::SALE});
  // The body below must carry this 6, not the current vehicle's 4: a correction stays with the
  // vehicle it was registered on.
  begin->vehicle = 6;  // opened on another vehicle than the current one
  Edit(begin);
  Form().Load()->butanoEd->SetText("45");
  // The second option is site 1, so the depot changes from S3 to S1.
  ASSERT_TRUE(Form().siteEd->Select(2));
  ASSERT_TRUE(FormPress("SaveEditBtn"));
  ASSERT_EQ(ActivityBodies().size(), 1u);
  const json body = ActivityBodies()[0];
  // The stored id makes it a correction of day 31; a new day sends 0 here, as well as for price
  // and units, which are -1 in a correction.
  EXPECT_EQ(body["id"], 31);
  EXPECT_EQ(body["operation"], 1);
  EXPECT_EQ(body["vehicle"], 6);
  EXPECT_EQ(body["payload"], "45;12;4;0;6;2;0;S1");
  EXPECT_EQ(body["product"], 0);
  EXPECT_EQ(body["price"], -1);
  EXPECT_EQ(body["units"], -1);
  EXPECT_EQ(body["saleWOPickup"], 0);
  http.Flush();
  Run(2.0);
  // The stored photo is not sent again; the edit goes back to the report.
  EXPECT_TRUE(Uploads().empty());
  EXPECT_EQ(Said(), "<no dialog>");
  EXPECT_TRUE(Shown("ReportForm"));
}

// Saves three times in photo-only mode: with the stored photo, with a new one, and with none. The
// first two must send the stored payload character for character, whatever the form shows, and the
// third must be refused.
TEST_F(BeginDay, PhotoOnlyModeSendsTheStoredPayloadAsItStands) {
  http.Route("POST", "/api/v1/activities", 200, Accepted(31, 200));
  http.Route("POST", "/api/v1/activities/31/attachment", 201,
             json{{"statusCode", 201}, {"success", true}, {"data", {{"fileName", "31_photo.jpg"}}}}.dump());
  RouteEmptySync();
  // Its depot is not among the cached sites, and a quantity was left empty.
  const std::string stored = "40;;4;0;6;2;0;S9";
  auto begin = CacheBeginDay(stored, {Operations::INCIDENCE});
  Edit(begin);
  ASSERT_TRUE(Form().ViewMode());
  EXPECT_EQ(Form().siteEd->Value(), 0);

  // The vehicle cannot change here.
  EXPECT_FALSE(FormPress("ChangeVehicleBtn"));
  Form().ChangeVehicle();
  Run(1.0);
  EXPECT_TRUE(Shown("BeginDayForm"));
  EXPECT_FALSE(Shown("VehicleChangeForm"));

  // The stored photo untouched: the same payload and reference, nothing uploaded.
  ASSERT_TRUE(FormPress("SaveEditBtn"));
  ASSERT_EQ(ActivityBodies().size(), 1u);
  EXPECT_EQ(ActivityBodies()[0]["payload"], stored);
  EXPECT_EQ(ActivityBodies()[0]["id"], 31);
  http.Flush();
  Run(2.0);
  EXPECT_TRUE(Uploads().empty());

  // A new photo: the same payload, and the photo goes up for the same day.
  api().Activities = {begin};  // the empty synchronisation emptied them
  Edit(begin);
  const std::string photo = PhotoNameNow();
  TakePhoto();
  ASSERT_TRUE(FormPress("SaveEditBtn"));
  ASSERT_EQ(ActivityBodies().size(), 2u);
  EXPECT_EQ(ActivityBodies()[1]["payload"], stored);
  http.Flush();
  Run(0.1);
  http.Flush();
  Run(2.0);
  // The upload carries the begin-day's own id, 31, with the name the picture had when it was
  // taken.
  EXPECT_EQ(Uploads(), std::vector<std::string>{"31:" + photo});

  // Without a photo it is refused there too.
  api().Activities = {begin};
  Edit(begin);
  // Removing the stored photo has to be confirmed; the save after it then has no picture at all.
  ASSERT_TRUE(FormPress("DeletePhotoBtn"));
  Answer("AcceptBtn");
  ASSERT_TRUE(FormPress("SaveEditBtn"));
  EXPECT_EQ(Said(), kNoPhoto);
  EXPECT_EQ(SaidTitle(), "Iniciar día");
}

// Leaves an edit for the vehicle list, takes a free vehicle and comes back. The form must return
// as a new begin-day, with nothing left of the quantities, the depot or the activity that was
// being edited.
TEST_F(BeginDay, ChangingTheVehicleComesBackToAFreshFormOnTheNewPlate) {
  CacheVehicles({MakeVehicle(9, "1567 LPR", 0, "Furgoneta libre")});
  // Also from an edit in progress: it is abandoned for a new begin-day.
  Edit(CacheBeginDay("40;12;4;0;6;2;0;S3", {Operations::SALE}));
  ASSERT_TRUE(Form().EditMode());
  // Typed so that a value carried over to the new form would show among the zeros expected below.
  Form().Load()->butanoEd->SetText("99");
  ASSERT_TRUE(FormPress("ChangeVehicleBtn"));
  Run(1.0);
  ASSERT_TRUE(Shown("VehicleChangeForm"));
  // Tells the vehicle form where to lead after the change; once back, it is the dashboard again,
  // as the last check shows.
  EXPECT_EQ(manager().GoBackToThisSection, S::BeginDay);

  ASSERT_TRUE(SwitchOn("VehicleChangeForm/VehicleItem0/VehicleToggle"));
  ASSERT_TRUE(Press("VehicleChangeForm/SaveBtn"));
  // The change waits for this confirmation; the request to assign vehicle 9 is looked for only
  // after it is accepted.
  EXPECT_EQ(Said(), "¿Quieres cambiar tu vehículo actual al vehículo 1567 LPR?\n\n");
  Answer("AcceptBtn");
  EXPECT_EQ(http.Last().request.url, "https://prod.test/api/v1/vehicles/9/assign");
  auto assigned = MakeVehicle(9, "1567 LPR", 7, "Furgoneta libre");
  // Answered in two steps: first the assignment, then, after a few frames, the request that
  // follows it. The second list has vehicle 9 with driver 7 and vehicle 4 with none.
  http.RespondNext(200, VehiclesReply({assigned}));
  Run(0.1);
  http.RespondNext(200, VehiclesReply({MakeVehicle(4, "1234-BCD", 0), assigned}));
  Run(1.5);

  EXPECT_TRUE(Shown("BeginDayForm"));
  EXPECT_FALSE(Form().EditMode());
  EXPECT_EQ(Form().TitleLabel->Text(), "INICIAR DIA");
  // The plate of the vehicle just assigned, although the edit had been opened on 1234-BCD.
  EXPECT_EQ(Form().PlateLabel->Text(), "1567 LPR");
  EXPECT_EQ(Quantities(), std::vector<std::string>(7, "0"));
  EXPECT_EQ(Form().siteEd->Value(), 0);
  EXPECT_EQ(Footer(), "C S - - -");
  EXPECT_EQ(manager().GoBackToThisSection, S::Dashboard);
}

}  // namespace
}  // namespace Velmora::Testing
