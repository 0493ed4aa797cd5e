/*
 * Plays a driver's saves against a stubbed server and checks what becomes of an operation whose
 * request fails, is refused or has to queue behind others. A save leaves a request pending; the
 * test then answers or fails it, lets time run, and compares the dialog, the screen shown and the
 * queue. The queue, the stored records, the clock and the sent requests are shared by all steps of
 * a test, so a sale kept early on is sent ahead of a later one. That makes the order of the steps
 * part of what is tested.
 */
#include <functional>

#include "api/RetrySchedule.h"
#include "ui/OutboxFixture.h"
#include "ui/sale/RegisterSaleUI.h"
#include "ui/shell/Manager.h"

namespace Velmora::Testing {
namespace {

// Tests compare this header between two sends: the same value means one operation sent again, a
// different value means a new operation.
constexpr const char* kKey = "Idempotency-Key";

using OutboxFlows = OutboxFixture;

TEST_F(OutboxFlows, ASaveThatFailsOnTheWayIsKeptAndRoutesAsSaved) {
  struct Case {
    const char* what;
    std::function<void()> fail;
  } cases[] = {
      {"no connection", [this] { FailPending(Platform::TransportFailure::ConnectionRefused); }},
      {"name not found", [this] { FailPending(Platform::TransportFailure::HostNotFound); }},
      {"no answer in time", [this] { FailPending(Platform::TransportFailure::Timeout); }},
      {"TLS", [this] { FailPending(Platform::TransportFailure::Tls); }},
      {"408", [this] { AnswerPending(408, ""); }},
      {"429", [this] { AnswerPending(429, Refusal(429, "Demasiadas peticiones")); }},
      {"500", [this] { AnswerPending(500, Refusal(500, "Fallo en el servidor")); }},
      {"503 without an envelope", [this] { AnswerPending(503, "<html>"); }},
      {"a token refresh that gets no answer",
       [this] {
         // With an hour gone by, the 401 leads to a token refresh instead of ending the save, so
         // the next call fails that refresh and not the registration.
         clock.Advance(3601);
         AnswerPending(401, Refusal(401, "Accesstoken expirado"));
         FailPending(Platform::TransportFailure::ConnectionRefused);  // the refresh
       }},
  };
  // Grows across the rows because nothing is taken out of the queue between them: 1 after the
  // first row, 9 after the ninth. From the second row on, the request that fails is the oldest
  // kept sale, and the new one is kept behind it.
  int kept = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::size_t refreshes = Refreshes();
    SaveSale(2);
    EXPECT_TRUE(Shown("Loading"));
    c.fail();
    EXPECT_EQ(Said(), kKeptText);
    EXPECT_EQ(SaidTitle(), "Registrar operación");
    // The change of screen happens behind the message, which is still open here; OkBtn is answered
    // only after the screens have been checked.
    Run(1.0);
    EXPECT_TRUE(Shown("DashboardForm"));
    EXPECT_FALSE(Shown("RegisterSaleForm"));
    EXPECT_FALSE(Shown("Loading"));
    EXPECT_EQ(Refreshes(), refreshes);  // nothing new to fetch
    EXPECT_EQ(Queue().WaitingCount(), ++kept);
    Answer("OkBtn");
    http.ClearRoutes();  // the refreshes stay unanswered from here on
  }
}

// Refusals are decided by the content as well as the status: the last row is a 200 whose envelope
// denies the operation, and it must end like the 400, 404 and 409.
TEST_F(OutboxFlows, ARefusedSaveIsNotKeptAndTheFormTakesTheSameSaveAgainUnderItsKey) {
  struct Case {
    const char* what;
    int status;
    std::string body;
  } cases[] = {
      {"400", 400, Refusal(400, "Producto no válido")},
      {"404", 404, Refusal(404, "Vehículo no encontrado")},
      {"409", 409, Refusal(409, "El vehículo no está asignado a este conductor")},
      {"success false", 200, Refusal(200, "No permitido")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SaveSale(2);
    // Read before the answer, while the sale is still the last request, so the two later sends can
    // be compared with it.
    const std::string key = http.Last().Header(kKey);
    AnswerPending(c.status, c.body);
    EXPECT_EQ(SaidTitle(), "Registrar operación");
    EXPECT_NE(Said(), kKeptText);
    EXPECT_TRUE(Shown("RegisterSaleForm"));
    EXPECT_TRUE(Queue().Empty());
    // The queue and the stored records are checked apart, since a record left behind in the store
    // would bring the refused sale back later.
    EXPECT_TRUE(outbox.records.empty());
    Answer("OkBtn");
    // Guardar works again: the same sale under the same key.
    ASSERT_TRUE(Tap("RegisterSaleForm/SaveBtn"));
    Run(0.1);
    EXPECT_EQ(http.Last().Header(kKey), key);
    AnswerPending(c.status, c.body);
    Answer("OkBtn");
    // Changed, it is another sale with a key of its own.
    ASSERT_TRUE(Tap("RegisterSaleForm/ButtonPlus"));
    ASSERT_TRUE(Tap("RegisterSaleForm/SaveBtn"));
    Run(0.1);
    // The form still held the 2 units of the refused sale, so one tap on plus makes 3.
    EXPECT_EQ(PendingRegistration()["units"], 3);
    EXPECT_NE(http.Last().Header(kKey), key);
    // The number follows the row's position, from 60 for the first to 63 for the fourth, so no two
    // rows are accepted with the same one.
    AcceptPending(60 + static_cast<int>(&c - cases));
    Settle();
    EXPECT_TRUE(Shown("DashboardForm"));
    EXPECT_EQ(Said(), kNoDialog);
  }
}

// One pass carries three sales and has one request out at a time: each acceptance releases the
// next. The form that started the pass must not take the acceptance of an older sale for its own.
TEST_F(OutboxFlows, ASaveWhileOthersWaitGoesLastAndTheFormWaitsForItsOwn) {
  KeepSale(1);
  KeepSale(2);
  ASSERT_EQ(Queue().WaitingCount(), 2);
  const std::size_t refreshes = Refreshes();

  SaveSale(3);
  // The oldest goes first, then the next, the new one last; the loading
  // panel stays until it is through.
  EXPECT_EQ(PendingRegistration()["units"], 1);
  AcceptPending(71);
  EXPECT_TRUE(Shown("Loading"));
  EXPECT_EQ(PendingRegistration()["units"], 2);
  AcceptPending(72);
  EXPECT_EQ(PendingRegistration()["units"], 3);
  EXPECT_EQ(Refreshes(), refreshes);  // one refresh, once the queue is empty
  AcceptPending(73);
  Settle();
  EXPECT_EQ(Refreshes(), refreshes + 1);
  EXPECT_TRUE(Queue().Empty());
  EXPECT_TRUE(Shown("DashboardForm"));
  EXPECT_EQ(Said(), kNoDialog);
}

TEST_F(OutboxFlows, ASaveMadeWhileThePassBeforeRefreshesWaitsForItsOwnAnswer) {
  KeepSale(1);
  // The first retry is due after 30 seconds; one more second makes sure it has gone out before it
  // is accepted.
  Run(31);  // the timer's try
  AcceptPending(71);
  ASSERT_EQ(Queue().WaitingCount(), 0);
  // The pass's refresh is still out when the driver saves again.
  SaveSale(2);
  EXPECT_TRUE(Shown("Loading"));
  // Once the earlier refresh is through, the new sale must be the pending request, with the
  // loading panel still up. The end of the first pass must not be read as the end of this save,
  // neither as a success nor as a sale kept for later.
  Settle();
  ASSERT_EQ(PendingRegistration()["units"], 2);
  EXPECT_EQ(Said(), kNoDialog) << "on its way, not kept";
  EXPECT_TRUE(Shown("Loading"));
  AcceptPending(72);
  Settle();
  EXPECT_EQ(Said(), kNoDialog);
  EXPECT_TRUE(Shown("DashboardForm"));
  EXPECT_TRUE(Queue().Empty());
}

TEST_F(OutboxFlows, ASaveWhoseOlderOnesCannotGoIsKeptBehindThem) {
  KeepSale(1);
  SaveSale(2);
  EXPECT_EQ(PendingRegistration()["units"], 1);
  FailPending();
  EXPECT_EQ(Said(), kKeptText);
  EXPECT_TRUE(Shown("DashboardForm"));
  EXPECT_EQ(Queue().WaitingCount(), 2);
  // Both posts carry the one-unit sale: its first attempt inside KeepSale and the retry set off by
  // the second save.
  EXPECT_EQ(Count("POST", "/api/v1/activities"), 2u);  // the new one never went out
}

TEST_F(OutboxFlows, ASaveEndingWithTheSessionGoneIsKeptAndTheLoginScreenFollows) {
  SaveSale(2);
  // A day later a refresh cannot rescue the 401 either, so the session ends. The sale has to be
  // stored under its driver before that happens, and the login screen waits until the message is
  // answered.
  clock.Advance(86401);  // both tokens expired
  AnswerPending(401, Refusal(401, "Accesstoken expirado"));
  EXPECT_EQ(SaidTitle(), "Registrar operación");
  Answer("OkBtn");
  EXPECT_TRUE(Shown("LoginForm"));
  ASSERT_EQ(outbox.records.size(), 1u);
  EXPECT_EQ(outbox.records[0].driver, 7);
  EXPECT_FALSE(Queue().SessionOpen());

  // The same driver back: it goes at once.
  LogInAs(7);
  EXPECT_EQ(PendingRegistration()["units"], 2);
  // The key comes from the stored record, so it outlives the session and the server can recognise
  // a sale it had already received.
  EXPECT_EQ(http.Last().Header(kKey), outbox.records[0].key);
}

// The record is written before anything is sent. If the write fails, no request may go out,
// because a sale lost on the way could then not be sent again.
TEST_F(OutboxFlows, AStoreThatCannotBeWrittenRefusesTheSaveAndTheFormStays) {
  outbox.writable = false;
  const std::size_t posts = Count("POST", "/api/v1/activities");
  SaveSale(2);
  EXPECT_EQ(Said(), "No se ha podido guardar la operación en el teléfono. Inténtelo de nuevo.");
  EXPECT_EQ(SaidTitle(), "Registrar operación");
  Answer("OkBtn");
  EXPECT_TRUE(Shown("RegisterSaleForm"));
  EXPECT_EQ(Count("POST", "/api/v1/activities"), posts);
  outbox.writable = true;
  // Saving again without touching the form sends the same 2 units, which shows that the failed
  // write did not clear what was entered.
  ASSERT_TRUE(Tap("RegisterSaleForm/SaveBtn"));
  Run(0.1);
  EXPECT_EQ(PendingRegistration()["units"], 2);
}

TEST_F(OutboxFlows, AClosingThatFailsOnTheWayIsNeverKept) {
  // It needs the network: the error dialog as always.
  http.ClearRoutes();
  manager().EndDay("0;0;0;0;0;0;0;0;0[att]", {});
  // The closing asks for confirmation first; there is a request to fail only once AcceptBtn is
  // answered.
  Answer("AcceptBtn");
  FailPending();
  EXPECT_NE(Said(), kKeptText);
  EXPECT_EQ(SaidTitle(), "Registrar operación");
  EXPECT_TRUE(Queue().Empty());
}

TEST_F(OutboxFlows, TheTimerTriesAgainAfter30SecondsThenLonger) {
  KeepSale(2);
  const std::size_t posts = Count("POST", "/api/v1/activities");
  for (int failed = 0; failed < 4; ++failed) {
    SCOPED_TRACE(failed);
    const double delay = RetryDelaySeconds(failed);
    // Brackets the moment of the retry. With a delay of 30 seconds it runs 27.5 and expects no new
    // post, then 3 more, to 30.5, and expects exactly one.
    Run(delay - 2.5);  // the dialog's answer and the routing took some
    EXPECT_EQ(Count("POST", "/api/v1/activities"), posts + failed);
    Run(3.0);
    EXPECT_EQ(Count("POST", "/api/v1/activities"), posts + failed + 1);
    // Failing the retry is what starts the next, longer wait, so each round depends on this call.
    FailPending();
  }
  Run(RetryDelaySeconds(4) + 1);
  AcceptPending(80);
  Settle();
  EXPECT_TRUE(Queue().Empty());
  Run(400);
  // Four failed retries and the accepted one make five posts. The long run before this gives a
  // timer left behind the time to show itself.
  EXPECT_EQ(Count("POST", "/api/v1/activities"), posts + 5);  // nothing waits: no timer
}

TEST_F(OutboxFlows, SendNowSendsEverythingThenRefreshesOnce) {
  KeepSale(1);
  KeepSale(2);
  EXPECT_TRUE(Shown("DashboardForm/PendingStrip"));
  EXPECT_EQ(TextAt("DashboardForm/PendingLabel"), "Pendientes de enviar: 2");
  const std::size_t refreshes = Refreshes();
  ASSERT_TRUE(Tap("DashboardForm/SendNowBtn"));
  Run(0.1);
  EXPECT_TRUE(Shown("Loading"));
  AcceptPending(81);
  // The label follows each acceptance while the pass is still running; it does not wait for the
  // refresh at the end.
  EXPECT_EQ(TextAt("DashboardForm/PendingLabel"), "Pendientes de enviar: 1");
  AcceptPending(82);
  Settle();
  EXPECT_EQ(Refreshes(), refreshes + 1);
  EXPECT_FALSE(Shown("Loading"));
  EXPECT_FALSE(Shown("DashboardForm/PendingStrip"));
  EXPECT_EQ(Said(), kNoDialog);

  // Sent when there is no connection: why it stopped.
  KeepSale(1);
  ASSERT_TRUE(Tap("DashboardForm/SendNowBtn"));
  Run(0.1);
  // A pass started by hand reports under its own title and gives the reason for the failure, not
  // the text used for a sale that was kept. Only that part of the message is compared.
  FailPending(Platform::TransportFailure::ConnectionRefused);
  EXPECT_EQ(SaidTitle(), "Enviar operaciones");
  EXPECT_NE(Said().find("El servidor no acepta la conexión."), std::string::npos);
}

TEST_F(OutboxFlows, LeavingTheSessionWithOperationsWaitingAsksFirstAndKeepsThem) {
  KeepSale(1);
  KeepSale(2);
  for (const char* leave : {"DashboardForm/CloseSessionBtn", "Menus/MenuOption_closesession", "Menus/MenuOption_login"}) {
    SCOPED_TRACE(leave);
    manager().ChangeSection(S::Dashboard, S::None);
    Run(1.0);
    // Searching backwards from position 0 can only match at the start, so this picks the paths
    // under Menus, whose options can be tapped only after the menu is opened.
    if (std::string(leave).rfind("Menus", 0) == 0) {
      ASSERT_TRUE(Tap("Menus/MenuBtn"));
      Run(1.0);
    }
    ASSERT_TRUE(Tap(leave));
    Run(0.1);
    EXPECT_EQ(Said(),
              "Hay 2 operaciones pendientes de enviar. Se enviarán cuando vuelva a entrar este conductor. ¿Desea "
              "cerrar la sesión?");
    EXPECT_EQ(SaidTitle(), "Cerrar sesión");
    // Cancelling must leave both the session and the two waiting sales as they were, or the next
    // way out would show another count.
    Answer("CancelBtn");
    EXPECT_TRUE(Shown("DashboardForm"));
    EXPECT_TRUE(Queue().SessionOpen());
  }
  CloseSessionLeavingWhatWaits();
  EXPECT_TRUE(Shown("LoginForm"));
  EXPECT_EQ(outbox.records.size(), 2u);

  // Another driver sees and sends none of them.
  LogInAs(8);
  // The two records were still stored before this login, yet the queue reads empty: it holds the
  // operations of the driver who is logged in, not everything in the store.
  EXPECT_TRUE(Queue().Empty());
  EXPECT_FALSE(Shown("DashboardForm/PendingStrip"));
  EXPECT_TRUE(PendingRegistration().is_null());
  // Closing that session asks nothing.
  ASSERT_TRUE(Tap("DashboardForm/CloseSessionBtn"));
  Run(0.1);
  EXPECT_EQ(Said(), kNoDialog);
}

TEST_F(OutboxFlows, StayingWhenTheFirstRefreshFailedTriesItAgain) {
  KeepSale(1);
  CloseSessionLeavingWhatWaits();
  ASSERT_TRUE(Shown("LoginForm"));

  // Back in, the first refresh fails; the driver declines to try again, then
  // declines to leave the waiting sale behind.
  http.ClearRoutes();
  // This failure is for the first refresh alone. The later one has to get through, since the
  // waiting sale is sent only after it.
  http.Route("GET", "/api/v1/vehicles", 500, "", 1);
  RouteLogin(7);
  manager().Login("conductor1@demo.velmora.es", "velmora-demo");
  Settle();
  ASSERT_EQ(SaidTitle(), "Actualizar datos");
  // Two questions follow each other: declining the retry means leaving, and leaving with a sale
  // waiting asks again. Declining that one too must end in a new refresh, as there is no loaded
  // data to go back to.
  Answer("CancelBtn");
  ASSERT_EQ(SaidTitle(), "Cerrar sesión");
  Answer("CancelBtn");
  EXPECT_TRUE(Shown("Loading")) << "the refresh again, not a blank screen";
  FailPending();  // the waiting sale, sent once the refresh let it
  Settle();
  EXPECT_TRUE(Shown("DashboardForm"));
  EXPECT_TRUE(Queue().SessionOpen());
}


TEST_F(OutboxFlows, WaitingOperationsCountInTheUnitsAFormMayTakeButNotInTheStockShown) {
  api().currentVehicle->buta = 10;
  // Queued directly, without a form or an answer from the server: 10 in the vehicle less the 4
  // waiting leaves the 6 expected in all three forms.
  Queue().Enqueue(Operations::SALE, "", 1, *Decimal::Parse("16.50"), 4, 4);
  struct Form {
    const char* section;
    S open;
  } forms[] = {{"RegisterSaleForm", S::RegisterSale},
               {"RegisterDeliveryForm", S::RegisterDelivery},
               {"RegisterReturnForm", S::RegisterReturn}};
  auto available = [&](const Form& form) {
    manager().ChangeSection(form.open, S::None);
    Run(1.0);
    // The return form needs a type chosen before its units title is read; the other two have no
    // such step.
    if (form.open == S::RegisterReturn) Tap("RegisterReturnForm/TypeBtn0");  // faulty
    return TextAt(std::string(form.section) + "/UnitsTitleLabel");
  };
  for (const auto& form : forms) EXPECT_EQ(available(form), "ENTREGADAS (disp. 6)") << form.section;
  // A load waiting adds to it.
  Queue().Enqueue(Operations::ADITIONAL_LOAD, "5;0;0;0;0;0;0;[att]", 0, Decimal(), 0, 0);
  // 10 in stock, less 4 waiting to be sold, plus 5 waiting to be loaded.
  EXPECT_EQ(available(forms[0]), "ENTREGADAS (disp. 11)");

  // The stock and the report are the server's, and say so while anything waits.
  manager().ChangeSection(S::Dashboard, S::None);
  Run(1.0);
  // The same stock that gives 11 in the form still reads 10 here, because the dashboard leaves the
  // waiting operations out.
  EXPECT_EQ(TextAt("DashboardForm/butaLabel"), "10");
  EXPECT_TRUE(Shown("DashboardForm/PendingNote"));
  EXPECT_EQ(TextAt("DashboardForm/PendingNote"), "Incluye solo lo enviado");
  ASSERT_TRUE(Tap("DashboardForm/ShowDailyReportBtn"));
  Run(0.5);
  EXPECT_TRUE(Shown("DashboardForm/SectionDailyReport/PendingNote"));
  // So does the report shared as a document.
  const auto printedNote = [&] {
    for (const auto& page : pdf.pages) {
      for (const auto& run : page.texts) {
        if (run.text.find("Incluye solo lo enviado") != std::string::npos) return true;
      }
    }
    return false;
  };
  ASSERT_TRUE(Tap("DashboardForm/ShareReportBtn"));
  EXPECT_TRUE(printedNote());
  // Loops over a copy, since Discard takes entries out of the queue while the loop is running.
  for (const auto& entry : std::vector<OutboxEntry>(Queue().Entries())) Queue().Discard(entry.Id());
  ASSERT_TRUE(Tap("DashboardForm/ShareReportBtn"));
  EXPECT_FALSE(printedNote());
  EXPECT_FALSE(Shown("DashboardForm/PendingNote"));
  EXPECT_FALSE(Shown("DashboardForm/SectionDailyReport/PendingNote"));
  EXPECT_FALSE(Shown("DashboardForm/PendingStrip"));
}

TEST_F(OutboxFlows, TheDayIsNotClosedWhileAnythingWaitsOrARefusedOneIsLeft) {
  SaveSale(1);
  AnswerPending(409, Refusal(409, "No admitida"));  // refused at once: not kept
  Answer("OkBtn");
  Queue().Enqueue(Operations::SALE, "", 1, *Decimal::Parse("16.50"), 1, 1);
  // The second round builds on the first: the sale left waiting is sent and refused, which turns
  // it into the other kind of entry that blocks the closing.
  for (bool refused : {false, true}) {
    SCOPED_TRACE(refused ? "a refused one left" : "one waiting");
    if (refused) {
      manager().SendPendingNow();
      Run(0.1);
      AnswerPending(400, Refusal(400, "Producto no válido"));
      Settle();
      // A refused entry no longer counts as waiting but is still in the queue, so a closing check
      // based on this count alone would let the day be closed.
      ASSERT_EQ(Queue().WaitingCount(), 0);
    }
    manager().ChangeSection(S::EndDay, S::None);
    Run(1.0);
    // Before any other check: the counts are not even typed.
    ASSERT_TRUE(Tap("CloseDayForm/SaveBtn"));
    EXPECT_EQ(Said(), "Antes de cerrar el día envíe o descarte las operaciones pendientes.");
    EXPECT_EQ(SaidTitle(), "Cerrar día");
    Answer("OkBtn");
    EXPECT_TRUE(Shown("CloseDayForm"));
  }
  Queue().Discard(Queue().Entries().front().Id());
  ASSERT_TRUE(Tap("CloseDayForm/SaveBtn"));
  Run(0.5);
  // Shows only that the queue no longer blocks the closing. The counts are still empty, so another
  // message may well appear.
  EXPECT_NE(Said(), "Antes de cerrar el día envíe o descarte las operaciones pendientes.");
}

}  // namespace
}  // namespace Velmora::Testing
