/*
 * Times several ways of reading one activities reply: into typed records, as JSON text alone,
 * through the streaming reader, and as parser events that are thrown away. ActivitiesReply makes
 * the input for each benchmark before its timed loop, so building the text is not in the figures.
 * At equal record counts the texts are identical, which lets the figures be set side by side.
 */
#include <benchmark/benchmark.h>

#include "model/Json.h"
#include "model/Response.h"

namespace {

using namespace Velmora::Models;

// Fills the model's own records and serialises them with ToJsonText, so the text follows the
// fields the model writes. Ids run down: a count of 1000 gives 1000 to 1, while products cycle
// through 1 to 7.
std::string ActivitiesReply(int count) {
  ResponseActivities reply;
  reply.statusCode = 200;
  reply.success = true;
  // Matches the number of records pushed below.
  reply.data.rows_returned = count;
  for (int i = 0; i < count; ++i) {
    Activity a;
    a.id = count - i;
    a.activityDate = "2024-03-12 10:15:00";
    a.operation = 3;
    a.product = 1 + i % 7;
    a.units = 2;
    a.price = 18.5f;
    // Units times price: 2 x 18.5 = 37.0.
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
  // The library expects the total over the whole run, hence iterations times the length of one
  // text.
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

#include "model/StreamingReader.h"

namespace {

using namespace Velmora::Models;

// The same reply read straight into the records, as the client reads it:
// its list in parts (second argument 1), or the whole text at once (0), which
// the parser indexes in full.
void StreamActivitiesReply(benchmark::State& state) {
  const std::string text = ActivitiesReply(static_cast<int>(state.range(0)));
  const std::size_t batchBytes = state.range(1) != 0 ? StreamingReader::kBatchBytes : text.size();
  for (auto _ : state) {
    // Made anew in each pass, so no records carry over from the one before; making and destroying
    // them is part of the time.
    ResponseActivities reply;
    bool hasData = false;
    // A refused text marks the run as an error, so it can't pass for a very fast read.
    if (!StreamingReader::Read(text, reply, hasData, batchBytes)) state.SkipWithError("not taken by the fast reader");
    benchmark::DoNotOptimize(reply);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(StreamActivitiesReply)
    ->Args({1000, 1})
    ->Args({10000, 1})
    ->Args({10000, 0})
    ->Unit(benchmark::kMillisecond);

// The other streaming candidate's floor: nlohmann's event interface with a
// handler that keeps nothing, so no mapping at all.
struct DiscardingEvents : nlohmann::json_sax<Json> {
  // True tells the parser to go on; a false from any event would end the parse early and shorten
  // the time.
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return true; }
  bool key(string_t&) override { return true; }
  bool end_object() override { return true; }
  bool start_array(std::size_t) override { return true; }
  bool end_array() override { return true; }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }
};

void EventsOnlyActivitiesReply(benchmark::State& state) {
  const std::string text = ActivitiesReply(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    DiscardingEvents events;
    // The handler keeps no state, so the returned bool is the one result to hold on to.
    benchmark::DoNotOptimize(Json::sax_parse(text, &events));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(EventsOnlyActivitiesReply)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
