#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "automation/AutomationHost.h"

namespace Velmora::Scene {
class Node;
class Runtime;
}  // namespace Velmora::Scene

namespace Velmora::App {

// The automation protocol: one JSON request per line, `{"id": N, "cmd": C,
// ...}`, answered with one JSON line, `{"id": N, "ok": true, ...}` or
// `{"id": N, "ok": false, "error": "..."}`. Requests run in the order they
// arrive; `wait` and `waitFor` hold the ones behind them until they are
// answered from a later frame, while the app keeps running.
class AutomationProtocol {
 public:
  using Output = std::function<void(const std::string& line)>;

  AutomationProtocol(Scene::Runtime& runtime, AutomationHost& host, Output output);

  // A line as read (without its line break).
  void Receive(std::string line);
  // Answers a waiting request whose moment has come and runs the requests
  // queued behind it. Call after every frame.
  void Pump();
  // A request is waiting or queued.
  bool Busy() const { return _waiting.has_value() || !_queue.empty(); }
  bool QuitRequested() const { return _quit; }

  static constexpr double kDefaultWaitForTimeout = 10;

 private:
  using Json = nlohmann::ordered_json;

  struct Waiting {
    Json id;
    double until = 0;
    bool forNode = false;  // waitFor; otherwise a plain wait
    std::string path;
    std::optional<bool> active;
    std::optional<std::string> text;
  };

  void Handle(const std::string& line);
  Json Run(const Json& id, const Json& request);
  bool CheckWaiting();
  bool Matches(const Waiting& waiting, const Scene::Node* node) const;

  Json Get(const Json& request);
  Json Tree(const Json& request);
  Json Tap(const Json& request);
  Json Type(const Json& request);
  Json Select(const Json& request);
  Json Toggle(const Json& request);
  // Moves a scroll list as the driver's swipe would (1 top, 0 bottom).
  Json Scroll(const Json& request);
  Json Wait(const Json& id, const Json& request);
  Json WaitFor(const Json& id, const Json& request);
  Json Camera(const Json& request);
  Json Position(const Json& request);
  Json Screenshot(const Json& request);
  Json FrameStatistics(const Json& request);
  Json Quit();

  // The node a request's "path" names; a request error otherwise.
  Scene::Node& NodeAt(const Json& request) const;
  void Answer(Json answer);

  Scene::Runtime& _runtime;
  AutomationHost& _host;
  Output _output;
  std::deque<std::string> _queue;
  std::optional<Waiting> _waiting;
  bool _quit = false;
};

}  // namespace Velmora::App
