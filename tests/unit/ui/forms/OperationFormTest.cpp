#include "ui/forms/KitFixture.h"

#include "ui/beginday/AditionalLoadUI.h"
#include "ui/beginday/BeginDayUI.h"
#include "ui/expenses/RegisterExpenseUI.h"
#include "ui/messages/RegisterIncidenceUI.h"
#include "ui/sale/RegisterSaleUI.h"
#include "ui/shell/Manager.h"

namespace Velmora::Testing {
namespace {

using S = ZidodAzuvuzaAppSections;

class OperationFormTest : public KitFixture {
 protected:
  // The expected strings have five places, C S CE SE D, with a dash for a button that is not
  // shown: "- - CE SE D" is an edit that may also be deleted.
  std::string Footer() { return FooterOf("KitForm"); }
  // Options are only taken when a form is made, so another set of rules needs another form. The
  // first call finds none to destroy and just makes one.
  void Remake(KitForm::Options options) {
    if (form != nullptr) {
      form->Destroy();
      Run(0.1);
    }
    MakeForm(std::move(options));
  }
};

TEST_F(OperationFormTest, TitlesAndFooterButtonsFollowTheModeAndTheFormsRules) {
  Cache(22, Operations::EXPENSE, "", true);  // view-only: a closed day follows it
  Cache(21, Operations::EXPENSE);  // editable, but not the newest once 23 is cached
  Cache(23, Operations::EXPENSE);  // editable and the newest

  // The rules are the real forms' own: a mistake in one shows here.
  const KitForm::Options sale = Like(*manager().RegisterSaleForm, false, Operations::SALE);
  const KitForm::Options beginDay = Like(*manager().BeginDayForm, true, Operations::BEGIN_DAY);
  const KitForm::Options incidence = Like(*manager().RegisterIncidenceForm, false, Operations::INCIDENCE);
  const KitForm::Options load = Like(*manager().AditionalLoadForm, true, Operations::ADITIONAL_LOAD);
  const KitForm::Options expense = Like(*manager().RegisterExpenseForm, true, Operations::EXPENSE);

  struct Case {
    const char* form;
    KitForm::Options options;
    int activity;
    const char* title;
    const char* footer;
  } cases[] = {
      {"delivery", RequiredPhotoForm(), -1, "VENTA SIN COBRO", "C S - - -"},
      {"delivery", RequiredPhotoForm(), 23, "ED. VENTA SIN COBRO", "- - CE SE D"},
      {"delivery", RequiredPhotoForm(), 22, "VER VENTA SIN COBRO", "- - CE SE -"},
      {"delivery", RequiredPhotoForm(), 99, "VENTA SIN COBRO", "C S - - -"},  // not cached: a new one
      {"sale", sale, -1, "REGISTRAR VENTA", "C S - - -"},
      {"sale", sale, 23, "EDITAR VENTA", "- - CE SE D"},
      {"sale", sale, 22, "VER VENTA", "- - CE - -"},
      {"begin day", beginDay, 23, "ED. INICIAR DIA", "- - CE SE D"},
      {"begin day", beginDay, 22, "INICIAR DIA", "- - CE SE -"},  // view-only, and not the newest
      {"begin day", beginDay, 21, "ED. INICIAR DIA", "- - CE SE -"},
      {"additional load", load, 23, "ED. CARGA ADICIONAL", "- - CE SE -"},  // never deleted
      {"additional load", load, 22, "CARGA ADICIONAL", "- - CE SE -"},
      {"expense", expense, 23, "ED. REGISTRAR GASTO", "- - CE SE D"},
      {"expense", expense, 22, "ED. REGISTRAR GASTO", "- - CE SE -"},  // a new photo in view mode
      {"close day", OptionalPhotoForm(), 22, "ED. CERRAR DIA", "- - CE SE -"},  // no view-only mode
      {"incidence", incidence, 23, "REGISTRAR INCIDENCIA", "- - CE - -"},
      {"incidence", incidence, 22, "REGISTRAR INCIDENCIA", "- - CE - -"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(std::string(c.form) + " on " + std::to_string(c.activity));
    Remake(c.options);
    Open(c.activity);
    EXPECT_EQ(form->TitleLabel->Text(), c.title);
    EXPECT_EQ(Footer(), c.footer);
    EXPECT_TRUE(FormShows("FooterPanel"));
    EXPECT_EQ(form->EditMode(), c.activity != -1 && c.activity != 99);
    EXPECT_EQ(form->fills, 1);
  }
}

TEST_F(OperationFormTest, BackLeadsWhereTheFormsRuleSays) {
  Cache(22, Operations::EXPENSE, "", true);
  Cache(21, Operations::EXPENSE);
  KitForm::Options returnSection = OptionalPhotoForm();
  returnSection.rules.back = BackRule::ReturnSection;
  struct Case {
    const char* what;
    KitForm::Options options;
    S from;  // where the form was opened from
    int activity;
    const char* button;
    const char* lands;
    const char* reportTitle;  // the report screen shows the day or the history
  } cases[] = {
      {"by mode, new", RequiredPhotoForm(), S::Messages, -1, "CancelBtn", "DashboardForm", ""},
      // An opened entry goes back to its list, view-only or not.
      {"by mode, edited", RequiredPhotoForm(), S::Report, 21, "CancelEditBtn", "ReportForm", "ACTIVIDAD"},
      {"by mode, view-only from the day", RequiredPhotoForm(), S::Report, 22, "CancelEditBtn", "ReportForm",
       "ACTIVIDAD"},
      {"by mode, view-only from the history", RequiredPhotoForm(), S::History, 22, "CancelEditBtn", "ReportForm",
       "HISTORICO"},
      {"always the dashboard", OptionalPhotoForm(), S::Messages, 21, "CancelEditBtn", "DashboardForm", ""},
      {"where it came from", returnSection, S::Messages, 21, "CancelEditBtn", "MessagesForm", ""},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    Remake(c.options);
    manager().GoBackToThisSection = c.from;
    Open(c.activity);
    ASSERT_TRUE(Tap(c.button));
    Run(1.0);
    EXPECT_TRUE(Shown(c.lands));
    if (*c.reportTitle != 0) {
      EXPECT_EQ(Find<Scene::Label>("ReportForm/TitleLabel")->Text(), c.reportTitle);
    }
    manager().CloseSections(true, true, false);
    Run(1.0);
  }
}

TEST_F(OperationFormTest, EveryFormAsksItsOwnDeleteQuestionAndDeletesOnlyOnOkAsTheServerAllows) {
  RouteEmptySync();
  struct Case {
    const char* form;
    Operations kind;
    int product;
    const char* question;
    const char* title;  // the title the form shows
  } cases[] = {
      {"RegisterSaleForm", Operations::SALE, 2, "¿Desea eliminar esta VENTA?.\n\n", "EDITAR VENTA"},
      {"RegisterDeliveryForm", Operations::SALE_NO_PAYMENT, 1, "¿Desea eliminar esta VENTA SIN COBRO?.\n\n",
       "ED. VENTA SIN COBRO"},
      {"RegisterReturnForm", Operations::FAULTY_DEVOLUTION, 1, "¿Desea eliminar esta BAJA / DEVOLUCIÓN?.\n\n",
       "EDITAR DEFECTUOSA"},
      // Newest: only a new photo, but it can still be deleted.
      {"BeginDayForm", Operations::BEGIN_DAY, 0, "¿Desea eliminar el INICIO DEL DÍA?.\n\n", "INICIAR DIA"},
      {"RegisterExpenseForm", Operations::EXPENSE, 0, "¿Desea eliminar este GASTO?.\n\n", "ED. REGISTRAR GASTO"},
      {"RegisterIncomeForm", Operations::INCOME, 0, "¿Desea eliminar este COBRO?.\n\n", "ED. OTROS COBROS"},
  };
  int id = 40;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.form);
    api().Activities.clear();
    auto activity = Cache(++id, c.kind, "", false, c.kind == Operations::BEGIN_DAY ? "40;12;4;0;6;2;0;S3" : "Café");
    activity->product = c.product;
    activity->units = 1;
    activity->price = 5;
    manager().EditActivity(*activity, S::Report);
    Run(2.0);  // past the screens' quick-succession retries
    auto& real = *Find<OperationForm>(c.form);
    const auto press = [&](const char* button) {
      auto* tap = Find<Scene::Button>(std::string(c.form) + "/" + button);
      return tap != nullptr && tap->Click();
    };
    const std::size_t sent = http.SentCount();

    ASSERT_TRUE(press("DeleteBtn"));
    EXPECT_EQ(Said(), c.question);
    EXPECT_EQ(SaidTitle(), c.title);
    EXPECT_TRUE(real.AlreadyOnOperation());
    Answer("CancelBtn");
    EXPECT_FALSE(real.AlreadyOnOperation());
    EXPECT_EQ(http.SentCount(), sent);

    ASSERT_TRUE(press("DeleteBtn"));
    Answer("AcceptBtn");
    ASSERT_EQ(http.SentCount(), sent + 1);
    EXPECT_EQ(http.Last().request.method, "DELETE");
    EXPECT_EQ(http.Last().request.url, "https://prod.test/api/v1/activities/" + std::to_string(id));
    EXPECT_TRUE(Shown("Loading"));
    // While it runs, neither a save nor another delete starts.
    real.DeleteBtnClick();
    real.SaveBtnClick();
    Run(0.5);
    EXPECT_EQ(http.SentCount(), sent + 1);

    // Refused: the server's reason, and the form takes the next tap.
    ASSERT_TRUE(http.RespondNext(500, Refusal(500, "Fallo en el servidor")));
    EXPECT_NE(Said().find("Fallo en el servidor"), std::string::npos) << Said();
    EXPECT_EQ(SaidTitle(), "Eliminar actividad");
    Answer("OkBtn");
    EXPECT_FALSE(real.AlreadyOnOperation());
    EXPECT_TRUE(Shown(c.form));

    http.Route("DELETE", "/api/v1/activities/" + std::to_string(id), 200,
               nlohmann::json{{"statusCode", 200}, {"success", true}, {"messages", {"Actividad eliminada"}}}.dump());
    ASSERT_TRUE(press("DeleteBtn"));
    Answer("AcceptBtn");
    http.Flush();
    Run(2.0);
    EXPECT_TRUE(Shown("ReportForm"));
  }
}

TEST_F(OperationFormTest, AnActivityTheFormCannotShowOpensOnlyToBeLookedAt) {
  // Editable, and with a photo, but of a product the form does not know.
  auto unknown = Cache(21, Operations::SALE_NO_PAYMENT, "31;photo_20240301_101500.jpg");
  // The known product numbers run from 1 to 7, so 9 is refused by the form. The cached object is
  // changed in place and read at the opening.
  unknown->product = 9;
  MakeForm(RequiredPhotoForm());
  Open(21);
  EXPECT_TRUE(form->InspectOnly());
  EXPECT_TRUE(form->ViewMode());
  EXPECT_EQ(form->TitleLabel->Text(), "VER VENTA SIN COBRO");
  EXPECT_EQ(Footer(), "- - CE - -");
  // Its photo can be seen, but no new one taken nor the old one removed.
  EXPECT_TRUE(FormShows("ViewPhotoBtn"));
  EXPECT_FALSE(FormShows("AddPhotoBtn"));
  EXPECT_FALSE(FormShows("DeletePhotoBtn"));
  const std::size_t sent = http.SentCount();
  // Called directly because the button is hidden: the handler itself has to refuse, with no
  // question and no request.
  form->DeleteBtnClick();
  Run(1.0);
  EXPECT_EQ(Said(), "<no dialog>");
  EXPECT_EQ(http.SentCount(), sent);

  // The next opening of a known one is an ordinary edit again.
  unknown->product = 7;
  Open(21);
  EXPECT_FALSE(form->InspectOnly());
  EXPECT_EQ(Footer(), "- - CE SE D");
  EXPECT_TRUE(FormShows("AddPhotoBtn"));
  EXPECT_TRUE(FormShows("DeletePhotoBtn"));
}

// The fill count tells the set-ups apart: 1 after the first opening, 2 for the show while shown, 3
// for the show right after hiding, 4 once that show is retried.
TEST_F(OperationFormTest, AShowAlwaysSetsTheFormUpAndARetryReopensTheSameActivity) {
  Cache(21, Operations::SALE_NO_PAYMENT);
  MakeForm(RequiredPhotoForm());
  Open(-1);
  EXPECT_FALSE(form->EditMode());

  // Shown already: the screen's show does nothing, the set-up still runs.
  form->Show(21);
  EXPECT_TRUE(form->EditMode());
  EXPECT_EQ(form->fills, 2);

  // Hidden and opened again at once: the screen's show waits, the form is
  // set up now and again when the show is retried, on the same activity.
  form->Hide();
  form->Show(21);
  EXPECT_EQ(form->fills, 3);
  Run(1.2);
  EXPECT_TRUE(Shown("KitForm"));
  EXPECT_EQ(form->fills, 4);
  EXPECT_TRUE(form->EditMode());
  EXPECT_EQ(form->TitleLabel->Text(), "ED. VENTA SIN COBRO");
}

// The form with the optional photo is used so that a missing photo cannot be what stops the save.
TEST_F(OperationFormTest, AfterAFailedSaveFurtherSavesWaitForTheNextSetup) {
  MakeForm(OptionalPhotoForm());
  Open(-1);
  form->NoteEd->SetText("Rueda pinchada");
  ASSERT_TRUE(Tap("SaveBtn"));
  ASSERT_EQ(RequestsTo("/api/v1/activities"), 1u);
  http.RespondNext(500, Refusal(500, "Fallo en el servidor"));
  EXPECT_EQ(SaidTitle(), "Registrar operación");
  Answer("OkBtn");
  // The failed save has not released the form: this tap is taken, but the count stays at 1 until a
  // new opening sets the form up again.
  EXPECT_TRUE(Tap("SaveBtn"));
  Run(0.5);
  EXPECT_EQ(RequestsTo("/api/v1/activities"), 1u);
  Open(-1);
  form->NoteEd->SetText("Rueda pinchada");
  EXPECT_TRUE(Tap("SaveBtn"));
  EXPECT_EQ(RequestsTo("/api/v1/activities"), 2u);
}

}  // namespace
}  // namespace Velmora::Testing
