/*
 * Helpers for tests of the message list and of the incidence form with its thread. Data gets in by
 * two ways: the Add methods put activities and messages straight into the api's lists, while
 * RouteSync sets up HTTP replies for a sync to fetch. The Open methods change section and run a
 * second, after which rows can be looked up; Settle is for steps that also need HTTP replies
 * delivered.
 */
#include "ui/messages/MessagesFixture.h"

#include "scene/Button.h"

namespace Velmora::Testing {

// An incidence refers to itself, its own id serving as the incidence number. The fields are set
// after AddActivity has listed the object, which works because the list shares the same pointer.
std::shared_ptr<Models::Activity> MessagesFixture::AddIncidence(int id, const std::string& date,
                                                                const std::string& payload,
                                                                const std::string& attachments) {
  auto activity = AddActivity(id, Operations::INCIDENCE, id);
  activity->activityDate = date;
  activity->payload = payload;
  activity->attachments = attachments;
  activity->incidenceState = 1;
  return activity;
}

// Vehicle 4 matches the one RouteSync serves.
std::shared_ptr<Models::Activity> MessagesFixture::AddActivity(int id, Operations kind, int incidence) {
  auto activity = std::make_shared<Models::Activity>();
  activity->id = id;
  activity->operation = static_cast<int>(kind);
  activity->vehicle = 4;
  activity->driver = kDriver;
  activity->incidence = incidence;
  activity->activityDate = "2024-03-11 10:00:00";
  api().Activities.push_back(activity);
  return activity;
}

std::shared_ptr<Models::Message> MessagesFixture::AddMessage(int id, int incident, int from, int to,
                                                             const std::string& readAt, const std::string& text,
                                                             const std::string& createdAt) {
  auto message = std::make_shared<Models::Message>();
  message->id = id;
  message->incident = incident;
  message->createdBy = from;
  message->recipient = to;
  message->readAt = readAt;
  message->message = text;
  message->createdAt = createdAt;
  // Anyone other than kDriver gets the office's name, whatever the id.
  message->createdByName = from == kDriver ? "Lucía Martín" : "Oficina Velmora";
  message->recipientName = to == kDriver ? "Lucía Martín" : "Oficina Velmora";
  api().Messages.push_back(message);
  return message;
}

void MessagesFixture::OpenList() {
  manager().ChangeSection(S::Messages, S::None);
  Run(1.0);
}

void MessagesFixture::OpenIncidence(const Models::Activity& activity) {
  manager().EditActivity(activity, S::Messages);
  Run(1.0);
}

void MessagesFixture::OpenNewIncidence() {
  manager().ChangeSection(S::RegisterIncidence, S::None);
  Run(1.0);
}

// Both forms name their rows alike, so the form in the path tells this lookup from ThreadRow.
MessageItemUI* MessagesFixture::ListRow(int index) {
  return Find<MessageItemUI>("MessagesForm/MessageItem" + std::to_string(index));
}

MessageItemUI* MessagesFixture::ThreadRow(int index) {
  return Find<MessageItemUI>("RegisterIncidenceForm/MessageItem" + std::to_string(index));
}

// False means either that no button has this path or that the click was not taken.
bool MessagesFixture::TapPath(const std::string& path) {
  auto* button = Find<Scene::Button>(path);
  return button != nullptr && button->Click();
}

void MessagesFixture::Settle(double seconds) {
  // The small margin absorbs rounding in the summed sixtieths, so one second gives 60 frames and
  // not 61. Replies are flushed before each frame so that the frame can act on them.
  for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60) {
    http.Flush();
    Frame();
  }
}

MessagesFixture::Json MessagesFixture::BodyOf(std::size_t index) const {
  // With exceptions turned off, a body that is not JSON yields a discarded value instead of
  // throwing.
  return Json::parse(http.SentAt(index).request.body, nullptr, false);
}

// Call this before the sync starts. The vehicle is assigned to kDriver, and sites come back empty.
void MessagesFixture::RouteSync(const Json& activities, const Json& messages) {
  Json vehicle = {{"id", 4}, {"plate", "1234-BCD"}, {"driver", kDriver}};
  http.Route("GET", "/api/v1/vehicles", 200, ListReply("vehicles", Json::array({vehicle})));
  http.Route("GET", "/api/v1/activities", 200, ListReply("activities", activities));
  http.Route("GET", "/api/v1/sites", 200, ListReply("sites", Json::array()));
  http.Route("GET", "/api/v1/messages", 200, ListReply("messages", messages));
}

MessagesFixture::Json MessagesFixture::MessageJson(int id, int incident, int from, int to, const std::string& readAt,
                                                   const std::string& text, const std::string& name) {
  return Json{{"id", id},          {"createdAt", "2024-03-12 09:00:30"}, {"createdBy", from}, {"recipient", to},
              {"incident", incident}, {"message", text},                    {"readAt", readAt},  {"activity", 0},
              {"createdByName", name}, {"recipientName", ""}};
}

}  // namespace Velmora::Testing
