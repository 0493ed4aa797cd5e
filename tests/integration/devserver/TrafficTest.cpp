// What the server counts of the link, and the slow link it can play.

#include <chrono>
#include <string>
#include <vector>

#include "DemoServerTest.h"
#include "RawExchange.h"

namespace {

using TrafficTest = DemoServerTest;

// Reads the counters. Neither this request nor the DELETE that clears them is counted: the test
// below finds 0 right after clearing and exactly 4 after its four exchanges.
Json Traffic(ApiClient& api) {
  const auto reply = api.Get("/_traffic");
  EXPECT_EQ(reply.status, 200) << reply.body;
  return reply.json["data"];
}

TEST_F(TrafficTest, EveryByteOfEachExchangeIsCounted) {
  const std::string token = Login(kDriver1).access;
  ASSERT_EQ(api->Delete("/_traffic").status, 200);
  EXPECT_EQ(Traffic(*api)["requests"], 0);

  const std::string list = ApiClient::Api("activities");
  // Fetching the tag is an exchange too, so the counters are cleared once more before the measured
  // requests.
  const std::string tag = RawGet(server->Port(), list, token).Header("ETag");
  ASSERT_EQ(api->Delete("/_traffic").status, 200);
  // A compressed list, a 304, a refusal and a body sent with the request.
  const std::string post = "POST " + ApiClient::Api("messages") +
                           " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\nAuthorization: " +
                           token + "\r\nContent-Length: 9\r\n\r\n{\"id\":-1}";
  // The order matters, as the statuses below are matched by position: 200 for the packed list, 304
  // for the known tag, 401 for the bad token and 404 for message -1, which does not exist. Each
  // request is kept as exact bytes so that its size can be compared.
  const std::vector<std::string> requests = {
      RawGetRequest(list, token, {"Accept-Encoding: gzip"}),
      RawGetRequest(list, token, {"If-None-Match: " + tag}),
      RawGetRequest(list, "not-a-token"),
      post,
  };
  std::size_t sent = 0;
  std::size_t received = 0;
  std::vector<std::size_t> replies;
  for (const auto& request : requests) {
    // A connection for each request keeps every reply apart, so its bytes can be counted alone.
    RawConnection connection(server->Port());
    ASSERT_TRUE(connection.Send(request));
    const auto answer = connection.Read();
    ASSERT_NE(answer.status, 0) << request;
    sent += request.size();
    // The head ends with the empty line.
    replies.push_back(answer.head.size() + 2 + answer.body.size());
    received += replies.back();
  }
  const Json traffic = Traffic(*api);
  EXPECT_EQ(traffic["requests"], requests.size());
  EXPECT_EQ(traffic["requestBytes"], sent);
  EXPECT_EQ(traffic["replyBytes"], received);
  const Json& exchanges = traffic["exchanges"];
  // Must hold before the loop reads the exchanges by position.
  ASSERT_EQ(exchanges.size(), requests.size());
  const std::vector<int> statuses = {200, 304, 401, 404};
  for (std::size_t i = 0; i < requests.size(); ++i) {
    EXPECT_EQ(exchanges[i]["status"], statuses[i]) << i;
    EXPECT_EQ(exchanges[i]["requestBytes"], requests[i].size()) << i;
    EXPECT_EQ(exchanges[i]["replyBytes"], replies[i]) << i;
  }
  EXPECT_EQ(exchanges[0]["path"], list);
  EXPECT_EQ(exchanges[3]["method"], "POST");
}

TEST_F(TrafficTest, AThrottledReplyTakesTheTimeOfItsBytesOnTheLink) {
  Start({"--throttle-kbps", "200"});
  const std::string token = Login(kDriver1).access;
  const auto start = std::chrono::steady_clock::now();
  const auto paced = RawGet(server->Port(), ApiClient::Api("activities"), token);
  // The clock stops before any check, so the time covers just the request and its reply.
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  ASSERT_EQ(paced.status, 200);
  const std::size_t bytes = paced.head.size() + 2 + paced.body.size();
  // Makes the pace measurable: 10,000 bytes need at least 0.4 seconds. The check below allows one
  // percent less, so a reply of 20,000 bytes may not arrive before 0.792 seconds.
  ASSERT_GT(bytes, 10000u);
  EXPECT_TRUE(Json::parse(paced.body, nullptr, false).is_object());
  // 200 kbit/s carry 25 000 bytes a second: never sooner, however fast the
  // machine (a busy one only adds to it).
  EXPECT_GE(seconds, static_cast<double>(bytes) / 25000.0 * 0.99) << bytes << " bytes";
}

}  // namespace
