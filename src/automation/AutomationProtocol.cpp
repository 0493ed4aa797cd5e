/*
 * Queues request lines, runs them in turn against the scene and the host, and writes the answers
 * as JSON lines. Receive and the per-frame Pump both drain the queue through Handle, which parses
 * a line, and Run, which picks the command by name. Argument helpers and commands report a bad
 * request by throwing RequestError, which Handle turns into an error answer. A wait or waitFor
 * parks its state in _waiting and returns null; CheckWaiting then gives its answer, and nothing
 * queued behind it runs before that. A quit only sets a flag, which Answer acts on once the line
 * is written.
 */
#include "automation/AutomationProtocol.h"

#include <cmath>
#include <stdexcept>
#include <utility>

#include "automation/NodeJson.h"
#include "scene/Button.h"
#include "scene/Dropdown.h"
#include "scene/InputField.h"
#include "scene/Runtime.h"
#include "scene/ScrollList.h"
#include "scene/Toggle.h"
#include "scene/ToggleGroup.h"

namespace Velmora::App {
namespace {

// No node from this one up to the root refuses taps (a screen on its way
// out does).
bool Steady(const Scene::Node& node) {
  for (const Scene::Node* n = &node; n != nullptr; n = n->Parent()) {
    if (!n->TakesTaps()) return false;
  }
  return true;
}

using Json = nlohmann::ordered_json;

// A request that cannot be carried out; its text is the answer's "error".
// Thrown and caught only inside this file.
class RequestError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Leaves the running command at once, so a command that checks its arguments first has changed
// nothing when it fails.
[[noreturn]] void Fail(const std::string& text) { throw RequestError(text); }

// A missing member and an explicit null look the same to callers: both give the shared null value.
// The reference otherwise points into `request` and lives only as long as that does.
const Json& Member(const Json& request, const char* name) {
  static const Json kNull;
  auto it = request.find(name);
  return it == request.end() ? kNull : *it;
}

std::string TextArg(const Json& request, const char* name) {
  const Json& value = Member(request, name);
  if (!value.is_string()) Fail(std::string("bad arguments: \"") + name + "\" must be a text");
  return value.get<std::string>();
}

bool BoolArg(const Json& request, const char* name) {
  const Json& value = Member(request, name);
  if (!value.is_boolean()) Fail(std::string("bad arguments: \"") + name + "\" must be true or false");
  return value.get<bool>();
}

// A number within [least, most].
double NumberArg(const Json& request, const char* name, double least, double most) {
  const Json& value = Member(request, name);
  if (!value.is_number()) Fail(std::string("bad arguments: \"") + name + "\" must be a number");
  const double number = value.get<double>();
  if (!std::isfinite(number) || number < least || number > most) {
    Fail(std::string("bad arguments: \"") + name + "\" is out of range");
  }
  return number;
}

// The fallback covers only a missing or null member; a value of the wrong type is still refused.
// So waitFor without "timeout" gets 10 seconds, while wait without "seconds" fails, as it passes
// no fallback.
double SecondsArg(const Json& request, const char* name, std::optional<double> fallback = std::nullopt) {
  const Json& value = Member(request, name);
  if (value.is_null() && fallback) return *fallback;
  if (!value.is_number()) Fail(std::string("bad arguments: \"") + name + "\" must be a number of seconds");
  const double seconds = value.get<double>();
  if (!std::isfinite(seconds) || seconds < 0) Fail(std::string("bad arguments: \"") + name + "\" must be 0 or more");
  return seconds;
}

Json Ok(const Json& id) { return Json{{"id", id}, {"ok", true}}; }

Json Error(const Json& id, const std::string& text) { return Json{{"id", id}, {"ok", false}, {"error", text}}; }

// The article is part of the words because As puts them straight after "not ", as in "not a
// button: path (kind)".
const char* KindWords(Scene::NodeKind kind) {
  switch (kind) {
    case Scene::NodeKind::Button: return "a button";
    case Scene::NodeKind::InputField: return "an input field";
    case Scene::NodeKind::Dropdown: return "a drop-down";
    case Scene::NodeKind::Toggle: return "a toggle";
    case Scene::NodeKind::ScrollList: return "a scroll list";
    default: return "that kind";
  }
}

// The static_cast rests on Kind() naming the node's real class, so `kind` and T must be given as a
// matching pair.
template <class T>
T& As(Scene::Node& node, Scene::NodeKind kind, const std::string& path) {
  if (node.Kind() != kind) {
    Fail(std::string("not ") + KindWords(kind) + ": " + path + " (" + std::string(node.KindName()) + ")");
  }
  return static_cast<T&>(node);
}

void RequireActive(const Scene::Node& node, const std::string& path) {
  if (!node.ActiveInHierarchy()) Fail("not active: " + path);
}

}  // namespace

// Keeps references to the runtime and the host, so both must outlive this object.
AutomationProtocol::AutomationProtocol(Scene::Runtime& runtime, AutomationHost& host, Output output)
    : _runtime(runtime), _host(host), _output(std::move(output)) {}

// Blank lines get no answer, and neither does a line that arrives after a quit. The trailing
// carriage return is dropped for senders that end lines with CR LF. Since this ends in Pump, the
// request may already be answered through the output when the call returns.
void AutomationProtocol::Receive(std::string line) {
  if (_quit) return;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (line.find_first_not_of(" \t") == std::string::npos) return;
  _queue.push_back(std::move(line));
  Pump();
}

void AutomationProtocol::Pump() {
  // Before the first frame every screen is still active: nothing is known yet.
  if (_runtime.FrameCount() == 0) return;
  // A request still waiting keeps the whole queue back; once it is answered, the same call goes on
  // with the lines behind it.
  if (_waiting && !CheckWaiting()) return;
  while (!_quit && !_waiting && !_queue.empty()) {
    // The line is moved out and popped before it runs, because handling a quit clears the queue.
    std::string line = std::move(_queue.front());
    _queue.pop_front();
    Handle(line);
  }
}

void AutomationProtocol::Handle(const std::string& line) {
  // With exceptions turned off, a syntax error comes back as a discarded value instead of a throw.
  Json request = Json::parse(line, nullptr, false);
  if (request.is_discarded()) {
    // No id can be read from a broken line, so the answer carries a null one. The echoed text is
    // cut to 200 bytes, which may split a UTF-8 character; Answer's dump copes with that.
    Answer(Error(nullptr, "malformed JSON: " + line.substr(0, 200)));
    return;
  }
  if (!request.is_object()) {
    Answer(Error(nullptr, "bad arguments: a request is a JSON object"));
    return;
  }
  // The id is echoed as it came, whatever its JSON type, and is null when the request has none.
  const Json id = Member(request, "id");
  Json answer;
  try {
    answer = Run(id, request);
  } catch (const RequestError& error) {
    answer = Error(id, error.what());
  } catch (const Json::exception& error) {
    answer = Error(id, std::string("bad arguments: ") + error.what());
  }
  // Null means that wait or waitFor has taken over the answer, which CheckWaiting writes.
  // Answering here as well would give the request two lines.
  if (!answer.is_null()) Answer(std::move(answer));
}

AutomationProtocol::Json AutomationProtocol::Run(const Json& id, const Json& request) {
  const Json& cmd = Member(request, "cmd");
  if (!cmd.is_string()) Fail("bad arguments: \"cmd\" must be a text");
  const std::string name = cmd.get<std::string>();
  Json result;
  if (name == "get") {
    result = Get(request);
  } else if (name == "tree") {
    result = Tree(request);
  } else if (name == "tap") {
    result = Tap(request);
  } else if (name == "type") {
    result = Type(request);
  } else if (name == "select") {
    result = Select(request);
  } else if (name == "toggle") {
    result = Toggle(request);
  } else if (name == "scroll") {
    result = Scroll(request);
  } else if (name == "wait") {
    // Returns directly, since the merge below would turn the null result into an immediate "ok"
    // answer.
    return Wait(id, request);
  } else if (name == "waitFor") {
    return WaitFor(id, request);
  } else if (name == "camera") {
    result = Camera(request);
  } else if (name == "position") {
    result = Position(request);
  } else if (name == "screenshot") {
    result = Screenshot(request);
  } else if (name == "frameStats") {
    result = FrameStatistics(request);
  } else if (name == "quit") {
    result = Quit();
  } else {
    Fail("unknown command: " + name);
  }
  Json answer = Ok(id);
  // The command's own members follow "id" and "ok", and ordered_json keeps that order in the
  // output. An empty object, as from tap or quit, adds nothing.
  for (auto& [key, value] : result.items()) answer[key] = std::move(value);
  return answer;
}

Scene::Node& AutomationProtocol::NodeAt(const Json& request) const {
  const std::string path = TextArg(request, "path");
  Scene::Node* node = _runtime.Find(path);
  // A node that is found but already destroyed counts as unknown, so commands never work on one.
  if (node == nullptr || node->IsDestroyed()) Fail("unknown path: " + path);
  return *node;
}

AutomationProtocol::Json AutomationProtocol::Get(const Json& request) {
  return Json{{"node", DescribeNode(NodeAt(request))}};
}

AutomationProtocol::Json AutomationProtocol::Tree(const Json& request) {
  const Json& path = Member(request, "path");
  const bool all = Member(request, "all").is_null() ? false : BoolArg(request, "all");
  // A missing, null or empty path means the whole tree; a path of another type goes to NodeAt,
  // which refuses it.
  const Scene::Node& node = path.is_null() || (path.is_string() && path.get<std::string>().empty())
                                ? _runtime.Root()
                                : NodeAt(request);
  return Json{{"node", DescribeTree(node, all)}};
}

AutomationProtocol::Json AutomationProtocol::Tap(const Json& request) {
  const std::string path = TextArg(request, "path");
  auto& button = As<Scene::Button>(NodeAt(request), Scene::NodeKind::Button, path);
  RequireActive(button, path);
  if (!button.Interactable()) Fail("not interactable: " + path);
  // Checked before the click, so that a screen that is leaving gives its own reason rather than
  // the plain refusal below.
  if (!Steady(button)) Fail("refused: " + path + " (its screen is on its way out)");
  if (!button.Click()) Fail("refused: " + path);
  return Json::object();
}

AutomationProtocol::Json AutomationProtocol::Type(const Json& request) {
  const std::string path = TextArg(request, "path");
  std::string text = TextArg(request, "text");
  auto& input = As<Scene::InputField>(NodeAt(request), Scene::NodeKind::InputField, path);
  RequireActive(input, path);
  if (input.ReadOnly()) Fail("read-only: " + path);
  input.SetText(std::move(text));
  // The text is read back from the field, so the answer shows what the field now holds rather than
  // what was sent.
  return Json{{"text", input.Text()}};
}

AutomationProtocol::Json AutomationProtocol::Select(const Json& request) {
  const std::string path = TextArg(request, "path");
  const Json& index = Member(request, "index");
  // Only JSON integers pass: 1 is accepted, 1.0 is not.
  if (!index.is_number_integer()) Fail("bad arguments: \"index\" must be a whole number");
  auto& dropdown = As<Scene::Dropdown>(NodeAt(request), Scene::NodeKind::Dropdown, path);
  RequireActive(dropdown, path);
  if (!dropdown.Interactable()) Fail("not interactable: " + path);
  const auto chosen = index.get<long long>();
  const auto count = static_cast<long long>(dropdown.Options().size());
  // Compared as long long before the cast to int below, since a large index could wrap into range:
  // 4294967296 would typically become 0. With 3 options, 0 to 2 pass and 3 is refused.
  if (chosen < 0 || chosen >= count) {
    Fail("bad arguments: " + path + " has no option " + std::to_string(chosen) + " (it has " +
         std::to_string(count) + ")");
  }
  if (!dropdown.Select(static_cast<int>(chosen))) Fail("refused: " + path);
  return Json{{"value", dropdown.Value()}, {"text", dropdown.CaptionText()}};
}

AutomationProtocol::Json AutomationProtocol::Toggle(const Json& request) {
  const std::string path = TextArg(request, "path");
  const bool on = BoolArg(request, "on");
  auto& toggle = As<Scene::Toggle>(NodeAt(request), Scene::NodeKind::Toggle, path);
  RequireActive(toggle, path);
  if (!toggle.Interactable()) Fail("not interactable: " + path);
  // Switch returning false is reported as the group rule: the toggle that is on cannot be turned
  // off by itself.
  if (!toggle.Switch(on)) Fail("refused: " + path + " is the one toggle on in its group");
  return Json{{"isOn", toggle.IsOn()}};
}

AutomationProtocol::Json AutomationProtocol::Scroll(const Json& request) {
  const std::string path = TextArg(request, "path");
  const Json& position = Member(request, "position");
  if (!position.is_number() || !(position.get<double>() >= 0 && position.get<double>() <= 1)) {
    Fail("bad arguments: \"position\" must be a number from 0 (the bottom) to 1 (the top)");
  }
  auto& list = As<Scene::ScrollList>(NodeAt(request), Scene::NodeKind::ScrollList, path);
  RequireActive(list, path);
  list.SetVerticalPosition(position.get<float>());
  return Json{{"position", list.VerticalPosition()}};
}

AutomationProtocol::Json AutomationProtocol::Wait(const Json& id, const Json& request) {
  Waiting waiting;
  waiting.id = id;
  // Counts from the moment the command runs, not from its arrival: a wait of 2 seconds queued
  // behind one of 5 starts its 2 when the first is answered. The unscaled clock is used here and
  // in CheckWaiting, and the two must stay the same.
  waiting.until = _runtime.UnscaledTime() + SecondsArg(request, "seconds");
  _waiting = std::move(waiting);
  // Nothing is checked yet, so even a wait of 0 seconds is answered by the next Pump.
  return nullptr;
}

AutomationProtocol::Json AutomationProtocol::WaitFor(const Json& id, const Json& request) {
  Waiting waiting;
  waiting.id = id;
  waiting.forNode = true;
  waiting.path = TextArg(request, "path");
  if (!Member(request, "active").is_null()) waiting.active = BoolArg(request, "active");
  if (!Member(request, "text").is_null()) waiting.text = TextArg(request, "text");
  if (!waiting.active && !waiting.text) Fail("bad arguments: waitFor needs \"active\" or \"text\"");
  waiting.until = _runtime.UnscaledTime() + SecondsArg(request, "timeout", kDefaultWaitForTimeout);
  // Stored only after every argument has been read, so a bad request fails without leaving a wait
  // behind that would block the queue.
  _waiting = std::move(waiting);
  // It may hold already.
  CheckWaiting();
  return nullptr;
}

bool AutomationProtocol::Matches(const Waiting& waiting, const Scene::Node* node) const {
  // The comparison holds only when "active" was given as false, not when it was left out. So a
  // missing node satisfies a wait for inactive, but never one that also asks for a text.
  if (node == nullptr || node->IsDestroyed()) return waiting.active == false && !waiting.text;
  // Active means shown for good: a node of a screen on its way out (which
  // takes no taps) is not there yet for what comes next.
  if (waiting.active && *waiting.active && !(node->ActiveInHierarchy() && Steady(*node))) return false;
  // A node that is still active on a leaving screen fails this test and the one above, so neither
  // active true nor active false holds until the screen is gone.
  if (waiting.active && !*waiting.active && node->ActiveInHierarchy()) return false;
  if (waiting.text && NodeText(*node) != *waiting.text) return false;
  return true;
}

// Answers the waiting request when it holds or its time is up; true when it
// was answered.
bool AutomationProtocol::CheckWaiting() {
  // Needs a waiting request to be present. This refers into _waiting, so each branch builds its
  // answer before the reset, and resets before Answer so that the request is no longer pending
  // when the output runs.
  Waiting& waiting = *_waiting;
  // The small margin absorbs rounding: 0.1 + 0.2 gives 0.30000000000000004, which a clock at 0.3
  // would otherwise miss by a frame.
  const bool late = _runtime.UnscaledTime() >= waiting.until - 1e-9;
  if (!waiting.forNode) {
    if (!late) return false;
    Json answer = Ok(waiting.id);
    _waiting.reset();
    Answer(std::move(answer));
    return true;
  }
  // Looked up by path on each check, as the node may be created, replaced or destroyed between
  // frames.
  const Scene::Node* node = _runtime.Find(waiting.path);
  // Tested before the deadline, so a condition that comes true in the very frame the time runs out
  // still succeeds.
  if (Matches(waiting, node)) {
    Json answer = Ok(waiting.id);
    if (node != nullptr && !node->IsDestroyed()) answer["node"] = DescribeNode(*node);
    _waiting.reset();
    Answer(std::move(answer));
    return true;
  }
  if (!late) return false;
  std::string wanted;
  // Builds the middle of the message. For path A/B, active true and text Hi, with no such node, it
  // reads: timeout: A/B not active with text "Hi" (now missing). With the text alone it reads: not
  // text "Hi".
  if (waiting.active) wanted += *waiting.active ? " active" : " inactive";
  if (waiting.text) wanted += (wanted.empty() ? " text " : " with text ") + Json(*waiting.text).dump();
  std::string now = "missing";
  if (node != nullptr && !node->IsDestroyed()) {
    now = !node->ActiveInHierarchy() ? "inactive" : Steady(*node) ? "active" : "active, on its way out";
    now += ", text " + Json(NodeText(*node)).dump();
  }
  Json answer = Error(waiting.id, "timeout: " + waiting.path + " not" + wanted + " (now " + now + ")");
  _waiting.reset();
  Answer(std::move(answer));
  return true;
}

AutomationProtocol::Json AutomationProtocol::Camera(const Json& request) {
  const std::string mode = TextArg(request, "mode");
  std::string file;
  // The file is required for this mode alone; the others hand the host an empty name.
  if (mode == "file") file = TextArg(request, "file");
  if (mode != "file" && mode != "cancel" && mode != "absent" && mode != "busy") {
    Fail("bad arguments: camera mode is file, cancel, absent or busy, not " + mode);
  }
  if (!_host.SetCameraMode(mode, file)) Fail("refused: camera mode " + mode);
  return Json{{"mode", mode}};
}

AutomationProtocol::Json AutomationProtocol::Position(const Json& request) {
  const std::string mode = TextArg(request, "mode");
  std::optional<Platform::PositionFix> fix;
  if (mode == "fix") {
    // Filled in step by step, but the host sees it only after every number has passed; a failed
    // check throws before SetPosition. For "none" the optional stays empty.
    fix.emplace();
    fix->latitude = NumberArg(request, "latitude", -90, 90);
    fix->longitude = NumberArg(request, "longitude", -180, 180);
    // Without "accuracy" the fix keeps the default of PositionFix.
    if (!Member(request, "accuracy").is_null()) fix->accuracy = NumberArg(request, "accuracy", 0, 1e7);
  } else if (mode != "none") {
    Fail("bad arguments: position mode is fix or none, not " + mode);
  }
  if (!_host.SetPosition(fix)) Fail("refused: the position is not scripted here");
  return Json{{"mode", mode}};
}

AutomationProtocol::Json AutomationProtocol::Screenshot(const Json& request) {
  const std::string file = TextArg(request, "file");
  if (file.empty()) Fail("bad arguments: \"file\" must name a file");
  std::string error;
  if (!_host.Screenshot(file, error)) Fail(error);
  return Json{{"file", file}};
}

AutomationProtocol::Json AutomationProtocol::FrameStatistics(const Json& request) {
  // The counts are left running unless "reset" is true.
  const bool reset = Member(request, "reset").is_null() ? false : BoolArg(request, "reset");
  const auto stats = _host.TakeFrameStats(reset);
  if (!stats) Fail("no frame statistics: this app does not count its frames");
  return Json{{"frames", stats->frames},
              {"medianMs", stats->medianMs},
              {"p99Ms", stats->p99Ms},
              {"worstMs", stats->worstMs},
              {"worstAt", stats->worstAtSeconds},
              {"longestGapMs", stats->longestGapMs},
              {"renders", stats->renders},
              {"renderMedianMs", stats->renderMedianMs},
              {"renderWorstMs", stats->renderWorstMs},
              {"renderTotalMs", stats->renderTotalMs}};
}

AutomationProtocol::Json AutomationProtocol::Quit() {
  // Only marks the end. Run still builds the "ok" answer, and Answer writes it before the host is
  // told to quit; the flag also stops Pump's loop and makes Receive ignore later lines.
  _quit = true;
  return Json::object();
}

void AutomationProtocol::Answer(Json answer) {
  // Written without indentation, so that the answer stays on one line. Invalid UTF-8 is replaced
  // instead of making dump throw, which matters for texts such as the shortened echo of a
  // malformed request.
  _output(answer.dump(-1, ' ', false, Json::error_handler_t::replace));
  if (_quit) {
    // Requests still queued behind the quit are dropped without an answer.
    _queue.clear();
    _host.Quit();
  }
}

}  // namespace Velmora::App
