// Whole-app figures, next to the core benchmarks: the real app under its
// automation protocol against a devserver with the big seed at several
// sizes, measured the way a user meets it, each beside its yardstick
// measured in the same run (a bare Qt Quick program, one loopback transfer
// and parse of the same replies). Each run is a fresh process tree under a
// private key store; the table gives min / median / max over the runs with
// the goals beside them. Figures only: nothing here passes or fails.
//
//   velmora_appbench [--runs N]     (default 5)

#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "BenchParts.h"
#include "harness/AppSession.h"
#include "harness/ChildProcess.h"
#include "harness/DevServer.h"
#include "harness/LoopbackHttp.h"
#include "harness/TempDir.h"

namespace {

using namespace Velmora::E2e;
namespace Bench = Velmora::Bench;
using Json = nlohmann::json;
using Clock = std::chrono::steady_clock;

using Bench::kDriver;
using Bench::kPassword;

// The first driver's data: past activities, today's, messages.
struct Sizes {
  int past;
  int today;
  int messages;
};
constexpr Sizes kBig{9000, 1000, 5000};   // 10 000 activities, a 1 000-activity day
constexpr Sizes kSmall{900, 100, 500};    // 1 000 activities
// Days whose report has about 250 and about 2 000 rows (one row every two
// activities or so), on a short history.
constexpr Sizes kReportShort{900, 500, 500};
constexpr Sizes kReportLong{900, 4900, 500};

double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double Ms(Clock::time_point at) { return std::chrono::duration<double, std::milli>(at.time_since_epoch()).count(); }

// The peak resident memory of a process so far, in MB.
double PeakMb(pid_t pid) {
  // VmHWM is the kernel's high-water mark, so later readings of one process never fall. It has to
  // be read while the process is alive, because its /proc entry goes away with it.
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    // Skips the six characters of "VmHWM:"; strtod passes over the blanks and stops at the unit.
    // The value is in kB, so 51200 gives 50 MB.
    if (line.rfind("VmHWM:", 0) == 0) return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
  }
  return 0;
}

// What the app's data costs at least: the same replies over loopback, each
// parsed once into a document, the login included.
double TransferAndParseMs(const std::string& root) {
  const auto start = Clock::now();
  const std::string token = Bench::ApiLogin(root);
  if (token.empty()) return -1;
  for (const char* resource : {"users/me", "vehicles", "activities", "sites", "messages"}) {
    const auto reply = Request(root, "GET", std::string("api/v1/") + resource, "", token);
    if (Json::parse(reply.body, nullptr, false).is_discarded()) return -1;
  }
  return MsSince(start);
}

// The bare Qt Quick program: launch to its first render pass, and its peak
// memory then.
Json Bare() {
  const auto start = Clock::now();
  ChildProcess bare({{VELMORA_BARE_PATH}, {{"QT_QPA_PLATFORM", "offscreen"}}, ""});
  std::string line;
  if (!bare.ReadLine(line, std::chrono::seconds(20))) return Json::object();
  const double ms = MsSince(start);
  bare.Wait(std::chrono::seconds(5));
  const double kb = line.rfind("first frame ", 0) == 0 ? std::strtod(line.c_str() + 12, nullptr) : 0;
  return {{"firstFrameMs", ms}, {"peakMb", kb / 1024.0}};
}

bool Ok(const Json& answer, const char* what) { return Bench::Ok(answer, "appbench", what); }

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The app's own start-up line (StartupTimes), split against the launch.
Json StartupSplit(const std::string& log, Clock::time_point launched) {
  static const std::regex line(
      R"(Start-up: libraries loaded at ([0-9.]+) ms of the monotonic clock; their set-up ([0-9.]+) ms, Qt ([0-9.]+) ms, the app ([0-9.]+) ms, the first frame ([0-9.]+) ms(, its first render ([0-9.]+) ms)?)");
  // The last start-up of the log: a kept log may hold earlier runs.
  std::smatch m;
  for (auto it = std::sregex_iterator(log.begin(), log.end(), line); it != std::sregex_iterator(); ++it) m = *it;
  if (m.empty()) return Json::object();
  Json split = {{"loadMs", std::stod(m[1]) - Ms(launched)},
                {"setUpMs", std::stod(m[2])},
                {"qtMs", std::stod(m[3])},
                {"appMs", std::stod(m[4])},
                {"frameMs", std::stod(m[5])}};
  if (m[7].matched) split["renderMs"] = std::stod(m[7]);
  return split;
}

// The rows of the dashboard's daily report.
int ReportRows(AppSession& app) {
  int rows = 0;
  for (const char* list : {"SalesList", "ExpensesList", "IncomesList", "SalesWithoutPaymentList", "TerminationsList",
                           "FaultyList"}) {
    const Json node = app.Get(std::string("DashboardForm/") + list);
    rows += node.value("node", Json::object()).value("rows", 0);
  }
  return rows;
}

class Measure {
 public:
  Measure(const std::string& root, bool window, const std::string& logPath) : _window(window), _log(logPath) {
    AppSession::Options options;
    // VELMORA_APPBENCH_APP=PROGRAM runs the app through a wrapper (a profiler).
    const char* wrapper = std::getenv("VELMORA_APPBENCH_APP");
    options.program = wrapper != nullptr ? wrapper : VELMORA_APP_PATH;
    options.args = {"--data", _data.Path(), "--prod-root", root};
    options.window = window;
    options.logPath = logPath;
    _launched = Clock::now();
    _app = std::make_unique<AppSession>(options);
  }

  AppSession& App() { return *_app; }
  bool Started() const { return _app->Started(); }

  // Launch to the first frame (with a window, its first render pass).
  bool FirstFrame(Json& figures) {
    for (;;) {
      const Json stats = _app->Request({{"cmd", "frameStats"}}, std::chrono::seconds(30));
      if (!Ok(stats, "frameStats")) return false;
      if (!_window || stats["renders"].get<int>() > 0) break;
    }
    figures["firstFrameMs"] = MsSince(_launched);
    return true;
  }

  // From the login screen to the dashboard: the time of the tap on
  // "Entrar", the frames in between, the peak memory before and after.
  bool Sync(Json& figures) {
    if (!Ok(_app->WaitFor("LoginForm", true, 20), "login screen")) return false;
    _app->Wait(0.2);
    figures["loginMb"] = PeakMb(_app->Pid());
    _app->Type("LoginForm/LoginInput", kDriver);
    _app->Type("LoginForm/PasswordInput", kPassword);
    _app->Request({{"cmd", "frameStats"}, {"reset", true}});
    const auto tapped = Clock::now();
    if (!Ok(_app->Tap("LoginForm/SaveBtn"), "tap Entrar")) return false;
    if (!Ok(_app->WaitFor("DashboardForm", true, 90), "dashboard")) return false;
    figures["syncMs"] = MsSince(tapped);
    figures["sync"] = _app->Request({{"cmd", "frameStats"}});
    _app->Wait(0.2);
    figures["syncMb"] = PeakMb(_app->Pid());
    return true;
  }

  // The dashboard's daily report, one row per frame: its frames, its rows
  // and the peak memory after it.
  bool Report(Json& figures) {
    _app->Request({{"cmd", "frameStats"}, {"reset", true}});
    if (!Ok(_app->Tap("DashboardForm/ShowDailyReportBtn"), "daily report")) return false;
    // The day total is written once, after the last row.
    const auto started = Clock::now();
    while (_app->Text("DashboardForm/DailyReportTotal") == "00,00 €" && MsSince(started) < 180000) _app->Wait(0.25);
    _app->Wait(0.1);
    figures["report"] = _app->Request({{"cmd", "frameStats"}});
    figures["reportRows"] = ReportRows(*_app);
    figures["reportMb"] = PeakMb(_app->Pid());
    // The operations come back in its place.
    _app->Tap("DashboardForm/HideDailyReportBtn");
    _app->WaitFor("DashboardForm/OperationsGrid", true, 10);
    _app->Wait(0.8);
    return true;
  }

  // The frames of a screen opened from the dashboard with the big data in
  // it, scrolled to its end and closed again.
  void Screen(Json& figures, const char* name, const std::string& button, const std::string& shown,
              const std::string& scroll) {
    _app->Request({{"cmd", "frameStats"}, {"reset", true}});
    if (!Ok(_app->Tap(button), name) || !Ok(_app->WaitFor(shown, true, 20), name)) return;
    _app->Wait(0.8);
    if (!scroll.empty()) {
      _app->Request({{"cmd", "scroll"}, {"path", scroll}, {"position", 0}});
      _app->Wait(0.3);
    }
    figures[name] = _app->Request({{"cmd", "frameStats"}});
    // Back as a driver goes back: the screen's own button, or the menu.
    const std::string form = shown.substr(0, shown.find('/'));
    if (_app->Active(form + "/BackBtn")) {
      _app->Tap(form + "/BackBtn");
    } else {
      _app->Tap("Menus/MenuBtn");
      _app->WaitFor("Menus/MenuOption_home", true, 5);
      _app->Tap("Menus/MenuOption_home");
    }
    _app->WaitFor(form, false, 10);
    _app->WaitFor("DashboardForm", true, 10);
    _app->Wait(1.0);
  }

  void Quit(Json& figures) {
    _app->Quit();
    if (Json split = StartupSplit(ReadFile(_log), _launched); !split.empty()) figures["startup"] = split;
  }

 private:
  TempDir _data{"velmora-appbench"};
  bool _window;
  std::string _log;
  Clock::time_point _launched;
  std::unique_ptr<AppSession> _app;
};

// Starting without coverage: the frames of a big synchronisation that
// writes its snapshot ("Actualizar", from the tap until the new snapshot is
// in place), then the start with the session stored (the restore and the big
// synchronisation) against the start on the snapshot with the server out of
// reach, each from launch to the dashboard.
Json MeasureOfflineStart(const std::string& root, bool window) {
  Json figures;
  TempDir data("velmora-appbench-offline");
  auto launch = [&](const std::string& server) {
    AppSession::Options options;
    options.program = VELMORA_APP_PATH;
    options.args = {"--data", data.Path(), "--prod-root", server};
    options.window = window;
    options.logPath = data.File("app.log");
    return std::make_unique<AppSession>(options);
  };
  const std::string snapshot = data.File("offline-snapshot");
  // The snapshot is replaced by a rename: a new file each time.
  auto written = [&snapshot] {
    struct stat file {};
    return stat(snapshot.c_str(), &file) == 0 ? file.st_ino : ino_t{0};
  };
  auto waitForNew = [&](AppSession& app, ino_t old) {
    const auto started = Clock::now();
    while ((written() == 0 || written() == old) && MsSince(started) < 60000) app.Wait(0.01);
    return written() != 0 && written() != old;
  };
  {
    auto app = launch(root);
    if (!app->Started()) return figures;
    // The session of the run before may be stored already: then it is restored.
    const auto started = Clock::now();
    while (!app->Active("DashboardForm") && !app->Active("LoginForm") && MsSince(started) < 20000) app->Wait(0.01);
    if (app->Active("LoginForm")) {
      app->Type("LoginForm/LoginInput", kDriver);
      app->Type("LoginForm/PasswordInput", kPassword);
      app->Tap("LoginForm/SaveBtn");
    }
    if (!Ok(app->WaitFor("DashboardForm", true, 90), "dashboard") || !waitForNew(*app, 0)) return figures;
    app->Wait(0.5);
    const ino_t first = written();
    app->Request({{"cmd", "frameStats"}, {"reset", true}});
    app->Tap("DashboardForm/NetworkBtn");
    if (!waitForNew(*app, first)) return figures;
    figures["snapshotFrames"] = app->Request({{"cmd", "frameStats"}});
    app->Quit();
  }
  auto timeToDashboard = [&](const std::string& server, const char* shown) {
    const auto launched = Clock::now();
    auto app = launch(server);
    if (!app->Started() || !Ok(app->WaitFor(shown, true, 90), shown)) return -1.0;
    const double ms = MsSince(launched);
    app->Quit();
    return ms;
  };
  figures["onlineStartMs"] = timeToDashboard(root, "DashboardForm");
  // Nothing listens there: the connection is refused at once.
  figures["offlineStartMs"] = timeToDashboard("http://127.0.0.1:9/", "DashboardForm/OfflineBanner");
  return figures;
}

// One run of one part: its figures once, with the limits measured beside
// them, as one JSON line on stdout. Each part runs under a key store of its
// own, so that none finds another's session.
int OneRun(const std::string& part) {
  const Sizes sizes = part == "small"         ? kSmall
                      : part == "report-250"  ? kReportShort
                      : part == "report-2000" ? kReportLong
                                              : kBig;
  // Plain replies: over loopback compression buys nothing and would cost
  // the server's time in the app's figures only (the yardstick's requests
  // ask for none); the data-cost bench measures it through a slow link.
  DevServer server(VELMORA_DEVSERVER_PATH,
                   {"--memory", "--seed", "big", "--big-past", std::to_string(sizes.past), "--big-today",
                    std::to_string(sizes.today), "--big-messages", std::to_string(sizes.messages), "--no-compression"});
  if (!server.Started()) {
    std::fprintf(stderr, "appbench: the devserver did not start: %s\n", server.FirstLine().c_str());
    return 1;
  }
  TempDir logs("velmora-appbench-logs");
  // VELMORA_APPBENCH_LOGS=DIR keeps the app's logs of the last run there.
  const char* keep = std::getenv("VELMORA_APPBENCH_LOGS");
  const std::string log = (keep != nullptr ? std::string(keep) : logs.Path()) + "/" + part + ".log";
  Json run;
  run["limitMs"] = TransferAndParseMs(server.Root());
  run["bare"] = Bare();
  Json figures = Json::object();
  Measure app(server.Root(), part != "headless", log);
  if (app.Started() && app.FirstFrame(figures) && app.Sync(figures)) {
    if (part == "window") {
      if (app.Report(figures)) {
        app.Screen(figures, "messages", "DashboardForm/MessagesBtn", "MessagesForm/MessageItem0",
                   "MessagesForm/MessagesSR");
        app.Screen(figures, "dayActivity", "DashboardForm/ReportBtn", "ReportForm/ActivityItem0",
                   "ReportForm/ActivitiesSR");
      }
    } else if (part.rfind("report-", 0) == 0) {
      app.Report(figures);
    }
    app.Quit(figures);
  }
  if (part == "window" || part == "headless") figures["offline"] = MeasureOfflineStart(server.Root(), part == "window");
  run["app"] = figures;
  std::puts(run.dump().c_str());
  return 0;
}

// ---- The table ------------------------------------------------------------

struct Row {
  std::string figure;
  std::string goal;
  std::vector<double> values;
  // Printed straight after each number: "x" for ratios, a blank otherwise to keep the columns
  // aligned.
  const char* unit;
};

// Follows the names down through nested objects, as in {"window", "sync", "longestGapMs"}, and
// gives -1 if a step is missing or the end is not a number. A name such as "bareMs.window" is one
// key containing a dot, not two steps.
double Number(const Json& run, const std::vector<std::string>& path) {
  const Json* at = &run;
  for (const auto& name : path) {
    if (!at->is_object() || !at->contains(name)) return -1;
    at = &(*at)[name];
  }
  return at->is_number() ? at->get<double>() : -1;
}

void Print(const std::vector<Row>& rows, int runs) {
  std::printf("\nWhole app, %d runs (min / median / max), release build; the yardsticks measured in each run\n\n",
              runs);
  std::printf("%-62s %9s %9s %9s   %s\n", "figure", "min", "median", "max", "goal");
  for (const Row& row : rows) {
    std::vector<double> v;
    for (double x : row.values) {
      if (x >= 0) v.push_back(x);
    }
    if (row.values.empty()) {
      std::printf("%s\n", row.figure.c_str());  // a heading
      continue;
    }
    if (v.empty()) {
      std::printf("%-62s %9s %9s %9s   %s\n", row.figure.c_str(), "-", "-", "-", row.goal.c_str());
      continue;
    }
    std::sort(v.begin(), v.end());
    const double median = v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
    std::printf("%-62s %8.2f%s %8.2f%s %8.2f%s   %s\n", row.figure.c_str(), v.front(), row.unit, median, row.unit,
                v.back(), row.unit, row.goal.c_str());
  }
}

const char* const kParts[] = {"window", "headless", "small", "report-250", "report-2000"};

int Runs(int runs) {
  std::vector<Json> results;
  for (int i = 0; i < runs; ++i) {
    Json run = Json::object();
    for (const char* part : kParts) {
      const Json result = Bench::RunPart(part, std::chrono::seconds(600), "");
      if (!result.empty()) run[part] = result;
    }
    results.push_back(run);
    std::fprintf(stderr, "appbench: run %d of %d\n", i + 1, runs);
  }
  auto column = [&](const std::function<double(const Json&)>& value) {
    std::vector<double> values;
    for (const Json& run : results) values.push_back(value(run));
    return values;
  };
  auto ratio = [](double a, double b) { return a > 0 && b > 0 ? a / b : -1; };
  auto of = [&](const char* part, std::vector<std::string> path) {
    path.insert(path.begin(), part);
    return column([path](const Json& r) { return Number(r, path); });
  };
  auto ratioOf = [&](const char* part, std::vector<std::string> a, std::vector<std::string> b) {
    a.insert(a.begin(), part);
    b.insert(b.begin(), part);
    return column([=](const Json& r) { return ratio(Number(r, a), Number(r, b)); });
  };
  auto difference = [&](const char* first, const char* second, const std::vector<std::string>& path) {
    return column([=](const Json& r) {
      std::vector<std::string> a = path, b = path;
      a.insert(a.begin(), first);
      b.insert(b.begin(), second);
      const double x = Number(r, a), y = Number(r, b);
      return x >= 0 && y >= 0 ? x - y : -1;
    });
  };
  // The worst of a frame figure over every screen the window part measured.
  auto worst = [&](const char* figure) {
    return column([figure](const Json& r) {
      double most = -1;
      for (const char* screen : {"sync", "report", "messages", "dayActivity"}) {
        most = std::max(most, Number(r, {"window", "app", screen, figure}));
      }
      return most;
    });
  };
  const std::vector<std::string> sync = {"app", "syncMs"}, limit = {"limitMs"};
  std::vector<Row> rows = {
      {"Memory (peak resident, MB), window", "", {}, ""},
      {"  at the login screen", "<= 55 MB", of("window", {"app", "loginMb"}), " "},
      {"  after the sync of 10 000 activities", "<= 65 MB", of("window", {"app", "syncMb"}), " "},
      {"  after the report of the 1 000-activity day", "<= 70 MB", of("window", {"app", "reportMb"}), " "},
      {"  rows of that report", "", of("window", {"app", "reportRows"}), " "},
      {"  the bare Qt Quick program, at its first frame", "", of("window", {"bare", "peakMb"}), " "},
      {"  after the report of a short day (900 + 500 activities)", "", of("report-250", {"app", "reportMb"}), " "},
      {"    its rows", "", of("report-250", {"app", "reportRows"}), " "},
      {"  after the report of a long day (900 + 4 900 activities)", "", of("report-2000", {"app", "reportMb"}), " "},
      {"    its rows", "", of("report-2000", {"app", "reportRows"}), " "},
      {"  the long day's report against the short day's", "<= +5 MB",
       difference("report-2000", "report-250", {"app", "reportMb"}), " "},
      {"  peak memory, headless, after the sync of 10 000", "", of("headless", {"app", "syncMb"}), " "},
      {"Start: launch to the first frame", "", {}, ""},
      {"  window / bare Qt Quick", "<= 1.60x", ratioOf("window", {"app", "firstFrameMs"}, {"bare", "firstFrameMs"}),
       "x"},
      {"  headless / bare Qt Quick", "<= 1.20x",
       ratioOf("headless", {"app", "firstFrameMs"}, {"bare", "firstFrameMs"}), "x"},
      {"  app, window (ms)", "", of("window", {"app", "firstFrameMs"}), " "},
      {"  app, headless (ms)", "", of("headless", {"app", "firstFrameMs"}), " "},
      {"  bare Qt Quick (ms)", "", of("headless", {"bare", "firstFrameMs"}), " "},
      {"  headless, by the app's own clock: loading the libraries (ms)", "",
       of("headless", {"app", "startup", "loadMs"}), " "},
      {"    the libraries' set-up, up to main (ms)", "", of("headless", {"app", "startup", "setUpMs"}), " "},
      {"    Qt's start (ms)", "", of("headless", {"app", "startup", "qtMs"}), " "},
      {"    the app's start-up (ms)", "", of("headless", {"app", "startup", "appMs"}), " "},
      {"    the first frame (ms)", "", of("headless", {"app", "startup", "frameMs"}), " "},
      {"  window, the same: loading the libraries (ms)", "", of("window", {"app", "startup", "loadMs"}), " "},
      {"    the libraries' set-up (ms)", "", of("window", {"app", "startup", "setUpMs"}), " "},
      {"    Qt's start (ms)", "", of("window", {"app", "startup", "qtMs"}), " "},
      {"    the app's start-up (ms)", "", of("window", {"app", "startup", "appMs"}), " "},
      {"    the first frame and its render pass (ms)", "",
       column([](const Json& r) {
         const double frame = Number(r, {"window", "app", "startup", "frameMs"});
         const double render = Number(r, {"window", "app", "startup", "renderMs"});
         return frame >= 0 && render >= 0 ? frame + render : -1;
       }),
       " "},
      {"Tap on \"Entrar\" to the dashboard / loopback transfer + one parse", "", {}, ""},
      {"  1 000 activities, window", "<= 1.20x", ratioOf("small", sync, limit), "x"},
      {"  10 000 activities, window", "<= 1.20x", ratioOf("window", sync, limit), "x"},
      {"  10 000 activities, headless", "<= 1.20x", ratioOf("headless", sync, limit), "x"},
      {"  1 000: app (ms)", "", of("small", sync), " "},
      {"  1 000: transfer + parse (ms)", "", of("small", limit), " "},
      {"  10 000: app, window (ms)", "", of("window", sync), " "},
      {"  10 000: transfer + parse (ms)", "", of("window", limit), " "},
      {"Frames, window, with the 10 000 activities", "", {}, ""},
      {"  worst frame in any screen measured (ms)", "<= 8 ms", worst("worstMs"), " "},
      {"  longest gap between frames in any (ms)", "<= 17 ms", worst("longestGapMs"), " "},
      {"Starting without coverage", "", {}, ""},
      {"  worst frame, a big sync writing its snapshot, window (ms)", "<= 8 ms",
       of("window", {"app", "offline", "snapshotFrames", "worstMs"}), " "},
      {"  worst frame, the same, headless (ms)", "<= 8 ms",
       of("headless", {"app", "offline", "snapshotFrames", "worstMs"}), " "},
      {"  start from launch, offline on the snapshot / online, window", "<= 1.50x",
       ratioOf("window", {"app", "offline", "offlineStartMs"}, {"app", "offline", "onlineStartMs"}), "x"},
      {"  the same, headless", "<= 1.50x",
       ratioOf("headless", {"app", "offline", "offlineStartMs"}, {"app", "offline", "onlineStartMs"}), "x"},
      {"  offline start, window (ms)", "", of("window", {"app", "offline", "offlineStartMs"}), " "},
      {"  online start, window (ms)", "", of("window", {"app", "offline", "onlineStartMs"}), " "},
  };
  const std::pair<const char*, const char*> screens[] = {{"sync", "the sync"},
                                                         {"report", "the daily report, a row per frame"},
                                                         {"messages", "the messages, opened and scrolled"},
                                                         {"dayActivity", "the day's activity, opened and scrolled"}};
  for (const auto& [screen, name] : screens) {
    rows.push_back({fmt::format("  {}: worst frame (ms)", name), "", of("window", {"app", screen, "worstMs"}), " "});
    rows.push_back({fmt::format("  {}: longest gap (ms)", name), "", of("window", {"app", screen, "longestGapMs"}),
                    " "});
  }
  rows.push_back({"  the daily report: median frame (ms)", "", of("window", {"app", "report", "medianMs"}), " "});
  rows.push_back(
      {"  the daily report: median render pass (ms)", "", of("window", {"app", "report", "renderMedianMs"}), " "});
  Print(rows, static_cast<int>(results.size()));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const Velmora::Bench::Arguments arguments = Velmora::Bench::ReadArguments(argc, argv, 5);
  return arguments.oneRun ? OneRun(*arguments.oneRun) : Runs(arguments.runs);
}
