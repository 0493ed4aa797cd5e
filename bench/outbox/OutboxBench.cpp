// The outbox's figures, next to the core and whole-app ones: what writing an
// operation to the phone's store adds to a save, and how fast a queue of
// kept operations goes once the server is back, against the round trip of
// one registration. The client is the app's own (its HTTP client, its
// store on disk) against a devserver on loopback. Figures only: nothing here
// passes or fails.
//
//   velmora_outboxbench [--runs N] [--queue N]     (defaults 3 and 200)

#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "api/Outbox.h"
#include "api/VelmoraApi.h"
#include "core/Clock.h"
#include "core/TaskList.h"
#include "harness/DevServer.h"
#include "harness/TempDir.h"
#include "platform/fakes/CapturingLog.h"
#include "platform/fakes/FakeAppServices.h"
#include "platform/fakes/FakeCamera.h"
#include "platform/fakes/FakePositionSource.h"
#include "platform/fakes/FakeImageDecoder.h"
#include "platform/fakes/FakePdfPainter.h"
#include "platform/fakes/FakeSecureStore.h"
#include "qt/platform/QtFiles.h"
#include "qt/platform/QtHttpClient.h"
#include "qt/platform/QtSettingsStore.h"
#include "qt/platform/QtSnapshotStore.h"
#include "qt/platform/SqlOutboxStore.h"

namespace {

using namespace Velmora;
using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Runs the event loop until `done` holds (at most a minute).
void RunUntil(const std::function<bool()>& done) {
  QEventLoop loop;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (done()) loop.quit();
  });
  poll.start(0);
  QTimer::singleShot(60000, &loop, &QEventLoop::quit);
  loop.exec();
}

// The app's client and outbox on the real adapters, in a data folder of its
// own.
struct Client {
  explicit Client(const std::string& root)
      : files(data.Path()),
        settings(data.Path(), log),
        http(log),
        store(data.Path(), log),
        snapshots(data.Path(), log),
        services{http, settings, secure, files, camera, images, app, log, clock, pdf, store, snapshots, position},
        api(services, tasks, ServerRoots{root, root}),
        outbox(api, services) {}

  bool Call(const std::function<void(ApiCallback)>& start) {
    bool answered = false;
    ErrorCodes code = ErrorCodes::ERROR_NOT_EXPECTED;
    start([&](ErrorCodes c, const std::string&) {
      code = c;
      answered = true;
    });
    RunUntil([&] { return answered; });
    return answered && code == ErrorCodes::NO_ERROR;
  }

  E2e::TempDir data{"velmora-outboxbench"};
  Fakes::CapturingLog log;
  SystemClock clock;
  QtPlatform::QtFiles files;
  QtPlatform::QtSettingsStore settings;
  Fakes::FakeSecureStore secure;
  QtPlatform::QtHttpClient http;
  Fakes::FakeCamera camera;
  Fakes::FakeImageDecoder images;
  Fakes::FakeAppServices app;
  Fakes::FakePdfPainter pdf;
  QtPlatform::SqlOutboxStore store;
  QtPlatform::QtSnapshotStore snapshots;
  Fakes::FakePositionSource position;
  Platform::Services services;
  TaskList tasks;
  VelmoraApi api;
  Outbox outbox;
};

// What the disk under the data folder takes to make a small write durable:
// the floor of every save a store must not lose.
double FsyncMs(const std::string& folder) {
  std::vector<double> times;
  const std::string path = folder + "/fsync-probe";
  const int fd = open(path.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0600);
  if (fd < 0) return -1;
  const std::string bytes(200, 'x');
  for (int i = 0; i < 50; ++i) {
    const auto start = Clock::now();
    if (write(fd, bytes.data(), bytes.size()) < 0 || fsync(fd) != 0) break;
    times.push_back(MsSince(start));
  }
  close(fd);
  unlink(path.c_str());
  std::sort(times.begin(), times.end());
  return times.empty() ? -1 : times[times.size() / 2];
}

struct Figures {
  double fsyncMs = -1;
  double enqueueMedianMs = -1;
  double enqueueMaxMs = -1;
  double postMs = -1;       // one registration's round trip, median
  double perQueuedMs = -1;  // each of the kept ones, sent by a pass
};

double Median(std::vector<double> values) {
  if (values.empty()) return -1;
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

Figures OneRun(int queued) {
  Figures figures;
  E2e::DevServer server(VELMORA_DEVSERVER_PATH, {"--memory", "--seed", "demo"});
  if (!server.Started()) {
    std::fprintf(stderr, "outboxbench: the devserver did not start: %s\n", server.FirstLine().c_str());
    return figures;
  }
  Client client(server.Root());
  if (!client.Call([&](ApiCallback cb) { client.api.CreateLogin("conductor1@demo.velmora.es", "velmora-demo", cb); }) ||
      !client.Call([&](ApiCallback cb) { client.api.UpdateStorages(cb); })) {
    std::fprintf(stderr, "outboxbench: no session on the devserver\n");
    return figures;
  }
  client.outbox.OpenSession();
  figures.fsyncMs = FsyncMs(client.data.Path());

  // The queue written while the server is "away": each save's cost on disk.
  std::vector<double> enqueues;
  for (int i = 0; i < queued; ++i) {
    const auto start = Clock::now();
    const std::int64_t id = client.outbox.Enqueue(Operations::EXPENSE, "Gasoil " + std::to_string(i) + "[att]", 0,
                                                  Decimal::FromInteger(40), 1, 0);
    enqueues.push_back(MsSince(start));
    if (id == 0) {
      std::fprintf(stderr, "outboxbench: the store did not take an operation\n");
      return figures;
    }
  }
  figures.enqueueMedianMs = Median(enqueues);
  figures.enqueueMaxMs = *std::max_element(enqueues.begin(), enqueues.end());

  // The server is back: one pass sends them all (its refresh apart).
  bool ended = false;
  Outbox::PassResult result;
  const auto start = Clock::now();
  client.outbox.SendPass([&](const Outbox::PassResult& r) {
    result = r;
    ended = true;
  });
  RunUntil([&] { return ended; });
  if (!ended || result.stopped || result.sent != queued) {
    std::fprintf(stderr, "outboxbench: the pass sent %d of %d\n", result.sent, queued);
    return figures;
  }
  figures.perQueuedMs = MsSince(start) / queued;

  // One registration's round trip as the sender makes it, on the server as
  // the pass left it (its activities and keys weigh on every registration).
  std::vector<double> posts;
  for (int i = 0; i < 30; ++i) {
    nlohmann::json body = nlohmann::json::parse(client.api.RegistrationBody(
        Operations::EXPENSE, "Peaje " + std::to_string(i), 0, Decimal::FromInteger(3), 1, 0));
    body["activityDate"] = FormatDate(client.clock.Now(), DateFormat::ServerDateTime);
    bool answered = false;
    const auto start = Clock::now();
    client.api.SendRegistration(body.dump(), "bench-post-" + std::to_string(i) + "-" + std::to_string(std::rand()),
                                [&](ErrorCodes, const std::string&, int) { answered = true; });
    RunUntil([&] { return answered; });
    posts.push_back(MsSince(start));
  }
  figures.postMs = Median(posts);

  return figures;
}

void PrintRow(const char* figure, const std::vector<double>& values, const char* goal) {
  std::vector<double> v;
  for (double x : values) {
    if (x >= 0) v.push_back(x);
  }
  if (v.empty()) {
    std::printf("%-58s %10s %10s %10s   %s\n", figure, "-", "-", "-", goal);
    return;
  }
  std::sort(v.begin(), v.end());
  std::printf("%-58s %10.3f %10.3f %10.3f   %s\n", figure, v.front(), Median(v), v.back(), goal);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication qt(argc, argv);
  int runs = 3;
  int queued = 200;
  for (int i = 1; i + 1 < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--runs") runs = std::max(1, std::atoi(argv[++i]));
    if (arg == "--queue") queued = std::max(1, std::atoi(argv[++i]));
  }
  std::vector<Figures> all;
  for (int i = 0; i < runs; ++i) all.push_back(OneRun(queued));
  auto column = [&](auto value) {
    std::vector<double> values;
    for (const Figures& f : all) values.push_back(value(f));
    return values;
  };
  std::printf("\nOperations kept on the phone, %d runs (min / median / max), %d kept, on loopback\n\n", runs, queued);
  std::printf("%-58s %10s %10s %10s   %s\n", "figure", "min", "median", "max", "goal");
  PrintRow("each kept one sent by a pass / one registration's trip",
        column([](const Figures& f) { return f.perQueuedMs > 0 && f.postMs > 0 ? f.perQueuedMs / f.postMs : -1; }),
        "<= 1.20x");
  PrintRow("  each kept one sent by a pass (ms)", column([](const Figures& f) { return f.perQueuedMs; }), "");
  PrintRow("  one registration's round trip, median (ms)", column([](const Figures& f) { return f.postMs; }), "");
  PrintRow("writing a save to the phone's store, median (ms)", column([](const Figures& f) { return f.enqueueMedianMs; }),
        "<= 2 ms");
  PrintRow("writing a save to the phone's store, worst (ms)", column([](const Figures& f) { return f.enqueueMaxMs; }), "");
  PrintRow("  the disk's own small write + fsync, median (ms)", column([](const Figures& f) { return f.fsyncMs; }), "");
  return 0;
}
