/*
 * Lists a user's messages and applies what the user posts to them. Post reads one body and
 * branches on its id to MarkRead or Answer; both write first and then read the row back, so the
 * reply carries the stored values and the names joined from the users. The activities decide which
 * threads a user can see or answer, and the user store supplies the office's id. Acknowledge
 * writes in the opposite direction, from the office to the driver.
 */
#include "MessageService.h"

#include <algorithm>

#include "JsonBody.h"
#include "ServerTime.h"

namespace VelmoraDev {

namespace {

// 9 to 13 are tab, line feed, vertical tab, form feed and carriage return. An empty text counts as
// blank, since all_of is true for an empty range.
bool IsBlank(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return c == ' ' || (c >= 9 && c <= 13); });
}

}  // namespace

Reply MessageService::List(std::int64_t user) {
  Json rows = Json::array();
  for (const auto& m : _messages.ListFor(user, _activities.IncidencesOf(user))) rows.push_back(m.ToJson());
  return Reply::Rows("messages", std::move(rows));
}

Reply MessageService::Post(std::int64_t user, const std::string& body) {
  std::string error;
  auto json = JsonBody::Parse(body, error);
  if (!json) return Reply::Error(400, error);
  // The ignored variables take the other members of a message, so a client can send a whole one
  // back. Their values are dropped, but a wrong type still gives a 400.
  std::int32_t id = 0, incident = 0, ignoredInt = 0;
  std::string text, ignoredText;
  const bool typed = json->Int("id", id, error) && json->Int("incident", incident, error) &&
                     json->Text("message", text, error) && json->Text("createdAt", ignoredText, error) &&
                     json->Int("createdBy", ignoredInt, error) && json->Int("recipient", ignoredInt, error) &&
                     json->Text("readAt", ignoredText, error) && json->Int("activity", ignoredInt, error) &&
                     json->Text("createdByName", ignoredText, error) &&
                     json->Text("recipientName", ignoredText, error);
  if (!typed) return Reply::Error(400, error);
  if (id != 0) return MarkRead(user, id);
  return Answer(user, incident, text);
}

Reply MessageService::MarkRead(std::int64_t user, std::int64_t id) {
  const auto message = _messages.Find(id);
  const auto incidents = _activities.IncidencesOf(user);
  // Visibility is settled before the recipient test: a message outside the user's reach gets the
  // same 404 as one that does not exist, and the 403 goes to users who can see it.
  const bool visible = message && (message->recipient == user || message->createdBy == user ||
                                   std::find(incidents.begin(), incidents.end(), message->incident) != incidents.end());
  if (!visible) return Reply::Error(404, "Mensaje no encontrado");
  if (message->recipient != user) {
    return Reply::Error(403, "Solo el destinatario puede marcar el mensaje como leído");
  }
  // The store keeps the first read time, so a second confirmation also gets a 200, with the
  // original `readAt`.
  _messages.MarkRead(id, ServerTime::NowText());
  Json rows = Json::array({_messages.Find(id)->ToJson()});
  Json data = Json::object({{"rows_returned", 1}, {"messages", std::move(rows)}});
  return Reply::Ok(200, {"Mensaje marcado como leído"}, std::move(data));
}

Reply MessageService::Answer(std::int64_t user, std::int64_t incident, const std::string& text) {
  if (IsBlank(text)) return Reply::Error(400, "El mensaje no puede estar vacío");
  std::int64_t activity = 0;
  for (const auto& a : _activities.ListByDriver(user)) {
    // An absent incident arrives as 0, and `incident > 0` keeps it from matching an activity whose
    // incidence is 0. There is no break, so the last match in the list's order supplies the
    // activity; none leaves 0 and leads to the 404.
    if (a.operation == kIncidence && a.incidence == incident && incident > 0) activity = a.id;
  }
  if (activity == 0) return Reply::Error(404, "Incidencia no encontrada");
  // `readAt` stays empty, which makes the message unread for the office.
  MessageRecord m;
  m.createdAt = ServerTime::NowText();
  m.createdBy = user;
  m.recipient = _users.OfficeId();
  m.incident = incident;
  m.message = text;
  m.activity = activity;
  const auto id = _messages.Insert(m);
  Json rows = Json::array({_messages.Find(id)->ToJson()});
  Json data = Json::object({{"rows_returned", 1}, {"messages", std::move(rows)}});
  // The new id leads the text, as in "42;Mensaje enviado" for id 42.
  return Reply::Ok(201, {std::to_string(id) + ";Mensaje enviado"}, std::move(data));
}

void MessageService::Acknowledge(const ActivityRecord& incidence) {
  MessageRecord m;
  // Dated as the incidence itself and not with the current time, so it sorts by that date in the
  // thread.
  m.createdAt = incidence.activityDate;
  m.createdBy = _users.OfficeId();
  m.recipient = incidence.driver;
  m.incident = incidence.incidence;
  m.message = "Hemos recibido su incidencia. La oficina la revisará y le responderá lo antes posible.";
  m.activity = incidence.id;
  _messages.Insert(m);
}

}  // namespace VelmoraDev
