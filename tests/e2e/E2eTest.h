#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "harness/AppSession.h"
#include "harness/DevServer.h"
#include "harness/TempDir.h"

namespace Velmora::E2e {

// One test: a devserver of its own (in memory, demo seed) and the app on it,
// with a fresh data folder. Each test runs in a ctest entry of its own under
// a private session bus with an unlocked key store (with-keyring.sh).
class E2eTest : public ::testing::Test {
 protected:
  using Json = AppSession::Json;

  static constexpr const char* kDriver = "conductor1@demo.velmora.es";
  static constexpr const char* kPassword = "velmora-demo";

  // Starts the server with --memory --seed demo and these options.
  void StartServer(const std::vector<std::string>& options = {});
  // Starts (or restarts) the app on the server as production root.
  AppSession& StartApp(const std::vector<std::string>& extra = {}, bool window = false);
  // Ends the app with "quit"; its exit status.
  int QuitApp();

  // Photos kept as the camera took them (the setting StampPhotos=0), for a
  // test that finds its sample picture on the server; before StartApp.
  void KeepPhotosAsTaken();

  // From the login screen to the dashboard.
  void LogIn(const std::string& user = kDriver, const std::string& password = kPassword);

  // From the dashboard: a sale of `units` butane at 18,50 €, saved.
  void FillSale(int units);

  // Waits (up to `seconds`) for the dialog saying the save was kept on the
  // phone, and closes it: `form` gone, the dashboard, as after a save.
  void ExpectKept(const std::string& form, double seconds = 20);

  // Lets the app run past the screens' quick-succession retries (a show or
  // hide that came too soon runs again 0.95 s later), so that what is shown
  // now stays shown.
  void Settle();

  // Programs the server (started with --faults) to answer `rule`'s requests
  // its way; ClearFaults drops every rule.
  void Fault(const Json& rule);
  void ClearFaults();
  // A rule refusing `method path` with `status` and the server's `reason`,
  // as the office's server words it.
  static Json Refusal(const std::string& path, const std::string& method, int status, const std::string& reason);

  // Fails the test with the answer when it is not ok.
  static void ExpectOk(const Json& answer);
  // How often `what` occurs in `text`.
  static int CountOf(const std::string& text, const std::string& what);
  // Until the server has logged `what` `count` times (it logs a request
  // before it answers it); false after 15 s.
  bool ServerLogged(const std::string& what, int count) const;
  std::string AppLog() const;

  TempDir dir;
  std::string dataDir = dir.File("data");
  std::unique_ptr<DevServer> server;
  std::unique_ptr<AppSession> app;
  int launches = 0;
};

}  // namespace Velmora::E2e
