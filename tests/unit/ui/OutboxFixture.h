#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "api/Outbox.h"
#include "ui/AppFixture.h"

namespace Velmora::Testing {

// The app on fakes logged in for real (driver 7, tokens for an hour) with a
// day open on vehicle 4, which carries 40 of every product: the start of
// every test of what is kept on the phone. Registrations are never routed,
// so each one waits for the test's answer.
class OutboxFixture : public AppFixture {
 protected:
  using Json = nlohmann::json;
  using S = ZidodAzuvuzaAppSections;

  static constexpr const char* kKeptText =
      "Sin conexión con el servidor. La operación se ha guardado en el teléfono y se enviará en cuanto haya "
      "conexión.";

  void SetUp() override;

  Velmora::Outbox& Queue() { return app->Outbox(); }
  // Logs in as `driver` ("conductor1@..." with id 7 by default) through the
  // login screen's flow, and lets the first refresh end.
  void LogInAs(int driver);
  // What that login and its refresh are answered with (routes added last
  // come after the test's own).
  void RouteLogin(int driver);

  // Closes the session from the dashboard, agreeing to leave what waits;
  // the server answers and the login screen shows.
  void CloseSessionLeavingWhatWaits();

  // The sale form for a new sale of `units` butane, saved.
  void SaveSale(int units);
  // The same, kept on the phone: its registration gets no answer.
  void KeepSale(int units);
  // The registration waiting for an answer, as JSON; null when none.
  Json PendingRegistration() const;
  // Answers the oldest request with a transport failure, a status, or the
  // new activity's id.
  void FailPending(Platform::TransportFailure kind = Platform::TransportFailure::ConnectionRefused);
  void AnswerPending(int status, const std::string& body);
  void AcceptPending(int id);
  // Lets routed refreshes and the screens run.
  void Settle();

  // Requests of a kind since the start of the test.
  std::size_t Count(const std::string& method, const std::string& urlPart) const;
  std::size_t Refreshes() const { return Count("GET", "/api/v1/vehicles"); }

  bool Tap(const std::string& path);
  std::string TextAt(const std::string& path);

  static std::string AcceptedReply(int id);
  // The vehicle the refreshes hand out, and the day's activities (newest first).
  Json vehicle;
  Json activities;
};

}  // namespace Velmora::Testing
