// velmora-tour: a scripted walk through the app against the development
// server, for machines without a display (./velmora demo --tour). It starts
// the demo server and the app (rendering offscreen), drives the app through
// its automation protocol like a driver would, saves a screenshot of every
// step and says what it did.
//
//   velmora-tour --out DIR --data DIR [--bin DIR]
//
// --data is the demo's folder (the server keeps its database in server/, the
// app its settings in app/); --bin is where velmora and velmora-devserver
// are (default: next to this program). Run it under a private session bus
// with an unlocked key store (tests/e2e/with-keyring.sh).

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "harness/AppSession.h"
#include "harness/DevServer.h"
#include "harness/LoopbackHttp.h"

namespace fs = std::filesystem;
using Velmora::E2e::AppSession;
using Velmora::E2e::DevServer;
using Json = AppSession::Json;

namespace {

constexpr const char* kDriver = "conductor1@demo.velmora.es";
constexpr const char* kPassword = "velmora-demo";
// Long enough for a screen's entrance (0.5 s) and the guard against shows
// and hides in quick succession (0.6 s).
constexpr double kSettle = 0.7;

struct Options {
  std::string out;
  std::string data;
  std::string bin;
};

// A screen the dashboard leads to: the button, the screen and its picture.
struct Visit {
  const char* button;
  const char* screen;
  const char* file;
  const char* what;
};

const Visit kVisits[] = {
    {"RegisterSaleBtn", "RegisterSaleForm", "sale", "the sale form"},
    {"RegisterDeliveryBtn", "RegisterDeliveryForm", "delivery", "the sale without payment"},
    {"RegisterFaultyBtn", "RegisterReturnForm", "return", "the return form"},
    {"RegisterExpenseBtn", "RegisterExpenseForm", "expense", "the expense form"},
    {"RegisterIncomeBtn", "RegisterIncomeForm", "income", "the income form"},
    {"RegisterIncidenceBtn", "RegisterIncidenceForm", "incidence", "the incidence form"},
    {"AditionalLoadBtn", "AditionalLoadForm", "additional-load", "the additional load"},
    {"ChangeVehicleBtn", "VehicleChangeForm", "vehicle-change", "the vehicle change"},
    {"MessagesBtn", "MessagesForm", "messages", "the messages"},
    {"ReportBtn", "ReportForm", "report", "the day's activity"},
    {"HistoryBtn", "ReportForm", "history", "the history"},
    {"BeginDayBtn", "BeginDayForm", "begin-day", "the begin-day form"},
    {"EndDayBtn", "CloseDayForm", "close-day", "the close-day screen"},
};

class Tour {
 public:
  explicit Tour(Options options) : _o(std::move(options)) {}

  int Run() {
    fs::create_directories(_o.out);
    for (const auto& entry : fs::directory_iterator(_o.out)) {
      if (entry.path().extension() == ".png") fs::remove(entry.path());
    }
    fs::create_directories(_o.data + "/server");
    fs::create_directories(_o.data + "/app");
    Say("Demo server: velmora-devserver --seed demo, data in " + _o.data + "/server");
    _server = std::make_unique<DevServer>(
        _o.bin + "/velmora-devserver",
        std::vector<std::string>{"--data", _o.data + "/server", "--seed", "demo", "--faults"});
    if (!_server->Started()) return Fail("the demo server did not start: " + _server->FirstLine());
    Say("  listening on " + _server->Root());

    StartUp();
    if (_failed) return Finish();
    WrongPassword();
    LogIn();
    if (_failed) return Finish();
    Dashboard();
    Menu();
    ProfileMenu();
    for (const Visit& visit : kVisits) Screen(visit);
    Restart();
    CloseSession();
    UpdateDialog();
    Maintenance();
    return Finish();
  }

 private:
  // --- steps -------------------------------------------------------------

  void StartUp() {
    // The server answers the first question slowly, so the loading panel can
    // be seen.
    Fault(R"({"path": "application", "method": "GET", "status": 0, "delayMs": 2000, "times": 1})");
    Launch({});
    Step("Start-up: the app asks the server whether it is up to date (loading panel)");
    if (Expect(_app->WaitFor("Loading", true, 10))) Shot("loading");
    Step("No session stored: the login screen, on the development server");
    if (Expect(_app->WaitFor("LoginForm", true, 15))) Shot("login");
  }

  void WrongPassword() {
    Step("Login with a wrong password: the server refuses it");
    Expect(_app->Type("LoginForm/LoginInput", kDriver));
    Expect(_app->Type("LoginForm/PasswordInput", "contraseña-equivocada"));
    Expect(_app->Tap("LoginForm/SaveBtn"));
    if (Expect(_app->WaitFor("Dialog/Message", true))) {
      Shot("wrong-password");
      Say("  dialog: " + OneLine(_app->Text("Dialog/Message")));
    }
    Expect(_app->Tap("Dialog/OkBtn"));
    Expect(_app->WaitFor("Dialog", false));
  }

  void LogIn() {
    Step(std::string("Login as the demo driver ") + kDriver + " / " + kPassword);
    Expect(_app->Type("LoginForm/PasswordInput", kPassword));
    Expect(_app->Tap("LoginForm/SaveBtn"));
    Expect(_app->WaitFor("DashboardForm", true));
    Expect(_app->WaitFor("Loading", false));
  }

  void Dashboard() {
    Step("The dashboard: the day, the vehicle's stock, the operations");
    Shot("dashboard");
    if (_app->Active("DashboardForm/ShowDailyReportBtn")) {
      Step("The daily report, open on the dashboard");
      Expect(_app->Tap("DashboardForm/ShowDailyReportBtn"));
      Expect(_app->Wait(2.0));
      Shot("daily-report");
      if (_app->Active("DashboardForm/HideDailyReportBtn")) {
        Expect(_app->Tap("DashboardForm/HideDailyReportBtn"));
        Expect(_app->Wait(kSettle));
      }
    }
  }

  void Menu() {
    if (!_app->Active("Menus/MenuBtn")) return;
    Step("The main menu");
    Expect(_app->Tap("Menus/MenuBtn"));
    if (Expect(_app->WaitFor("Menus/MenuOption_closedialog", true))) Shot("menu");
    Expect(_app->Tap("Menus/MenuOption_closedialog"));
    Expect(_app->WaitFor("Menus/MainMenuRect", false));
    Expect(_app->Wait(kSettle));
  }

  // The profile menu, its personal data form and its password form.
  void ProfileMenu() {
    if (!_app->Active("Menus/MenuBtn") || !_app->Get("Menus/MenuOption_profile").value("ok", false)) return;
    struct Page {
      const char* option;
      const char* shown;
      const char* close;
      const char* file;
      const char* what;
    };
    const Page pages[] = {
        {nullptr, "Menus/ProfileMainRect", "Menus/ProfileMainRect/MenuOption_profile", "profile-menu", "The profile menu"},
        {"Menus/ProfileMainRect/MenuOption_profiledata", "Menus/ProfileDataRect", "Menus/ProfileDataCloseBtn",
         "profile-data", "The profile menu: personal data"},
        {"Menus/ProfileMainRect/MenuOption_changepwd", "Menus/ProfileChangePwdRect", "Menus/ProfileChangePwdCloseBtn",
         "change-password", "The profile menu: change of password"},
    };
    for (const Page& page : pages) {
      Step(page.what);
      Expect(_app->Tap("Menus/MenuBtn"));
      Expect(_app->WaitFor("Menus/MenuOption_profile", true));
      Expect(_app->Tap("Menus/MenuOption_profile"));
      if (!Expect(_app->WaitFor("Menus/ProfileMainRect", true))) return;
      if (page.option != nullptr) Expect(_app->Tap(page.option));
      if (Expect(_app->WaitFor(page.shown, true))) Shot(page.file);
      Expect(_app->Tap(page.close));
      Expect(_app->WaitFor("Menus/ProfileMenuRect", false));
      Expect(_app->Wait(kSettle));
    }
  }

  void Screen(const Visit& visit) {
    const std::string button = std::string("DashboardForm/") + visit.button;
    if (!_app->Active("DashboardForm") || !_app->Active(button)) {
      Say(std::string("  (no ") + visit.button + " on the dashboard now: " + visit.what + " skipped)");
      return;
    }
    Step(std::string("From the dashboard to ") + visit.what);
    Expect(_app->Tap(button));
    if (!Expect(_app->WaitFor(visit.screen, true, 10))) return;
    Expect(_app->WaitFor("Loading", false));
    Shot(visit.file);
    Back(visit.screen);
  }

  // Back to the dashboard: the screen's own back button (which may first lead
  // to the screen it came from), or the menu's home entry.
  void Back(const std::string& screen) {
    bool home = false;
    for (int attempt = 0; attempt < 3 && !home; ++attempt) {
      const std::string back = screen + "/BackBtn";
      if (_app->Active(back)) {
        Expect(_app->Tap(back));
      } else if (_app->Active("Menus/MenuBtn")) {
        Expect(_app->Tap("Menus/MenuBtn"));
        Expect(_app->WaitFor("Menus/MenuOption_home", true));
        Expect(_app->Tap("Menus/MenuOption_home"));
      }
      home = AtDashboard(screen);
    }
    if (!home) Problem("could not get back to the dashboard from " + screen);
    Expect(_app->Wait(kSettle));
  }

  // Waits a little for the screen to go and the dashboard to be shown.
  bool AtDashboard(const std::string& screen) {
    return _app->WaitFor(screen, false, 1.5).value("ok", false) &&
           _app->WaitFor("DashboardForm", true, 3).value("ok", false) &&
           _app->WaitFor("Loading", false, 3).value("ok", false);
  }

  void Restart() {
    Step("Quit and start again: the stored session is restored without the login screen");
    Quit();
    Launch({});
    bool sawLogin = false;
    for (int i = 0; i < 2000 && !_app->Active("DashboardForm"); ++i) {
      sawLogin = sawLogin || _app->Active("LoginForm");
      usleep(10000);
    }
    if (!Expect(_app->WaitFor("DashboardForm", true, 5))) return;
    Expect(_app->WaitFor("Loading", false));
    Shot("session-restored");
    if (sawLogin) Problem("the login screen showed on the way");
  }

  void CloseSession() {
    if (!_app->Active("Menus/MenuBtn")) return;
    Step("Close the session from the menu: back to the login screen");
    Expect(_app->Tap("Menus/MenuBtn"));
    Expect(_app->WaitFor("Menus/MenuOption_closesession", true));
    Expect(_app->Tap("Menus/MenuOption_closesession"));
    if (Expect(_app->WaitFor("LoginForm", true))) Shot("session-closed");
    Quit();
  }

  void UpdateDialog() {
    Step("An app older than the server's: the update dialog");
    Launch({"--version-text", "0.9.0"});
    if (Expect(_app->WaitFor("UpdateDialogForm/UpdateAppBtn", true, 15))) Shot("update-dialog");
    Expect(_app->Tap("UpdateDialogForm/CloseAppBtn"));
    if (_app->WaitForExit() != 0) Problem("the app did not close from the update dialog");
    _app.reset();
  }

  void Maintenance() {
    Step("A server in maintenance: the app only lets the driver close it");
    DevServer maintenance(_o.bin + "/velmora-devserver",
                          {"--memory", "--seed", "demo", "--maintenance",
                           "Estamos actualizando el servidor. Vuelva a intentarlo en unos minutos."});
    if (!maintenance.Started()) {
      Problem("the second server did not start");
      return;
    }
    Launch({}, maintenance.Root());
    if (Expect(_app->WaitFor("UpdateDialogForm/Maintenance", true, 15))) Shot("maintenance");
    Expect(_app->Tap("UpdateDialogForm/CloseAppBtn"));
    if (_app->WaitForExit() != 0) Problem("the app did not close from the maintenance dialog");
    _app.reset();
  }

  // --- helpers -----------------------------------------------------------

  void Launch(const std::vector<std::string>& extra, const std::string& root = {}) {
    AppSession::Options options;
    options.program = _o.bin + "/velmora";
    options.window = true;
    options.args = {"--data", _o.data + "/app", "--dev-root", root.empty() ? _server->Root() : root, "--development"};
    options.args.insert(options.args.end(), extra.begin(), extra.end());
    options.logPath = _o.out + "/app.log";
    _app = std::make_unique<AppSession>(std::move(options));
    if (!_app->Started()) Problem("the app did not start");
  }

  void Quit() {
    if (!_app) return;
    if (_app->Quit() != 0) Problem("the app did not quit cleanly");
    _app.reset();
  }

  void Fault(const std::string& rule) {
    if (Velmora::E2e::PostJson(_server->Root(), "_faults", rule) != 201) {
      Say("  (the loading panel may pass too fast to see)");
    }
  }

  void Shot(const std::string& name) {
    Expect(_app->Wait(kSettle));
    char file[300];
    std::snprintf(file, sizeof file, "%s/%02d-%s.png", _o.out.c_str(), ++_shots, name.c_str());
    if (Expect(_app->Screenshot(file))) Say(std::string("  screenshot ") + file);
  }

  void Step(const std::string& what) { Say("[" + std::to_string(++_steps) + "] " + what); }
  static void Say(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
  }
  static std::string OneLine(std::string text) {
    for (auto& c : text) {
      if (c == '\n') c = ' ';
    }
    return text;
  }

  bool Expect(const Json& answer) {
    if (answer.value("ok", false)) return true;
    Problem(answer.value("error", answer.dump()));
    return false;
  }
  void Problem(const std::string& what) {
    _failed = true;
    Say("  PROBLEM: " + what);
  }
  int Fail(const std::string& what) {
    Problem(what);
    return Finish();
  }
  int Finish() {
    Quit();
    if (_server) _server->Stop();
    Say("");
    Say(std::to_string(_shots) + " screenshots in " + _o.out + (_failed ? "; some steps had problems (above)" : ""));
    return _failed ? 1 : 0;
  }

  Options _o;
  std::unique_ptr<DevServer> _server;
  std::unique_ptr<AppSession> _app;
  int _steps = 0;
  int _shots = 0;
  bool _failed = false;
};

std::string OwnFolder() {
  std::error_code error;
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  return error ? std::string(".") : self.parent_path().string();
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  options.bin = OwnFolder();
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (i + 1 < argc && (arg == "--out" || arg == "--data" || arg == "--bin")) {
      const std::string value = argv[++i];
      (arg == "--out" ? options.out : arg == "--data" ? options.data : options.bin) = value;
    } else {
      std::fprintf(stderr, "usage: velmora-tour --out DIR --data DIR [--bin DIR]\n");
      return 2;
    }
  }
  if (options.out.empty() || options.data.empty()) {
    std::fprintf(stderr, "usage: velmora-tour --out DIR --data DIR [--bin DIR]\n");
    return 2;
  }
  return Tour(std::move(options)).Run();
}
