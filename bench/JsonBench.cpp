#include <benchmark/benchmark.h>

#include "model/Json.h"
#include "model/Response.h"

namespace {

using namespace Velmora::Models;

std::string ActivitiesReply(int count) {
  ResponseActivities reply;
  reply.statusCode = 200;
  reply.success = true;
  reply.data.rows_returned = count;
  for (int i = 0; i < count; ++i) {
    Activity a;
    a.id = count - i;
    a.activityDate = "2024-03-12 10:15:00";
    a.operation = 3;
    a.product = 1 + i % 7;
    a.units = 2;
    a.price = 18.5f;
    a.total = 37.0f;
    a.payload = "envase no devuelto";
    reply.data.activities.push_back(a);
  }
  return ToJsonText(reply);
}

// Reading the activities reply of a long history, as a synchronisation does.
void ParseActivitiesReply(benchmark::State& state) {
  const std::string text = ActivitiesReply(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    auto parsed = ParseJson<ResponseActivities>(text);
    benchmark::DoNotOptimize(parsed);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(ParseActivitiesReply)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {
void ParseTextOnly(benchmark::State& state) {
  const std::string text = ActivitiesReply(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    std::string error;
    auto parsed = Velmora::Models::ParseJsonText(text, error);
    benchmark::DoNotOptimize(parsed);
  }
}
BENCHMARK(ParseTextOnly)->Arg(1000)->Unit(benchmark::kMillisecond);
}  // namespace
