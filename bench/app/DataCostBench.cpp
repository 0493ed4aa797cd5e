// What a save costs on mobile data: the real app registers one sale on the
// dashboard of the big seed's driver and synchronises, against a devserver
// that paces every reply to 1 000 kbit/s. The same walk runs twice, against
// the server as it is (compressed replies, tagged lists) and against
// `--no-compression --no-etag`; the figures are the ratios of the two: the
// bytes on the wire as the server counts them (request and reply: status
// lines, headers, bodies) and the time from the tap on "Guardar" to the
// refreshed dashboard. Each walk is a fresh process tree under a private key
// store. Figures only: nothing here passes or fails.
//
//   velmora_datacostbench [--runs N]     (default 1: a plain walk takes a minute and a half)

#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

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
constexpr const char* kKbps = "1000";  // a fair 3G link
// The four lists of a synchronisation.
const std::vector<std::string> kLists = {"/api/v1/vehicles", "/api/v1/activities", "/api/v1/sites",
                                         "/api/v1/messages"};

bool Ok(const Json& answer, const char* what) { return Bench::Ok(answer, "datacostbench", what); }

// waitFor in steps the harness waits for, up to `seconds` in all.
bool WaitLong(AppSession& app, const std::string& path, bool active, double seconds) {
  const auto until = Clock::now() + std::chrono::duration<double>(seconds);
  while (Clock::now() < until) {
    if (app.WaitFor(path, active, 30).value("ok", false)) return true;
  }
  return false;
}

// The big seed's driver has sold more than the vehicle carries today; an
// extra load first gives the sale something to sell.
bool LoadTheVehicle(const std::string& root) {
  const std::string token = Bench::ApiLogin(root);
  if (token.empty()) return false;
  const Json load = {{"id", 0}, {"operation", 10}, {"payload", "500;0;0;0;0;0;0;"}};
  return Request(root, "POST", "api/v1/activities", load.dump(), token).status == 201;
}

// One walk: login, then the sale and its synchronisation, measured. A JSON
// line on stdout: {"bytes", "ms", "exchanges"}; -1 where it went wrong.
int OneRun(bool baseline) {
  std::vector<std::string> options = {"--memory", "--seed", "big", "--faults", "--throttle-kbps", kKbps};
  if (baseline) options.insert(options.end(), {"--no-compression", "--no-etag"});
  DevServer server(VELMORA_DEVSERVER_PATH, options);
  if (!server.Started()) {
    std::fprintf(stderr, "datacostbench: the devserver did not start: %s\n", server.FirstLine().c_str());
    return 1;
  }
  Json run = {{"bytes", -1}, {"ms", -1}};
  if (!LoadTheVehicle(server.Root())) {
    std::fprintf(stderr, "datacostbench: the vehicle could not be loaded\n");
    std::puts(run.dump().c_str());
    return 1;
  }
  TempDir data("velmora-datacostbench");
  AppSession::Options app;
  app.program = VELMORA_APP_PATH;
  app.args = {"--data", data.Path(), "--prod-root", server.Root()};
  // VELMORA_DATACOST_LOGS=DIR keeps the app's logs of the last walks there.
  const char* logs = std::getenv("VELMORA_DATACOST_LOGS");
  app.logPath = logs != nullptr ? std::string(logs) + (baseline ? "/plain.log" : "/compressed.log") : data.File("app.log");
  AppSession session(app);
  auto walk = [&] {
    if (!session.Started() || !Ok(session.WaitFor("LoginForm", true, 30), "login screen")) return;
    session.Type("LoginForm/LoginInput", kDriver);
    session.Type("LoginForm/PasswordInput", kPassword);
    if (!Ok(session.Tap("LoginForm/SaveBtn"), "tap Entrar")) return;
    if (!WaitLong(session, "DashboardForm", true, 300) || !WaitLong(session, "Loading", false, 300)) return;

    // Two butane at 18,50 €, as a driver types them.
    if (!Ok(session.Tap("DashboardForm/RegisterSaleBtn"), "sale button")) return;
    if (!Ok(session.WaitFor("RegisterSaleForm", true), "sale form")) return;
    session.Wait(0.7);
    session.Tap("RegisterSaleForm/ButtonEdit");
    if (!Ok(session.WaitFor("RegisterSaleForm/EditPricesPanel", true), "price keypad")) return;
    for (char digit : std::string("1850")) session.Tap(std::string("RegisterSaleForm/EditPricesKey") + digit);
    session.Tap("RegisterSaleForm/EditPricesKeyAccept");
    session.Tap("RegisterSaleForm/ButtonPlus");

    if (Request(server.Root(), "DELETE", "_traffic").status != 200) return;
    const auto tapped = Clock::now();
    if (!Ok(session.Tap("RegisterSaleForm/SaveBtn"), "tap Guardar")) return;
    if (!WaitLong(session, "RegisterSaleForm", false, 300) || !WaitLong(session, "DashboardForm", true, 300) ||
        !WaitLong(session, "Loading", false, 300)) {
      return;
    }
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - tapped).count();
    const Json traffic = Json::parse(Request(server.Root(), "GET", "_traffic").body, nullptr, false);
    if (!traffic.is_object() || !traffic.contains("data")) return;
    const Json& counts = traffic["data"];
    const Json& exchanges = counts["exchanges"];
    const bool sold = std::any_of(exchanges.begin(), exchanges.end(), [](const Json& e) {
      return e["method"] == "POST" && e["path"] == "/api/v1/activities" && e["status"] == 201;
    });
    if (!sold) {
      std::fprintf(stderr, "datacostbench: no sale was registered: %s\n", exchanges.dump().c_str());
      return;
    }
    run["ms"] = ms;
    run["bytes"] = counts["requestBytes"].get<double>() + counts["replyBytes"].get<double>();
    run["exchanges"] = exchanges;
  };
  walk();
  session.Quit();
  std::puts(run.dump().c_str());
  return 0;
}

// ---- The table ------------------------------------------------------------

double Median(std::vector<double> values) {
  values.erase(std::remove_if(values.begin(), values.end(), [](double v) { return v < 0; }), values.end());
  if (values.empty()) return -1;
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The lists of a walk's synchronisation that came back 304.
double NotModified(const Json& walk) {
  if (!walk.contains("exchanges")) return -1;
  double count = 0;
  for (const Json& e : walk["exchanges"]) {
    const std::string path = e["path"];
    if (e["status"] == 304 && std::find(kLists.begin(), kLists.end(), path) != kLists.end()) ++count;
  }
  return count;
}

int Runs(int runs) {
  std::vector<Json> walks[2];  // [0] as it is, [1] plain
  for (int i = 0; i < runs; ++i) {
    for (int baseline = 0; baseline < 2; ++baseline) {
      // Its complaints reach our stderr.
      walks[baseline].push_back(Bench::RunPart(baseline ? "plain" : "full", std::chrono::minutes(12), "/dev/stderr"));
    }
    std::fprintf(stderr, "datacostbench: run %d of %d\n", i + 1, runs);
  }
  auto figure = [&](int baseline, auto value) {
    std::vector<double> values;
    for (const Json& walk : walks[baseline]) values.push_back(value(walk));
    return Median(values);
  };
  auto number = [](const char* name) { return [name](const Json& w) { return w.value(name, -1.0); }; };
  const double bytes = figure(0, number("bytes"));
  const double plainBytes = figure(1, number("bytes"));
  const double ms = figure(0, number("ms"));
  const double plainMs = figure(1, number("ms"));
  const double fresh = figure(0, NotModified);
  auto ratio = [](double a, double b) { return a > 0 && b > 0 ? a / b : -1; };
  auto cell = [](double value, const char* format) {
    char text[64] = "-";
    if (value >= 0) std::snprintf(text, sizeof text, format, value);
    return std::string(text);
  };

  std::printf("\nOne sale and its synchronisation, big seed (11 000 activities, 5 000 messages), median of %d run%s\n\n",
              runs, runs == 1 ? "" : "s");
  std::printf("%-58s %10s   %s\n", "figure", "value", "goal");
  const struct {
    std::string figure;
    std::string value;
    const char* goal;
  } rows[] = {
      {"bytes on the wire, compressed + tagged / plain", cell(ratio(bytes, plainBytes), "%.3fx"), "<= 0.12x"},
      {"  compressed + tagged (KB)", cell(bytes / 1000, "%.1f"), ""},
      {"  --no-compression --no-etag (KB)", cell(plainBytes / 1000, "%.1f"), ""},
      {"  lists of the synchronisation answered 304 (of 4)", cell(fresh, "%.0f"), "2 (sites, messages: a sale changes the others)"},
      {std::string("time at ") + kKbps + " kbit/s, compressed + tagged / plain", cell(ratio(ms, plainMs), "%.3fx"),
       "<= 0.2x"},
      {"  compressed + tagged (s)", cell(ms / 1000, "%.2f"), ""},
      {"  --no-compression --no-etag (s)", cell(plainMs / 1000, "%.2f"), ""},
  };
  for (const auto& row : rows) std::printf("%-58s %10s   %s\n", row.figure.c_str(), row.value.c_str(), row.goal);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const Velmora::Bench::Arguments arguments = Velmora::Bench::ReadArguments(argc, argv, 1);
  return arguments.oneRun ? OneRun(*arguments.oneRun == "plain") : Runs(arguments.runs);
}
