/*
 * Checks that a request repeated under the same Idempotency-Key takes effect once and gets an
 * answer again, for registrations, deletes, messages, logins and token refreshes. A key set
 * through SetHeader stays on the client and goes out with every later request, reads and logins
 * included, so the tests clear it with an empty value or swap it between steps. Row counts and the
 * Idempotent-Replayed header tell a replay from a new run. Faults posted to the server stand in
 * for lost answers and expired tokens or keys.
 */
#include "DemoServerTest.h"

namespace {

constexpr const char* kKey = "Idempotency-Key";

class IdempotencyTest : public DemoServerTest {
 protected:
  std::size_t ActivityCount(const std::string& token) { return Rows("activities", "activities", token).size(); }

  // The count goes in as both units and pickedUp. A different count changes the body, which is how
  // a test reuses a key for another request.
  ApiReply PostSale(const std::string& token, int units = 1) {
    return api->Post(ApiClient::Api("activities"), NewActivity(kSale, 1, 18.5, units, units), token);
  }

  // Hands back the raw reply, whereas Login expects 201 and records a failure otherwise, so tests
  // can look at refused, lost or replayed logins.
  ApiReply LoginReply(const std::string& email, const std::string& password = kDemoPassword) {
    return api->Post(ApiClient::Api("sessions"), Json{{"email", email}, {"password", password}});
  }

  // A refused or lost login gives 0 instead of reading session data that its reply does not have.
  static std::int64_t SessionId(const ApiReply& reply) {
    return reply.status == 201 ? reply.json["data"]["loginSessionId"].get<std::int64_t>() : 0;
  }
};

TEST_F(IdempotencyTest, ARepeatedKeyGetsTheFirstAnswerAndStoresOneActivity) {
  const auto token = Login(kDriver1).access;
  const auto before = ActivityCount(token);

  api->SetHeader(kKey, "venta-1");
  const auto first = PostSale(token);
  ASSERT_EQ(first.status, 201) << first.body;
  EXPECT_EQ(first.Header("Idempotent-Replayed"), "");
  const auto repeat = PostSale(token);
  EXPECT_EQ(repeat.status, 201);
  EXPECT_EQ(repeat.body, first.body);
  EXPECT_EQ(repeat.contentType, first.contentType);
  EXPECT_EQ(repeat.Header("Idempotent-Replayed"), "true");
  EXPECT_EQ(ActivityCount(token), before + 1);

  // Another key is another operation; without a key every request counts.
  api->SetHeader(kKey, "venta-2");
  const auto other = PostSale(token);
  EXPECT_EQ(other.status, 201);
  EXPECT_NE(other.FirstMessage(), first.FirstMessage());
  api->SetHeader(kKey, "");
  EXPECT_EQ(PostSale(token).status, 201);
  EXPECT_EQ(PostSale(token).status, 201);
  // Four rows: one for venta-1 and its repeat together, one for venta-2 and two for the requests
  // without a key.
  EXPECT_EQ(ActivityCount(token), before + 4);
}

TEST_F(IdempotencyTest, KeysBelongToTheirUser) {
  const auto driver1 = Login(kDriver1).access;
  const auto driver2 = Login(kDriver2).access;
  const auto before1 = ActivityCount(driver1);
  const auto before2 = ActivityCount(driver2);

  api->SetHeader(kKey, "misma-clave");
  const auto first = PostSale(driver1);
  const auto second = PostSale(driver2);
  ASSERT_EQ(first.status, 201);
  ASSERT_EQ(second.status, 201);
  EXPECT_NE(second.body, first.body);
  EXPECT_EQ(second.Header("Idempotent-Replayed"), "");
  EXPECT_EQ(ActivityCount(driver1), before1 + 1);
  EXPECT_EQ(ActivityCount(driver2), before2 + 1);
}

TEST_F(IdempotencyTest, ARepeatAfterATokenRejectionAndRefreshMatchesTheSameOperation) {
  const auto session = Login(kDriver1);
  const auto before = ActivityCount(session.access);
  // The explicit std::string picks the raw-body Post; a bare "" converts equally well to Json and
  // would be ambiguous.
  ASSERT_EQ(api->Post("/_faults/expire-tokens", std::string()).status, 200);

  api->SetHeader(kKey, "venta-tras-renovar");
  // A refusal is not kept: the repeat with a good token runs.
  const auto rejected = PostSale(session.access);
  EXPECT_EQ(rejected.status, 401);
  EXPECT_EQ(rejected.FirstMessage(), "Accesstoken expirado");

  api->SetHeader(kKey, "");
  // The refresh token in the body is what authorises this call; no access token is sent, since the
  // one at hand has expired.
  const auto refreshed = api->Patch(ApiClient::Api("sessions/" + std::to_string(session.id)),
                                    Json{{"refreshtoken", session.refresh}});
  ASSERT_EQ(refreshed.status, 200) << refreshed.body;
  const auto fresh = refreshed.json["data"]["accesstoken"].get<std::string>();

  api->SetHeader(kKey, "venta-tras-renovar");
  const auto registered = PostSale(fresh);
  ASSERT_EQ(registered.status, 201) << registered.body;
  // A later token of the same user still finds the key.
  api->SetHeader(kKey, "");
  // The key is off for this login because a login under a key that a registration used is answered
  // with 422.
  const auto again = Login(kDriver1).access;
  api->SetHeader(kKey, "venta-tras-renovar");
  const auto repeat = PostSale(again);
  EXPECT_EQ(repeat.body, registered.body);
  EXPECT_EQ(repeat.Header("Idempotent-Replayed"), "true");
  api->SetHeader(kKey, "");
  EXPECT_EQ(ActivityCount(again), before + 1);
}

TEST_F(IdempotencyTest, AKeyUsedForAnotherRequestIsRefusedAndChangesNothing) {
  const auto token = Login(kDriver1).access;
  const auto before = ActivityCount(token);
  api->SetHeader(kKey, "una-sola-vez");
  ASSERT_EQ(PostSale(token, 1).status, 201);
  // Same user, path and key, but 2 units instead of 1: the stored answer is not handed out for a
  // different body.
  const auto other = PostSale(token, 2);
  EXPECT_EQ(other.status, 422);
  EXPECT_TRUE(other.IsEnvelope()) << other.body;
  EXPECT_EQ(other.FirstMessage(), "La clave Idempotency-Key ya se usó con otra petición");
  // Nor may a login take a key that a registration used.
  EXPECT_EQ(LoginReply(kDriver1).status, 422);
  api->SetHeader(kKey, "");
  EXPECT_EQ(ActivityCount(token), before + 1);
}

TEST_F(IdempotencyTest, MalformedKeysAreRefusedBeforeAnythingIsStored) {
  const auto token = Login(kDriver1).access;
  const auto before = ActivityCount(token);
  // One key per rule: 256 characters is one over the accepted length, the second holds a space and
  // the third a character outside ASCII.
  for (const std::string& key : {std::string(256, 'k'), std::string("dos partes"), std::string("clave-ñ")}) {
    api->SetHeader(kKey, key);
    const auto reply = PostSale(token);
    EXPECT_EQ(reply.status, 400) << key;
    EXPECT_TRUE(reply.IsEnvelope()) << reply.body;
    EXPECT_EQ(LoginReply(kDriver1).status, 400) << key;
  }
  // 255 characters is the longest key taken, and its sale is the single row added: the refused
  // ones left none.
  api->SetHeader(kKey, std::string(255, 'k'));
  EXPECT_EQ(PostSale(token).status, 201);
  api->SetHeader(kKey, "");
  EXPECT_EQ(ActivityCount(token), before + 1);
}

TEST_F(IdempotencyTest, DeletesAndOtherChangesAreRepeatedWithoutEffect) {
  const auto token = Login(kDriver1).access;
  const auto id = Register(token, NewActivity(kSale, 1, 18.5, 1, 1));
  ASSERT_GT(id, 0);
  const std::string path = ApiClient::Api("activities/" + std::to_string(id));

  api->SetHeader(kKey, "borrar-1");
  const auto removed = api->Delete(path, token);
  ASSERT_EQ(removed.status, 200) << removed.body;
  // Without the key the repeat would find nothing to delete.
  const auto repeat = api->Delete(path, token);
  EXPECT_EQ(repeat.status, 200);
  EXPECT_EQ(repeat.body, removed.body);

  api->SetHeader(kKey, "respuesta-1");
  Json message = NewMessage();
  message["message"] = "Recibido";
  // The reply needs an incident the server already has, so it is taken from an existing message.
  // This read goes out with respuesta-1 as well, yet the POST below still counts as new: a GET
  // does not use the key up.
  message["incident"] = Rows("messages", "messages", token)[0]["incident"];
  const auto sent = api->Post(ApiClient::Api("messages"), message, token);
  ASSERT_EQ(sent.status, 201) << sent.body;
  const auto count = Rows("messages", "messages", token).size();
  EXPECT_EQ(api->Post(ApiClient::Api("messages"), message, token).body, sent.body);
  EXPECT_EQ(Rows("messages", "messages", token).size(), count);
}

TEST_F(IdempotencyTest, ARegistrationWhoseAnswerIsLostIsStoredOnceAndItsRepeatGetsTheAnswer) {
  const auto token = Login(kDriver1).access;
  const auto before = Rows("activities", "activities", token);
  // The fault drops the answer to a POST on activities, and the test relies on it acting once: the
  // first sale gets no answer, its repeat does.
  ASSERT_EQ(api->Post("/_faults", Json{{"path", "activities"}, {"method", "POST"}, {"drop", true}}).status, 201);

  api->SetHeader(kKey, "venta-perdida");
  const auto lost = PostSale(token);
  EXPECT_EQ(lost.status, 0) << "the answer should never arrive: " << lost.body;
  const auto repeat = PostSale(token);
  ASSERT_EQ(repeat.status, 201) << repeat.body;
  // The mark shows that the first sale ran although its answer was dropped; a sale that ran only
  // now would carry none.
  EXPECT_EQ(repeat.Header("Idempotent-Replayed"), "true");
  api->SetHeader(kKey, "");

  const auto after = Rows("activities", "activities", token);
  ASSERT_EQ(after.size(), before.size() + 1);
  // Newest first: the one stored is the one the repeat names.
  EXPECT_EQ(repeat.FirstMessage(), std::to_string(after[0]["id"].get<std::int64_t>()) + ";Actividad registrada");
}

TEST_F(IdempotencyTest, ARepeatedLoginKeepsItsSessionWithFreshTokensAndAsksForThePassword) {
  // Session ids run in sequence, so another driver's login gives a number to count from, which the
  // lost answer cannot. If this is 7, the dropped login makes 8, the second driver's keyed login 9
  // and the last one 10; the wrong password and the repeats use up none.
  const auto earlier = Login(kDriver2).id;
  ASSERT_EQ(api->Post("/_faults", Json{{"path", "sessions"}, {"method", "POST"}, {"drop", true}}).status, 201);
  api->SetHeader(kKey, "entrar-1");
  EXPECT_EQ(LoginReply(kDriver1).status, 0);

  // Another driver's key is another operation, and a wrong password is
  // refused whatever the key.
  EXPECT_EQ(LoginReply(kDriver1, "otra").status, 401);
  const auto repeat = LoginReply(kDriver1);
  ASSERT_EQ(repeat.status, 201) << repeat.body;
  EXPECT_EQ(repeat.Header("Idempotent-Replayed"), "true");
  const auto session = SessionId(repeat);
  EXPECT_EQ(session, earlier + 1) << "the lost login made the only new session";
  const auto access = repeat.json["data"]["accesstoken"].get<std::string>();
  const auto refresh = repeat.json["data"]["refreshtoken"].get<std::string>();
  EXPECT_EQ(api->Get(ApiClient::Api("users/me"), access).status, 200);

  // After a refresh the same login still names the same session; the
  // tokens of the earlier answer stop working.
  api->SetHeader(kKey, "");
  ASSERT_EQ(api->Patch(ApiClient::Api("sessions/" + std::to_string(session)), Json{{"refreshtoken", refresh}}).status,
            200);
  api->SetHeader(kKey, "entrar-1");
  const auto later = LoginReply(kDriver1);
  EXPECT_EQ(SessionId(later), session);
  // Unlike a repeated sale, a repeated login does not return the first body: the session stays,
  // the tokens are new.
  EXPECT_NE(later.json["data"]["accesstoken"].get<std::string>(), access);
  EXPECT_EQ(api->Get(ApiClient::Api("users/me"), access).status, 401);
  EXPECT_EQ(SessionId(LoginReply(kDriver2)), session + 1);
  api->SetHeader(kKey, "");
  EXPECT_EQ(Login(kDriver1).id, session + 2);
}

// The old refresh token works again only under its own key, and only until the tokens of the
// repeated answer are used: renovar-1 gets 200 on the repeat, then 401 once renovar-2 has
// refreshed with the newer token.
TEST_F(IdempotencyTest, ARepeatedRefreshWithTheOldTokenGetsTheSameSessionOnlyWhileItsAnswerWasUnused) {
  const auto session = Login(kDriver1);
  const std::string path = ApiClient::Api("sessions/" + std::to_string(session.id));
  // The pattern with PATCH matches the refresh path, which ends in the session id, and leaves POST
  // logins alone.
  ASSERT_EQ(api->Post("/_faults", Json{{"path", "sessions/*"}, {"method", "PATCH"}, {"drop", true}}).status, 201);
  api->SetHeader(kKey, "renovar-1");
  EXPECT_EQ(api->Patch(path, Json{{"refreshtoken", session.refresh}}).status, 0);

  // The first run rotated the tokens; its repeat still carries the old one.
  const auto repeat = api->Patch(path, Json{{"refreshtoken", session.refresh}});
  ASSERT_EQ(repeat.status, 200) << repeat.body;
  EXPECT_EQ(repeat.json["data"]["loginSessionId"], session.id);
  const auto refresh = repeat.json["data"]["refreshtoken"].get<std::string>();
  EXPECT_EQ(api->Get(ApiClient::Api("users/me"), repeat.json["data"]["accesstoken"].get<std::string>()).status, 200);

  // The key asks for the same refresh token: another one is another request.
  EXPECT_EQ(api->Patch(path, Json{{"refreshtoken", refresh}}).status, 422);
  // Once the new tokens were used for a further refresh, the old one is dead.
  api->SetHeader(kKey, "renovar-2");
  ASSERT_EQ(api->Patch(path, Json{{"refreshtoken", refresh}}).status, 200);
  // Key and body are again those of the very first call, so the 401 comes from the state of the
  // session; a mismatch would give 422.
  api->SetHeader(kKey, "renovar-1");
  EXPECT_EQ(api->Patch(path, Json{{"refreshtoken", session.refresh}}).status, 401);
}

TEST_F(IdempotencyTest, AnExpiredKeyIsANewOperation) {
  const auto token = Login(kDriver1).access;
  const auto before = ActivityCount(token);
  api->SetHeader(kKey, "venta-de-ayer");
  ASSERT_EQ(PostSale(token).status, 201);
  // Drops the keys while the access token goes on working, so the same sale under the same key
  // runs afresh and makes the second row.
  ASSERT_EQ(api->Post("/_faults/expire-keys", std::string()).status, 200);
  const auto later = PostSale(token);
  EXPECT_EQ(later.status, 201);
  EXPECT_EQ(later.Header("Idempotent-Replayed"), "");
  api->SetHeader(kKey, "");
  EXPECT_EQ(ActivityCount(token), before + 2);
}

}  // namespace

namespace {

// A registration the app sent at once leaves its time to the server; its
// repeat, sent later from the phone's outbox, brings the time it was made.
// It is still the same operation; any other change of the body is not.
TEST_F(IdempotencyTest, ARegistrationRepeatedWithItsTimeIsTheSameOperation) {
  const auto token = Login(kDriver1).access;
  const auto before = ActivityCount(token);
  ASSERT_EQ(api->Post("/_faults", Json{{"path", "activities"}, {"method", "POST"}, {"drop", true}}).status, 201);
  api->SetHeader(kKey, "venta-sin-cobertura");
  auto sale = NewActivity(kSale, 1, 18.5, 2, 2);
  EXPECT_EQ(api->Post(ApiClient::Api("activities"), sale, token).status, 0);
  const auto stored = Rows("activities", "activities", token)[0];

  sale["activityDate"] = "2024-03-11 10:00:00";
  const auto repeat = api->Post(ApiClient::Api("activities"), sale, token);
  ASSERT_EQ(repeat.status, 201) << repeat.body;
  EXPECT_EQ(repeat.Header("Idempotent-Replayed"), "true");
  EXPECT_EQ(repeat.FirstMessage(), std::to_string(stored["id"].get<std::int64_t>()) + ";Actividad registrada");

  // The date stays as in the accepted repeat, so 3 units in place of 2 is what turns the answer
  // into 422.
  sale["units"] = 3;
  EXPECT_EQ(api->Post(ApiClient::Api("activities"), sale, token).status, 422);
  api->SetHeader(kKey, "");
  const auto after = Rows("activities", "activities", token);
  ASSERT_EQ(after.size(), before + 1);
  // The replay does not write the later time over the stored one: the row keeps the date of the
  // first send.
  EXPECT_EQ(after[0]["activityDate"], stored["activityDate"]);
}

}  // namespace
