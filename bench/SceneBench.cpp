#include <benchmark/benchmark.h>

#include <string>

#include "scene/Label.h"
#include "scene/Runtime.h"
#include "scene/VerticalList.h"

namespace {

using namespace Velmora;

// A row of a long list: a few nodes, as the screens' rows have.
struct Row : Scene::Node {
  Row() {
    SetHeight(120);
    AddChild<Scene::Label>("Title", "");
    AddChild<Scene::Label>("Detail", "");
  }
};

// Filling a list of N rows again after Clear(), as a screen does each time
// it shows its list (the messages screen holds 5 000): the rows are taken
// again in order, once each.
void RefillALongList(benchmark::State& state) {
  Scene::Runtime runtime;
  auto* list = runtime.Root().AddChild<Scene::VerticalList>("List");
  list->SetRowTemplate<Row>("Row");
  const auto rows = static_cast<int>(state.range(0));
  for (int i = 0; i < rows; ++i) list->AddRow();
  for (auto _ : state) {
    list->Clear();
    for (int i = 0; i < rows; ++i) benchmark::DoNotOptimize(list->AddRow());
  }
  state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(RefillALongList)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace
