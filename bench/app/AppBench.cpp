// Whole-app figures, next to the core benchmarks: the real app under its
// automation protocol against a devserver with the big seed, measured the
// way a user meets it. Each run is a fresh process tree under a private key
// store; the table gives min / median / max over the runs with the goals
// beside them. Figures only: nothing here passes or fails.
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
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "harness/AppSession.h"
#include "harness/ChildProcess.h"
#include "harness/DevServer.h"
#include "harness/LoopbackHttp.h"
#include "harness/TempDir.h"

namespace {

using namespace Velmora::E2e;
using Json = nlohmann::json;
using Clock = std::chrono::steady_clock;

constexpr const char* kDriver = "conductor1@demo.velmora.es";
constexpr const char* kPassword = "velmora-demo";

double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The peak resident memory of a process so far, in MB.
double PeakMb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
  }
  return 0;
}

// What the app's data costs at least: the same replies over loopback, each
// parsed once into a document, the login included.
double TransferAndParseMs(const std::string& root) {
  const auto start = Clock::now();
  const auto login = Request(root, "POST", "api/v1/sessions", Json{{"email", kDriver}, {"password", kPassword}}.dump());
  const Json session = Json::parse(login.body, nullptr, false);
  if (!session.is_object()) return -1;
  const std::string token = session["data"]["accesstoken"].get<std::string>();
  for (const char* resource : {"users/me", "vehicles", "activities", "sites", "messages"}) {
    const auto reply = Request(root, "GET", std::string("api/v1/") + resource, "", token);
    if (Json::parse(reply.body, nullptr, false).is_discarded()) return -1;
  }
  return MsSince(start);
}

double BareFirstFrameMs() {
  const auto start = Clock::now();
  ChildProcess bare({{VELMORA_BARE_PATH}, {{"QT_QPA_PLATFORM", "offscreen"}}, ""});
  std::string line;
  if (!bare.ReadLine(line, std::chrono::seconds(20))) return -1;
  const double ms = MsSince(start);
  bare.Wait(std::chrono::seconds(5));
  return ms;
}

struct AppFigures {
  double firstFrameMs = -1;
  double loginMb = 0;
  double syncMs = -1;
  Json syncFrames;
  double syncMb = 0;
  Json reportFrames;
  double reportMb = 0;
};

bool Ok(const Json& answer, const char* what) {
  if (answer.value("ok", false)) return true;
  std::fprintf(stderr, "appbench: %s: %s\n", what, answer.dump().c_str());
  return false;
}

AppFigures MeasureApp(const std::string& root, bool window, bool report) {
  AppFigures figures;
  TempDir data("velmora-appbench");
  AppSession::Options options;
  // VELMORA_APPBENCH_APP=PROGRAM runs the app through a wrapper (a profiler).
  const char* wrapper = std::getenv("VELMORA_APPBENCH_APP");
  options.program = wrapper != nullptr ? wrapper : VELMORA_APP_PATH;
  options.args = {"--data", data.Path(), "--prod-root", root};
  options.window = window;
  // VELMORA_APPBENCH_LOGS=DIR keeps the app's logs of the last run there.
  const char* logs = std::getenv("VELMORA_APPBENCH_LOGS");
  options.logPath = logs != nullptr ? std::string(logs) + (window ? "/window.log" : "/headless.log") : data.File("app.log");
  const auto launched = Clock::now();
  AppSession app(options);
  if (!app.Started()) return figures;
  // The first frame: with a window, the first render pass.
  for (;;) {
    const Json stats = app.Request({{"cmd", "frameStats"}}, std::chrono::seconds(30));
    if (!Ok(stats, "frameStats")) return figures;
    if (!window || stats["renders"].get<int>() > 0) break;
  }
  figures.firstFrameMs = MsSince(launched);

  if (!Ok(app.WaitFor("LoginForm", true, 20), "login screen")) return figures;
  app.Wait(0.2);
  figures.loginMb = PeakMb(app.Pid());
  app.Type("LoginForm/LoginInput", kDriver);
  app.Type("LoginForm/PasswordInput", kPassword);
  app.Request({{"cmd", "frameStats"}, {"reset", true}});
  const auto tapped = Clock::now();
  if (!Ok(app.Tap("LoginForm/SaveBtn"), "tap Entrar")) return figures;
  if (!Ok(app.WaitFor("DashboardForm", true, 90), "dashboard")) return figures;
  figures.syncMs = MsSince(tapped);
  figures.syncFrames = app.Request({{"cmd", "frameStats"}});
  app.Wait(0.2);
  figures.syncMb = PeakMb(app.Pid());

  if (report) {
    app.Request({{"cmd", "frameStats"}, {"reset", true}});
    if (!Ok(app.Tap("DashboardForm/ShowDailyReportBtn"), "daily report")) return figures;
    // The day total is written once, after the last row.
    const auto started = Clock::now();
    while (app.Text("DashboardForm/DailyReportTotal") == "00,00 €" && MsSince(started) < 120000) app.Wait(0.25);
    app.Wait(0.1);
    figures.reportFrames = app.Request({{"cmd", "frameStats"}});
    figures.reportMb = PeakMb(app.Pid());
  }
  app.Quit();
  return figures;
}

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

Json Figures(const AppFigures& app) {
  return {{"firstFrameMs", app.firstFrameMs}, {"loginMb", app.loginMb}, {"syncMs", app.syncMs},
          {"sync", app.syncFrames},           {"syncMb", app.syncMb},   {"report", app.reportFrames},
          {"reportMb", app.reportMb}};
}

// One run of one mode ("window" or "headless"): its figures once, with the
// limits measured beside them, as one JSON line on stdout. Each mode runs
// under a key store of its own, so that neither finds the other's session.
int OneRun(const std::string& mode) {
  DevServer server(VELMORA_DEVSERVER_PATH, {"--memory", "--seed", "big"});
  if (!server.Started()) {
    std::fprintf(stderr, "appbench: the devserver did not start: %s\n", server.FirstLine().c_str());
    return 1;
  }
  Json run;
  run["limitMs"] = TransferAndParseMs(server.Root());
  run["bareMs"] = BareFirstFrameMs();
  const bool window = mode == "window";
  run[mode] = Figures(MeasureApp(server.Root(), window, window));
  run[mode]["offline"] = MeasureOfflineStart(server.Root(), window);
  std::puts(run.dump().c_str());
  return 0;
}

// ---- The table ------------------------------------------------------------

struct Row {
  std::string figure;
  std::string goal;
  std::vector<double> values;
  const char* unit;
};

double Number(const Json& run, const std::vector<std::string>& path) {
  const Json* at = &run;
  for (const auto& name : path) {
    if (!at->is_object() || !at->contains(name)) return -1;
    at = &(*at)[name];
  }
  return at->is_number() ? at->get<double>() : -1;
}

void Print(const std::vector<Row>& rows, int runs) {
  std::printf("\nWhole app, %d runs (min / median / max); big seed: 11 000 activities, 5 000 messages\n\n", runs);
  std::printf("%-58s %10s %10s %10s   %s\n", "figure", "min", "median", "max", "goal");
  for (const Row& row : rows) {
    std::vector<double> v;
    for (double x : row.values) {
      if (x >= 0) v.push_back(x);
    }
    if (v.empty()) {
      std::printf("%-58s %10s %10s %10s   %s\n", row.figure.c_str(), "-", "-", "-", row.goal.c_str());
      continue;
    }
    std::sort(v.begin(), v.end());
    const double median = v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
    std::printf("%-58s %9.2f%s %9.2f%s %9.2f%s   %s\n", row.figure.c_str(), v.front(), row.unit, median, row.unit,
                v.back(), row.unit, row.goal.c_str());
  }
}

int Runs(int runs) {
  std::vector<Json> results;
  char self[4096] = {};
  const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
  if (length <= 0) return 1;
  const std::string program(self, static_cast<std::size_t>(length));
  for (int i = 0; i < runs; ++i) {
    Json run = Json::object();
    for (const char* mode : {"window", "headless"}) {
      ChildProcess child({{VELMORA_WITH_KEYRING, program, "--one-run", mode}, {}, ""});
      std::string line;
      if (child.ReadLine(line, std::chrono::seconds(300))) {
        const Json part = Json::parse(line, nullptr, false);
        if (part.is_object()) {
          // The limits of both halves count as runs of their own.
          for (const char* limit : {"limitMs", "bareMs"}) {
            if (part.contains(limit)) run[std::string(limit) + "." + mode] = part[limit];
          }
          run[mode] = part.value(mode, Json());
        }
      }
      child.Wait(std::chrono::seconds(30));
    }
    results.push_back(run);
    std::fprintf(stderr, "appbench: run %d of %d\n", i + 1, runs);
  }
  auto column = [&](auto value) {
    std::vector<double> values;
    for (const Json& run : results) values.push_back(value(run));
    return values;
  };
  auto ratio = [](double a, double b) { return a > 0 && b > 0 ? a / b : -1; };
  std::vector<Row> rows = {
      {"start-up to first frame, headless / bare Qt Quick", "<= 1.30x",
       column([&](const Json& r) { return ratio(Number(r, {"headless", "firstFrameMs"}), Number(r, {"bareMs.headless"})); }), "x"},
      {"start-up to first frame, window / bare Qt Quick", "<= 2.00x",
       column([&](const Json& r) { return ratio(Number(r, {"window", "firstFrameMs"}), Number(r, {"bareMs.window"})); }), "x"},
      {"  app, headless (ms)", "", column([&](const Json& r) { return Number(r, {"headless", "firstFrameMs"}); }), " "},
      {"  app, window (ms)", "", column([&](const Json& r) { return Number(r, {"window", "firstFrameMs"}); }), " "},
      {"  bare Qt Quick (ms)", "", column([&](const Json& r) { return Number(r, {"bareMs.window"}); }), " "},
      {"tap Entrar -> dashboard, window / transfer + parse", "<= 1.20x",
       column([&](const Json& r) { return ratio(Number(r, {"window", "syncMs"}), Number(r, {"limitMs.window"})); }), "x"},
      {"tap Entrar -> dashboard, headless / transfer + parse", "<= 1.20x",
       column([&](const Json& r) { return ratio(Number(r, {"headless", "syncMs"}), Number(r, {"limitMs.headless"})); }), "x"},
      {"  window (ms)", "", column([&](const Json& r) { return Number(r, {"window", "syncMs"}); }), " "},
      {"  headless (ms)", "", column([&](const Json& r) { return Number(r, {"headless", "syncMs"}); }), " "},
      {"  loopback transfer + one parse (ms)", "", column([&](const Json& r) { return Number(r, {"limitMs.window"}); }), " "},
      {"longest gap between frames during the sync, window (ms)", "<= 16 ms (one frame)",
       column([&](const Json& r) { return Number(r, {"window", "sync", "longestGapMs"}); }), " "},
      {"longest gap between frames during the sync, headless (ms)", "<= 16 ms (one frame)",
       column([&](const Json& r) { return Number(r, {"headless", "sync", "longestGapMs"}); }), " "},
      {"report build, window: frames", "",
       column([&](const Json& r) { return Number(r, {"window", "report", "frames"}); }), " "},
      {"report build, window: median frame (ms)", "",
       column([&](const Json& r) { return Number(r, {"window", "report", "medianMs"}); }), " "},
      {"report build, window: p99 frame (ms)", "",
       column([&](const Json& r) { return Number(r, {"window", "report", "p99Ms"}); }), " "},
      {"report build, window: worst frame (ms)", "<= 8 ms",
       column([&](const Json& r) { return Number(r, {"window", "report", "worstMs"}); }), " "},
      {"report build, window: median render pass (ms)", "",
       column([&](const Json& r) { return Number(r, {"window", "report", "renderMedianMs"}); }), " "},
      {"report build, window: worst render pass (ms)", "",
       column([&](const Json& r) { return Number(r, {"window", "report", "renderWorstMs"}); }), " "},
      {"worst frame, big sync writing its snapshot, window (ms)", "<= 8 ms",
       column([&](const Json& r) { return Number(r, {"window", "offline", "snapshotFrames", "worstMs"}); }), " "},
      {"worst frame, big sync writing its snapshot, headless (ms)", "<= 8 ms",
       column([&](const Json& r) { return Number(r, {"headless", "offline", "snapshotFrames", "worstMs"}); }), " "},
      {"start from launch, offline on the snapshot / online, window", "<= 1.50x",
       column([&](const Json& r) {
         return ratio(Number(r, {"window", "offline", "offlineStartMs"}), Number(r, {"window", "offline", "onlineStartMs"}));
       }), "x"},
      {"start from launch, offline on the snapshot / online, headless", "<= 1.50x",
       column([&](const Json& r) {
         return ratio(Number(r, {"headless", "offline", "offlineStartMs"}),
                      Number(r, {"headless", "offline", "onlineStartMs"}));
       }), "x"},
      {"  offline start, window (ms)", "",
       column([&](const Json& r) { return Number(r, {"window", "offline", "offlineStartMs"}); }), " "},
      {"  online start, window (ms)", "",
       column([&](const Json& r) { return Number(r, {"window", "offline", "onlineStartMs"}); }), " "},
      {"peak memory, window, at login (MB)", "<= 60 MB",
       column([&](const Json& r) { return Number(r, {"window", "loginMb"}); }), " "},
      {"peak memory, window, after the big sync (MB)", "<= 80 MB",
       column([&](const Json& r) { return Number(r, {"window", "syncMb"}); }), " "},
      {"peak memory, window, after the report (MB)", "<= 90 MB",
       column([&](const Json& r) { return Number(r, {"window", "reportMb"}); }), " "},
      {"peak memory, headless, at login (MB)", "",
       column([&](const Json& r) { return Number(r, {"headless", "loginMb"}); }), " "},
      {"peak memory, headless, after the big sync (MB)", "<= 50 MB",
       column([&](const Json& r) { return Number(r, {"headless", "syncMb"}); }), " "},
  };
  Print(rows, static_cast<int>(results.size()));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 5;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--one-run" && i + 1 < argc) return OneRun(argv[i + 1]);
    if (arg == "--runs" && i + 1 < argc) runs = std::max(1, std::atoi(argv[++i]));
  }
  return Runs(runs);
}
