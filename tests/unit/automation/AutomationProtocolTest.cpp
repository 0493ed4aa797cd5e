// The automation protocol on a small scene, frame by frame, without the app.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "automation/AutomationProtocol.h"
#include "scene/Button.h"
#include "scene/Dropdown.h"
#include "scene/InputField.h"
#include "scene/Label.h"
#include "scene/Runtime.h"
#include "scene/ScrollList.h"
#include "scene/Toggle.h"
#include "scene/ToggleGroup.h"

namespace Velmora::App {
namespace {

using Json = nlohmann::json;

// Takes the app's place behind the protocol. It keeps the arguments of the calls that get through,
// so a test can tell a request refused by the protocol, which leaves no trace here, from one that
// reached the host.
class FakeHost final : public AutomationHost {
 public:
  bool SetCameraMode(const std::string& mode, const std::string& file) override {
    cameraMode = mode;
    cameraFile = file;
    return true;
  }
  bool Screenshot(const std::string& file, std::string& error) override {
    // Recorded before the outcome is decided, so a shot that fails is listed too.
    shots.push_back(file);
    if (screenshotError.empty()) return true;
    error = screenshotError;
    return false;
  }
  void Quit() override { ++quits; }
  // An empty fix is a real call, the one mode "none" makes, so it is stored as an empty entry
  // instead of being skipped.
  bool SetPosition(const std::optional<Platform::PositionFix>& fix) override {
    positions.push_back(fix);
    return true;
  }
  std::optional<FrameStats::Summary> TakeFrameStats(bool reset) override {
    // The flag is noted even when there are no figures to return, and a reset does not clear
    // frameStats: the fake hands out the same summary until the test changes it.
    resets.push_back(reset);
    return frameStats;
  }

  // Empty until a test fills it, which the protocol reports as an app that does not count its
  // frames.
  std::optional<FrameStats::Summary> frameStats;
  std::vector<bool> resets;
  std::string cameraMode;
  std::string cameraFile;
  std::vector<std::string> shots;
  // Empty means that screenshots succeed; any other text makes them fail with that text as the
  // error.
  std::string screenshotError;
  std::vector<std::optional<Platform::PositionFix>> positions;
  int quits = 0;
};

// Drives one protocol over a small scene. Requests go in through Receive, answers come out through
// the writer callback into written, and Take drains them. Time moves only when a test calls Frame,
// so waits and timeouts run without real delays.
class AutomationProtocolTest : public ::testing::Test {
 protected:
  // Builds one node for each case the tests need: a button that works and one that is off, a field
  // that can be edited and one that cannot, a list of options, two grouped toggles, and a button
  // under an inactive parent.
  AutomationProtocolTest() {
    auto* form = runtime.Root().AddChild<Scene::Node>("Form");
    ok = form->AddChild<Scene::Button>("OkBtn");
    ok->AddLabel("Aceptar");
    ok->onClick.AddListener([this] { ++clicks; });
    form->AddChild<Scene::Button>("OffBtn")->SetInteractable(false);
    name = form->AddChild<Scene::InputField>("Name");
    name->onValueChanged.AddListener([this](const std::string& text) { changes.push_back(text); });
    form->AddChild<Scene::InputField>("Locked")->SetReadOnly(true);
    choice = form->AddChild<Scene::Dropdown>("Choice");
    choice->SetOptions({"Butano", "P-11", "P-35"});
    // Both toggles join the same group and Cash is turned on afterwards, so every test starts with
    // exactly one of them on. Turning Card on must then turn Cash off.
    auto group = Scene::ToggleGroup::Create();
    for (const char* toggleName : {"Cash", "Card"}) {
      auto* toggle = form->AddChild<Scene::Toggle>(toggleName);
      toggle->SetGroup(group);
    }
    form->FindAs<Scene::Toggle>("Cash")->SetIsOn(true);
    title = form->AddChild<Scene::Label>("Title", "Inicio");
    hidden = runtime.Root().AddChild<Scene::Node>("Hidden");
    hidden->AddChild<Scene::Button>("InnerBtn");
    hidden->SetActive(false);
    // The protocol answers nothing until the scene has run a frame. Without this tick Send would
    // come back empty and every Ask would fail.
    runtime.Tick(0.01);
  }

  // Sends a request and returns the answers written so far.
  std::vector<Json> Send(const Json& request) { return SendLine(request.dump()); }
  // Returns only what Receive answers on the spot. A request that has to wait gives an empty list
  // here, and its answer is picked up by a later Take, after enough calls to Frame.
  std::vector<Json> SendLine(const std::string& line) {
    protocol.Receive(line);
    return Take();
  }
  // Clears written once it is parsed, so each call sees only the lines added since the one before.
  // A line that is not valid JSON throws and fails the test.
  std::vector<Json> Take() {
    std::vector<Json> out;
    for (const auto& line : written) out.push_back(Json::parse(line));
    written.clear();
    return out;
  }
  // The one answer to a request.
  Json Ask(Json request) {
    // Sets or replaces the id in its own copy of the request, counting from 1 in each test. Use it
    // only for requests that are answered without a frame: one that has to wait would break the
    // check for a single answer below.
    request["id"] = ++lastId;
    auto answers = Send(request);
    EXPECT_EQ(answers.size(), 1u) << request.dump();
    // The check above does not stop the test, so an empty list needs its own result here instead
    // of an access past its end.
    return answers.empty() ? Json() : answers[0];
  }
  // Gives "(ok)" when the answer has no error field, so that success and refusal can be compared
  // in the same way, as plain texts.
  std::string ErrorOf(Json request) { return Ask(std::move(request)).value("error", std::string("(ok)")); }
  // Ticks before pumping, so that the clock and the timers due in this frame have moved on by the
  // time the protocol looks at its waiting request. The step is in seconds.
  void Frame(double dt = 0.1) {
    runtime.Tick(dt);
    protocol.Pump();
  }

  // The order matters: protocol is built from runtime, host and written, so these are declared
  // before it and destroyed after it.
  Scene::Runtime runtime;
  FakeHost host;
  std::vector<std::string> written;
  AutomationProtocol protocol{runtime, host, [this](const std::string& line) { written.push_back(line); }};
  // These point at nodes in runtime's scene and are set in the constructor, so a test can change
  // or inspect a node without going through the protocol.
  Scene::Button* ok = nullptr;
  Scene::InputField* name = nullptr;
  Scene::Dropdown* choice = nullptr;
  Scene::Label* title = nullptr;
  Scene::Node* hidden = nullptr;
  int clicks = 0;
  std::vector<std::string> changes;
  int lastId = 0;
};

// Needs a runtime of its own, because the one in the fixture has already run a frame. The early
// request is kept, not refused: Busy is true until the first tick and pump, which answer it.
TEST_F(AutomationProtocolTest, NothingIsAnsweredBeforeTheFirstFrame) {
  Scene::Runtime fresh;
  fresh.Root().AddChild<Scene::Node>("Screen");
  std::vector<std::string> out;
  AutomationProtocol early(fresh, host, [&](const std::string& line) { out.push_back(line); });
  early.Receive(R"({"id":1,"cmd":"get","path":"Screen"})");
  EXPECT_TRUE(out.empty());
  EXPECT_TRUE(early.Busy());
  fresh.Tick(0.016);
  early.Pump();
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(Json::parse(out[0])["node"]["active"], true);
}

TEST_F(AutomationProtocolTest, GetDescribesEachKind) {
  // Sent as raw text because the order of the fields is checked on the written line. Parsing it
  // into Json sorts the keys, so the order could not be seen afterwards.
  protocol.Receive(R"({"id":1,"cmd":"get","path":"Form/OkBtn"})");
  ASSERT_EQ(written.size(), 1u);
  // The line reads in a fixed order: id, ok, then the node from its name on.
  EXPECT_EQ(written[0].substr(0, 40), R"({"id":1,"ok":true,"node":{"name":"OkBtn")");
  const Json answer = Take().at(0);
  const Json button = answer["node"];
  EXPECT_EQ(button["name"], "OkBtn");
  EXPECT_EQ(button["path"], "Form/OkBtn");
  EXPECT_EQ(button["kind"], "Button");
  EXPECT_EQ(button["active"], true);
  EXPECT_EQ(button["text"], "Aceptar");
  EXPECT_EQ(button["interactable"], true);
  EXPECT_EQ(button["color"], Json::array({1.0, 1.0, 1.0, 1.0}));

  const Json dropdown = Ask({{"cmd", "get"}, {"path", "Form/Choice"}})["node"];
  EXPECT_EQ(dropdown["options"], Json::array({"Butano", "P-11", "P-35"}));
  EXPECT_EQ(dropdown["value"], 0);
  // The text of a dropdown is that of the chosen option: value 0 gives the first one.
  EXPECT_EQ(dropdown["text"], "Butano");
  const Json toggle = Ask({{"cmd", "get"}, {"path", "Form/Cash"}})["node"];
  EXPECT_EQ(toggle["isOn"], true);
  const Json input = Ask({{"cmd", "get"}, {"path", "Form/Locked"}})["node"];
  EXPECT_EQ(input["readOnly"], true);
  EXPECT_EQ(input["text"], "");
  // A node inside an inactive one is found, and says it is not active.
  const Json inner = Ask({{"cmd", "get"}, {"path", "Hidden/InnerBtn"}})["node"];
  // "active" takes the ancestors into account and "activeSelf" is the node's own flag, so the two
  // differ for a button that is on inside a parent that is off.
  EXPECT_EQ(inner["active"], false);
  EXPECT_EQ(inner["activeSelf"], true);
}

TEST_F(AutomationProtocolTest, TreeShowsActiveChildrenUnlessAll) {
  auto names = [](const Json& node) {
    std::vector<std::string> out;
    for (const auto& child : node["children"]) out.push_back(child["name"]);
    return out;
  };
  // With no path the tree starts at the root. Hidden is left out because it is inactive, and "all"
  // brings it back together with what is inside it.
  const Json root = Ask({{"cmd", "tree"}})["node"];
  EXPECT_EQ(root["name"], "Root");
  EXPECT_EQ(names(root), std::vector<std::string>{"Form"});
  const Json all = Ask({{"cmd", "tree"}, {"all", true}})["node"];
  EXPECT_EQ(names(all), (std::vector<std::string>{"Form", "Hidden"}));
  EXPECT_EQ(names(all["children"][1]), std::vector<std::string>{"InnerBtn"});
  // The label that AddLabel gave the button is a child node named "Text", so it shows up in the
  // tree.
  EXPECT_EQ(names(Ask({{"cmd", "tree"}, {"path", "Form/OkBtn"}})["node"]), std::vector<std::string>{"Text"});
}

TEST_F(AutomationProtocolTest, TapClicksOnlyWhatADriverCouldTap) {
  EXPECT_EQ(ErrorOf({{"cmd", "tap"}, {"path", "Form/OkBtn"}}), "(ok)");
  EXPECT_EQ(clicks, 1);
  // Each refusal names the path and its own reason. The empty path is unknown here; it does not
  // stand for the root, even though tree without a path starts there.
  const std::vector<std::pair<std::string, std::string>> refusals = {
      {"Form/OffBtn", "not interactable: Form/OffBtn"},
      {"Hidden/InnerBtn", "not active: Hidden/InnerBtn"},
      {"Form/Name", "not a button: Form/Name (InputField)"},
      {"Form/Nope", "unknown path: Form/Nope"},
      {"", "unknown path: "},
  };
  for (const auto& [path, error] : refusals) {
    EXPECT_EQ(ErrorOf({{"cmd", "tap"}, {"path", path}}), error) << path;
  }
  EXPECT_EQ(ErrorOf({{"cmd", "tap"}, {"path", 3}}), "bad arguments: \"path\" must be a text");
  // Still 1 from the accepted tap: none of the refused ones reached the listener.
  EXPECT_EQ(clicks, 1);
}

TEST_F(AutomationProtocolTest, TypeRaisesTheChangeEventAndRespectsReadOnly) {
  const Json answer = Ask({{"cmd", "type"}, {"path", "Form/Name"}, {"text", "Lucía Ñúñez"}});
  EXPECT_EQ(answer["text"], "Lucía Ñúñez");
  // One entry for the whole text: typing raises a single change event, not one per letter. The
  // accents also show that UTF-8 text gets through in both directions.
  EXPECT_EQ(changes, std::vector<std::string>{"Lucía Ñúñez"});
  EXPECT_EQ(ErrorOf({{"cmd", "type"}, {"path", "Form/Locked"}, {"text", "x"}}), "read-only: Form/Locked");
  EXPECT_EQ(ErrorOf({{"cmd", "type"}, {"path", "Form/Title"}, {"text", "x"}}), "not an input field: Form/Title (Label)");
  EXPECT_EQ(ErrorOf({{"cmd", "type"}, {"path", "Form/Name"}}), "bad arguments: \"text\" must be a text");
}

TEST_F(AutomationProtocolTest, SelectAndToggleAsADriverWould) {
  // Indexes count from 0, so 2 is the last of the three options and 3, tried below, is the first
  // one out of range.
  EXPECT_EQ(Ask({{"cmd", "select"}, {"path", "Form/Choice"}, {"index", 2}})["text"], "P-35");
  EXPECT_EQ(choice->Value(), 2);
  EXPECT_EQ(ErrorOf({{"cmd", "select"}, {"path", "Form/Choice"}, {"index", 3}}),
            "bad arguments: Form/Choice has no option 3 (it has 3)");
  // A number sent as text is refused, not converted.
  EXPECT_EQ(ErrorOf({{"cmd", "select"}, {"path", "Form/Choice"}, {"index", "1"}}),
            "bad arguments: \"index\" must be a whole number");
  choice->SetInteractable(false);
  // Index 0 is a valid option, so the refusal can only come from the dropdown being turned off.
  EXPECT_EQ(ErrorOf({{"cmd", "select"}, {"path", "Form/Choice"}, {"index", 0}}), "not interactable: Form/Choice");

  // Only Card is named in the request. Cash goes off through the group the two share, as the next
  // line checks.
  EXPECT_EQ(Ask({{"cmd", "toggle"}, {"path", "Form/Card"}, {"on", true}})["isOn"], true);
  EXPECT_FALSE(runtime.FindAs<Scene::Toggle>("Form/Cash")->IsOn());
  // The group keeps one on.
  EXPECT_EQ(ErrorOf({{"cmd", "toggle"}, {"path", "Form/Card"}, {"on", false}}),
            "refused: Form/Card is the one toggle on in its group");
  EXPECT_EQ(ErrorOf({{"cmd", "toggle"}, {"path", "Form/Card"}}), "bad arguments: \"on\" must be true or false");
}

TEST_F(AutomationProtocolTest, ScrollMovesAListAsASwipeWould) {
  auto* list = runtime.Root().FindChild("Form")->AddChild<Scene::ScrollList>("Rows");
  list->SetContent(list->AddChild<Scene::Node>("Content"));
  Frame(0.1);
  // Position 0 is the bottom of the list and 1 the top. The value is checked in the answer, on the
  // node itself and in what get reports, which must agree.
  EXPECT_EQ(Ask({{"cmd", "scroll"}, {"path", "Form/Rows"}, {"position", 0}})["position"], 0.0);
  EXPECT_EQ(list->VerticalPosition(), 0.0f);
  EXPECT_EQ(Ask({{"cmd", "get"}, {"path", "Form/Rows"}})["node"]["position"], 0.0);
  EXPECT_EQ(Ask({{"cmd", "scroll"}, {"path", "Form/Rows"}, {"position", 0.5}})["position"], 0.5);
  EXPECT_EQ(ErrorOf({{"cmd", "scroll"}, {"path", "Form/Rows"}, {"position", 1.5}}),
            "bad arguments: \"position\" must be a number from 0 (the bottom) to 1 (the top)");
  EXPECT_EQ(ErrorOf({{"cmd", "scroll"}, {"path", "Form/Rows"}}),
            "bad arguments: \"position\" must be a number from 0 (the bottom) to 1 (the top)");
  EXPECT_EQ(ErrorOf({{"cmd", "scroll"}, {"path", "Form/OkBtn"}, {"position", 1}}),
            "not a scroll list: Form/OkBtn (Button)");
  list->SetActive(false);
  EXPECT_EQ(ErrorOf({{"cmd", "scroll"}, {"path", "Form/Rows"}, {"position", 1}}), "not active: Form/Rows");
  // The last accepted position was 0.5, so the refused requests, including the one to an inactive
  // list, have moved nothing.
  EXPECT_EQ(list->VerticalPosition(), 0.5f);
}

TEST_F(AutomationProtocolTest, WaitHoldsTheRequestsBehindItWhileFramesRun) {
  protocol.Receive(R"({"id":1,"cmd":"wait","seconds":0.25})");
  protocol.Receive(R"({"id":2,"cmd":"tap","path":"Form/OkBtn"})");
  EXPECT_TRUE(Take().empty());
  Frame(0.1);
  Frame(0.1);
  EXPECT_TRUE(Take().empty());
  EXPECT_EQ(clicks, 0);
  Frame(0.05);
  const auto answers = Take();
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers[0]["id"], 1);
  EXPECT_EQ(answers[1]["id"], 2);
  EXPECT_EQ(clicks, 1);
  // A bad wait is refused at once and does not hold up the queue.
  EXPECT_EQ(ErrorOf({{"cmd", "wait"}, {"seconds", -1}}), "bad arguments: \"seconds\" must be 0 or more");
}

TEST_F(AutomationProtocolTest, WaitForAnswersWhenTheNodeMatches) {
  // Due after 0.3 seconds, which is the third default frame. Until then neither condition holds,
  // so the first two frames give no answer.
  runtime.Invoke(nullptr, "show", 0.3, [this] {
    hidden->SetActive(true);
    title->SetText("Listo");
  });
  protocol.Receive(R"({"id":7,"cmd":"waitFor","path":"Hidden/InnerBtn","active":true})");
  // Stands behind request 7 in the queue. The timer makes both conditions true together, so one
  // pump answers the two of them, in order.
  protocol.Receive(R"({"id":8,"cmd":"waitFor","path":"Form/Title","text":"Listo"})");
  Frame();
  Frame();
  EXPECT_TRUE(Take().empty());
  Frame();
  const auto answers = Take();
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers[0]["id"], 7);
  EXPECT_EQ(answers[0]["node"]["active"], true);
  EXPECT_EQ(answers[1]["node"]["text"], "Listo");
  // Already true: answered at once. A node that does not exist is not active.
  EXPECT_EQ(ErrorOf({{"cmd", "waitFor"}, {"path", "Form/Title"}, {"text", "Listo"}}), "(ok)");
  // A missing node satisfies a wait for "not active", where tap would refuse it as an unknown
  // path.
  EXPECT_EQ(ErrorOf({{"cmd", "waitFor"}, {"path", "Form/Nope"}, {"active", false}}), "(ok)");
  EXPECT_EQ(ErrorOf({{"cmd", "waitFor"}, {"path", "Form/Title"}}),
            "bad arguments: waitFor needs \"active\" or \"text\"");
}

// A node whose ancestor takes no taps (a screen on its way out) is shown but
// not there for good: taps on it are refused, and waiting for it to be
// active waits until its screen takes taps again.
class Leaving : public Scene::Node {
 public:
  bool TakesTaps() const override { return !leaving; }
  // True from the start, so a screen of this type refuses taps until the test sets it to false.
  bool leaving = true;
};

TEST_F(AutomationProtocolTest, NodesOfAScreenOnItsWayOutAreNotThereYet) {
  auto* screen = runtime.Root().AddChild<Leaving>("Screen");
  screen->AddChild<Scene::Button>("SaveBtn");
  Frame();
  // The button itself is active and interactable; the refusal comes from its ancestor.
  EXPECT_EQ(ErrorOf({{"cmd", "tap"}, {"path", "Screen/SaveBtn"}}),
            "refused: Screen/SaveBtn (its screen is on its way out)");
  // The first frame reaches 0.1 seconds, short of 0.15; the second reaches 0.2 and ends the wait.
  // The error ends with the state last seen, which explains why an active node did not count.
  protocol.Receive(R"({"id":9,"cmd":"waitFor","path":"Screen/SaveBtn","active":true,"timeout":0.15})");
  Frame();
  Frame();
  auto answers = Take();
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0]["error"], "timeout: Screen/SaveBtn not active (now active, on its way out, text \"\")");
  // While the screen is leaving, a wait for inactive fails as well, since the node is still shown.
  // With a timeout of 0 the answer comes at once, so Ask can be used.
  EXPECT_EQ(ErrorOf({{"cmd", "waitFor"}, {"path", "Screen/SaveBtn"}, {"active", false}, {"timeout", 0}}),
            "timeout: Screen/SaveBtn not inactive (now active, on its way out, text \"\")")
      << "shown all the same";

  protocol.Receive(R"({"id":10,"cmd":"waitFor","path":"Screen/SaveBtn","active":true})");
  Frame();
  EXPECT_TRUE(Take().empty());
  // Nothing but this flag changes, and the next pump answers the wait that was pending.
  screen->leaving = false;
  Frame();
  answers = Take();
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0]["id"], 10);
  EXPECT_EQ(answers[0]["ok"], true);
  EXPECT_EQ(ErrorOf({{"cmd", "tap"}, {"path", "Screen/SaveBtn"}}), "(ok)");
}

TEST_F(AutomationProtocolTest, WaitForTimesOutWithWhatItSaw) {
  // The second frame of 0.1 reaches the 0.2 seconds. The error then gives both the text waited for
  // and the one found, so a failed script can be understood from the answer alone.
  protocol.Receive(R"({"id":3,"cmd":"waitFor","path":"Form/Title","text":"Nunca","timeout":0.2})");
  Frame();
  EXPECT_TRUE(Take().empty());
  Frame();
  const auto answers = Take();
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0]["ok"], false);
  EXPECT_EQ(answers[0]["error"], R"(timeout: Form/Title not text "Nunca" (now active, text "Inicio"))");
}

TEST_F(AutomationProtocolTest, MalformedAndUnknownRequests) {
  // Cut off in the middle. The id cannot be taken from a line that does not parse, so the answer
  // carries a null id and repeats the line to let the sender find it.
  auto answers = SendLine("{\"id\": 4, \"cmd\": ");
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_TRUE(answers[0]["id"].is_null());
  EXPECT_EQ(answers[0]["ok"], false);
  EXPECT_EQ(answers[0]["error"], "malformed JSON: {\"id\": 4, \"cmd\": ");
  // Valid JSON, but an array and not an object, so it gets a different error from the broken line
  // above.
  answers = SendLine("[1, 2]");
  EXPECT_EQ(answers.at(0)["error"], "bad arguments: a request is a JSON object");
  // A blank line is skipped without any answer.
  EXPECT_TRUE(SendLine("   ").empty());
  // The id comes back as it was sent, so a text serves as well as a number.
  answers = Send({{"id", "a7"}, {"cmd", "jump"}});
  EXPECT_EQ(answers.at(0)["id"], "a7");
  EXPECT_EQ(answers.at(0)["error"], "unknown command: jump");
  EXPECT_EQ(ErrorOf({{"path", "Form"}}), "bad arguments: \"cmd\" must be a text");
}

TEST_F(AutomationProtocolTest, CameraAndScreenshotGoToTheHost) {
  EXPECT_EQ(Ask({{"cmd", "camera"}, {"mode", "file"}, {"file", "/tmp/albaran.jpg"}})["mode"], "file");
  EXPECT_EQ(host.cameraMode, "file");
  EXPECT_EQ(host.cameraFile, "/tmp/albaran.jpg");
  EXPECT_EQ(ErrorOf({{"cmd", "camera"}, {"mode", "file"}}), "bad arguments: \"file\" must be a text");
  EXPECT_EQ(ErrorOf({{"cmd", "camera"}, {"mode", "zoom"}}),
            "bad arguments: camera mode is file, cancel, absent or busy, not zoom");
  // Only mode "file" needs a file; "busy" is accepted without one.
  EXPECT_EQ(ErrorOf({{"cmd", "camera"}, {"mode", "busy"}}), "(ok)");
  EXPECT_EQ(host.cameraMode, "busy");

  EXPECT_EQ(Ask({{"cmd", "screenshot"}, {"file", "/tmp/a.png"}})["file"], "/tmp/a.png");
  host.screenshotError = "no window: not here";
  // The host's own message becomes the error as it stands, with no prefix added by the protocol.
  EXPECT_EQ(ErrorOf({{"cmd", "screenshot"}, {"file", "/tmp/b.png"}}), "no window: not here");
  // Both files are listed because the failed shot also reached the host.
  EXPECT_EQ(host.shots, (std::vector<std::string>{"/tmp/a.png", "/tmp/b.png"}));
}

TEST_F(AutomationProtocolTest, ThePositionGoesToTheHostWithinItsRanges) {
  EXPECT_EQ(Ask({{"cmd", "position"}, {"mode", "fix"}, {"latitude", 39.47028}, {"longitude", -0.37681},
                 {"accuracy", 12}})["mode"], "fix");
  // The limits themselves are allowed: -90 for the latitude and 180 for the longitude. Accuracy
  // may be left out.
  EXPECT_EQ(Ask({{"cmd", "position"}, {"mode", "fix"}, {"latitude", -90}, {"longitude", 180}})["mode"], "fix");
  EXPECT_EQ(Ask({{"cmd", "position"}, {"mode", "none"}})["mode"], "none");
  ASSERT_EQ(host.positions.size(), 3u);
  // Stops the test if there is no fix, as the lines below read through it.
  ASSERT_TRUE(host.positions[0]);
  EXPECT_DOUBLE_EQ(host.positions[0]->latitude, 39.47028);
  EXPECT_DOUBLE_EQ(host.positions[0]->longitude, -0.37681);
  EXPECT_EQ(host.positions[0]->accuracy, 12.0);
  // An accuracy that was not sent stays empty instead of becoming 0, which would claim an exact
  // position.
  EXPECT_FALSE(host.positions[1]->accuracy);
  // Mode "none" reaches the host as an empty fix.
  EXPECT_FALSE(host.positions[2]);

  // Each request breaks one rule: an unknown mode, a missing number, or a value just outside its
  // range, such as 91 for a latitude that ends at 90.
  struct Case {
    Json request;
    const char* error;
  } refused[] = {
      {{{"cmd", "position"}, {"mode", "gps"}}, "bad arguments: position mode is fix or none, not gps"},
      {{{"cmd", "position"}, {"mode", "fix"}, {"longitude", 0}}, "bad arguments: \"latitude\" must be a number"},
      {{{"cmd", "position"}, {"mode", "fix"}, {"latitude", 91}, {"longitude", 0}},
       "bad arguments: \"latitude\" is out of range"},
      {{{"cmd", "position"}, {"mode", "fix"}, {"latitude", 0}, {"longitude", -180.5}},
       "bad arguments: \"longitude\" is out of range"},
      {{{"cmd", "position"}, {"mode", "fix"}, {"latitude", 0}, {"longitude", 0}, {"accuracy", -1}},
       "bad arguments: \"accuracy\" is out of range"},
  };
  for (const Case& c : refused) EXPECT_EQ(ErrorOf(c.request), c.error) << c.request.dump();
  // Still the three accepted calls: a refused position does not reach the host.
  EXPECT_EQ(host.positions.size(), 3u);
}

// The wait delays the quit behind it. When it ends, the same pump answers both and drops the tap
// that was queued after them, which is why there are two answers and no click.
TEST_F(AutomationProtocolTest, QuitIsAnsweredAndNothingAfterIt) {
  protocol.Receive(R"({"id":1,"cmd":"wait","seconds":0.1})");
  protocol.Receive(R"({"id":2,"cmd":"quit"})");
  protocol.Receive(R"({"id":3,"cmd":"tap","path":"Form/OkBtn"})");
  Frame(0.1);
  const auto answers = Take();
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers[1]["id"], 2);
  EXPECT_EQ(answers[1]["ok"], true);
  EXPECT_EQ(host.quits, 1);
  EXPECT_TRUE(protocol.QuitRequested());
  // Requests that arrive after the quit are ignored too, with no answer and no error, even when
  // more frames run.
  protocol.Receive(R"({"id":4,"cmd":"tap","path":"Form/OkBtn"})");
  Frame();
  EXPECT_TRUE(Take().empty());
  EXPECT_EQ(clicks, 0);
}

}  // namespace
}  // namespace Velmora::App

namespace Velmora::App {
namespace {

TEST_F(AutomationProtocolTest, FrameStatsAnswersTheHostsFiguresAndResetsOnRequest) {
  // The host has no figures yet. It is still asked, and this call leaves the first false in
  // resets.
  EXPECT_EQ(ErrorOf({{"cmd", "frameStats"}}), "no frame statistics: this app does not count its frames");
  // Every figure is different, so two fields swapped in the answer would show. Note that
  // worstAtSeconds is sent as "worstAt".
  FrameStats::Summary summary;
  summary.frames = 120;
  summary.medianMs = 0.45;
  summary.p99Ms = 2.05;
  summary.worstMs = 7.5;
  summary.worstAtSeconds = 1.25;
  summary.longestGapMs = 17;
  summary.renders = 60;
  summary.renderMedianMs = 1.5;
  summary.renderWorstMs = 4;
  summary.renderTotalMs = 95;
  host.frameStats = summary;
  const Json answer = Ask({{"cmd", "frameStats"}, {"reset", true}});
  EXPECT_EQ(answer["ok"], true);
  EXPECT_EQ(answer["frames"], 120);
  EXPECT_EQ(answer["medianMs"], 0.45);
  EXPECT_EQ(answer["p99Ms"], 2.05);
  EXPECT_EQ(answer["worstMs"], 7.5);
  EXPECT_EQ(answer["worstAt"], 1.25);
  EXPECT_EQ(answer["longestGapMs"], 17);
  EXPECT_EQ(answer["renders"], 60);
  EXPECT_EQ(answer["renderMedianMs"], 1.5);
  EXPECT_EQ(answer["renderWorstMs"], 4);
  EXPECT_EQ(answer["renderTotalMs"], 95);
  Ask({{"cmd", "frameStats"}});
  // One entry per call so far: without figures, with reset, and without it. Leaving "reset" out
  // therefore counts as false.
  EXPECT_EQ(host.resets, (std::vector<bool>{false, true, false}));
  // The number 1 is not taken as true.
  EXPECT_EQ(ErrorOf({{"cmd", "frameStats"}, {"reset", 1}}), "bad arguments: \"reset\" must be true or false");
}

}  // namespace
}  // namespace Velmora::App
