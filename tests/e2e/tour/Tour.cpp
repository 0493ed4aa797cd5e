/*
 * Drives one app process at a time through a fixed walk and reports what went wrong on the way.
 * Run sets the order: it cleans the output, starts the server, launches the app, logs in, and then
 * goes from chapter to chapter with the dashboard as the common starting point. The app's answers
 * mostly pass through Expect, which turns a bad one into a Problem and lets the walk go on.
 * Problem sets _failed, which is never cleared and becomes the exit code in Finish. Helpers that
 * touch _app need a Launch before them; after Quit the pointer is empty until the next one.
 */
#include "Tour.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "chapters/Chapters.h"
#include "harness/LayoutCheck.h"
#include "harness/LoopbackHttp.h"
#include "harness/PdfTools.h"

namespace fs = std::filesystem;

namespace Velmora::Tour {

Tour::Tour(Options options) : _o(std::move(options)) {}
Tour::~Tour() = default;

// Callable only once Run has created the server: _server is null before that.
const std::string& Tour::ServerRoot() const { return _server->Root(); }

// Returns 0 when no problem was noted and 1 otherwise. Only the server, start-up and login can end
// the walk early; a problem inside a later chapter is noted and the next chapter still runs.
// Because _failed is sticky, a problem in WrongPassword also ends the walk at the check after
// LogInAs.
int Tour::Run() {
  fs::create_directories(_o.out);
  // File names carry a running number, so pictures left by a longer or different run would mix
  // with the new ones. Other files in the folder are kept, and subfolders are not entered.
  for (const auto& entry : fs::directory_iterator(_o.out)) {
    if (entry.path().extension() == ".png" || entry.path().extension() == ".pdf") fs::remove(entry.path());
  }
  fs::create_directories(_o.data);
  // A company of its own in memory: every run starts from the same day.
  Say("Demo server: velmora-devserver --memory --seed demo");
  _server = std::make_unique<E2e::DevServer>(_o.bin + "/velmora-devserver",
                                             std::vector<std::string>{"--memory", "--seed", "demo", "--faults"});
  if (!_server->Started()) {
    Problem("the demo server did not start: " + _server->FirstLine());
    return Finish();
  }
  Say("  listening on " + _server->Root());

  StartUp();
  if (_failed) return Finish();
  WrongPassword();
  LogInAs(kDriver);
  if (_failed) return Finish();
  Dashboard();
  Menu();
  ProfileMenu();
  SaleChapter(*this);
  ReturnsChapter(*this);
  ExpensesChapter(*this);
  MessagesChapter(*this);
  ReportsChapter(*this);
  OutboxChapter(*this);
  CloseDayChapter(*this);
  BeginDayChapter(*this);
  // Needs the session of the driver logged in at this point to be stored. BeginDayChapter may
  // change drivers for a while, but logs kDriver in again before it ends.
  Restart();
  OfflineChapter(*this);
  // Its normal path ends by quitting the app, so the two steps after it launch one each, with
  // arguments of their own.
  CloseSession();
  UpdateDialog();
  Maintenance();
  return Finish();
}

// --- steps -----------------------------------------------------------------

void Tour::StartUp() {
  // The server answers the first question slowly, so the loading panel can
  // be seen.
  Fault(R"({"path": "application", "method": "GET", "status": 0, "delayMs": 2000, "times": 1})");
  // Launched after the rule is posted: with "times" at 1 it delays a single answer by 2000 ms, and
  // it has to be waiting when the app asks.
  Launch({});
  Step("Start-up: the app asks the server whether it is up to date (loading panel)");
  if (Expect(_app->WaitFor("Loading", true, 10))) Shot("loading");
  Step("No session stored: the login screen, on the development server");
  if (Expect(_app->WaitFor("LoginForm", true, 15))) Shot("login");
}

void Tour::WrongPassword() {
  Step("Login with a wrong password: the server refuses it");
  Expect(_app->Type("LoginForm/LoginInput", kDriver));
  Expect(_app->Type("LoginForm/PasswordInput", "contraseña-equivocada"));
  Expect(_app->Tap("LoginForm/SaveBtn"));
  if (Expect(_app->WaitFor("Dialog/Message", true))) {
    Shot("wrong-password");
    Say("  dialog: " + OneLine(_app->Text("Dialog/Message")));
  }
  // The dialog must be gone before LogInAs, which goes on from this same login form.
  AnswerDialog();
}

void Tour::LogInAs(const std::string& driver) {
  Step("Login as the demo driver " + driver + " / " + kPassword);
  Expect(_app->Type("LoginForm/LoginInput", driver));
  Expect(_app->Type("LoginForm/PasswordInput", kPassword));
  Expect(_app->Tap("LoginForm/SaveBtn"));
  Expect(_app->WaitFor("DashboardForm", true));
  // The dashboard being shown is not enough: callers go on to tap and take pictures, so the
  // loading panel has to be gone too.
  Expect(_app->WaitFor("Loading", false));
}

// Unlike CloseSession, this leaves the app running on the login form, so that LogInAs can follow
// with another driver.
void Tour::LogOut() {
  Step("Close the session from the menu");
  Expect(_app->Tap("Menus/MenuBtn"));
  Expect(_app->WaitFor("Menus/MenuOption_closesession", true));
  Expect(_app->Tap("Menus/MenuOption_closesession"));
  Expect(_app->WaitFor("LoginForm", true));
  Expect(_app->Wait(kSettle));
}

void Tour::Dashboard() {
  Step("The dashboard: the day, the vehicle's stock, the operations");
  Shot("dashboard");
  // The button is only tapped when the dashboard offers it; a day without it just skips the report
  // and its PDF, with no problem noted.
  if (_app->Active("DashboardForm/ShowDailyReportBtn")) {
    Step("The daily report, open on the dashboard");
    Expect(_app->Tap("DashboardForm/ShowDailyReportBtn"));
    Expect(_app->Wait(2.0));
    Shot("daily-report");
    Step("The daily report shared as a PDF (\"Compartir\")");
    SharePdf("DashboardForm", "daily-report-pdf");
    // Folds the report away again, so that the next steps find the dashboard as it was.
    if (_app->Active("DashboardForm/HideDailyReportBtn")) {
      Expect(_app->Tap("DashboardForm/HideDailyReportBtn"));
      Expect(_app->Wait(kSettle));
    }
  }
}

void Tour::Menu() {
  if (!_app->Active("Menus/MenuBtn")) return;
  Step("The main menu");
  Expect(_app->Tap("Menus/MenuBtn"));
  if (Expect(_app->WaitFor("Menus/MenuOption_closedialog", true))) Shot("menu");
  Expect(_app->Tap("Menus/MenuOption_closedialog"));
  // The menu has to be gone before the walk goes on, or the next tap on MenuBtn would meet it half
  // closed.
  Expect(_app->WaitFor("Menus/MainMenuRect", false));
  Expect(_app->Wait(kSettle));
}

// The profile menu, its personal data form and its password form.
void Tour::ProfileMenu() {
  // The menu is closed at this point, so its profile entry is looked up with Get and judged by
  // "ok", not with Active as the menu button is.
  if (!_app->Active("Menus/MenuBtn") || !_app->Get("Menus/MenuOption_profile").value("ok", false)) return;
  // One page to show. A null option means the profile menu itself, which needs no further tap;
  // shown is the node that must be up before the picture, and close is the node whose tap leads
  // out again.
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
  // Each turn starts from the closed menu, since the one before waited for ProfileMenuRect to go.
  // If the profile menu does not open, the remaining pages are given up.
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

void Tour::Visit(const std::string& button, const std::string& screen, const std::string& file,
                 const std::string& what) {
  // A button that is not offered is only said, not noted as a problem, because what the dashboard
  // shows depends on the state of the day. The exit code stays 0 for it.
  const std::string path = "DashboardForm/" + button;
  if (!_app->Active("DashboardForm") || !_app->Active(path)) {
    Say("  (no " + button + " on the dashboard now: " + what + " skipped)");
    return;
  }
  Step("From the dashboard to " + what);
  Expect(_app->Tap(path));
  if (!Expect(_app->WaitFor(screen, true, 10))) return;
  Expect(_app->WaitFor("Loading", false));
  Shot(file);
  Back(screen);
}

void Tour::Back(const std::string& screen) {
  bool home = false;
  // One tap may not be enough. A form opened from a list can return to that list: the form is gone
  // but the dashboard is not up, so AtDashboard says no. On the next attempt the form has no
  // active button left, and the menu's home entry is used.
  for (int attempt = 0; attempt < 3 && !home; ++attempt) {
    // A screen's own way back: the plain screens have BackBtn, the operation
    // forms Cancel (new record) or Cancel-edit (an opened one).
    std::string back;
    for (const char* name : {"/BackBtn", "/CancelBtn", "/CancelEditBtn"}) {
      // The first active name wins, so BackBtn is preferred to the two Cancel buttons.
      if (back.empty() && _app->Active(screen + name)) back = screen + name;
    }
    if (!back.empty()) {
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
bool Tour::AtDashboard(const std::string& screen) {
  // Reads "ok" directly and not through Expect, because a miss is a normal outcome while Back is
  // still trying. The && stops at the first miss: a screen that stays put costs 1.5 s, without the
  // two waits of 3 s.
  return _app->WaitFor(screen, false, 1.5).value("ok", false) &&
         _app->WaitFor("DashboardForm", true, 3).value("ok", false) &&
         _app->WaitFor("Loading", false, 3).value("ok", false);
}

void Tour::SharePdf(const std::string& screen, const std::string& name) {
  if (!Expect(_app->Tap(screen + "/ShareReportBtn"))) return;
  // A dialog left open would stand in the way of the steps that follow, so it is noted and
  // answered.
  if (_app->Active("Dialog")) {
    Problem("a dialog instead of the PDF: " + OneLine(_app->Text("Dialog/Message")));
    AnswerDialog();
    return;
  }
  // The file is written before the tap is answered; the newest is this one.
  fs::path newest;
  std::error_code error;
  // With the error code a missing folder gives an empty loop and no exception, and the check for
  // an empty newest reports it.
  for (const auto& entry : fs::directory_iterator(_o.data + "/informes", error)) {
    if (newest.empty() || entry.last_write_time() > fs::last_write_time(newest)) newest = entry.path();
  }
  if (newest.empty()) {
    Problem("no PDF under " + _o.data + "/informes");
    return;
  }
  const std::string pdf = _o.out + "/" + name + ".pdf";
  // A successful copy clears error, so the test below sees only the result of this copy.
  fs::copy_file(newest, pdf, fs::copy_options::overwrite_existing, error);
  char png[300];
  // Shares the counter with Shot, so PDF pages and screenshots sort together: as the fourth
  // picture, "daily-report-pdf" becomes 04-daily-report-pdf.png. The PDF itself has no number.
  std::snprintf(png, sizeof png, "%s/%02d-%s.png", _o.out.c_str(), ++_shots, name.c_str());
  if (error || !E2e::PdfTools::FirstPageAsPng(pdf, png)) {
    Problem("the PDF " + newest.filename().string() + " was not kept or drawn (pdftoppm of poppler-utils)");
    return;
  }
  Say("  " + newest.filename().string() + " kept as " + pdf + "; its first page " + png);
}

void Tour::AnswerDialog(const std::string& button) {
  Expect(_app->Tap("Dialog/" + button));
  Expect(_app->WaitFor("Dialog", false));
}

// False has two meanings for the caller: the button is not offered, which is only said, or the
// form did not come up, which is also a problem. Either way there is no form to fill in.
bool Tour::OpenForm(const std::string& button, const std::string& form) {
  if (!_app->Active("DashboardForm/" + button)) {
    Say("  (no " + button + " on the dashboard now: skipped)");
    return false;
  }
  Expect(_app->Tap("DashboardForm/" + button));
  if (!Expect(_app->WaitFor(form, true, 10))) return false;
  return Expect(_app->WaitFor("Loading", false));
}

void Tour::TypeAmount(const std::string& form, const std::string& digits) {
  // One tap for each character, which must be a digit with a key of its own: "4560" taps
  // EditPricesKey4, EditPricesKey5, EditPricesKey6 and EditPricesKey0.
  for (char digit : digits) Expect(_app->Tap(form + "/EditPricesKey" + std::string(1, digit)));
}

void Tour::TakePhoto(const std::string& form, const std::string& picture) {
  // The camera is set up before the tap that uses it, and the picture must still exist at that
  // moment. ViewPhotoBtn showing up is the sign that the form has the photo.
  Expect(_app->Request({{"cmd", "camera"}, {"mode", "file"}, {"file", picture}}));
  Expect(_app->Tap(form + "/AddPhotoBtn"));
  Expect(_app->WaitFor(form + "/ViewPhotoBtn", true));
}

void Tour::SaveForm(const std::string& form) {
  Expect(_app->Tap(form + "/SaveBtn"));
  Expect(_app->WaitFor(form, false, 15));
  Expect(_app->WaitFor("DashboardForm", true, 15));
  Expect(_app->WaitFor("Loading", false, 15));
  // Looked at only after the loading panel has gone, so that a dialog raised by the refresh is
  // caught too. It is noted but left open.
  if (_app->Active("Dialog")) Problem("a dialog after saving " + form + ": " + OneLine(_app->Text("Dialog/Message")));
  Expect(_app->Wait(kSettle));
}

void Tour::ScrollTo(const std::string& list, const std::string& content, const std::string& node) {
  // A rectangle is an array whose index 1 is used as the top and index 3 as the height. A node
  // that is not found yields no array, which is checked before any number is read.
  const auto rect = [this](const std::string& path) { return _app->Get(path)["node"]["rect"]; };
  const Json view = rect(list);
  const Json all = rect(content);
  const Json target = rect(node);
  if (!view.is_array() || !all.is_array() || !target.is_array()) {
    Problem("no rectangles for " + list + " and " + node);
    return;
  }
  const double contentTop = all[1].get<double>();
  const double range = all[3].get<double>() - view[3].get<double>();
  // The content fits in the list, so there is nothing to scroll.
  if (range <= 0) return;
  const double offset = target[1].get<double>() - contentTop - 150;  // its heading too
  // Position 1 is the top and 0 the bottom. With content 3000 high in a list of 1000 the range is
  // 2000; a node 1150 below the content's top gives an offset of 1000 and position 0.5. A node
  // within the first 150 gives a negative offset, which the clamp turns into position 1.
  const double position = 1 - std::clamp(offset / range, 0.0, 1.0);
  Expect(_app->Request({{"cmd", "scroll"}, {"path", list}, {"position", position}}));
  Expect(_app->Wait(kSettle));
}

void Tour::Restart() {
  Step("Quit and start again: the stored session is restored without the login screen");
  Quit();
  Launch({});
  bool sawLogin = false;
  // Polls every 10 ms, for 20 s or a little more, and does not use WaitFor, because it also has to
  // notice a login screen that appears only briefly before the dashboard.
  for (int i = 0; i < 2000 && !_app->Active("DashboardForm"); ++i) {
    sawLogin = sawLogin || _app->Active("LoginForm");
    usleep(10000);
  }
  if (!Expect(_app->WaitFor("DashboardForm", true, 5))) return;
  Expect(_app->WaitFor("Loading", false));
  Shot("session-restored");
  if (sawLogin) Problem("the login screen showed on the way");
}

void Tour::CloseSession() {
  if (!_app->Active("Menus/MenuBtn")) return;
  Step("Close the session from the menu: back to the login screen");
  Expect(_app->Tap("Menus/MenuBtn"));
  Expect(_app->WaitFor("Menus/MenuOption_closesession", true));
  Expect(_app->Tap("Menus/MenuOption_closesession"));
  if (Expect(_app->WaitFor("LoginForm", true))) Shot("session-closed");
  Quit();
}

void Tour::UpdateDialog() {
  Step("An app older than the server's: the update dialog");
  Launch({"--version-text", "0.9.0"});
  if (Expect(_app->WaitFor("UpdateDialogForm/UpdateAppBtn", true, 15))) Shot("update-dialog");
  Expect(_app->Tap("UpdateDialogForm/CloseAppBtn"));
  // The app closes by itself after the tap, so its exit is awaited and Quit is not called.
  // Releasing _app then keeps Finish from quitting it a second time.
  if (_app->WaitForExit() != 0) Problem("the app did not close from the update dialog");
  _app.reset();
}

void Tour::Maintenance() {
  Step("A server in maintenance: the app only lets the driver close it");
  // Runs beside the tour's own server and lives until this method returns, so the app that talks
  // to it is waited for and released first.
  E2e::DevServer maintenance(_o.bin + "/velmora-devserver",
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

// --- helpers ---------------------------------------------------------------

void Tour::Launch(const std::vector<std::string>& extra, const std::string& root) {
  AppSession::Options options;
  options.program = _o.bin + "/velmora";
  options.window = true;
  // An empty root means the tour's own server. The extra arguments go after these fixed ones.
  options.args = {"--data", _o.data, "--dev-root", root.empty() ? _server->Root() : root, "--development"};
  options.args.insert(options.args.end(), extra.begin(), extra.end());
  options.logPath = _o.out + "/app.log";
  _app = std::make_unique<AppSession>(std::move(options));
  if (!_app->Started()) {
    Problem("the app did not start");
    return;
  }
  // The photos are taken in Valencia, the position known to within 12 m.
  Expect(_app->Request(
      {{"cmd", "position"}, {"mode", "fix"}, {"latitude", 39.47028}, {"longitude", -0.37681}, {"accuracy", 12}}));
}

// Does nothing without an app, so Finish can call it at any point: after a server that did not
// start as well as after the last step.
void Tour::Quit() {
  if (!_app) return;
  if (_app->Quit() != 0) Problem("the app did not quit cleanly");
  _app.reset();
}

void Tour::Fault(const std::string& rule) {
  // Only a 201 counts as taken. A refusal is said but is no problem, since the walk can go on
  // without the fault.
  if (E2e::PostJson(_server->Root(), "_faults", rule) != 201) {
    Say("  (the fault switch did not take the rule " + rule + ")");
  }
}

void Tour::Shot(const std::string& name) {
  Expect(_app->Wait(kSettle));
  char file[300];
  // The number is used up even if the screenshot then fails, so a gap in the numbering marks a
  // missing picture.
  std::snprintf(file, sizeof file, "%s/%02d-%s.png", _o.out.c_str(), ++_shots, name.c_str());
  if (Expect(_app->Screenshot(file))) Say(std::string("  screenshot ") + file);
  // What the picture shows must be whole: every node inside the screen and
  // its card, no control over another, no text cut without "…".
  for (const std::string& problem : E2e::LayoutProblems(*_app)) Problem("layout: " + problem);
}

void Tour::Step(const std::string& what) { Say("[" + std::to_string(++_steps) + "] " + what); }

void Tour::Say(const std::string& line) {
  std::printf("%s\n", line.c_str());
  // Output to a pipe or a file is buffered in blocks; flushing lets a reader follow the steps as
  // they happen.
  std::fflush(stdout);
}

std::string Tour::OneLine(std::string text) {
  for (auto& c : text) {
    if (c == '\n') c = ' ';
  }
  return text;
}

bool Tour::Expect(const Json& answer) {
  // An answer without "ok" counts as a failure. The problem's text is the answer's "error" or,
  // without one, the whole answer.
  if (answer.value("ok", false)) return true;
  Problem(answer.value("error", answer.dump()));
  return false;
}

void Tour::Problem(const std::string& what) {
  _failed = true;
  Say("  PROBLEM: " + what);
}

int Tour::Finish() {
  // The app goes first, while its server is still up. Quit can itself note a problem, so _failed
  // is read only after it.
  Quit();
  if (_server) _server->Stop();
  Say("");
  Say(std::to_string(_shots) + " screenshots in " + _o.out + (_failed ? "; some steps had problems (above)" : ""));
  return _failed ? 1 : 0;
}

}  // namespace Velmora::Tour
