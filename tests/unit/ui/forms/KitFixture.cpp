/*
 * Sets up the app state the form tests share, drives the form under test and reads back what it
 * did. SetUp caches a vehicle; a test then picks options, calls MakeForm, and from there Open and
 * Tap work on the shared form pointer, which is null until MakeForm has run. The readers at the
 * end scan the HTTP fake's whole list of sent requests, so their results add up over a test.
 */
#include "ui/forms/KitFixture.h"

#include "model/Payload.h"
#include "model/User.h"
#include "model/Vehicle.h"
#include "ui/closeday/CloseDayUI.h"
#include "ui/sale/RegisterDeliveryUI.h"
#include "ui/shell/DialogUI.h"
#include "ui/shell/Manager.h"

namespace Velmora::Testing {

void KitFixture::SetUp() {
  StartWithADriver();
  auto vehicle = std::make_shared<Models::Vehicle>();
  vehicle->id = 4;
  vehicle->plate = "1234-BCD";
  // The list and the current vehicle share one object. Its id, 4, is the vehicle number that Cache
  // gives its activities.
  api().Vehicles = {vehicle};
  api().currentVehicle = vehicle;
}

KitForm& KitFixture::MakeForm(KitForm::Options options) {
  // This overwrites form, and the helpers look nodes up under the name KitForm, so a test that
  // needs another form destroys the present one first.
  form = runtime.Root().AddChild<KitForm>("KitForm", std::move(options));
  Run(0.1);  // its start: it hides itself
  return *form;
}

KitForm::Options KitFixture::RequiredPhotoForm() {
  return Like(*manager().RegisterDeliveryForm, true, Operations::SALE_NO_PAYMENT);
}

KitForm::Options KitFixture::OptionalPhotoForm() {
  KitForm::Options options = Like(*manager().CloseDayForm, false, Operations::END_DAY);
  // Options starts with the sale's keypad, so the close day's has to be set explicitly.
  options.prices = AmountKeypad::Member::CloseDay();
  return options;
}

void KitFixture::Open(int activityId) {
  form->Show(activityId);
  Run(1.0);
}

std::shared_ptr<Models::Activity> KitFixture::Cache(int id, Operations kind, const std::string& attachments,
                                                    bool viewOnly, const std::string& payload) {
  auto activity = std::make_shared<Models::Activity>();
  activity->id = id;
  activity->operation = static_cast<int>(kind);
  activity->vehicle = 4;
  activity->payload = payload;
  activity->attachments = attachments;
  activity->activityDate = "2024-03-12 08:30:00";
  auto& list = api().Activities;
  // Each call inserts at the head, so after caching 22, 21 and 23 the newest is 23.
  list.insert(list.begin(), activity);
  if (viewOnly) {
    auto closed = std::make_shared<Models::Activity>();
    // The offset keeps the ids apart: activity 22 gets a closing entry numbered 1022.
    closed->id = id + 1000;
    closed->operation = static_cast<int>(Operations::END_DAY);
    list.insert(list.begin(), closed);
  }
  return activity;
}

bool KitFixture::Tap(const std::string& name) {
  auto* button = Find<Scene::Button>("KitForm/" + name);
  return button != nullptr && button->Click();
}

bool KitFixture::FormShows(const std::string& name) { return Shown("KitForm/" + name); }

std::string KitFixture::FooterOf(const std::string& root) {
  const char* names[] = {"CancelBtn", "SaveBtn", "CancelEditBtn", "SaveEditBtn", "DeleteBtn"};
  const char* marks[] = {"C", "S", "CE", "SE", "D"};
  std::string out;
  // The two arrays run in parallel. With just Cancel and Save shown the result is "C S - - -".
  for (int i = 0; i < 5; ++i) out += std::string(i ? " " : "") + (Shown(root + "/" + names[i]) ? marks[i] : "-");
  return out;
}

std::string KitFixture::PhotoNameNow() const { return Payload::NewPhotoFileName(clock.Now()); }

bool KitFixture::Deliver(const std::string& path, bool loadable) {
  // The name the form will give it: a name in use is not handed out again.
  const std::string name =
      Payload::NewPhotoFileName(clock.Now(), [&](const std::string& taken) { return files.Exists(taken); });
  // The picture is registered under the private copy's path, not the camera's, and before Finish,
  // because the form has already handled the picture when Finish returns.
  if (loadable) camera.images[files.PathOf(name)] = images.Decode(Jpeg("camera"), 2048);
  return camera.Finish(path);
}

std::vector<nlohmann::json> KitFixture::ActivityBodies() const {
  std::vector<nlohmann::json> bodies;
  for (std::size_t i = 0; i < http.SentCount(); ++i) {
    const auto& request = http.SentAt(i).request;
    // The whole URL is compared, so attachment uploads below an activity are left out.
    if (request.method == "POST" && request.url == "https://prod.test/api/v1/activities") {
      bodies.push_back(nlohmann::json::parse(request.body));
    }
  }
  return bodies;
}

nlohmann::json KitFixture::LastActivityBody() const {
  const auto bodies = ActivityBodies();
  return bodies.empty() ? nlohmann::json() : bodies.back();
}

std::size_t KitFixture::ActivityPosts() const { return ActivityBodies().size(); }

std::vector<std::string> KitFixture::Uploads() const {
  constexpr std::string_view kActivities = "/api/v1/activities/";
  std::vector<std::string> uploads;
  for (std::size_t i = 0; i < http.SentCount(); ++i) {
    const auto& request = http.SentAt(i).request;
    if (!request.file) continue;
    const std::size_t at = request.url.find(kActivities);
    // For ".../activities/57/attachment" with file a.jpg this leaves "57/attachment", and the next
    // line makes "57:a.jpg".
    const std::string id = at == std::string::npos ? request.url : request.url.substr(at + kActivities.size());
    uploads.push_back(id.substr(0, id.find('/')) + ":" + request.file->fileName);
  }
  return uploads;
}

std::size_t KitFixture::RequestsTo(const std::string& urlPart) const {
  std::size_t count = 0;
  for (std::size_t i = 0; i < http.SentCount(); ++i) {
    // A part of the URL is enough: "/api/v1/activities" also counts deletes and attachment
    // uploads.
    if (http.SentAt(i).request.url.find(urlPart) != std::string::npos) ++count;
  }
  return count;
}

}  // namespace Velmora::Testing
