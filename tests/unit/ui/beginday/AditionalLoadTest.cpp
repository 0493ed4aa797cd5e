// The additional load form, frame by frame on the fakes: the seven
// quantities in payload order, the required photo, the three modes and the
// bodies the server receives.

#include <nlohmann/json.hpp>

#include "core/DateTime.h"
#include "model/Vehicle.h"
#include "ui/beginday/AditionalLoadUI.h"
#include "ui/forms/KitFixture.h"

namespace Velmora::Testing {
namespace {

using S = ZidodAzuvuzaAppSections;
using Json = nlohmann::json;

// Drives the form through its buttons and reads back its labels, inputs and the bodies it sends.
// Names are relative to the form. A typical test opens it with OpenNew or OpenFromReport, takes a
// picture, saves, checks the body and only then calls ServerAccepts, since the request stays
// pending until then.
class AditionalLoadTest : public KitFixture {
 protected:
  void SetUp() override {
    // First, because it builds the app that the lines below reach into.
    KitFixture::SetUp();
    form_ = manager().AditionalLoadForm;
    api().currentVehicle->siteName = "Almacén Norte";
  }
  AditionalLoadUI& Form() { return *form_; }
  LoadQuantities& Load() { return *form_->Load(); }

  void OpenNew() {
    manager().ChangeSection(S::AditionalLoad, S::None);
    Run(1.0);
  }
  // The section passed along is where a saved edit returns to.
  void OpenFromReport(const std::shared_ptr<Models::Activity>& load) {
    manager().EditActivity(*load, S::Report);
    Run(1.0);
  }
  bool TapOn(const std::string& name) {
    auto* button = Find<Scene::Button>("AditionalLoadForm/" + name);
    return button != nullptr && button->Click();
  }
  bool Showing(const std::string& name) { return Shown("AditionalLoadForm/" + name); }
  std::string Text(const std::string& name) { return Find<Scene::Label>("AditionalLoadForm/" + name)->Text(); }
  std::string Footer() { return FooterOf("AditionalLoadForm"); }
  // Takes a picture with the form's camera; its reference.
  std::string TakePicture() {
    files.PutOutside("/camera/IMG_1.jpg", Jpeg("carta de porte"));
    EXPECT_TRUE(TapOn("AddPhotoBtn"));
    // Read before the frames below move the clock on.
    const std::string name = PhotoNameNow();
    EXPECT_TRUE(Deliver("/camera/IMG_1.jpg"));
    Run(0.1);
    // A picture not yet uploaded has 0 before its name, where a stored one has a number such as
    // 31. Tests drop these two characters with substr(2) to get the bare name.
    return "0;" + name;
  }
  std::vector<std::string> Texts() {
    std::vector<std::string> texts;
    for (const auto* input : Load().Inputs()) texts.push_back(input->Text());
    return texts;
  }
  // The server takes the operation (as activity 57) and its photo.
  void ServerAccepts() {
    // The refresh that follows a save finds only empty lists, so whatever the test had cached is
    // gone afterwards and must be cached again.
    RouteEmptySync();
    http.Route("POST", "/api/v1/activities", 201,
               Json{{"statusCode", 201}, {"success", true}, {"messages", {"57;Actividad registrada"}}}.dump());
    // Only the end of the path is given, because the activity's id differs between tests: 57 for a
    // new load, 41 for an edited one.
    http.Route("POST", "/attachment", 201,
               Json{{"statusCode", 201}, {"success", true}, {"data", {{"fileName", "x.jpg"}}}}.dump());
    // The photo follows the accepted registration, so one flush is not enough; the three rounds
    // also give the screens 1.5 seconds to change.
    for (int i = 0; i < 3; ++i) {
      http.Flush();
      Run(0.5);
    }
  }

  AditionalLoadUI* form_ = nullptr;
};

// Follows a new load from the opened form to the dashboard. The first save, without a photo, must
// be refused with nothing sent; the second must send the quantities typed before the refusal,
// which shows that the form kept them.
TEST_F(AditionalLoadTest, ANewLoadGoesOutInPayloadOrderEndingInASemicolonWithItsPhoto) {
  OpenNew();
  EXPECT_EQ(Text("TitleLabel"), "CARGA ADICIONAL");
  EXPECT_EQ(Footer(), "C S - - -");
  EXPECT_EQ(Texts(), std::vector<std::string>(7, "0"));
  EXPECT_EQ(Text("dayLabel"), FormatDate(clock.Now(), DateFormat::DisplayDate));
  EXPECT_EQ(Text("vehicleLabel"), "1234-BCD");
  EXPECT_EQ(Text("siteLabel"), "Almacén Norte");
  EXPECT_FALSE(Showing("ViewPhotoBtn"));

  // Every field its own number: 901, 904 and 907 run in that order.
  Load().butanoEd->SetText("10");
  Load().propano11Ed->SetText("1");
  Load().propano35Ed->SetText("2");
  Load().glpEd->SetText("3");
  // Camping 904 gets 7 and 907 gets 6, so the expected payload ends in 5;7;6; and two swapped
  // fields would show.
  Load().camping901Ed->SetText("5");
  Load().camping904Ed->SetText("7");
  Load().camping907Ed->SetText("6");
  ASSERT_TRUE(TapOn("SaveBtn"));
  EXPECT_EQ(Said(), "Debe añadir la foto de la Carta de Porte");
  EXPECT_EQ(SaidTitle(), "CARGA ADICIONAL");
  Answer("OkBtn");
  EXPECT_TRUE(ActivityBodies().empty());

  const std::string photo = TakePicture();
  EXPECT_TRUE(Showing("ViewPhotoBtn"));
  ASSERT_TRUE(TapOn("SaveBtn"));
  ASSERT_EQ(ActivityBodies().size(), 1u);
  const Json body = ActivityBodies().front();
  EXPECT_EQ(body["id"], 0);
  EXPECT_EQ(body["operation"], 10);
  EXPECT_EQ(body["vehicle"], 4);
  EXPECT_EQ(body["payload"], "10;1;2;3;5;7;6;");
  // A load has no product, price or units of its own, so a new one sends them as 0.
  EXPECT_EQ(body["product"], 0);
  EXPECT_EQ(body["price"], 0);
  EXPECT_EQ(body["units"], 0);
  EXPECT_EQ(body["saleWOPickup"], 0);
  // Empty even with a photo taken: the picture goes up in a request of its own once the activity
  // has an id.
  EXPECT_EQ(body["attachments"], "");
  ServerAccepts();
  EXPECT_EQ(Uploads(), std::vector<std::string>{"57:" + photo.substr(2)});
  EXPECT_EQ(Said(), "<no dialog>");
  EXPECT_TRUE(Shown("DashboardForm"));
}

TEST_F(AditionalLoadTest, AllZeroIsALoadAndTheInputsKeepOnlyWholeNumbers) {
  // What the input keeps of each text is what is sent; nothing kept is no load.
  struct Case {
    const char* text;
    const char* kept;  // null: refused
  } cases[] = {{"0", "0"},   {"12", "12"}, {"", nullptr},    {"-3", "3"},
               {"1,5", "15"}, {" 2", "2"},  {"dos", nullptr}, {"99999999999", "999999999"}};
  OpenNew();
  TakePicture();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.text + "\"");
    // Bodies add up over the whole test, so each case compares with the count before its own save.
    const std::size_t sent = ActivityBodies().size();
    // The sixth quantity, hence five zeros before it in the payload. The eleven digits of the last
    // case are cut to nine.
    Load().camping904Ed->SetText(c.text);
    ASSERT_TRUE(TapOn("SaveBtn"));
    if (c.kept != nullptr) {
      ASSERT_EQ(ActivityBodies().size(), sent + 1);
      EXPECT_EQ(ActivityBodies().back()["payload"], std::string("0;0;0;0;0;") + c.kept + ";0;");
      // Refused, so that the form stays; opened afresh for the next case.
      http.RespondNext(409, Refusal(409, "Carga no admitida"));
      // The title of the server's refusal, unlike the form's own "Carga adicional" below.
      EXPECT_EQ(SaidTitle(), "Registrar operación");
      Answer("OkBtn");
      EXPECT_TRUE(Shown("AditionalLoadForm"));
      OpenNew();
      TakePicture();
    } else {
      EXPECT_EQ(Said(), "Compruebe que ha indicado la carga");
      EXPECT_EQ(SaidTitle(), "Carga adicional");
      Answer("OkBtn");
      EXPECT_EQ(ActivityBodies().size(), sent);
      // A refused save must not leave an operation under way. The form is not reopened here, so
      // the next case saves from it with the same photo.
      EXPECT_FALSE(Form().AlreadyOnOperation());
    }
  }
}

// Goes through an edit three times: saved, cancelled, and refused for want of a photo. Its title
// and footer differ from those of a new load, and its last footer place is empty, as the test's
// name says of deleting.
TEST_F(AditionalLoadTest, AnOpenedLoadIsCorrectedWithItsOwnPhotoAndNoDelete) {
  // The false says that the day is still open, which leaves the quantities editable;
  // AClosedDaysLoadTakesOnlyANewPhoto passes true.
  auto load = Cache(41, Operations::ADITIONAL_LOAD, "31;photo_20240312_120000.jpg", false, "10;0;2;0;0;0;0;");
  OpenFromReport(load);
  EXPECT_EQ(Text("TitleLabel"), "ED. CARGA ADICIONAL");
  EXPECT_EQ(Footer(), "- - CE SE -");
  EXPECT_EQ(Texts(), (std::vector<std::string>{"10", "0", "2", "0", "0", "0", "0"}));
  EXPECT_FALSE(Load().butanoEd->ReadOnly());
  EXPECT_EQ(Text("dayLabel"), "2024-03-12 08:30:00");
  EXPECT_EQ(Text("vehicleLabel"), "1234-BCD");
  EXPECT_EQ(Text("siteLabel"), "Almacén Norte");
  EXPECT_TRUE(Showing("ViewPhotoBtn"));

  Load().propano35Ed->SetText("4");
  ASSERT_TRUE(TapOn("SaveEditBtn"));
  ASSERT_EQ(ActivityBodies().size(), 1u);
  const Json body = ActivityBodies().front();
  EXPECT_EQ(body["id"], 41);
  EXPECT_EQ(body["operation"], 10);
  EXPECT_EQ(body["vehicle"], 4);
  EXPECT_EQ(body["payload"], "10;0;4;0;0;0;0;");
  EXPECT_EQ(body["product"], 0);
  // An edit sends -1 for price and units, where a new load sends 0.
  EXPECT_EQ(body["price"], -1);
  EXPECT_EQ(body["units"], -1);
  EXPECT_EQ(body["saleWOPickup"], 0);
  ServerAccepts();
  // The photo the server holds is not sent again.
  EXPECT_TRUE(Uploads().empty());
  // Back where the edit came from after a save; Cancel-edit goes home.
  EXPECT_TRUE(Shown("ReportForm"));
  // Cached again, with the corrected quantity, because the synchronisation after the save brought
  // empty lists.
  load = Cache(41, Operations::ADITIONAL_LOAD, "31;photo_20240312_120000.jpg", false, "10;0;4;0;0;0;0;");
  OpenFromReport(load);
  ASSERT_TRUE(TapOn("CancelEditBtn"));
  Run(1.0);
  EXPECT_TRUE(Shown("DashboardForm"));

  // Its photo removed, it cannot be saved without a new one.
  OpenFromReport(load);
  // Removing the photo asks first; it is gone only after the dialog is accepted.
  ASSERT_TRUE(TapOn("DeletePhotoBtn"));
  Answer("AcceptBtn");
  ASSERT_TRUE(TapOn("SaveEditBtn"));
  EXPECT_EQ(Said(), "Debe añadir la foto de la Carta de Porte");
  EXPECT_EQ(SaidTitle(), "ED. CARGA ADICIONAL");
}

TEST_F(AditionalLoadTest, AClosedDaysLoadTakesOnlyANewPhoto) {
  // Short of fields as stored: the missing ones read empty, and go back as
  // they were.
  auto load = Cache(41, Operations::ADITIONAL_LOAD, "31;photo_20240312_120000.jpg", true, "10;0;2");
  OpenFromReport(load);
  EXPECT_EQ(Text("TitleLabel"), "CARGA ADICIONAL");
  EXPECT_EQ(Footer(), "- - CE SE -");
  // Three fields are stored, so the last four inputs are empty rather than "0".
  EXPECT_EQ(Texts(), (std::vector<std::string>{"10", "0", "2", "", "", "", ""}));
  for (const auto* input : Load().Inputs()) EXPECT_TRUE(input->ReadOnly());

  const std::string photo = TakePicture();
  ASSERT_TRUE(TapOn("SaveEditBtn"));
  ASSERT_EQ(ActivityBodies().size(), 1u);
  // The stored text itself is sent. Building it again from the inputs would add separators for the
  // four missing fields.
  EXPECT_EQ(ActivityBodies().front()["payload"], "10;0;2");
  EXPECT_EQ(ActivityBodies().front()["id"], 41);
  ServerAccepts();
  // The photo goes to the edited activity, 41, and not to the 57 that the canned answer names.
  EXPECT_EQ(Uploads(), std::vector<std::string>{"41:" + photo.substr(2)});
  EXPECT_EQ(Said(), "<no dialog>");
}

TEST_F(AditionalLoadTest, ALoadOfAVehicleNotCachedShowsNoVehicle) {
  auto load = Cache(41, Operations::ADITIONAL_LOAD, "31;photo_20240312_120000.jpg", false, "1;1;1;1;1;1;1;");
  // No cached vehicle has this id, and the labels must not fall back on the current vehicle, whose
  // plate is 1234-BCD.
  load->vehicle = 99;
  OpenFromReport(load);
  EXPECT_EQ(Text("vehicleLabel"), "");
  EXPECT_EQ(Text("siteLabel"), "");
  // A new one without a current vehicle neither.
  api().currentVehicle.reset();
  OpenNew();
  EXPECT_EQ(Text("vehicleLabel"), "");
  EXPECT_EQ(Text("siteLabel"), "");
  // Without a vehicle the form still opens with its seven zeros.
  EXPECT_EQ(Texts(), std::vector<std::string>(7, "0"));
}

TEST_F(AditionalLoadTest, TheKeyboardMovesTheLoadUpOverTheDay) {
  OpenNew();
  Scene::Node* area = Find("AditionalLoadForm/LoadArea");
  // Kept from before the keyboard shows, so that the last check proves the area returns to exactly
  // the same place.
  const float top = area->OffsetMin().y;
  runtime.SetSoftKeyboardVisible(true);
  Frame();
  EXPECT_FALSE(Showing("TitleLabel"));
  EXPECT_EQ(area->OffsetMin().y, 0);
  runtime.SetSoftKeyboardVisible(false);
  Frame();
  EXPECT_TRUE(Showing("TitleLabel"));
  EXPECT_EQ(area->OffsetMin().y, top);
}

}  // namespace
}  // namespace Velmora::Testing
