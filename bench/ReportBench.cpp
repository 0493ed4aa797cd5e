#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "api/VelmoraApi.h"
#include "model/Site.h"
#include "model/User.h"
#include "model/Vehicle.h"
#include "platform/fakes/FakeDevice.h"
#include "scene/Runtime.h"
#include "ui/reports/ReportUI.h"
#include "ui/shell/Application.h"
#include "ui/shell/Manager.h"

namespace {

using namespace Velmora;
using Sections = ZidodAzuvuzaAppSections;

constexpr double kFrame = 1.0 / 60;

// The whole app on fakes with the report screen shown. The cache holds a day
// of `dayLength` activities (its begin-day last) on top of `olderDays` closed
// days of 60 activities, all of a mix of kinds.
struct ReportScene : Fakes::FakeDevice {
  ReportScene(int dayLength, int olderDays) : FakeDevice(DateTime::FromParts(2024, 3, 12, 18, 0, 0)) {
    app = std::make_unique<Application>(runtime, services, ServerRoots{"https://prod.test/", "https://dev.test/"});
    for (int i = 0; i < 70; ++i) runtime.Tick(kFrame);  // past start-up's first call
    VelmoraApi& api = app->Api();
    auto user = std::make_shared<Models::User>();
    user->id = 7;
    api.connectedUser = user;
    auto vehicle = std::make_shared<Models::Vehicle>();
    vehicle->id = 4;
    vehicle->name = "Furgón 01";
    vehicle->siteName = "Depósito Central Paterna";
    api.Vehicles = {vehicle};
    api.currentVehicle = vehicle;
    auto site = std::make_shared<Models::Site>();
    site->id = 1;
    site->name = "Depósito Central Paterna";
    api.Sites = {site};
    api.currentDriverState = DriverState::DAY_ACTIVE;
    AddDay(api, dayLength, "2024-03-12", false);
    for (int day = 1; day <= olderDays; ++day) {
      AddDay(api, 60, FormatDate(DateTime::FromParts(2024, 3, 12).AddDays(-day), DateFormat::IsoDate), true);
    }
    api.DateFilter = DateTime::FromParts(2024, 3, 11);
    report = app->Controller().ReportForm;
  }
  ~ReportScene() { app.reset(); }

  static void AddDay(VelmoraApi& api, int length, const std::string& date, bool closed) {
    static const Operations kMix[] = {Operations::SALE,    Operations::SALE,       Operations::SALE_NO_PAYMENT,
                                      Operations::EXPENSE, Operations::INCIDENCE,  Operations::TERMINATION,
                                      Operations::SALE,    Operations::INCOME,     Operations::FAULTY_DEVOLUTION,
                                      Operations::ADITIONAL_LOAD};
    const auto add = [&](Operations kind, int i) {
      auto a = std::make_shared<Models::Activity>();
      a->id = static_cast<int>(api.Activities.size()) + 1;
      a->operation = static_cast<int>(kind);
      a->activityDate = date + " " + (i % 2 ? "10:15:00" : "16:40:00");
      a->vehicle = 4;
      a->product = 1 + i % 7;
      a->units = 1 + i % 4;
      a->price = 18.5f;
      a->incidenceState = 1;
      a->payload = kind == Operations::BEGIN_DAY ? "40;12;4;2;6;3;2;S1" : "Gasoil, estación norte y algo más " + std::to_string(i);
      a->attachments = i % 3 == 0 ? "31;photo_20240312_101500.jpg" : "";
      api.Activities.push_back(a);
    };
    if (closed) add(Operations::END_DAY, 0);
    for (int i = 0; i < length - 1 - (closed ? 1 : 0); ++i) add(kMix[i % 10], i);
    add(Operations::BEGIN_DAY, 0);
  }

  void Settle() {
    for (int i = 0; i < 120; ++i) runtime.Tick(kFrame);
  }

  Scene::Runtime runtime{&clock, &log};
  std::unique_ptr<Application> app;
  ReportUI* report = nullptr;
};

// Opening the day's activity on a day of N activities: the list is filled
// in one go, then the frame lays it out. The first opening makes the rows;
// later ones take them again.
void OpenDayView(benchmark::State& state) {
  ReportScene scene(static_cast<int>(state.range(0)), 30);
  scene.app->Controller().ChangeSection(Sections::Report, Sections::Report);
  scene.Settle();
  double worst = 0;
  for (auto _ : state) {
    const auto begin = std::chrono::steady_clock::now();
    scene.report->UpdateInfo();
    scene.runtime.Tick(kFrame);
    const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - begin;
    worst = std::max(worst, spent.count());
  }
  state.counters["rows"] = static_cast<double>(scene.report->grid->ActiveRows().size());
  state.counters["worst_us"] = worst;
}
BENCHMARK(OpenDayView)->Arg(60)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The very first opening of a run, when every row is made from the template.
void FirstOpeningMakesTheRows(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto scene = std::make_unique<ReportScene>(static_cast<int>(state.range(0)), 0);
    state.ResumeTiming();
    scene->app->Controller().ChangeSection(Sections::Report, Sections::Report);
    scene->runtime.Tick(kFrame);
    state.PauseTiming();
    benchmark::DoNotOptimize(scene->report->grid->ChildCount());
    scene.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(FirstOpeningMakesTheRows)->Arg(60)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(5);

// One step of the history's date over a long cache (today's day of 1 000
// and N closed days): the walk over every older activity, and the rows of
// the new date.
void HistoryStep(benchmark::State& state) {
  ReportScene scene(1000, static_cast<int>(state.range(0)));
  scene.app->Controller().ChangeSection(Sections::History, Sections::History);
  scene.Settle();
  bool back = true;
  for (auto _ : state) {
    // Back and forth between two closed days of 60 activities each.
    if (back) {
      scene.report->NavigatorPrev();
    } else {
      scene.report->NavigatorNext();
    }
    back = !back;
    scene.runtime.Tick(kFrame);
  }
  state.counters["rows"] = static_cast<double>(scene.report->grid->ActiveRows().size());
}
BENCHMARK(HistoryStep)->Arg(30)->Arg(300)->Unit(benchmark::kMicrosecond);

}  // namespace
