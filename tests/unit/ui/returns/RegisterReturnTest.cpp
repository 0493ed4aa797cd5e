// The return form, frame by frame on the fakes: faulty returns and
// terminations, their limits, the kind switch of an opened entry, the note,
// and the bodies the server receives.

#include <nlohmann/json.hpp>

#include "model/Vehicle.h"
#include "scene/InputField.h"
#include "ui/forms/FormColors.h"
#include "ui/forms/KitFixture.h"
#include "ui/returns/RegisterReturnUI.h"

namespace Velmora::Testing {
namespace {

using S = ZidodAzuvuzaAppSections;
using Json = nlohmann::json;

class RegisterReturnTest : public KitFixture {
 protected:
  void SetUp() override {
    KitFixture::SetUp();
    form_ = manager().RegisterReturnForm;
  }
  RegisterReturnUI& Form() { return *form_; }
  Models::Vehicle& Vehicle() { return *api().currentVehicle; }

  // A new entry from the dashboard.
  // Each waits past the screens' quick-succession retries: the form opened
  // again at once is hidden and shown once more 0.95 s later, and takes no
  // taps until then.
  void OpenNew() {
    manager().ChangeSection(S::RegisterReturn, S::None);
    Run(2.0);
  }
  // An entry opened from the day's report, routed by its kind.
  void OpenFromReport(const std::shared_ptr<Models::Activity>& entry) {
    manager().EditActivity(*entry, S::Report);
    Run(2.0);
  }
  // A cached entry; `viewOnly` closes its day after it.
  std::shared_ptr<Models::Activity> Entry(int id, Operations kind, int product, int units,
                                          const std::string& note, bool viewOnly = false) {
    auto entry = Cache(id, kind, "", viewOnly, note);
    entry->product = product;
    entry->units = units;
    return entry;
  }

  bool TapOn(const std::string& name) {
    auto* button = Find<Scene::Button>("RegisterReturnForm/" + name);
    return button != nullptr && button->Click();
  }
  bool Showing(const std::string& name) { return Shown("RegisterReturnForm/" + name); }
  std::string Text(const std::string& name) { return Find<Scene::Label>("RegisterReturnForm/" + name)->Text(); }
  std::string Footer() { return FooterOf("RegisterReturnForm"); }
  bool Chosen(const std::string& background) {
    return Find<Scene::Image>("RegisterReturnForm/" + background)->GetColor() == FormColors::kSelected;
  }
  // The body of the last activities request.
  Json LastBody() { return Json::parse(http.Last().request.body); }
  // The server accepts the operation and the refresh finds nothing new.
  void ServerAccepts() {
    RouteEmptySync();
    http.Route("POST", "/api/v1/activities", 201,
               Json{{"statusCode", 201}, {"success", true}, {"messages", {"57;Actividad registrada"}}}.dump());
    http.Flush();
    Run(2.0);
  }

  RegisterReturnUI* form_ = nullptr;
};

TEST_F(RegisterReturnTest, ANewFaultyReturnGoesOutWithItsProductUnitsAndNote) {
  Vehicle().pr11 = 8;
  Vehicle().pr11Paid = 2;
  Vehicle().pr11Damaged = 1;  // 5 left
  OpenNew();
  EXPECT_EQ(Text("TitleLabel"), "BAJA / DEFECTUOSA");
  EXPECT_EQ(Footer(), "C S - - -");
  EXPECT_TRUE(Chosen("TypeBtnBg0"));  // a new screen starts on the faulty type
  EXPECT_FALSE(Chosen("TypeBtnBg1"));
  EXPECT_TRUE(Chosen("ProductBtnBg0"));
  EXPECT_EQ(Text("UnitsLabel"), "0");  // no butane on board: the units come down to it
  EXPECT_EQ(Text("UnitsTitleLabel"), "ENTREGADAS (disp. 0)");

  ASSERT_TRUE(TapOn("ProductBtn1"));
  EXPECT_TRUE(Chosen("ProductBtnBg1"));
  EXPECT_FALSE(Chosen("ProductBtnBg0"));
  EXPECT_EQ(Text("UnitsTitleLabel"), "ENTREGADAS (disp. 5)");
  ASSERT_TRUE(TapOn("ButtonPlus"));
  ASSERT_TRUE(TapOn("ButtonPlus"));
  EXPECT_EQ(Text("UnitsLabel"), "2");
  // A note keeps its ";"; a marker typed into it never reaches the payload.
  Form().NoteEd->SetText("válvula; dañada[att]");
  ASSERT_TRUE(TapOn("SaveBtn"));

  ASSERT_EQ(RequestsTo("/api/v1/activities"), 1u);
  EXPECT_EQ(http.Last().request.method, "POST");
  const Json body = LastBody();
  EXPECT_EQ(body["id"], 0);
  EXPECT_EQ(body["operation"], 6);
  EXPECT_EQ(body["vehicle"], 4);
  EXPECT_EQ(body["product"], 2);
  EXPECT_EQ(body["units"], 2);
  EXPECT_EQ(body["price"], 0);
  EXPECT_EQ(body["saleWOPickup"], 0);
  EXPECT_EQ(body["payload"], "válvula; dañada");
  EXPECT_EQ(body["attachments"], "");
  ServerAccepts();
  EXPECT_TRUE(Shown("DashboardForm"));
  EXPECT_FALSE(Shown("RegisterReturnForm"));
}

TEST_F(RegisterReturnTest, TerminationsTakeUpTo99WhateverTheVehicleHoldsFaultyOnlyWhatItHas) {
  Vehicle().buta = 7;
  Vehicle().butaPaid = 1;
  Vehicle().butaUnpaid = 1;
  Vehicle().butaDamaged = 1;  // 4 left
  struct Case {
    const char* what;
    int type;
    std::vector<const char*> taps;
    int units;
    const char* title;
    bool pulse;
  } cases[] = {
      {"termination within the limit", 1, {"ButtonPlus10", "ButtonPlus10"}, 21, "RECOGIDAS", false},
      {"termination to the limit", 1, std::vector<const char*>(10, "ButtonPlus10"), 99, "RECOGIDAS", true},
      {"termination never below one", 1, {"ButtonMinus10", "ButtonMinus"}, 1, "RECOGIDAS", false},
      {"faulty within the stock", 0, {"ButtonPlus", "ButtonPlus"}, 3, "ENTREGADAS (disp. 4)", false},
      {"faulty to the stock", 0, {"ButtonPlus10"}, 4, "ENTREGADAS (disp. 4)", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    OpenNew();
    ASSERT_TRUE(TapOn("TypeBtn" + std::to_string(c.type)));
    for (const char* tap : c.taps) ASSERT_TRUE(TapOn(tap));
    EXPECT_EQ(Form().Units(), c.units);
    EXPECT_EQ(Text("UnitsLabel"), std::to_string(c.units));
    EXPECT_EQ(Text("UnitsTitleLabel"), c.title);
    EXPECT_EQ(Form().UnitsPanel->Pulsing(), c.pulse);
    Run(0.5);
  }

  // Switching 41 terminated cylinders to faulty brings them down to the stock.
  OpenNew();
  ASSERT_TRUE(TapOn("TypeBtn1"));
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(TapOn("ButtonPlus10"));
  EXPECT_EQ(Form().Units(), 41);
  ASSERT_TRUE(TapOn("TypeBtn0"));
  EXPECT_EQ(Form().Units(), 4);
  EXPECT_TRUE(Form().UnitsPanel->Pulsing());
}

TEST_F(RegisterReturnTest, AnOpenedFaultyEntryCountsItsOwnUnitsOnlyForItsOwnProduct) {
  Vehicle().buta = 6;
  Vehicle().butaDamaged = 4;  // 2 left; the entry's own 4 are among the damaged
  Vehicle().pr35 = 1;
  auto faulty = Entry(31, Operations::FAULTY_DEVOLUTION, 1, 4, "fuga");
  auto termination = Entry(32, Operations::TERMINATION, 1, 4, "");
  OpenFromReport(faulty);
  EXPECT_EQ(Text("TitleLabel"), "EDITAR DEFECTUOSA");
  EXPECT_EQ(Text("UnitsTitleLabel"), "ENTREGADAS (disp. 6)");
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(TapOn("ButtonPlus"));
  EXPECT_EQ(Form().Units(), 6);
  // Its units were never taken from the P-35.
  ASSERT_TRUE(TapOn("ProductBtn2"));
  EXPECT_EQ(Text("UnitsTitleLabel"), "ENTREGADAS (disp. 1)");
  EXPECT_EQ(Form().Units(), 1);

  // A termination's units are empties: switched to faulty they free nothing.
  OpenFromReport(termination);
  EXPECT_EQ(Text("TitleLabel"), "EDITAR BAJA");
  EXPECT_EQ(Form().Units(), 4);
  ASSERT_TRUE(TapOn("TypeBtn0"));
  EXPECT_EQ(Text("UnitsTitleLabel"), "ENTREGADAS (disp. 2)");
  EXPECT_EQ(Form().Units(), 2);
}

TEST_F(RegisterReturnTest, AnOpenedTerminationSwitchedToFaultyIsUpdatedAsFaulty) {
  Vehicle().glp = 10;
  auto termination = Entry(32, Operations::TERMINATION, 4, 3, "cliente se da de baja");
  OpenFromReport(termination);
  EXPECT_EQ(Text("TitleLabel"), "EDITAR BAJA");
  EXPECT_EQ(Footer(), "- - CE SE D");
  EXPECT_TRUE(Chosen("TypeBtnBg1"));
  EXPECT_TRUE(Chosen("ProductBtnBg3"));
  EXPECT_EQ(Text("UnitsLabel"), "3");
  EXPECT_EQ(Text("UnitsTitleLabel"), "RECOGIDAS");
  EXPECT_EQ(Form().NoteEd->Text(), "cliente se da de baja");

  ASSERT_TRUE(TapOn("TypeBtn0"));
  ASSERT_TRUE(TapOn("ButtonMinus"));
  Form().NoteEd->SetText("válvula rota");
  ASSERT_TRUE(TapOn("SaveEditBtn"));
  ASSERT_EQ(RequestsTo("/api/v1/activities"), 1u);
  const Json body = LastBody();
  EXPECT_EQ(body["id"], 32);
  EXPECT_EQ(body["operation"], 6);
  EXPECT_EQ(body["vehicle"], 4);
  EXPECT_EQ(body["product"], 4);
  EXPECT_EQ(body["units"], 2);
  EXPECT_EQ(body["price"], 0);
  EXPECT_EQ(body["saleWOPickup"], 0);
  EXPECT_EQ(body["payload"], "válvula rota");
  ServerAccepts();
  EXPECT_TRUE(Shown("ReportForm"));  // back where the edit was opened from
}

TEST_F(RegisterReturnTest, TheTypeChosenLastStaysForTheNextNewEntry) {
  OpenNew();  // no butane on board: the faulty type took the units down to 0
  ASSERT_TRUE(TapOn("TypeBtn1"));
  ASSERT_TRUE(TapOn("ButtonPlus"));
  Form().NoteEd->SetText("baja de contrato");
  ASSERT_TRUE(TapOn("SaveBtn"));
  EXPECT_EQ(LastBody()["operation"], 5);
  ServerAccepts();

  OpenNew();
  EXPECT_TRUE(Chosen("TypeBtnBg1"));
  EXPECT_EQ(Form().Operation(), Operations::TERMINATION);
  // Everything else starts afresh.
  EXPECT_TRUE(Chosen("ProductBtnBg0"));
  EXPECT_EQ(Form().Units(), 1);
  EXPECT_EQ(Form().NoteEd->Text(), "");

  // An opened entry sets the type too, for the next new entry as well.
  OpenFromReport(Entry(31, Operations::FAULTY_DEVOLUTION, 1, 1, ""));
  EXPECT_TRUE(Chosen("TypeBtnBg0"));
  ASSERT_TRUE(TapOn("CancelEditBtn"));
  Run(1.0);
  OpenNew();
  EXPECT_TRUE(Chosen("TypeBtnBg0"));
}

TEST_F(RegisterReturnTest, AnEmptyNoteIsStoredEmptyAndANoteEditedDownToEmptyIsCleared) {
  OpenNew();
  ASSERT_TRUE(TapOn("TypeBtn1"));
  ASSERT_TRUE(TapOn("ButtonPlus"));
  ASSERT_TRUE(TapOn("SaveBtn"));
  ASSERT_EQ(RequestsTo("/api/v1/activities"), 1u);
  EXPECT_EQ(LastBody()["payload"], "");
  ServerAccepts();

  auto faulty = Entry(31, Operations::FAULTY_DEVOLUTION, 1, 1, "válvula dañada");
  Vehicle().buta = 1;
  OpenFromReport(faulty);
  Form().NoteEd->SetText("");
  ASSERT_TRUE(TapOn("SaveEditBtn"));
  // Sent empty, not the stored note again.
  EXPECT_EQ(LastBody()["payload"], "");
  EXPECT_EQ(LastBody()["id"], 31);
}

TEST_F(RegisterReturnTest, ARefusedUpdateLeavesTheCachedEntryAsTheServerHasIt) {
  auto termination = Entry(32, Operations::TERMINATION, 4, 3, "baja");
  OpenFromReport(termination);
  Vehicle().glp = 5;
  ASSERT_TRUE(TapOn("TypeBtn0"));
  ASSERT_TRUE(TapOn("ButtonPlus"));
  Form().NoteEd->SetText("");
  ASSERT_TRUE(TapOn("SaveEditBtn"));
  http.RespondNext(400, Refusal(400, "Unidades no válidas"));
  EXPECT_EQ(SaidTitle(), "Actualizar operación");
  EXPECT_NE(Said().find("Unidades no válidas"), std::string::npos);
  EXPECT_TRUE(Shown("RegisterReturnForm"));
  EXPECT_EQ(termination->operation, static_cast<int>(Operations::TERMINATION));
  EXPECT_EQ(termination->units, 3);
  EXPECT_EQ(termination->payload, "baja");
  // The form takes the next tap: the same change goes again, under its key.
  Answer("OkBtn");
  const std::string key = http.Last().Header("Idempotency-Key");
  ASSERT_TRUE(TapOn("SaveEditBtn"));
  Run(0.5);
  EXPECT_EQ(RequestsTo("/api/v1/activities"), 2u);
  EXPECT_EQ(http.Last().Header("Idempotency-Key"), key);
}

TEST_F(RegisterReturnTest, FewerThanOneUnitIsRefusedWithTheFormsTitle) {
  // Faulty without any stock, and without a vehicle at all.
  for (bool vehicle : {true, false}) {
    SCOPED_TRACE(vehicle ? "no stock" : "no vehicle");
    if (!vehicle) api().currentVehicle.reset();
    OpenNew();
    ASSERT_TRUE(TapOn("TypeBtn0"));
    EXPECT_EQ(Form().Units(), 0);
    EXPECT_EQ(Text("UnitsTitleLabel"), "ENTREGADAS (disp. 0)");
    ASSERT_TRUE(TapOn("SaveBtn"));
    EXPECT_EQ(Said(), "Revisa el número de unidades");
    EXPECT_EQ(SaidTitle(), "BAJA / DEFECTUOSA");
    Answer("OkBtn");
    EXPECT_EQ(RequestsTo("/api/v1/activities"), 0u);
    EXPECT_FALSE(Form().AlreadyOnOperation());
  }
  // An opened one says it with the same title.
  api().currentVehicle = std::make_shared<Models::Vehicle>();
  OpenFromReport(Entry(31, Operations::FAULTY_DEVOLUTION, 3, 2, ""));
  ASSERT_TRUE(TapOn("ProductBtn0"));
  ASSERT_TRUE(TapOn("SaveEditBtn"));
  EXPECT_EQ(Said(), "Revisa el número de unidades");
  EXPECT_EQ(SaidTitle(), "BAJA / DEFECTUOSA");
}

TEST_F(RegisterReturnTest, AViewOnlyEntryIgnoresEveryControlAndOffersNoSave) {
  Vehicle().buta = 20;
  auto faulty = Entry(31, Operations::FAULTY_DEVOLUTION, 1, 3, "fuga", true);
  manager().EditActivity(*faulty, S::History);
  Run(1.0);
  EXPECT_EQ(Text("TitleLabel"), "VER DEFECTUOSA");
  EXPECT_EQ(Footer(), "- - CE - -");
  EXPECT_EQ(Text("UnitsTitleLabel"), "");
  EXPECT_TRUE(Form().NoteEd->ReadOnly());
  EXPECT_EQ(Form().NoteEd->Text(), "fuga");
  EXPECT_EQ(Form().UnitsPanel->ButtonPlus->GetColor(), FormColors::kViewMode);
  for (const char* tap : {"TypeBtn1", "ProductBtn2", "ButtonPlus", "ButtonPlus10", "ButtonMinus"}) TapOn(tap);
  EXPECT_TRUE(Chosen("TypeBtnBg0"));
  EXPECT_TRUE(Chosen("ProductBtnBg0"));
  EXPECT_EQ(Form().Units(), 3);
  Form().SaveBtnClick();
  Run(0.5);
  EXPECT_EQ(Said(), "<no dialog>");
  EXPECT_EQ(RequestsTo("/api/v1/activities"), 0u);
  // Opened from the history, it goes back there.
  ASSERT_TRUE(TapOn("CancelEditBtn"));
  Run(1.0);
  EXPECT_TRUE(Shown("ReportForm"));
  EXPECT_EQ(Find<Scene::Label>("ReportForm/TitleLabel")->Text(), "HISTORICO");

  // A termination of a closed day, for the title.
  OpenFromReport(Entry(33, Operations::TERMINATION, 2, 1, "", true));
  EXPECT_EQ(Text("TitleLabel"), "VER BAJA");
}

TEST_F(RegisterReturnTest, AnEntryOfAnUnknownProductOpensOnlyToBeLookedAt) {
  // Of an open day, but of a product the form has no button for.
  auto unknown = Entry(31, Operations::TERMINATION, 9, 2, "baja");
  OpenFromReport(unknown);
  EXPECT_EQ(Text("TitleLabel"), "VER BAJA");
  EXPECT_EQ(Footer(), "- - CE - -");
  for (int i = 0; i < 7; ++i) EXPECT_FALSE(Chosen("ProductBtnBg" + std::to_string(i))) << i;
  EXPECT_TRUE(Showing("ProductNoteLabel"));
  EXPECT_EQ(Text("ProductNoteLabel"),
            "Esta entrada es de un producto que la aplicación no conoce (n.º 9). Solo se puede consultar.");
  EXPECT_EQ(Form().Units(), 2);
  TapOn("ProductBtn0");
  Form().SaveBtnClick();
  Run(0.5);
  EXPECT_EQ(RequestsTo("/api/v1/activities"), 0u);

  // The next new entry knows nothing of it.
  OpenNew();
  EXPECT_FALSE(Showing("ProductNoteLabel"));
  EXPECT_TRUE(Chosen("ProductBtnBg0"));
}

TEST_F(RegisterReturnTest, TheKeyboardMovesTheNoteUpAndHidesTheTitle) {
  OpenNew();
  EXPECT_EQ(Form().CommentsRT->OffsetMin().y, 850);
  runtime.SetSoftKeyboardVisible(true);
  Frame();
  EXPECT_FALSE(Showing("TitleLabel"));
  EXPECT_EQ(Form().CommentsRT->OffsetMin().y, 150);
  runtime.SetSoftKeyboardVisible(false);
  Frame();
  EXPECT_TRUE(Showing("TitleLabel"));
  EXPECT_EQ(Form().CommentsRT->OffsetMin().y, 850);
}

}  // namespace
}  // namespace Velmora::Testing
