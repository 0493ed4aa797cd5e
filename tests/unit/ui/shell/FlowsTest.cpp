/*
 * Calls the manager's operations as a logged-in driver and checks three things for each: the
 * requests that leave, the dialog that opens and the screen the app ends on. ChangeSection first
 * sets the screen and, with its second argument, the section to go back to, which decides where a
 * saved operation lands. The table tests run their rows one after another in the same app, so each
 * round sets up its own section, and its session where needed, before it starts.
 */
#include <nlohmann/json.hpp>

#include "api/StorageKeys.h"
#include "ui/AppFixture.h"
#include "scene/InputField.h"
#include "ui/shell/DialogUI.h"

namespace Velmora::Testing {
namespace {

using S = ZidodAzuvuzaAppSections;

class Flows : public AppFixture {
 protected:
  void SetUp() override {
    StartWithADriver();
  }
  // Answers what has a route, including the refresh that follows a save, then gives the screens
  // time to change.
  void Settle() {
    http.Flush();
    Run(2.0);
  }
  // Empty while the dialog is hidden, so that a title left over from a closed dialog cannot
  // satisfy a check.
  std::string ShownTitle() { return Shown("Dialog") ? manager().Dialog->Title->Text() : ""; }
  static Models::Activity Sale(int id) {
    Models::Activity activity;
    activity.id = id;
    activity.operation = static_cast<int>(Operations::SALE);
    activity.payload = "envase";
    return activity;
  }
  // The reply's message carries the new activity's id before the semicolon, as in "57;ok"; the
  // photo's upload later uses that id in its path.
  static std::string Accepted(int id) {
    return nlohmann::json{{"statusCode", 201}, {"success", true}, {"messages", {std::to_string(id) + ";ok"}}}.dump();
  }
};

TEST_F(Flows, FailuresShowTheFlowsTitleAndStayOnTheScreen) {
  // Each row names the flow's title, how to start it and the first request it must send. That
  // request is the one refused, so no flow gets as far as its refresh.
  struct Case {
    const char* title;
    std::function<void(Manager&)> start;
    const char* method;
    const char* path;
  } cases[] = {
      // A kind that needs the network: a sale would be kept on the phone.
      {"Registrar operación",
       [](Manager& m) { m.RegisterOperation(Operations::BEGIN_DAY, "1;0;0;0;0;0;0;S2", 0, Decimal(), 0, 0); },
       "POST", "/api/v1/activities"},
      {"Actualizar operación", [](Manager& m) { m.UpdateOperation(Sale(9), "", 1, Decimal(), 1, 1); }, "POST",
       "/api/v1/activities"},
      {"Eliminar actividad", [](Manager& m) { m.DeleteOperation(Sale(9)); }, "DELETE", "/api/v1/activities/9"},
      {"Cambiar vehículo",
       [](Manager& m) {
         Models::Vehicle v;
         // The id is all the request needs: it becomes the 3 in the path.
         v.id = 3;
         m.ChangeVehicle(v);
       },
       "POST", "/api/v1/vehicles/3/assign"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    // The sale form serves as the starting screen for every row, whatever it saves, because what
    // matters is that a failure leaves that screen where it was.
    manager().ChangeSection(S::RegisterSale, S::None);
    Run(2.0);
    c.start(manager());
    EXPECT_TRUE(Shown("Loading"));
    // Fatal, so that the 500 is not given to some other request.
    ASSERT_EQ(http.Last().request.method, c.method);
    EXPECT_EQ(http.Last().request.url, std::string("https://prod.test") + c.path);
    http.RespondNext(500, Refusal(500, "Fallo en el servidor"));
    Run(2.0);
    EXPECT_FALSE(Shown("Loading"));
    EXPECT_EQ(ShownTitle(), c.title);
    // The reason alone: the code of a failure on the way there has no text.
    EXPECT_EQ(manager().Dialog->Message->Text(), "Fallo en el servidor");
    EXPECT_TRUE(Shown("RegisterSaleForm"));
  }
}

// What a failed save shows: the server's reasons or what became of the
// request, in Spanish, after the code's text when it has one; never a
// status line, the HTTP stack's English, the request's name or blank lines
// at either end.
TEST_F(Flows, ErrorDialogsReadAsSpanishParagraphs) {
  // All rows send the same update and differ only in how it fails. The answer gets the pending
  // request's index, since some rows respond and others break the transport.
  struct Case {
    const char* what;
    std::function<void(std::size_t)> answer;
    const char* text;
  } cases[] = {
      {"the server is down",
       [&](std::size_t i) { http.FailTransport(i, Platform::TransportFailure::ConnectionRefused); },
       "El servidor no acepta la conexión."},
      {"a cut connection",
       [&](std::size_t i) { http.FailTransport(i, Platform::TransportFailure::ConnectionClosed); },
       "El servidor ha cerrado la conexión."},
      {"refused with reasons", [&](std::size_t i) { http.Respond(i, 400, Refusal(400, "Producto no válido")); },
       "Producto no válido"},
      {"refused without a reason", [&](std::size_t i) { http.Respond(i, 403, ""); },
       "No tiene permiso para esta operación."},
      {"an answered refusal",
       [&](std::size_t i) {
         // The HTTP status is 200 and the refusal sits in the body. The flow reads it as a
         // failure, and here the code does have a text, "ERROR: ", which comes before the reason
         // with a blank line between.
         http.Respond(i, 200, R"({"statusCode":409,"success":false,"messages":["Operación repetida"]})");
       },
       "ERROR: \n\nOperación repetida"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    manager().ChangeSection(S::RegisterSale, S::None);
    Run(2.0);
    // Parse gives a value that may be absent; the literal is a valid number, so it can be
    // dereferenced directly.
    manager().UpdateOperation(Sale(9), "", 1, *Decimal::Parse("16.50"), 2, 2);
    c.answer(http.OldestPending());
    Run(2.0);
    EXPECT_EQ(ShownTitle(), "Actualizar operación");
    EXPECT_EQ(manager().Dialog->Message->Text(), c.text);
  }

  // With neither a code's text nor a reason, the general text.
  manager().UpdateDataResult(ErrorCodes::NO_ERROR, "");
  Run(2.0);
  // A reason made of a lone line feed counts as no reason. As this code has no text either, the
  // general sentence fills a dialog that would otherwise be empty.
  manager().UpdateDataResult(ErrorCodes::MALFORMED_REQUEST, "\n");
  Run(2.0);
  EXPECT_EQ(ShownTitle(), "Actualizar datos");
  EXPECT_EQ(manager().Dialog->Message->Text(), "Ha ocurrido un error. Inténtelo de nuevo.");
}

TEST_F(Flows, ADeadSessionIsToldThenForgottenAndEndsOnTheLoginScreen) {
  // No token left to refresh: the client reports the session as expired.
  struct Case {
    const char* title;
    S from;
    std::function<void(Manager&)> start;
  } cases[] = {
      {"Registrar operación", S::RegisterSale,
       [](Manager& m) { m.RegisterOperation(Operations::SALE, "", 1, *Decimal::Parse("16.50"), 2, 2); }},
      {"Actualizar operación", S::RegisterSale, [](Manager& m) { m.UpdateOperation(Sale(9), "", 1, Decimal(), 1, 1); }},
      {"Eliminar actividad", S::RegisterSale, [](Manager& m) { m.DeleteOperation(Sale(9)); }},
      {"Cambiar vehículo", S::VehicleChange,
       [](Manager& m) {
         Models::Vehicle v;
         v.id = 3;
         m.ChangeVehicle(v);
       }},
      {"Actualizar datos", S::Dashboard, [](Manager& m) { m.UpdateData(); }},
  };
  // Stored once for all rows: the end of a session erases the token and the session's id but not
  // these two, and the last checks of each round rely on that.
  settings.SetText(StorageKeys::kLastUserName, "conductor1@demo.velmora.es");
  secure.SetText(StorageKeys::kLastPassword, "velmora-demo");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    manager().ChangeSection(c.from, S::None);
    Run(2.0);
    // Put back in every round, because the row before has just had them erased.
    secure.SetInt(StorageKeys::kSessionId, 4);
    secure.SetText(StorageKeys::kAccessToken, "access-token-1");
    c.start(manager());
    // A single 401 is enough. With no refresh token there is no second attempt, so the expiry is
    // reported from this answer.
    http.RespondNext(401, Refusal(401, "Accesstoken expirado"));
    Run(2.0);
    EXPECT_FALSE(Shown("Loading"));
    ASSERT_EQ(ShownTitle(), c.title);
    EXPECT_EQ(manager().Dialog->Message->Text(), "Su sesión ha caducado, debe identificarse de nuevo");
    EXPECT_EQ(secure.GetText(StorageKeys::kAccessToken), "");
    // The default passed is 0, so reading -1 shows that the value was really written and not
    // merely missing.
    EXPECT_EQ(secure.GetInt(StorageKeys::kSessionId, 0), -1);
    EXPECT_EQ(secure.GetText(StorageKeys::kLastPassword), "velmora-demo") << "the remembered password stays";

    manager().Dialog->OkBtn->Click();
    Run(2.0);
    EXPECT_TRUE(Shown("LoginForm"));
    EXPECT_FALSE(Shown("Dialog"));
    // The form comes back filled from the stores, so the driver can log in again without typing.
    EXPECT_EQ(Find<Scene::InputField>("LoginForm/LoginInput")->Text(), "conductor1@demo.velmora.es");
    EXPECT_EQ(Find<Scene::InputField>("LoginForm/PasswordInput")->Text(), "velmora-demo");
  }
}

TEST_F(Flows, SuccessfulResultsRouteAsEachFlowSays) {
  RouteEmptySync();
  // Serves the registration and the update alike, since both post to the same path.
  http.Route("POST", "/api/v1/activities", 201, Accepted(57));
  http.Route("DELETE", "/api/v1/activities/9", 204, "");

  // A new registration goes back where its form was opened from.
  manager().ChangeSection(S::RegisterSale, S::None);
  Run(2.0);
  manager().RegisterOperation(Operations::SALE, "", 1, *Decimal::Parse("16.50"), 2, 2);
  Settle();
  EXPECT_TRUE(Shown("DashboardForm"));

  // An update returns to the list it was opened from, which stays the target.
  manager().ChangeSection(S::History, S::History);
  Run(2.0);
  manager().EditActivity(Sale(9), S::History);
  Run(2.0);
  // Answered with a 201 like a new registration; it is the flow, not the status, that sends the
  // app back to the list.
  manager().UpdateOperation(Sale(9), "", 1, Decimal(), 1, 1);
  Settle();
  EXPECT_TRUE(Shown("ReportForm"));
  EXPECT_EQ(manager().GoBackToThisSection, S::History);

  // A deletion always lands on the day's report.
  manager().EditActivity(Sale(9), S::History);
  Run(2.0);
  manager().DeleteOperation(Sale(9));
  Settle();
  EXPECT_TRUE(Shown("ReportForm"));
  EXPECT_EQ(manager().GoBackToThisSection, S::History) << "the day's report, whatever list it came from";

  // A vehicle change opened from the begin-day form returns to it.
  http.Route("POST", "/api/v1/vehicles/3/assign", 200, EmptyList("vehicles"));
  // The second argument makes the begin-day form the place to return to, in contrast to the sale
  // above, which ends on the dashboard.
  manager().ChangeSection(S::VehicleChange, S::BeginDay);
  Run(2.0);
  Models::Vehicle vehicle;
  vehicle.id = 3;
  manager().ChangeVehicle(vehicle);
  Settle();
  EXPECT_TRUE(Shown("BeginDayForm"));

  // The stock refresh needs no request.
  const std::size_t sent = http.SentCount();
  manager().UpdateVehicleStock();
  Run(2.0);
  EXPECT_EQ(http.SentCount(), sent);
  EXPECT_TRUE(Shown("DashboardForm"));
}

TEST_F(Flows, AnOperationSavedWithoutItsPhotoCountsAsSavedAndSaysSo) {
  files.Write("photo_20240312_101500.jpg", "\xFF\xD8\xFF jpeg");
  const std::string notSent = "Falló el envío del adjunto al servidor";
  const std::string notSaved = "Se guardo la operación pero no se pudo guardar cambios en los adjuntos";
  // An empty photo means that no upload is expected. The incidence refers to photo_missing.jpg,
  // which is never written, so its save goes from the registration straight to the refresh. The
  // reason then differs too: the attachment could not be saved, as opposed to not sent.
  struct Case {
    const char* what;
    std::function<void(Manager&)> save;
    const char* photo;  // the reference's file
    const char* title;
    std::string message;
    const char* lands;
  } cases[] = {
      {"a new expense",
       [](Manager& m) {
         // The text before "[att]" is the operation's own payload; what follows refers to the
         // photo by its file name, which must match the file written above.
         m.RegisterOperation(Operations::EXPENSE, "Gasoil[att]0;photo_20240312_101500.jpg", 0,
                             Decimal::FromInteger(40), 1, 0);
       },
       "photo_20240312_101500.jpg", "Registrar operación",
       "La operación se ha guardado, pero no se ha podido enviar la foto.\n\n" + notSent +
           "\n\nPuede añadirla editando la actividad.",
       "DashboardForm"},
      {"a new incidence: no later way to add it",
       [](Manager& m) {
         m.RegisterOperation(Operations::INCIDENCE, "Rueda pinchada[att]0;photo_missing.jpg", 0, Decimal(), 1, 0);
       },
       "", "Registrar operación", "La operación se ha guardado, pero no se ha podido enviar la foto.\n\n" + notSaved,
       "DashboardForm"},
      {"an edited delivery",
       [](Manager& m) {
         Models::Activity delivery;
         delivery.id = 57;
         delivery.operation = static_cast<int>(Operations::SALE_NO_PAYMENT);
         m.UpdateOperation(delivery, "Bar Central[att]0;photo_20240312_101500.jpg", 1, Decimal(), 2, 2);
       },
       "photo_20240312_101500.jpg", "Actualizar operación",
       "La operación se ha guardado, pero no se ha podido enviar la foto.\n\n" + notSent +
           "\n\nPuede añadirla editando la actividad.",
       "ReportForm"},
  };
  RouteEmptySync();
  for (const auto& c : cases) {
    // The landing screen doubles as the mark of an edit, so a new row that lands on the report is
    // also opened from the history.
    SCOPED_TRACE(c.what);
    // The edit comes from the history, the new ones from the dashboard.
    const bool edit = std::string(c.lands) == "ReportForm";
    manager().ChangeSection(edit ? S::History : S::Dashboard, edit ? S::History : S::None);
    Run(2.0);
    manager().ChangeSection(S::RegisterExpense, S::None);
    Run(2.0);
    // Marks where this row's requests begin, so the counts at the end leave out those of earlier
    // rows.
    const std::size_t start = http.SentCount();
    c.save(manager());
    ASSERT_EQ(http.Last().request.url, "https://prod.test/api/v1/activities");
    http.RespondNext(201, Accepted(57));
    Run(0.1);
    // Tests the first character, so an empty string skips the upload's answer.
    if (*c.photo) {
      ASSERT_EQ(http.Last().request.url, "https://prod.test/api/v1/activities/57/attachment");
      http.RespondNext(200, "");  // the photo never arrived
      Run(0.1);
    }
    EXPECT_TRUE(Shown("Loading"));  // while the data is refreshed
    http.Flush();
    Run(2.0);
    EXPECT_FALSE(Shown("Loading"));
    EXPECT_TRUE(Shown(c.lands));
    EXPECT_FALSE(Shown("RegisterExpenseForm"));
    EXPECT_EQ(ShownTitle(), c.title);
    EXPECT_EQ(manager().Dialog->Message->Text(), c.message);
    // Registered once, refreshed once.
    std::size_t posts = 0, refreshes = 0;
    for (std::size_t i = start; i < http.SentCount(); ++i) {
      const auto& request = http.SentAt(i).request;
      // Compares the whole address and not just the method, so that only registrations count and
      // an upload to the attachment path does not. Each match adds 1.
      posts += request.method == "POST" && request.url == "https://prod.test/api/v1/activities";
      refreshes += request.url == "https://prod.test/api/v1/vehicles";
    }
    EXPECT_EQ(posts, 1u);
    EXPECT_EQ(refreshes, 1u);
    manager().Dialog->OkBtn->Click();
    Run(1.0);
  }
}

TEST_F(Flows, AFailedRefreshAfterASavedOperationStillRoutesOnAndSaysSo) {
  files.Write("photo_20240312_101500.jpg", "\xFF\xD8\xFF jpeg");
  manager().ChangeSection(S::RegisterExpense, S::None);
  Run(2.0);
  manager().RegisterOperation(Operations::EXPENSE, "Gasoil[att]0;photo_20240312_101500.jpg", 0,
                              Decimal::FromInteger(40), 1, 0);
  // The answers follow the order of the requests: registration, photo, refresh. Each short Run
  // lets the next request go out before it is answered.
  http.RespondNext(201, Accepted(57));
  Run(0.1);
  http.RespondNext(200, "");
  Run(0.1);
  http.FailTransport(http.OldestPending(), "Connection reset");
  Run(2.0);
  EXPECT_FALSE(Shown("Loading"));
  EXPECT_TRUE(Shown("DashboardForm"));
  EXPECT_EQ(ShownTitle(), "Registrar operación");
  // rfind from position 0 compares only the beginning, so 0 means that the message starts with
  // this text. The photo's failure leads the message, and the failed refresh is checked through
  // the log.
  EXPECT_EQ(manager().Dialog->Message->Text().rfind("La operación se ha guardado, pero no se ha podido enviar la foto.", 0),
            0u);
  EXPECT_TRUE(log.Contains(Fakes::CapturingLog::Level::Error, "Data refresh after a saved operation"));
}

TEST_F(Flows, AnOperationSavedButNotRefreshedCountsAsSavedAndSaysSo) {
  // The operation and its price are the same in both rows; whether it is an edit decides the
  // section it comes from, the title and the landing screen.
  struct Case {
    const char* what;
    bool edit;
    const char* title;
    const char* lands;
  } cases[] = {
      {"a new sale", false, "Registrar operación", "DashboardForm"},
      {"an edited sale", true, "Actualizar operación", "ReportForm"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    manager().ChangeSection(c.edit ? S::History : S::Dashboard, c.edit ? S::History : S::None);
    Run(2.0);
    manager().ChangeSection(S::RegisterSale, S::None);
    Run(2.0);
    const std::size_t start = http.SentCount();
    if (c.edit) {
      manager().UpdateOperation(Sale(57), "", 1, *Decimal::Parse("16.50"), 2, 2);
    } else {
      manager().RegisterOperation(Operations::SALE, "", 1, *Decimal::Parse("16.50"), 2, 2);
    }
    // The edit is answered with 200 and the new sale with 201, and both must count as saved.
    http.RespondNext(c.edit ? 200 : 201, Accepted(57));
    Run(0.1);
    // Makes sure that the save is through and that the failure below hits the refresh.
    ASSERT_EQ(http.Last().request.url, "https://prod.test/api/v1/vehicles");
    http.FailTransport(http.OldestPending(), Platform::TransportFailure::ConnectionClosed);
    Run(2.0);
    EXPECT_FALSE(Shown("Loading"));
    EXPECT_TRUE(Shown(c.lands));
    EXPECT_FALSE(Shown("RegisterSaleForm"));  // no second save of what the server holds
    EXPECT_EQ(ShownTitle(), c.title);
    EXPECT_EQ(manager().Dialog->Message->Text(),
              "La operación se ha guardado, pero no se han podido actualizar los datos.\n\n"
              "El servidor ha cerrado la conexión.\n\nPulse Actualizar para ver los datos al día.");
    std::size_t posts = 0;
    for (std::size_t i = start; i < http.SentCount(); ++i) {
      // Counting by method is enough here: these sales carry no photo, so a second POST could only
      // be a repeated save.
      posts += http.SentAt(i).request.method == "POST";
    }
    EXPECT_EQ(posts, 1u);
    manager().Dialog->OkBtn->Click();
    Run(1.0);
  }
}

TEST_F(Flows, EndingTheDayAsksFirstAndSendsThePayloadOnlyOnAccept) {
  manager().ChangeSection(S::EndDay, S::None);
  Run(2.0);
  // Incremented by the callback given to EndDay, which has to run when the driver cancels and stay
  // silent on accept: 1 after the first round and still 1 after the second.
  int cancelled = 0;
  const std::size_t sent = http.SentCount();
  manager().EndDay("12;3;1;0;2;1;0;950;300[att]", [&] { ++cancelled; });
  EXPECT_EQ(ShownTitle(), "Finalizar el día");
  EXPECT_EQ(manager().Dialog->Message->Text(),
            "¿Desea finalizar el día?\n\nCompruebe que ha registrado todas las operaciones antes.");
  EXPECT_FALSE(Shown("Loading"));
  Run(1.0);
  manager().Dialog->CancelBtn->Click();
  EXPECT_EQ(cancelled, 1);
  // Nothing has been sent while the question was open, nor by cancelling it.
  EXPECT_EQ(http.SentCount(), sent);

  Run(1.0);
  manager().EndDay("12;3;1;0;2;1;0;950;300[att]", [&] { ++cancelled; });
  Run(1.0);
  manager().Dialog->AcceptBtn->Click();
  EXPECT_EQ(cancelled, 1);
  EXPECT_TRUE(Shown("Loading"));
  // Exactly one request more than before the first question; fatal, because the body parsed next
  // is that request's.
  ASSERT_EQ(http.SentCount(), sent + 1);
  const auto body = nlohmann::json::parse(http.Last().request.body);
  EXPECT_EQ(body["operation"], 2);
  // The "[att]" at the end has no photo behind it and is cut off; the figures before it go out
  // unchanged.
  EXPECT_EQ(body["payload"], "12;3;1;0;2;1;0;950;300");
}

TEST_F(Flows, ProfileAndPasswordSavesTellTheDriverAndReleaseThePanel) {
  manager().UpdateProfile("Lucía", "Martín", "", "", "", "l@x.es", "");
  EXPECT_TRUE(Shown("Loading"));
  // No reply is given to either save: Run alone brings the result, an unexpected error under the
  // flow's own title, with the loading panel gone.
  Run(1.0);
  EXPECT_FALSE(Shown("Loading"));
  EXPECT_EQ(ShownTitle(), "Editar datos personales");
  EXPECT_TRUE(log.Contains(Fakes::CapturingLog::Level::Error, "Error at updateProfile: ERROR_NOT_EXPECTED"));
  Run(1.0);
  manager().Dialog->OkBtn->Click();
  Run(1.0);
  manager().UpdatePassword("s3cr3t-X");
  Run(1.0);
  EXPECT_FALSE(Shown("Loading"));
  EXPECT_EQ(ShownTitle(), "Cambiar contraseña");
  EXPECT_TRUE(log.Contains(Fakes::CapturingLog::Level::Error, "Error at changePwd: ERROR_NOT_EXPECTED"));
  // The log names the call and the error code but must never hold the new password.
  EXPECT_FALSE(log.Contains("s3cr3t-X"));
}

}  // namespace
}  // namespace Velmora::Testing
