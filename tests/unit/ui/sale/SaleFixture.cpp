/*
 * Drives the sale and delivery forms through the nodes on screen, addressing each by its path, and
 * plays the camera and the server for them. SetUp stocks the vehicle before a test opens a form;
 * the helpers that open a form or await a reply then move the clock themselves, so that the result
 * can be checked straight after the call.
 */
#include "ui/sale/SaleFixture.h"

#include "model/Activity.h"
#include "model/Json.h"
#include "scene/Button.h"
#include "scene/InputField.h"
#include "scene/Label.h"

namespace Velmora::Testing {

void SaleFixture::SetUp() {
  // The base set-up goes first: Vehicle() dereferences api().currentVehicle, which has to exist by
  // then.
  KitFixture::SetUp();
  Models::Vehicle& vehicle = Vehicle();
  vehicle.buta = vehicle.pr11 = vehicle.pr35 = vehicle.glp = 20;
  vehicle.c901 = vehicle.c904 = vehicle.c907 = 20;
}

void SaleFixture::OpenNew(S section) {
  manager().ChangeSection(section, S::None);
  Run(1.0);
}

void SaleFixture::OpenFromReport(const Models::Activity& activity) {
  manager().EditActivity(activity, S::Report);
  Run(1.0);
}

bool SaleFixture::TapAt(const std::string& path) {
  auto* button = Find<Scene::Button>(path);
  return button != nullptr && button->Click();
}

std::string SaleFixture::TextAt(const std::string& path) {
  if (auto* label = Find<Scene::Label>(path)) return label->Text();
  if (auto* input = Find<Scene::InputField>(path)) return input->Text();
  // A text naming the path, not a crash or an empty string, so that a failed comparison shows
  // which node was missing.
  return "<no text at " + path + ">";
}

std::string SaleFixture::ButtonText(const std::string& path) {
  if (auto* button = Find<Scene::Button>(path)) return button->GetLabel()->Text();
  return "<no button " + path + ">";
}

std::string SaleFixture::Footer(const std::string& form) {
  const char* names[] = {"CancelBtn", "SaveBtn", "CancelEditBtn", "SaveEditBtn", "DeleteBtn"};
  const char* marks[] = {"C", "S", "CE", "SE", "D"};
  std::string out;
  // With only the first two buttons shown the result is "C S - - -".
  for (int i = 0; i < 5; ++i) out += std::string(i ? " " : "") + (Shown(form + "/" + names[i]) ? marks[i] : "-");
  return out;
}

void SaleFixture::Keys(const std::string& form, const std::string& keypad, const std::string& keys) {
  for (char key : keys) {
    // The key's name follows the keypad's without a slash: '7' on "EditPrices" of
    // "RegisterSaleForm" taps "RegisterSaleForm/EditPricesKey7".
    const std::string name = key == 'C' ? "KeyClear" : std::string("Key") + key;
    EXPECT_TRUE(TapAt(form + "/" + keypad + name)) << keypad << name;
  }
}

std::string SaleFixture::Accepted(int id) {
  return Json{{"statusCode", 201}, {"success", true}, {"messages", {std::to_string(id) + ";Actividad registrada"}}}
      .dump();
}

void SaleFixture::AcceptActivities(int id) {
  RouteEmptySync();
  http.Route("POST", "/api/v1/activities", 201, Accepted(id));
  // The registration, the photo's upload (a task of the client's, a frame
  // later), the refresh.
  for (int i = 0; i < 3; ++i) {
    http.Flush();
    Run(0.1);
  }
  Run(2.0);
}

std::string SaleFixture::TakePicture(const std::string& form) {
  // Taken before Run moves the clock; a name asked for afterwards could differ.
  const std::string name = PhotoNameNow();
  files.PutOutside("/camera/IMG_1.jpg", Jpeg("receipt"));
  EXPECT_TRUE(TapAt(form + "/AddPhotoBtn"));
  EXPECT_TRUE(Deliver("/camera/IMG_1.jpg"));
  Run(0.1);
  return name;
}

}  // namespace Velmora::Testing
