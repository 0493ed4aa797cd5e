#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "model/Activity.h"
#include "model/Message.h"
#include "ui/forms/KitFixture.h"
#include "ui/messages/MessageItemUI.h"
#include "ui/messages/MessagesUI.h"
#include "ui/messages/RegisterIncidenceUI.h"

namespace Velmora::Testing {

// The whole app on fakes past start-up (the kit's fixture: driver 7 with
// vehicle 4 in the client's cache), with incidences and messages put into
// the cache by the test, and the two screens of the message family.
class MessagesFixture : public KitFixture {
 protected:
  using Json = nlohmann::json;
  using S = ZidodAzuvuzaAppSections;

  static constexpr int kDriver = 7;
  static constexpr int kOffice = 90;

  // Appends to the cached lists (the activities' order is the client's:
  // newest first).
  std::shared_ptr<Models::Activity> AddIncidence(int id, const std::string& date = "2024-03-11 16:05:00",
                                                 const std::string& payload = "Rueda pinchada",
                                                 const std::string& attachments = "");
  std::shared_ptr<Models::Activity> AddActivity(int id, Operations kind, int incidence = 0);
  std::shared_ptr<Models::Message> AddMessage(int id, int incident, int from, int to, const std::string& readAt,
                                              const std::string& text = "Mensaje",
                                              const std::string& createdAt = "2024-03-11 16:32:10");

  // Shows the message list, or the incidence form on an activity (as a row
  // of the list opens it: back comes to the list), and lets it settle.
  void OpenList();
  void OpenIncidence(const Models::Activity& activity);
  void OpenNewIncidence();

  MessagesUI& List() { return *manager().MessagesForm; }
  RegisterIncidenceUI& Form() { return *manager().RegisterIncidenceForm; }
  MessageItemUI* ListRow(int index);
  MessageItemUI* ThreadRow(int index);
  bool TapPath(const std::string& path);
  bool FormShows(const std::string& name) { return Shown("RegisterIncidenceForm/" + name); }

  // Runs `seconds` of frames answering from the routes on the way (the
  // photo upload's task sends the refresh a frame after its answer).
  void Settle(double seconds = 1.5);
  // The body of a request sent, as JSON.
  Json BodyOf(std::size_t index) const;
  std::size_t Sent() const { return http.SentCount(); }
  // Answers the synchronisation's fetches: the cached incidences come back
  // with `messages` as the new thread.
  void RouteSync(const Json& activities, const Json& messages);
  static Json MessageJson(int id, int incident, int from, int to, const std::string& readAt,
                          const std::string& text, const std::string& name);
};

}  // namespace Velmora::Testing
