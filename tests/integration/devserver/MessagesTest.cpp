/*
 * Exercises the messages resource over HTTP, where one POST address serves two purposes: a body
 * with an id confirms a message, and a body with an incident and a text replies in a thread. SetUp
 * logs driver one in and keeps the token and user id that the tests compare rows with. The tests
 * then act through Confirm or Answer and fetch the list again to see what was stored.
 */
#include "DemoServerTest.h"

namespace {

class MessagesTest : public DemoServerTest {
 protected:
  void SetUp() override {
    // The base fixture has to be ready before Login, which talks to its server.
    DemoServerTest::SetUp();
    token = Login(kDriver1).access;
    driver = UserId(token);
  }

  // Takes the first row addressed to the driver with an empty readAt, or a null Json when there is
  // none. The list is fetched anew on every call, so the result reflects any confirmation made
  // before it.
  Json Unread() {
    for (const auto& m : Rows("messages", "messages", token)) {
      if (m["recipient"] == driver && m["readAt"] == "") return m;
    }
    return Json();
  }

  // Returns only the parsed body, so callers read the outcome from its statusCode member.
  Json Confirm(std::int64_t id, const std::string& as) {
    auto body = NewMessage();
    body["id"] = id;
    return api->Post(ApiClient::Api("messages"), body, as).json;
  }

  ApiReply Answer(std::int64_t incident, const std::string& text, const std::string& as) {
    auto body = NewMessage();
    body["incident"] = incident;
    body["message"] = text;
    return api->Post(ApiClient::Api("messages"), body, as);
  }

  std::string token;
  std::int64_t driver = 0;
};

TEST_F(MessagesTest, ConfirmingAMessageMarksItReadForItsRecipientOnly) {
  const auto unread = Unread();
  ASSERT_TRUE(unread.is_object());
  const auto other = Login(kDriver2).access;
  // Another driver gets the same 404 as the unknown id 999999 below.
  EXPECT_EQ(Confirm(unread["id"], other)["statusCode"], 404);
  EXPECT_EQ(Unread(), unread);

  const auto reply = Confirm(unread["id"], token);
  EXPECT_EQ(reply["statusCode"], 200) << reply;
  EXPECT_EQ(reply["success"], true);
  // Holds because the seed leaves driver one a single unread message; a second one would be
  // returned here.
  EXPECT_TRUE(Unread().is_null());
  for (const auto& m : Rows("messages", "messages", token)) {
    if (m["id"] == unread["id"]) {
      EXPECT_EQ(m["readAt"].get<std::string>().substr(0, 10), TodayText());
    }
  }
  EXPECT_EQ(Confirm(999999, token)["statusCode"], 404);
}

TEST_F(MessagesTest, AReplyGoesToTheOfficeInTheDriversOwnThread) {
  const auto unread = Unread();
  const std::int64_t thread = unread["incident"];
  const auto reply = Answer(thread, "Gracias, mañana paso por el taller.", token);
  ASSERT_EQ(reply.status, 201) << reply.body;
  EXPECT_TRUE(reply.IsEnvelope());
  const auto messages = Rows("messages", "messages", token);
  ASSERT_FALSE(messages.empty());
  // The list is newest first, so the reply just posted is at index 0.
  const auto& newest = messages[0];
  EXPECT_EQ(newest["message"], "Gracias, mañana paso por el taller.");
  EXPECT_EQ(newest["createdBy"], driver);
  EXPECT_EQ(newest["recipient"], unread["createdBy"]);
  EXPECT_EQ(newest["incident"], thread);
  EXPECT_EQ(newest["readAt"], "");
  EXPECT_EQ(newest["createdByName"], "Lucía Martín");
  // The driver's own message cannot be confirmed by the driver.
  EXPECT_EQ(Confirm(newest["id"], token)["statusCode"], 403);

  const auto other = Login(kDriver2).access;
  EXPECT_EQ(Answer(thread, "no es mío", other).status, 404);
  EXPECT_EQ(Answer(thread, "  \n ", token).status, 400);
  EXPECT_EQ(Answer(0, "sin hilo", token).status, 404);
  // The three refused replies must leave the list as long as it was after the accepted one.
  EXPECT_EQ(Rows("messages", "messages", token).size(), messages.size());
}

TEST_F(MessagesTest, AnIncidenceOpensAThreadWithTheOfficesAcknowledgement) {
  const auto before = Rows("messages", "messages", token).size();
  const auto id = Register(token, NewActivity(kIncidence, 0, 0, 1, 0, "Rueda pinchada"));
  const auto incidence = FindActivity(token, id);
  // The incidence's own id doubles as its thread number, which is why Answer is given id below.
  EXPECT_EQ(incidence["incidence"], id);
  EXPECT_EQ(incidence["incidenceState"], 1);
  const auto messages = Rows("messages", "messages", token);
  ASSERT_EQ(messages.size(), before + 1);
  int inThread = 0;
  for (const auto& m : messages) {
    if (m["incident"] != id) continue;
    ++inThread;
    EXPECT_EQ(m["recipient"], driver);
    EXPECT_EQ(m["readAt"], "");
    EXPECT_EQ(m["activity"], id);
    EXPECT_EQ(m["createdByName"], "Oficina Velmora");
    EXPECT_FALSE(m["message"].get<std::string>().empty());
  }
  EXPECT_EQ(inThread, 1);
  EXPECT_EQ(Answer(id, "Ya está cambiada", token).status, 201);
}

TEST_F(MessagesTest, MessageBodiesOfTheWrongShapeAreRefused) {
  // Covers wrong member types, an array in place of an object, cut-off JSON and an empty body.
  for (const std::string body : {R"({"id":"7"})", R"({"message":5,"incident":1})", R"({"incident":"x"})", "[]",
                                 "{", ""}) {
    const auto reply = api->Post(ApiClient::Api("messages"), body, token);
    EXPECT_EQ(reply.status, 400) << body;
    EXPECT_TRUE(reply.IsEnvelope()) << body;
  }
}

}  // namespace
