#pragma once

#include <memory>
#include <string>
#include <vector>

#include "harness/AppSession.h"
#include "harness/DevServer.h"

namespace Velmora::Tour {

using E2e::AppSession;
using Json = AppSession::Json;

// The scripted walk through the app (velmora-tour): it starts a demo server
// of its own and the app offscreen, drives the app through the automation
// protocol as a driver would, says what it does and saves a screenshot of
// every step. The chapters (chapters/*.cpp) each show one family of screens
// with the helpers below.
class Tour {
 public:
  struct Options {
    std::string out;   // screenshots and the app's log
    std::string data;  // the app's data folder
    std::string bin;   // velmora and velmora-devserver
  };

  static constexpr const char* kDriver = "conductor1@demo.velmora.es";
  static constexpr const char* kOtherDriver = "conductor2@demo.velmora.es";
  static constexpr const char* kPassword = "velmora-demo";
  // Long enough for a screen's entrance (0.5 s) and the guard against shows
  // and hides in quick succession (0.6 s).
  static constexpr double kSettle = 0.7;
  // The longer side of the photos the tour takes: a phone's, so that their
  // stamp shows as on a real photo.
  static constexpr int kPhotoSide = 1280;

  explicit Tour(Options options);
  ~Tour();
  int Run();

  // --- for the chapters ----------------------------------------------------
  AppSession& App() { return *_app; }
  bool HasApp() const { return _app != nullptr; }
  const std::string& ServerRoot() const;

  // "[N] what" on stdout.
  void Step(const std::string& what);
  static void Say(const std::string& line);
  static std::string OneLine(std::string text);
  // Waits for the screen to settle, then saves demo-out/NN-<name>.png.
  void Shot(const std::string& name);
  // True for an ok answer; otherwise notes the problem and returns false.
  bool Expect(const Json& answer);
  void Problem(const std::string& what);
  // Posts a fault rule (JSON) to the server's fault switch.
  void Fault(const std::string& rule);

  // Starts the app on the tour's server (or on `root`) in development mode.
  void Launch(const std::vector<std::string>& extra, const std::string& root = {});
  void Quit();
  // From the login screen to the dashboard as `driver`.
  void LogInAs(const std::string& driver);
  // Closes the session from the menu and waits for the login screen.
  void LogOut();
  // Back to the dashboard from `screen`: its own back button, Cancel or
  // Cancel-edit (which may first lead to the screen it came from), or the
  // menu's home entry.
  void Back(const std::string& screen);
  // Taps the dashboard's `button`, waits for `screen`, saves its picture as
  // `file` and goes back; skipped when the dashboard does not offer it.
  void Visit(const std::string& button, const std::string& screen, const std::string& file,
             const std::string& what);
  // Taps `screen`'s "Compartir", keeps the PDF the app wrote as
  // demo-out/<name>.pdf and saves a picture of its first page as
  // demo-out/NN-<name>.png.
  void SharePdf(const std::string& screen, const std::string& name);
  // Answers the dialog shown now with `button` (OkBtn, AcceptBtn, CancelBtn).
  void AnswerDialog(const std::string& button = "OkBtn");

  // --- operation forms -------------------------------------------------------
  // Taps the dashboard's `button` and waits for `form`; false (said) when
  // the dashboard does not offer it now.
  bool OpenForm(const std::string& button, const std::string& form);
  // Types digits on the form's amount keypad ("4560" is 45,60 €).
  void TypeAmount(const std::string& form, const std::string& digits);
  // The scripted camera hands `picture` to the form's add-photo button.
  void TakePhoto(const std::string& form, const std::string& picture);
  // Saves the form and waits for the dashboard, refreshed; a dialog that
  // shows then is a problem.
  void SaveForm(const std::string& form);
  // Scrolls `list` so that `node`, inside the list's `content`, starts near
  // the top of the list.
  void ScrollTo(const std::string& list, const std::string& content, const std::string& node);

 private:
  void StartUp();
  void WrongPassword();
  void Dashboard();
  void Menu();
  void ProfileMenu();
  void Restart();
  void CloseSession();
  void UpdateDialog();
  void Maintenance();
  bool AtDashboard(const std::string& screen);
  int Finish();

  Options _o;
  std::unique_ptr<E2e::DevServer> _server;
  std::unique_ptr<AppSession> _app;
  int _steps = 0;
  int _shots = 0;
  bool _failed = false;
};

}  // namespace Velmora::Tour
