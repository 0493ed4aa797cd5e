#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "api/Outbox.h"
#include "api/VelmoraApi.h"
#include "model/Message.h"
#include "model/User.h"
#include "model/Vehicle.h"
#include "platform/fakes/FakeDevice.h"
#include "scene/Runtime.h"
#include "core/PrintLayout.h"
#include "ui/dashboard/DailyReportBuild.h"
#include "ui/dashboard/DailyReportDocument.h"
#include "ui/dashboard/DailyReportRules.h"
#include "ui/dashboard/DashboardUI.h"

namespace {

using namespace Velmora;

constexpr int kActivities = 10000;
constexpr int kMessages = 5000;
constexpr int kDriver = 7;

// The dashboard in a scene of its own, with a server client on fakes whose
// cache holds `dayLength` activities of today (begin-day included) on top of
// older history, kActivities in all, and kMessages messages.
struct DashboardScene : Fakes::FakeDevice {
  explicit DashboardScene(int dayLength) : FakeDevice(DateTime::FromParts(2024, 3, 5, 12, 0, 0)) {
    runtime.Set<Platform::Services>(&services);
    runtime.Set<VelmoraApi>(&api);
    runtime.Set<Outbox>(&queue);  // the dashboard follows what waits to be sent
    auto user = std::make_shared<Models::User>();
    user->id = kDriver;
    api.connectedUser = user;
    api.currentVehicle = std::make_shared<Models::Vehicle>();
    api.currentVehicle->buta = 40;
    api.currentDriverState = DriverState::DAY_ACTIVE;
    for (int i = 0; i < kActivities; ++i) api.Activities.push_back(ActivityAt(i, dayLength));
    for (int i = 0; i < kMessages; ++i) {
      auto message = std::make_shared<Models::Message>();
      message->recipient = i % 3 == 0 ? kDriver : kDriver + 1;
      message->readAt = i % 2 == 0 ? "" : "2024-03-05 09:00:00";
      api.Messages.push_back(message);
    }
    dashboard = runtime.Root().AddChild<DashboardUI>("DashboardForm");
    runtime.Tick(1.0 / 60);  // the screen hides itself at start
    dashboard->SetActive(true);
  }
  ~DashboardScene() {
    runtime.Set<Outbox>(nullptr);
    runtime.Set<VelmoraApi>(nullptr);
  }

  // Newest first: position dayLength - 1 is today's begin-day.
  static std::shared_ptr<Models::Activity> ActivityAt(int position, int dayLength) {
    static const Operations kMix[] = {Operations::SALE,          Operations::SALE,
                                      Operations::SALE,          Operations::SALE,
                                      Operations::SALE_NO_PAYMENT, Operations::TERMINATION,
                                      Operations::FAULTY_DEVOLUTION, Operations::EXPENSE,
                                      Operations::INCOME,        Operations::INCIDENCE};
    static const float kPrices[] = {16.5f, 15.0f, 13.99f};
    auto a = std::make_shared<Models::Activity>();
    a->id = kActivities - position;
    a->activityDate = "2024-03-05 10:15:00";
    const bool beginDay = position == dayLength - 1 || (position >= dayLength && position % 60 == 59);
    a->operation = static_cast<int>(beginDay ? Operations::BEGIN_DAY : kMix[position % 10]);
    a->product = 1 + position % 7;
    a->units = 1 + position % 3;
    a->price = kPrices[position % 3];
    a->total = a->price * static_cast<float>(a->units);
    a->payload = "Bar Central, C/ Mayor " + std::to_string(position) + "[recogida]Cliente ausente";
    return a;
  }

  Scene::Runtime runtime{&clock, &log};
  VelmoraApi api{services, runtime.Tasks(), ServerRoots{"https://prod.test/", "https://dev.test/"}};
  Outbox queue{api, services};
  DashboardUI* dashboard = nullptr;
};

// One frame of the dashboard while its report builds: each iteration is one
// frame; a finished build is followed by a new one (started untimed), which
// first hides the previous rows one per frame, as reopening the report does.
void ReportBuildFrame(benchmark::State& state) {
  DashboardScene scene(static_cast<int>(state.range(0)));
  const auto restart = [&scene] {
    scene.dashboard->HideDailyReport();
    scene.dashboard->ShowDailyReport();
  };
  restart();
  double worst = 0;
  std::int64_t builds = 0;
  for (auto _ : state) {
    const auto begin = std::chrono::steady_clock::now();
    scene.runtime.Tick(1.0 / 60);
    const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - begin;
    worst = std::max(worst, spent.count());
    if (!scene.runtime.Tasks().HasTasks(scene.dashboard)) {
      state.PauseTiming();
      ++builds;
      restart();
      state.ResumeTiming();
    }
  }
  state.counters["worst_frame_us"] = worst;
  state.counters["builds"] = static_cast<double>(builds);
}
// A typical day of 60 activities, and a whole cache of 10 000 in one day.
BENCHMARK(ReportBuildFrame)->Arg(60)->Arg(kActivities)->Unit(benchmark::kMicrosecond);

// The heaviest frame of a build: finding the day and grouping its sales,
// which the build does in one frame whatever the day's length.
void FindDayAndGroupSales(benchmark::State& state) {
  DashboardScene scene(static_cast<int>(state.range(0)));
  const auto& activities = scene.api.Activities;
  for (auto _ : state) {
    const DailyReportRules::DaySpan span = DailyReportRules::FindDay(activities);
    DailyReportRules::SalesGroups groups;
    for (int position = span.begindayIdx - 1; position >= 0; --position) {
      const Models::Activity& a = *activities[position];
      if (a.operation == static_cast<int>(Operations::SALE)) groups.Add(a.product, a.price, a.units);
    }
    benchmark::DoNotOptimize(groups.Groups().size());
  }
}
BENCHMARK(FindDayAndGroupSales)->Arg(60)->Arg(kActivities)->Unit(benchmark::kMicrosecond);

// "Compartir" before the painting: the day as a printed document, laid out
// on pages (with the fakes' measure), all in the frame of the tap.
void ReportDocumentAndPages(benchmark::State& state) {
  DashboardScene scene(static_cast<int>(state.range(0)));
  std::size_t pages = 0;
  for (auto _ : state) {
    const DailyReportDocument::Report report = DailyReportDocument::Build(scene.api, {false, scene.clock.Now()});
    pages = Print::PrintLayout::Lay(report.document, scene.pdf).size();
    benchmark::DoNotOptimize(pages);
  }
  state.counters["pages"] = static_cast<double>(pages);
}
BENCHMARK(ReportDocumentAndPages)->Arg(60)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Refreshing the dashboard, as every show does.
void UpdateInfo(benchmark::State& state) {
  DashboardScene scene(60);
  for (auto _ : state) scene.dashboard->UpdateInfo();
  benchmark::DoNotOptimize(scene.dashboard->MessagesCounter->Text());
}
BENCHMARK(UpdateInfo)->Unit(benchmark::kMicrosecond);

}  // namespace
