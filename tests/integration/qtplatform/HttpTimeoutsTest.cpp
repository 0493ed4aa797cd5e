/*
 * Drives the timeout rules by hand, with no network and no clock: each step calls one method of
 * QtHttpTimeouts and compares the limit it returns. The first test runs lists of steps, with a
 * fresh object for each list, and the order inside a list matters because an answer depends on the
 * steps before it. The second test covers limits that are zero.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "qt/platform/QtHttpTimeouts.h"

namespace Velmora::QtPlatformTests {
namespace {

using QtPlatform::QtHttpTimeouts;

// The three values differ, so a returned number shows which limit was armed.
constexpr int kConnect = 20;
constexpr int kInactivity = 60;
constexpr int kAnswer = 5;

// One step of an exchange and the limit it arms (nothing: the armed one
// stays).
struct Step {
  const char* what;
  std::function<std::optional<int>(QtHttpTimeouts&)> run;
  std::optional<int> armed;
};

Step Start() { return {"start", [](QtHttpTimeouts& t) { return std::optional<int>(t.Started()); }, kConnect}; }
// The expected limit is a parameter because it depends on the counts: 100 of 1000 expects 60, 1000
// of 1000 expects 5, and the same counts again expect nothing.
Step Body(std::int64_t sent, std::int64_t total, std::optional<int> armed) {
  return {"body", [=](QtHttpTimeouts& t) { return t.BodyProgress(sent, total); }, armed};
}
Step Answer() { return {"answer", [](QtHttpTimeouts& t) { return std::optional<int>(t.AnswerMoved()); }, kInactivity}; }

TEST(HttpTimeouts, EachPhaseOfTheExchangeHasItsLimit) {
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  const Case cases[] = {
      {"a GET: connection, then the answer", {Start(), Answer(), Answer()}},
      {"a small body: the answer must begin soon after it", {Start(), Body(40, 40, kAnswer), Answer()}},
      {"a large body: alive while it goes out, however long",
       {Start(), Body(100, 1000, kInactivity), Body(600, 1000, kInactivity), Body(1000, 1000, kAnswer), Answer()}},
      {"repeated progress changes nothing",
       {Start(), Body(100, 1000, kInactivity), Body(100, 1000, std::nullopt), Body(1000, 1000, kAnswer),
        Body(1000, 1000, std::nullopt), Body(0, 0, std::nullopt)}},
      {"progress after the answer began changes nothing",
       {Start(), Body(10, 10, kAnswer), Answer(), Body(20, 20, std::nullopt)}},
      {"unknown length: the body keeps it alive", {Start(), Body(100, -1, kInactivity), Answer()}},
      {"a redirect starts over",
       {Start(), Body(40, 40, kAnswer), Answer(), Start(), Body(40, 40, kAnswer), Answer()}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QtHttpTimeouts timeouts({kConnect, kInactivity, kAnswer});
    int index = 0;
    for (const Step& step : c.steps) {
      SCOPED_TRACE(std::to_string(index++) + " " + step.what);
      EXPECT_EQ(step.run(timeouts), step.armed);
    }
  }
}

TEST(HttpTimeouts, WithoutAConnectionLimitTheInactivityLimitWatchesTheStart) {
  QtHttpTimeouts timeouts({0, kInactivity, kAnswer});
  EXPECT_EQ(timeouts.Started(), kInactivity);
  QtHttpTimeouts none;
  EXPECT_EQ(none.Started(), 0);
  // A finished body still arms a limit here, and that limit is 0. An empty optional would not
  // equal 0 and would fail.
  EXPECT_EQ(none.BodyProgress(1, 1), 0);
}

}  // namespace
}  // namespace Velmora::QtPlatformTests
