/*
 * Drives the expense and income forms for the tests as a user would: it opens them, taps nodes by
 * name, types on the keypad, takes photos and plays the server's answers. Both forms share one
 * base class, so each helper takes the form and prefixes its name to tell equal node names apart.
 * A save is normally followed by LastBody, then by AcceptOnServer, which sends further requests
 * and so replaces the last one.
 */
#include "ui/expenses/ConceptAmountFixture.h"

#include "ui/expenses/RegisterExpenseUI.h"
#include "ui/expenses/RegisterIncomeUI.h"
#include "ui/forms/FormColors.h"

namespace Velmora::Testing {

// These are the manager's own forms, not fresh ones, so a preset chosen or a text typed can carry
// over to the next opening within a test.
ConceptAmountForm& ConceptAmountFixture::Expense() { return *manager().RegisterExpenseForm; }
ConceptAmountForm& ConceptAmountFixture::Income() { return *manager().RegisterIncomeForm; }

void ConceptAmountFixture::Open(ConceptAmountForm& form, int activityId) {
  form.Show(activityId);
  Run(1.0);
}

std::shared_ptr<Models::Activity> ConceptAmountFixture::CacheMoney(int id, Operations kind, float price,
                                                                   const std::string& payload,
                                                                   const std::string& attachments, bool viewOnly) {
  // The cache keeps this same object, so the amount set afterwards is what the form shows. With
  // one unit, total and price are equal.
  auto activity = Cache(id, kind, attachments, viewOnly, payload);
  activity->price = price;
  activity->total = price;
  activity->units = 1;
  return activity;
}

bool ConceptAmountFixture::Press(ConceptAmountForm& form, const std::string& name) {
  auto* button = Find<Scene::Button>(form.Name() + "/" + name);
  return button != nullptr && button->Click();
}

bool ConceptAmountFixture::Shows(ConceptAmountForm& form, const std::string& name) {
  return Shown(form.Name() + "/" + name);
}

// Digits fill in cents from the right: "1575" is 15,75 €. An assertion that fails here leaves only
// this helper, not the test.
void ConceptAmountFixture::TypeAmount(ConceptAmountForm& form, const std::string& digits, bool accept) {
  ASSERT_TRUE(Press(form, "ButtonEdit"));
  ASSERT_TRUE(form.EditPricesPanel->IsOpen());
  for (char digit : digits) ASSERT_TRUE(Press(form, std::string("EditPricesKey") + digit)) << digit;
  if (accept) {
    ASSERT_TRUE(Press(form, "EditPricesKeyAccept"));
  }
}

std::string ConceptAmountFixture::TakePhoto(ConceptAmountForm& form) {
  // The name is fixed before the tap, for comparison with the file uploaded later.
  const std::string name = PhotoNameNow();
  files.PutOutside("/camera/IMG_1.jpg", Jpeg("camera"));
  EXPECT_TRUE(Press(form, "AddPhotoBtn"));
  EXPECT_TRUE(Deliver("/camera/IMG_1.jpg"));
  Run(0.1);
  return name;
}

std::string ConceptAmountFixture::Footer(ConceptAmountForm& form) {
  const char* names[] = {"CancelBtn", "SaveBtn", "CancelEditBtn", "SaveEditBtn", "DeleteBtn"};
  const char* marks[] = {"C", "S", "CE", "SE", "D"};
  std::string out;
  // A new record gives "C S - - -", an opened one "- - CE SE D" and a view-only one "- - CE SE -".
  for (int i = 0; i < 5; ++i) out += std::string(i ? " " : "") + (Shows(form, names[i]) ? marks[i] : "-");
  return out;
}

int ConceptAmountFixture::PresetShownChosen(ConceptAmountForm& form) {
  int chosen = -1;
  for (int i = 0; i < ConceptAmountForm::kPresetCount; ++i) {
    auto* background = Find<Scene::Image>(form.Name() + "/UnitPriceBtnBg" + std::to_string(i));
    // Judged by the background's colour. A form without these images gives -1.
    if (background != nullptr && background->GetColor() == FormColors::kSelected) chosen = i;
  }
  return chosen;
}

// Parsing throws when the body is not JSON, so call it straight after a save.
nlohmann::json ConceptAmountFixture::LastBody() const { return nlohmann::json::parse(http.Last().request.body); }

void ConceptAmountFixture::AcceptOnServer(int id) {
  // Old routes go first, so an earlier id cannot answer. The new reply puts the id before the
  // semicolon, and the upload address must use that same id.
  http.ClearRoutes();
  RouteEmptySync();
  const std::string text = std::to_string(id) + ";Actividad registrada";
  http.Route("POST", "/api/v1/activities", 201,
             nlohmann::json{{"statusCode", 201}, {"success", true}, {"messages", {text}}}.dump());
  http.Route("POST", "/api/v1/activities/" + std::to_string(id) + "/attachment", 201,
             nlohmann::json{{"statusCode", 201}, {"success", true}, {"data", {{"fileName", "x.jpg"}}}}.dump());
  // An answer can set off the next request (activity, photo, synchronisation), so one flush is not
  // enough.
  for (int i = 0; i < 5; ++i) {
    http.Flush();
    Run(0.1);
  }
  Run(1.5);
}

}  // namespace Velmora::Testing
