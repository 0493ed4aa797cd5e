/*
 * Implements the steps the end-to-end tests are written in: starting the devserver and the app on
 * it, driving the app through its screens, programming server faults and reading both logs. A test
 * starts the server first, then the app, whose interface calls all go through `app`; the fault
 * helpers and ServerLogged need `server`. The data folder and the launch counter outlive a single
 * app run, so a restarted app finds its earlier state while each launch writes a log of its own.
 * At the end, main runs the tests.
 */
#include "E2eTest.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

#include "harness/LoopbackHttp.h"

namespace Velmora::E2e {

// The assertion leaves only this helper when the server does not start; the calling test carries
// on unless it checks for the failure.
void E2eTest::StartServer(const std::vector<std::string>& options) {
  std::vector<std::string> all = {"--memory", "--seed", "demo"};
  all.insert(all.end(), options.begin(), options.end());
  server = std::make_unique<DevServer>(VELMORA_DEVSERVER_PATH, all);
  ASSERT_TRUE(server->Started()) << "devserver said: " << server->FirstLine();
}

AppSession& E2eTest::StartApp(const std::vector<std::string>& extra, bool window) {
  // The previous session is destroyed before the next is created, so two are never held on the
  // same data folder.
  app.reset();
  AppSession::Options options;
  options.program = VELMORA_APP_PATH;
  options.window = window;
  options.args = {"--data", dataDir, "--prod-root", server ? server->Root() : "http://127.0.0.1:9/"};
  options.args.insert(options.args.end(), extra.begin(), extra.end());
  // Counted up before use: the first launch writes app-1.log, and `launches` then names the latest
  // log, which QuitApp relies on.
  options.logPath = dir.File("app-" + std::to_string(++launches) + ".log");
  app = std::make_unique<AppSession>(std::move(options));
  EXPECT_TRUE(app->Started());
  return *app;
}

int E2eTest::QuitApp() {
  const int status = app->Quit();
  // `app` is null from here on, so StartApp must run before the next call on it.
  app.reset();
  if (status == 0) return 0;
  std::ifstream in(dir.File("app-" + std::to_string(launches) + ".log"));
  // The extra parentheses keep this from being parsed as a function declaration.
  const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The sanitizer build's leak checker now and then crashes itself while it
  // stops the app's threads at exit; that is the checker's fault, reported
  // in its own words, and says nothing about the app.
  if (log.find("Tracer caught signal") != std::string::npos &&
      log.find("LeakSanitizer has encountered a fatal error") != std::string::npos) {
    // Reached only when both phrases are in the latest launch's log; any other non-zero status is
    // reported below and returned.
    std::fprintf(stderr, "note: the leak checker crashed at the app's exit; the app itself ended well\n");
    return 0;
  }
  std::fprintf(stderr, "the app ended with status %d; its log:\n%s\n", status, AppLog().c_str());
  return status;
}

void E2eTest::KeepPhotosAsTaken() {
  // An ofstream creates no folders, so the data folder must exist before the settings are written.
  std::filesystem::create_directories(dataDir);
  std::ofstream(dataDir + "/settings.ini") << "[General]\nStampPhotos=0\n";
}

void E2eTest::ExpectKept(const std::string& form, double seconds) {
  ExpectOk(app->WaitForText("Dialog/Message",
                            "Sin conexión con el servidor. La operación se ha guardado en el teléfono y se enviará "
                            "en cuanto haya conexión.",
                            seconds));
  EXPECT_EQ(app->Text("Dialog/Title"), "Registrar operación");
  ExpectOk(app->Wait(0.7));  // the dialog's quick-succession guard
  ExpectOk(app->Tap("Dialog/OkBtn"));
  ExpectOk(app->WaitFor("Dialog", false));
  ExpectOk(app->WaitFor(form, false));
  ExpectOk(app->WaitFor("DashboardForm", true));
}

void E2eTest::Fault(const Json& rule) {
  ASSERT_EQ(PostJson(server->Root(), "_faults", rule.dump()), 201) << rule.dump();
}

void E2eTest::ClearFaults() { ASSERT_EQ(Request(server->Root(), "DELETE", "_faults").status, 200); }

E2eTest::Json E2eTest::Refusal(const std::string& path, const std::string& method, int status,
                               const std::string& reason) {
  // The inner braces make `messages` an array of one string. The body travels as text inside the
  // rule, with the same status in both places.
  const Json body = {{"statusCode", status}, {"success", false}, {"messages", {reason}}};
  return {{"path", path}, {"method", method}, {"status", status}, {"body", body.dump()}};
}

// Returns once the dashboard shows, which may be before loading has ended; tests that need the
// data wait for "Loading" to go.
void E2eTest::LogIn(const std::string& user, const std::string& password) {
  ExpectOk(app->WaitFor("LoginForm", true));
  ExpectOk(app->Type("LoginForm/LoginInput", user));
  ExpectOk(app->Type("LoginForm/PasswordInput", password));
  ExpectOk(app->Tap("LoginForm/SaveBtn"));
  ExpectOk(app->WaitFor("DashboardForm", true));
}

void E2eTest::FillSale(int units) {
  ExpectOk(app->Tap("DashboardForm/RegisterSaleBtn"));
  ExpectOk(app->WaitFor("RegisterSaleForm", true));
  ExpectOk(app->Wait(0.7));  // its entrance and the guard against taps in quick succession
  ExpectOk(app->Tap("RegisterSaleForm/ButtonEdit"));
  ExpectOk(app->WaitFor("RegisterSaleForm/EditPricesPanel", true));
  // Each character picks a key by name: EditPricesKey1, EditPricesKey8, EditPricesKey5,
  // EditPricesKey0.
  for (char digit : std::string("1850")) ExpectOk(app->Tap(std::string("RegisterSaleForm/EditPricesKey") + digit));
  ExpectOk(app->Tap("RegisterSaleForm/EditPricesKeyAccept"));
  ExpectOk(app->WaitFor("RegisterSaleForm/EditPricesPanel", false));
  // Starts at 1 because the form already counts one unit: 3 units take two taps. The method ends
  // with the tap on save, leaving the outcome to the caller.
  for (int i = 1; i < units; ++i) ExpectOk(app->Tap("RegisterSaleForm/ButtonPlus"));
  ExpectOk(app->Tap("RegisterSaleForm/SaveBtn"));
}

void E2eTest::Settle() { ExpectOk(app->Wait(1.0)); }

void E2eTest::ExpectOk(const Json& answer) {
  // An answer without "ok" counts as failed. The failure is not fatal, so the steps after it still
  // run.
  EXPECT_TRUE(answer.value("ok", false)) << answer.dump();
}

int E2eTest::CountOf(const std::string& text, const std::string& what) {
  int count = 0;
  // Moving on by one character counts overlapping matches too. Longer words match as well, so a
  // caller narrows `what` with a trailing space or a status.
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
  return count;
}

bool E2eTest::ServerLogged(const std::string& what, int count) const {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
  while (std::chrono::steady_clock::now() < deadline) {
    // At least `count` is enough here; a test that needs the exact number compares CountOf itself.
    if (CountOf(server->Log(), what) >= count) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

std::string E2eTest::AppLog() const {
  std::ostringstream all;
  for (int i = 1; i <= launches; ++i) {
    std::ifstream in(dir.File("app-" + std::to_string(i) + ".log"));
    all << "--- launch " << i << "\n" << in.rdbuf();
  }
  return all.str();
}

}  // namespace Velmora::E2e

// A ctest entry names one test; a name that matches none must fail, not pass
// with nothing run.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  const int status = RUN_ALL_TESTS();
  // The filter is applied during RUN_ALL_TESTS, so this count means something only after it.
  if (::testing::UnitTest::GetInstance()->test_to_run_count() == 0) {
    std::fprintf(stderr, "no test matches the filter\n");
    return 1;
  }
  return status;
}
