// The automation protocol's reader: every line a test driver could send, on
// a small scene. Each line is answered at most once, and every answer is one
// JSON object that says whether the request was carried out.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "automation/AutomationProtocol.h"
#include "scene/Button.h"
#include "scene/Dropdown.h"
#include "scene/InputField.h"
#include "scene/Label.h"
#include "scene/Runtime.h"
#include "scene/Toggle.h"
#include "scene/ToggleGroup.h"

namespace {

using namespace Velmora;

class QuietHost final : public App::AutomationHost {
 public:
  bool SetCameraMode(const std::string& mode, const std::string&) override {
    return mode == "file" || mode == "cancel" || mode == "absent" || mode == "busy";
  }
  bool Screenshot(const std::string&, std::string& error) override {
    error = "no window";
    return false;
  }
  void Quit() override {}
};

// A form with one element of each kind, and a hidden branch.
void BuildScene(Scene::Runtime& runtime) {
  auto* form = runtime.Root().AddChild<Scene::Node>("Form");
  form->AddChild<Scene::Button>("OkBtn")->AddLabel("Aceptar");
  form->AddChild<Scene::Button>("OffBtn")->SetInteractable(false);
  form->AddChild<Scene::InputField>("Name");
  form->AddChild<Scene::InputField>("Locked")->SetReadOnly(true);
  form->AddChild<Scene::Dropdown>("Choice")->SetOptions({"Butano", "P-11", "P-35"});
  auto group = Scene::ToggleGroup::Create();
  for (const char* name : {"Cash", "Card"}) form->AddChild<Scene::Toggle>(name)->SetGroup(group);
  form->AddChild<Scene::Label>("Title", "Inicio");
  auto* hidden = runtime.Root().AddChild<Scene::Node>("Hidden");
  hidden->AddChild<Scene::Button>("InnerBtn");
  hidden->SetActive(false);
  runtime.Tick(0.01);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto lines = Fuzz::Lines(Fuzz::Text(data, size));
  Scene::Runtime runtime;
  BuildScene(runtime);
  QuietHost host;
  std::vector<std::string> answers;
  App::AutomationProtocol protocol(runtime, host, [&](const std::string& line) { answers.push_back(line); });
  for (const auto& line : lines) protocol.Receive(std::string(line));
  // Long enough for the default waitFor limit.
  for (int frame = 0; frame < 12; ++frame) {
    runtime.Tick(1.0);
    protocol.Pump();
  }
  FUZZ_CHECK(answers.size() <= lines.size(), answers.empty() ? std::string() : answers.back());
  for (const auto& line : answers) {
    FUZZ_CHECK(line.find('\n') == std::string::npos, line);
    const auto answer = nlohmann::json::parse(line, nullptr, false);
    FUZZ_CHECK(answer.is_object() && answer.contains("id") && answer.value("ok", nlohmann::json()).is_boolean(),
               line);
    if (!answer["ok"].get<bool>()) FUZZ_CHECK(answer.value("error", nlohmann::json()).is_string(), line);
  }
  return 0;
}
