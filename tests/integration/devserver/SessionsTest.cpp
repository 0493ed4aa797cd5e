/*
 * Takes login sessions through their life over HTTP: opened with a password, renewed with a
 * refresh token, closed by their owner. The id and two tokens a login returns are the state
 * carried from one request to the next, and later requests show which of them still work. Tokens
 * are aged by posting to /_faults/expire-tokens, not by waiting, so the login whose tokens a test
 * wants expired has to come first. Refusals are checked by status and, where it tells the cases
 * apart, by message text.
 */
#include <regex>

#include "DemoServerTest.h"

namespace {

using SessionsTest = DemoServerTest;

// regex_match has to cover the whole string, so 63 digits, 65 digits or an uppercase hex digit all
// fail.
bool IsToken(const std::string& t) { return std::regex_match(t, std::regex("[0-9a-f]{64}")); }

TEST_F(SessionsTest, LoginGivesASessionWithRandomTokensAndLifetimes) {
  const auto reply = api->Post(ApiClient::Api("sessions"), Json{{"email", kDriver1}, {"password", kDemoPassword}});
  // A fatal check, because the lines below index into reply.json and mean nothing without a login.
  ASSERT_EQ(reply.status, 201) << reply.body;
  ASSERT_TRUE(reply.IsEnvelope());
  EXPECT_TRUE(reply.json["success"].get<bool>());
  const auto& data = reply.json["data"];
  EXPECT_GT(data["loginSessionId"].get<int>(), 0);
  EXPECT_TRUE(IsToken(data["accesstoken"])) << data;
  EXPECT_TRUE(IsToken(data["refreshtoken"])) << data;
  EXPECT_NE(data["accesstoken"], data["refreshtoken"]);
  EXPECT_EQ(data["accesstokenExpiresIn"], 3600);
  // This is 604800, or 168 times the lifetime of the access token.
  EXPECT_EQ(data["refreshtokenExpiresIn"], 7 * 24 * 3600);

  // A second login of the same driver opens a session of its own instead of handing back the first
  // one.
  const auto second = Login(kDriver1);
  EXPECT_NE(second.id, data["loginSessionId"].get<std::int64_t>());
  EXPECT_NE(second.access, data["accesstoken"].get<std::string>());
}

TEST_F(SessionsTest, LoginComparesTheEmailWithoutLetterCase) {
  // The row is compared with kDriver1 and not with the text typed here, so the login must find the
  // same account.
  const auto session = Login("Conductor1@DEMO.velmora.es");
  EXPECT_EQ(Rows("users/me", "users", session.access)[0]["email"], kDriver1);
}

TEST_F(SessionsTest, WrongCredentialsAreRefusedWithTheEnvelope) {
  struct Case {
    // Raw text and not a Json value, so that cut-off JSON and an empty body can be sent as well.
    std::string body;
    int status;
  };
  // The first three are readable pairs that are refused with 401. The other six, with an empty,
  // missing, wrongly typed or unparsable input, are 400.
  const Case cases[] = {
      {R"({"email":"conductor1@demo.velmora.es","password":"otra"})", 401},
      {R"({"email":"nadie@demo.velmora.es","password":"velmora-demo"})", 401},
      // The third driver drives but has no access to the app.
      {R"({"email":"conductor3@demo.velmora.es","password":"velmora-demo"})", 401},
      {R"({"email":"oficina@velmora.es","password":""})", 400},
      {R"({"email":"","password":"velmora-demo"})", 400},
      {R"({"email":"conductor1@demo.velmora.es"})", 400},
      {R"({"email":7,"password":"velmora-demo"})", 400},
      {R"({"email":"conductor1@demo.velmora.es",)", 400},
      {"", 400},
  };
  for (const auto& c : cases) {
    const auto reply = api->Post(ApiClient::Api("sessions"), c.body);
    EXPECT_EQ(reply.status, c.status) << c.body;
    EXPECT_TRUE(reply.IsEnvelope()) << c.body << " -> " << reply.body;
    // The default is true, so an envelope without the success field fails here too.
    EXPECT_FALSE(reply.json.value("success", true)) << c.body;
    EXPECT_FALSE(reply.FirstMessage().empty()) << c.body;
    EXPECT_FALSE(reply.json.contains("data")) << c.body;
  }
  EXPECT_EQ(api->Post(ApiClient::Api("sessions"), cases[0].body).FirstMessage(),
            "Correo electrónico o contraseña incorrectos");
}

TEST_F(SessionsTest, MissingOrUnknownTokensAreInvalidAndExpiredOnesExpired) {
  const auto session = Login(kDriver1);
  const std::string path = ApiClient::Api("vehicles");
  // The server takes the bare token, so a Bearer prefix turns a valid one into an unknown one. A
  // refresh token does not open resources either.
  for (const std::string& token : {std::string(), std::string("0123abcd"), "Bearer " + session.access,
                                   session.refresh}) {
    const auto reply = api->Get(path, token);
    EXPECT_EQ(reply.status, 401) << token;
    EXPECT_TRUE(reply.IsEnvelope()) << reply.body;
    EXPECT_EQ(reply.FirstMessage(), "Invalid accesstoken") << token;
  }
  // The same path with the right token, which shows that the refusals above came from the tokens.
  EXPECT_EQ(api->Get(path, session.access).status, 200);

  // From here the session's token is known but too old, and the message changes from invalid to
  // expired.
  ASSERT_EQ(api->Post("/_faults/expire-tokens", std::string()).status, 200);
  for (const char* resource : {"vehicles", "users/me", "activities", "sites", "messages"}) {
    const auto reply = api->Get(ApiClient::Api(resource), session.access);
    EXPECT_EQ(reply.status, 401) << resource;
    EXPECT_EQ(reply.FirstMessage(), "Accesstoken expirado") << resource;
  }
  // Writing is refused like reading, even with an activity to register in the body.
  const auto post = api->Post(ApiClient::Api("activities"), NewActivity(kSale, 1, 18.5, 1), session.access);
  EXPECT_EQ(post.status, 401);
  EXPECT_EQ(post.FirstMessage(), "Accesstoken expirado");
}

TEST_F(SessionsTest, TokenLifetimesFollowTheOptions) {
  // The options have to be in force before the login, whose reply must then give 2 and 5 in place
  // of 3600 and 604800.
  Start({"--access-ttl", "2", "--refresh-ttl", "5"});
  const auto reply = api->Post(ApiClient::Api("sessions"), Json{{"email", kDriver2}, {"password", kDemoPassword}});
  ASSERT_EQ(reply.status, 201);
  EXPECT_EQ(reply.json["data"]["accesstokenExpiresIn"], 2);
  EXPECT_EQ(reply.json["data"]["refreshtokenExpiresIn"], 5);
}

TEST_F(SessionsTest, RefreshGivesNewTokensOnceAndOnlyForItsSession) {
  const auto session = Login(kDriver1);
  const auto other = Login(kDriver2);
  // Without a body this ages the access tokens only; the refresh further down still has to
  // succeed.
  ASSERT_EQ(api->Post("/_faults/expire-tokens", std::string()).status, 200);

  const std::string path = ApiClient::Api("sessions/" + std::to_string(session.id));
  // Another session's refresh token, or no usable body, is refused.
  EXPECT_EQ(api->Patch(path, Json{{"refreshtoken", other.refresh}}, session.access).status, 401);
  // A valid refresh token under another session's id is refused, since token and id must belong
  // together.
  EXPECT_EQ(api->Patch(ApiClient::Api("sessions/999"), Json{{"refreshtoken", session.refresh}}).status, 401);
  EXPECT_EQ(api->Patch(path, Json{{"refreshtoken", 5}}).status, 400);
  EXPECT_EQ(api->Patch(path, Json::object()).status, 400);

  // The refused attempts above must not have used up the token, and the expired access token sent
  // along does not stand in the way.
  const auto reply = api->Patch(path, Json{{"refreshtoken", session.refresh}}, session.access);
  ASSERT_EQ(reply.status, 200) << reply.body;
  ASSERT_TRUE(reply.IsEnvelope());
  const auto& data = reply.json["data"];
  EXPECT_EQ(data["loginSessionId"], session.id);
  const std::string access = data["accesstoken"];
  const std::string refresh = data["refreshtoken"];
  EXPECT_TRUE(IsToken(access));
  EXPECT_NE(access, session.access);
  EXPECT_NE(refresh, session.refresh);
  EXPECT_EQ(data["accesstokenExpiresIn"], 3600);

  EXPECT_EQ(api->Get(ApiClient::Api("vehicles"), access).status, 200);
  // The replaced access token is now unknown, not expired, so the message is the invalid one.
  EXPECT_EQ(api->Get(ApiClient::Api("vehicles"), session.access).FirstMessage(), "Invalid accesstoken");
  // The old refresh token was used up.
  const auto replay = api->Patch(path, Json{{"refreshtoken", session.refresh}});
  EXPECT_EQ(replay.status, 401);
  EXPECT_TRUE(replay.IsEnvelope());

  // With this flag refresh tokens age too, so even the newest, never used one is refused.
  ASSERT_EQ(api->Post("/_faults/expire-tokens", std::string(R"({"refresh": true})")).status, 200);
  EXPECT_EQ(api->Patch(path, Json{{"refreshtoken", refresh}}).status, 401);
}

TEST_F(SessionsTest, ClosingASessionInvalidatesItsToken) {
  const auto session = Login(kDriver1);
  const auto other = Login(kDriver2);
  const std::string path = ApiClient::Api("sessions/" + std::to_string(session.id));

  EXPECT_EQ(api->Delete(path).FirstMessage(), "Invalid accesstoken");
  const auto foreign = api->Delete(path, other.access);
  // Another driver's session is answered as not found, and the next check shows that it stays
  // open.
  EXPECT_EQ(foreign.status, 404);
  EXPECT_TRUE(foreign.IsEnvelope());
  EXPECT_EQ(api->Get(ApiClient::Api("vehicles"), session.access).status, 200);

  const auto reply = api->Delete(path, session.access);
  EXPECT_EQ(reply.status, 200);
  EXPECT_TRUE(reply.IsEnvelope());
  EXPECT_EQ(api->Get(ApiClient::Api("vehicles"), session.access).FirstMessage(), "Invalid accesstoken");
  // Closing ends the refresh token along with the access token, so the session cannot be revived.
  EXPECT_EQ(api->Patch(path, Json{{"refreshtoken", session.refresh}}).status, 401);
  EXPECT_EQ(api->Get(ApiClient::Api("vehicles"), other.access).status, 200);
}

}  // namespace
