// How the server's replies travel: gzip for the JSON lists a request
// accepts it for, weak tags and 304 for lists the client already holds;
// read with raw requests, byte for byte.

#include <string>
#include <vector>

#include "DemoServerTest.h"
#include "RawExchange.h"

namespace {

// Keeps a session of the first driver, so that a test can read any list over a raw connection,
// where headers and body arrive undecoded and can be compared byte for byte.
class ReplyEncodingTest : public DemoServerTest {
 protected:
  // The base set-up goes first, since Login talks to the server it leaves running. A test that
  // calls Start again must also renew the token, as the one on the baseline options does.
  void SetUp() override {
    DemoServerTest::SetUp();
    token = Login(kDriver1).access;
  }

  // Asks for the port at each call, so it follows a server that Start has replaced. The resource
  // gets the API prefix here; paths outside the API go through RawGet directly.
  RawConnection::Answer Get(const std::string& resource, const std::vector<std::string>& headers = {}) {
    return RawGet(server->Port(), ApiClient::Api(resource), token, headers);
  }

  std::string token;
};

constexpr const char* kJson = "application/json; charset=utf-8";

TEST_F(ReplyEncodingTest, ListsOverAKilobyteComeGzippedWhenTheRequestAcceptsIt) {
  const auto plain = Get("activities");
  ASSERT_EQ(plain.status, 200) << plain.head;
  // Guards the cases below: a body of 1024 bytes or less travels plain whatever the request
  // accepts, and the gzip rows would then fail for its size.
  ASSERT_GT(plain.body.size(), 1024u);
  EXPECT_EQ(plain.Header("Content-Encoding"), "");
  // The plain form varies with the request too, so a cache must not hand it on.
  EXPECT_EQ(plain.Header("Vary"), "Accept-Encoding");

  struct Case {
    const char* acceptEncoding;
    bool gzip;
  };
  // A weight above zero accepts gzip, down to 0.001, and a zero refuses it however many decimals
  // it has. A refusal outlasts a later bare "gzip", and a named gzip;q=0 outranks the star. A
  // weight that is no number, or is above 1, counts as not accepting, so a header that cannot be
  // read costs only the compression and still gets a 200.
  const Case cases[] = {
      {"gzip", true},
      {"zstd, br, gzip, deflate", true},  // what the app's HTTP stack sends
      {"GZIP;q=0.5", true},
      {"deflate, x-gzip", true},
      {"*", true},
      {"br;q=1.0, gzip ; q=0.001", true},
      {"br", false},
      {"deflate, identity", false},
      {"gzip;q=0", false},
      {"gzip; q=0.000", false},
      {"gzip;q=0, gzip", false},
      {"*;q=0", false},
      {"*, gzip;q=0", false},
      {"gzip;q=high", false},
      {"gzip;q=1.5", false},
      {"", false},
  };
  for (const Case& c : cases) {
    const auto answer = Get("activities", {std::string("Accept-Encoding: ") + c.acceptEncoding});
    ASSERT_EQ(answer.status, 200) << c.acceptEncoding;
    EXPECT_EQ(answer.Header("Content-Type"), kJson) << c.acceptEncoding;
    EXPECT_EQ(answer.Header("Vary"), "Accept-Encoding") << c.acceptEncoding;
    if (c.gzip) {
      EXPECT_EQ(answer.Header("Content-Encoding"), "gzip") << c.acceptEncoding;
      // A plain list of 8000 bytes must pack into fewer than 2000. Gunzip gives "" for anything
      // that is not gzip, so a plain body under a gzip label fails the comparison that follows.
      EXPECT_LT(answer.body.size(), plain.body.size() / 4) << c.acceptEncoding;
      EXPECT_EQ(Gunzip(answer.body), plain.body) << c.acceptEncoding;
    } else {
      EXPECT_EQ(answer.Header("Content-Encoding"), "") << c.acceptEncoding;
      EXPECT_EQ(answer.body, plain.body) << c.acceptEncoding;
    }
  }
  // Two lines of the header make one list.
  const auto split = Get("activities", {"Accept-Encoding: br", "Accept-Encoding: gzip"});
  // Read as "br, gzip". Taking the first line alone would find only br and send the list plain.
  EXPECT_EQ(split.Header("Content-Encoding"), "gzip");
}

TEST_F(ReplyEncodingTest, SmallRepliesFaultsDownloadsAndThePageGoAsTheyAre) {
  const std::vector<std::string> accepts = {"Accept-Encoding: gzip, br"};
  const auto sites = Get("sites", accepts);
  ASSERT_EQ(sites.status, 200);
  // The other side of the 1024-byte limit. A reply this small has one form for every request,
  // hence no Vary either.
  ASSERT_LE(sites.body.size(), 1024u);
  EXPECT_EQ(sites.Header("Content-Encoding"), "");
  EXPECT_EQ(sites.Header("Vary"), "");
  // With exceptions turned off, parse returns a discarded value for bad text, so a broken body
  // fails this check and does not throw.
  EXPECT_TRUE(Json::parse(sites.body, nullptr, false).is_object());

  // A programmed reply is sent exactly as programmed, JSON or not.
  const std::string text(4000, 'x');
  // Both bodies pass 1024 bytes, one as bare text and one as valid JSON, so neither size nor form
  // can be what keeps them plain.
  const std::string envelope = Json{{"statusCode", 500}, {"messages", {std::string(3000, 'y')}}}.dump();
  for (const std::string& body : {text, envelope}) {
    ASSERT_EQ(api->Post("/_faults", Json{{"path", "messages"}, {"status", 500}, {"body", body}}).status, 201);
    const auto faulted = Get("messages", accepts);
    EXPECT_EQ(faulted.status, 500);
    EXPECT_EQ(faulted.Header("Content-Encoding"), "") << faulted.head;
    EXPECT_EQ(faulted.body, body);
  }

  // A photo and the recovery page.
  const std::int64_t expense = Register(token, NewActivity(kExpense, 0, 12.5, 1, 0, "Peaje"));
  // Comes to 4006 bytes, well over the size from which a list would be packed.
  const std::string jpeg = std::string("\xFF\xD8\xFF\xE0", 4) + std::string(4000, 'B') + "\xFF\xD9";
  const auto upload = api->Upload(ApiClient::Api("activities/" + std::to_string(expense) + "/attachment"),
                                  "ticket.jpg", jpeg, token);
  ASSERT_EQ(upload.status, 201) << upload.body;
  const std::string photo = upload.json["data"]["fileName"];
  for (const std::string& path : {"/files/attachments/" + photo, std::string("/reset_pass_form.php?sl=es")}) {
    // The same path is read with and without Accept-Encoding, and the two bodies must be
    // identical. No token is sent, as neither path asks for one.
    const auto plain = RawGet(server->Port(), path, "");
    const auto asked = RawGet(server->Port(), path, "", accepts);
    ASSERT_EQ(asked.status, 200) << path;
    EXPECT_GT(asked.body.size(), 1024u) << path;
    EXPECT_EQ(asked.Header("Content-Encoding"), "") << path;
    EXPECT_EQ(asked.body, plain.body) << path;
  }
}

TEST_F(ReplyEncodingTest, ListsCarryAWeakTagOfTheirPlainBody) {
  for (const char* resource : {"users/me", "vehicles", "sites", "activities", "messages"}) {
    const auto plain = Get(resource);
    const auto packed = Get(resource, {"Accept-Encoding: gzip"});
    ASSERT_EQ(plain.status, 200) << resource;
    // The tag is the hash of the plain text between quotes, after W/. It has to be weak because
    // the gzip form, with other bytes, shares it.
    EXPECT_EQ(plain.Header("ETag"), "W/\"" + Sha256Hex(plain.body) + "\"") << resource;
    // One tag for both forms of the same list.
    EXPECT_EQ(packed.Header("ETag"), plain.Header("ETag")) << resource;
  }
  // Replies that are not lists, and refusals, carry none.
  EXPECT_EQ(Get("application").Header("ETag"), "");
  // The star would match any list, so this shows that the session is checked before the tag: the
  // request gets its 401 and no 304.
  const auto refused = RawGet(server->Port(), ApiClient::Api("vehicles"), "", {"If-None-Match: *"});
  EXPECT_EQ(refused.status, 401);
  EXPECT_EQ(refused.Header("ETag"), "");
}

TEST_F(ReplyEncodingTest, AnIfNoneMatchThatHoldsTheTagGets304WithoutABody) {
  const auto first = Get("activities");
  const std::string tag = first.Header("ETag");
  ASSERT_EQ(tag.substr(0, 3), "W/\"");
  // Drops the two characters of the weak mark: W/"ab" becomes "ab".
  const std::string strong = tag.substr(2);

  struct Case {
    std::string ifNoneMatch;
    int status;
  };
  // Commas inside quotes do not split the list, so "a,b" is one tag. The near miss cuts the last
  // digit and the quote, then puts the quote back: W/"abc" becomes W/"ab". An item that is
  // malformed, or has text before the tag, matches nothing and the full list is sent.
  const Case cases[] = {
      {tag, 304},
      {strong, 304},  // compared weakly
      {"\"other\", " + tag, 304},
      {"W/\"a,b\",W/\"c\" ,\t" + strong, 304},
      {"*", 304},
      {"W/\"other\"", 200},
      {tag.substr(0, tag.size() - 2) + "\"", 200},
      {tag.substr(0, tag.size() - 1), 200},  // no closing quote
      {"junk " + tag, 200},
      {"", 200},
  };
  for (const Case& c : cases) {
    // Gzip is accepted too, so the 304 is seen to drop Content-Encoding where the full reply would
    // have been packed.
    const auto answer = Get("activities", {"If-None-Match: " + c.ifNoneMatch, "Accept-Encoding: gzip"});
    EXPECT_EQ(answer.status, c.status) << c.ifNoneMatch;
    EXPECT_EQ(answer.Header("ETag"), tag) << c.ifNoneMatch;
    if (c.status == 304) {
      EXPECT_EQ(answer.body, "") << c.ifNoneMatch;
      EXPECT_EQ(answer.Header("Content-Length"), "") << c.ifNoneMatch;
      EXPECT_EQ(answer.Header("Content-Encoding"), "") << c.ifNoneMatch;
      EXPECT_EQ(answer.Header("Vary"), "Accept-Encoding") << c.ifNoneMatch;
    }
  }
  // The connection stays in step after a 304.
  RawConnection connection(server->Port());
  ASSERT_TRUE(connection.Send(RawGetRequest(ApiClient::Api("activities"), token, {"If-None-Match: " + tag})));
  // Both replies come over one connection. Any body bytes sent after the 304 would be read as the
  // start of the next reply and spoil its status.
  EXPECT_EQ(connection.Read().status, 304);
  ASSERT_TRUE(connection.Send(RawGetRequest(ApiClient::Api("sites"), token)));
  EXPECT_EQ(connection.Read().status, 200);
}

TEST_F(ReplyEncodingTest, AChangeGivesTheChangedListsANewTag) {
  std::vector<std::string> tags;
  const std::vector<std::string> lists = {"users/me", "vehicles", "sites", "activities", "messages"};
  for (const auto& resource : lists) tags.push_back(Get(resource).Header("ETag"));
  // A sale changes the vehicle list as well as the activities; the other three lists must keep
  // their tags and still answer 304.
  ASSERT_GT(Register(token, NewActivity(kSale, 1, 18.5, 1, 1)), 0);
  for (std::size_t i = 0; i < lists.size(); ++i) {
    const auto answer = Get(lists[i], {"If-None-Match: " + tags[i]});
    const bool changed = lists[i] == "vehicles" || lists[i] == "activities";
    EXPECT_EQ(answer.status, changed ? 200 : 304) << lists[i];
    EXPECT_EQ(answer.Header("ETag") != tags[i], changed) << lists[i];
  }
}

TEST_F(ReplyEncodingTest, EachBaselineOptionTurnsOffItsOwnPartOnly) {
  for (const bool compression : {false, true}) {
    // The flag names the part left on: false passes --no-compression and expects the 304 that the
    // star asks for, true passes --no-etag, where the star has nothing to match and the packed
    // list comes with a 200.
    Start({compression ? "--no-etag" : "--no-compression"});
    token = Login(kDriver1).access;
    const auto answer = Get("activities", {"Accept-Encoding: gzip", "If-None-Match: *"});
    ASSERT_EQ(answer.status, compression ? 200 : 304) << compression;
    EXPECT_EQ(answer.Header("Content-Encoding"), compression ? "gzip" : "") << compression;
    EXPECT_EQ(answer.Header("ETag").empty(), compression) << compression;
    if (compression) {
      EXPECT_TRUE(Json::parse(Gunzip(answer.body), nullptr, false).is_object());
    }
  }
  // Without compression nothing says it could vary.
  Start({"--no-compression", "--no-etag"});
  token = Login(kDriver1).access;
  const auto plain = Get("activities", {"Accept-Encoding: gzip"});
  EXPECT_EQ(plain.Header("Vary"), "");
  EXPECT_TRUE(Json::parse(plain.body, nullptr, false).is_object());
}

}  // namespace
