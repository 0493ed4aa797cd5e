// Opening the day and changing the vehicle in the real app, checked against
// what the devserver keeps.

#include <regex>

#include "E2eTest.h"
#include "harness/RowFinder.h"
#include "harness/SamplePhoto.h"
#include "harness/ServerView.h"

namespace Velmora::E2e {
namespace {

// The demo's second driver: his last day is closed, his vehicle empty.
constexpr const char* kClosedDriver = "conductor2@demo.velmora.es";

class BeginDay : public E2eTest {
 protected:
  // Long enough for a screen's entrance and the guard against shows and
  // hides in quick succession.
  void Settle() { ExpectOk(app->Wait(0.7)); }

  // The app logged in as the driver whose day is closed, on the begin-day
  // form, with the camera set to hand over a sample picture.
  void OpenForm(const std::vector<std::string>& serverOptions = {}) {
    StartServer(serverOptions);
    view = std::make_unique<ServerView>(server->Root(), kClosedDriver, kPassword);
    ASSERT_TRUE(view->LoggedIn());
    ASSERT_TRUE(WriteSamplePhoto(dir.File("carta-de-porte.jpg")));
    KeepPhotosAsTaken();
    StartApp();
    LogIn(kClosedDriver);
    ExpectOk(app->WaitFor("Loading", false));
    ExpectOk(app->WaitFor("DashboardForm/SectionDayClosed", true));
    Settle();
    ExpectOk(app->Tap("DashboardForm/SectionDayClosed/BeginDayBtn"));
    ExpectOk(app->WaitFor("BeginDayForm", true));
    Settle();
    ExpectOk(app->Request({{"cmd", "camera"}, {"mode", "file"}, {"file", dir.File("carta-de-porte.jpg")}}));
  }

  // Types the load (payload order) and chooses the depot by name.
  void Fill(const std::vector<std::string>& load, const std::string& depot) {
    const char* inputs[] = {"butanoEd", "propano11Ed", "propano35Ed", "glpEd",
                            "camping901Ed", "camping904Ed", "camping907Ed"};
    for (std::size_t i = 0; i < load.size(); ++i) ExpectOk(app->Type(std::string("BeginDayForm/") + inputs[i], load[i]));
    const Json options = app->Get("BeginDayForm/siteEd")["node"]["options"];
    int index = -1;
    for (std::size_t i = 0; i < options.size(); ++i) {
      if (options[i] == depot) index = static_cast<int>(i);
    }
    ASSERT_GT(index, 0) << options.dump();
    ExpectOk(app->Request({{"cmd", "select"}, {"path", "BeginDayForm/siteEd"}, {"index", index}}));
  }

  void AddPhoto() {
    ExpectOk(app->Tap("BeginDayForm/AddPhotoBtn"));
    ExpectOk(app->WaitFor("BeginDayForm/ViewPhotoBtn", true));
  }
  // Saves the new day and waits for the dashboard with the day open.
  void SaveTheDay() {
    ExpectOk(app->Tap("BeginDayForm/SaveBtn"));
    ExpectOk(app->WaitFor("DashboardForm/SectionDayOpen", true, 20));
    ExpectOk(app->WaitFor("Loading", false));
    EXPECT_FALSE(app->Active("Dialog")) << app->Text("Dialog/Message");
  }
  // From the dashboard to the day's list, and the begin-day form on its row.
  void OpenFromTheDaysList() {
    Settle();
    ExpectOk(app->Tap("DashboardForm/ReportBtn"));
    ExpectOk(app->WaitFor("ReportForm", true));
    Settle();
    const std::string edit = ButtonInRow(*app, "ReportForm", "INICIO DÍA", "EditBtn");
    ASSERT_FALSE(edit.empty()) << "the day's list shows its begin-day";
    ExpectOk(app->Tap(edit));
    ExpectOk(app->WaitFor("BeginDayForm", true));
    Settle();
  }

  int SiteId(const std::string& name) const {
    const Json sites = view->Data("sites")["sites"];
    for (const auto& site : sites) {
      if (site["name"] == name) return site["id"].get<int>();
    }
    return 0;
  }
  Json Activities() const { return view->Activities(); }
  Json VehicleWithPlate(const std::string& plate) const {
    const Json vehicles = view->Data("vehicles")["vehicles"];
    for (const auto& vehicle : vehicles) {
      if (vehicle["plate"] == plate) return vehicle;
    }
    return Json();
  }

  std::unique_ptr<ServerView> view;
};

TEST_F(BeginDay, OpensTheDayWithItsLoadDepotAndPhoto) {
  OpenForm();
  if (HasFatalFailure()) return;
  EXPECT_EQ(app->Text("BeginDayForm/TitleLabel"), "INICIAR DIA");
  EXPECT_EQ(app->Text("BeginDayForm/PlateLabel"), "7390 JHB");
  EXPECT_TRUE(std::regex_match(app->Text("BeginDayForm/DayLabel"), std::regex(R"(\d\d/\d\d/\d{4})")));
  const std::size_t before = Activities().size();

  Fill({"40", "12", "4", "0", "6", "2", "3"}, "Almacén Norte Castellón");
  AddPhoto();
  // The photo as the driver sees it before saving.
  ExpectOk(app->Tap("BeginDayForm/ViewPhotoBtn"));
  ExpectOk(app->WaitFor("BeginDayForm/AttachmentImage", true));
  ExpectOk(app->Tap("BeginDayForm/CloseAttachmentPanelBtn"));
  ExpectOk(app->WaitFor("BeginDayForm/FooterPanel", true));
  SaveTheDay();

  // The server: a new begin of day with the load, the depot and the photo.
  const Json activities = Activities();
  ASSERT_EQ(activities.size(), before + 1);
  const Json& begin = activities[0];
  EXPECT_EQ(begin["operation"], 1);
  EXPECT_EQ(begin["payload"], "40;12;4;0;6;2;3;S" + std::to_string(SiteId("Almacén Norte Castellón")));
  EXPECT_EQ(begin["vehicle"], VehicleWithPlate("7390 JHB")["id"]);
  const std::string reference = begin["attachments"];
  EXPECT_TRUE(std::regex_search(reference, std::regex(R"(^\d+;.*photo_\d{8}_\d{6}\.jpg$)"))) << reference;
  EXPECT_TRUE(view->StoredPhoto(begin) == SamplePhotoBytes()) << "the uploaded photo is the one taken";

  // The dashboard: the day open, the vehicle's stock the load.
  const std::pair<const char*, const char*> stock[] = {{"buta", "40"}, {"pr11", "12"}, {"pr35", "4"}, {"glp", "0"},
                                                       {"c901", "6"}, {"c904", "2"},  {"c907", "3"}};
  for (const auto& [stem, count] : stock) {
    EXPECT_EQ(app->Text(std::string("DashboardForm/") + stem + "Label"), count) << stem;
  }
  EXPECT_EQ(QuitApp(), 0);
}

// Nothing registered after it: the load, the depot and the vehicle stay as
// they are, only a new photo of the consignment note can be saved.
TEST_F(BeginDay, TheDayJustOpenedOnlyTakesANewPhoto) {
  OpenForm();
  if (HasFatalFailure()) return;
  Fill({"40", "12", "4", "0", "6", "2", "3"}, "Depósito Sur Alicante");
  AddPhoto();
  SaveTheDay();
  const Json begin = Activities()[0];
  ASSERT_EQ(begin["operation"], 1);

  OpenFromTheDaysList();
  if (HasFatalFailure()) return;
  EXPECT_EQ(app->Text("BeginDayForm/TitleLabel"), "INICIAR DIA");
  EXPECT_EQ(app->Text("BeginDayForm/butanoEd"), "40");
  EXPECT_TRUE(app->Get("BeginDayForm/butanoEd")["node"].value("readOnly", false));
  EXPECT_FALSE(app->Get("BeginDayForm/siteEd")["node"].value("interactable", true));
  EXPECT_TRUE(app->Active("BeginDayForm/DeleteBtn")) << "nothing came after it";
  ASSERT_TRUE(WriteSamplePhoto(dir.File("carta-de-porte-2.jpg"), 2));
  ExpectOk(app->Request({{"cmd", "camera"}, {"mode", "file"}, {"file", dir.File("carta-de-porte-2.jpg")}}));
  AddPhoto();
  ExpectOk(app->Tap("BeginDayForm/SaveEditBtn"));
  ExpectOk(app->WaitFor("BeginDayForm", false, 20));
  ExpectOk(app->WaitFor("ReportForm", true));
  ExpectOk(app->WaitFor("Loading", false));
  EXPECT_FALSE(app->Active("Dialog")) << app->Text("Dialog/Message");

  const Json after = view->Activity(begin["id"].get<int>());
  ASSERT_TRUE(after.is_object());
  EXPECT_EQ(after["payload"], begin["payload"]) << "the load and the depot as they were";
  EXPECT_EQ(after["vehicle"], begin["vehicle"]);
  EXPECT_NE(after["attachments"], begin["attachments"]);
  EXPECT_TRUE(view->StoredPhoto(after) == SamplePhotoBytes(2)) << after.dump();
  EXPECT_EQ(QuitApp(), 0);
}

TEST_F(BeginDay, CorrectsTheDaysLoadFromTheDaysReport) {
  StartServer();
  view = std::make_unique<ServerView>(server->Root(), kDriver, kPassword);
  ASSERT_TRUE(view->LoggedIn());
  StartApp();
  LogIn();  // the demo driver's day is open, with sales after its begin
  ExpectOk(app->WaitFor("Loading", false));
  OpenFromTheDaysList();
  if (HasFatalFailure()) return;
  EXPECT_EQ(app->Text("BeginDayForm/TitleLabel"), "ED. INICIAR DIA");
  EXPECT_FALSE(app->Active("BeginDayForm/DeleteBtn")) << "sales came after it";

  const Json stored = Activities();
  Json begin;
  for (const auto& activity : stored) {
    if (activity["operation"] == 1) {
      begin = activity;
      break;
    }
  }
  ASSERT_TRUE(begin.is_object());
  const std::string payload = begin["payload"];
  const std::string butane = payload.substr(0, payload.find(';'));
  EXPECT_EQ(app->Text("BeginDayForm/butanoEd"), butane);
  const int before = VehicleWithPlate("4821 KLM")["buta"].get<int>();
  const std::string corrected = std::to_string(std::stoi(butane) + 5);
  ExpectOk(app->Type("BeginDayForm/butanoEd", corrected));
  ExpectOk(app->Tap("BeginDayForm/SaveEditBtn"));
  ExpectOk(app->WaitFor("ReportForm", true, 20));
  ExpectOk(app->WaitFor("Loading", false));
  EXPECT_FALSE(app->Active("Dialog")) << app->Text("Dialog/Message");

  // The same begin of day, its load corrected, its photo kept.
  Json after;
  for (const auto& activity : Activities()) {
    if (activity["id"] == begin["id"]) after = activity;
  }
  ASSERT_TRUE(after.is_object());
  EXPECT_EQ(after["payload"], corrected + payload.substr(payload.find(';')));
  EXPECT_EQ(after["attachments"], begin["attachments"]);
  EXPECT_EQ(VehicleWithPlate("4821 KLM")["buta"].get<int>(), before + 5);
  EXPECT_EQ(QuitApp(), 0);
}

TEST_F(BeginDay, ChangesTheVehicleFromTheFormAndComesBackToAFreshForm) {
  OpenForm();
  if (HasFatalFailure()) return;
  ExpectOk(app->Type("BeginDayForm/butanoEd", "25"));
  ExpectOk(app->Tap("BeginDayForm/ChangeVehicleBtn"));
  ExpectOk(app->WaitFor("VehicleChangeForm", true));
  Settle();
  // Only the demo's free vehicle is offered.
  EXPECT_EQ(app->Text("VehicleChangeForm/CurrentVehicleLabel").rfind("7390 JHB", 0), 0u);
  EXPECT_EQ(app->Text("VehicleChangeForm/VehicleItem0/VehiclePlate"), "1567 LPR");
  EXPECT_FALSE(app->Active("VehicleChangeForm/VehicleItem1"));
  ExpectOk(app->Request({{"cmd", "toggle"}, {"path", "VehicleChangeForm/VehicleItem0/VehicleToggle"}, {"on", true}}));
  ExpectOk(app->Tap("VehicleChangeForm/SaveBtn"));
  ExpectOk(app->WaitForText("Dialog/Message", "¿Quieres cambiar tu vehículo actual al vehículo 1567 LPR?\n\n"));
  EXPECT_EQ(app->Text("Dialog/Title"), "Cambiar vehículo");
  Settle();
  ExpectOk(app->Tap("Dialog/AcceptBtn"));

  ExpectOk(app->WaitFor("VehicleChangeForm", false));
  ExpectOk(app->WaitForText("BeginDayForm/PlateLabel", "1567 LPR"));
  ExpectOk(app->WaitFor("Loading", false));
  EXPECT_EQ(app->Text("BeginDayForm/TitleLabel"), "INICIAR DIA");
  EXPECT_EQ(app->Text("BeginDayForm/butanoEd"), "0") << "a fresh form";
  EXPECT_EQ(app->Get("BeginDayForm/siteEd")["node"]["value"], 0);

  // The server moved the driver and freed his old vehicle.
  const int driver = view->Data("users/me")["users"][0]["id"].get<int>();
  EXPECT_EQ(VehicleWithPlate("1567 LPR")["driver"], driver);
  EXPECT_EQ(VehicleWithPlate("7390 JHB")["driver"], 0);

  // The day opens on the new vehicle.
  Fill({"10"}, "Depósito Central Paterna");
  AddPhoto();
  ExpectOk(app->Tap("BeginDayForm/SaveBtn"));
  ExpectOk(app->WaitFor("DashboardForm/SectionDayOpen", true, 20));
  EXPECT_EQ(Activities()[0]["vehicle"], VehicleWithPlate("1567 LPR")["id"]);
  EXPECT_EQ(app->Text("DashboardForm/butaLabel"), "10");
  EXPECT_EQ(QuitApp(), 0);
}

TEST_F(BeginDay, ARefusedRegistrationShowsItsDialogAndRegistersNothing) {
  OpenForm({"--faults"});
  if (HasFatalFailure()) return;
  const std::size_t before = Activities().size();
  Fill({"40", "12"}, "Depósito Sur Alicante");
  AddPhoto();
  Fault({{"path", "activities"}, {"method", "POST"}, {"status", 500}});
  ExpectOk(app->Tap("BeginDayForm/SaveBtn"));
  ExpectOk(app->WaitFor("Dialog/Message", true, 20));
  EXPECT_EQ(app->Text("Dialog/Title"), "Registrar operación");
  EXPECT_NE(app->Text("Dialog/Message").find("Fallo simulado"), std::string::npos) << app->Text("Dialog/Message");
  EXPECT_TRUE(app->Active("BeginDayForm"));
  EXPECT_EQ(app->Text("BeginDayForm/butanoEd"), "40") << "nothing typed is lost";
  EXPECT_EQ(Activities().size(), before);
  EXPECT_EQ(Activities()[0]["operation"], 2) << "the last day stays closed";
  Settle();
  ExpectOk(app->Tap("Dialog/OkBtn"));
  ExpectOk(app->WaitFor("Dialog", false));
  Settle();
  ExpectOk(app->Tap("BeginDayForm/CancelBtn"));
  ExpectOk(app->WaitFor("DashboardForm/SectionDayClosed", true));
  EXPECT_EQ(QuitApp(), 0);
}

}  // namespace
}  // namespace Velmora::E2e
