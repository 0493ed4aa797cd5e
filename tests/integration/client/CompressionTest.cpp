// The client against a server that compresses its lists and tags them: what
// it reads is what it reads from plain replies.

#include <QTemporaryDir>
#include <nlohmann/json.hpp>

#include <regex>

#include "ClientTest.h"
#include "TestSupport.h"
#include "model/Json.h"

namespace Velmora::ClientTests {
namespace {

using Json = nlohmann::json;

class CompressionTest : public ClientTest {
 protected:
  // Everything the synchronisation filled, as one text.
  static std::string Snapshot(VelmoraApi& api) {
    Json all = Json::object();
    auto list = [](const auto& records) {
      Json out = Json::array();
      for (const auto& record : records) out.push_back(Json::parse(Models::ToJsonText(*record)));
      return out;
    };
    all["vehicles"] = list(api.Vehicles);
    all["activities"] = list(api.Activities);
    all["sites"] = list(api.Sites);
    all["messages"] = list(api.Messages);
    all["currentVehicle"] = api.currentVehicle ? api.currentVehicle->id : -1;
    all["state"] = static_cast<int>(api.currentDriverState);
    all["dayOpen"] = api.currentDayOpen ? api.currentDayOpen->id : -1;
    return all.dump(1);
  }

  // The bytes of the reply to the first GET of `path` on that server.
  static long ReplyBytes(const std::string& traffic, const std::string& path) {
    const Json counts = Json::parse(traffic);
    for (const auto& exchange : counts["data"]["exchanges"]) {
      if (exchange["method"] == "GET" && exchange["path"] == path) return exchange["replyBytes"].get<long>();
    }
    return -1;
  }
};

TEST_F(CompressionTest, ACompressedSynchronisationFillsWhatAPlainOneDoes) {
  // One company kept on disk, served once compressed and once plain.
  QTemporaryDir company;
  ASSERT_TRUE(company.isValid());
  std::string snapshots[2];
  long activityBytes[2] = {-1, -1};
  for (int plain = 0; plain < 2; ++plain) {
    std::vector<std::string> args = {"--port", "0", "--data", company.path().toStdString(), "--seed", "demo",
                                     "--faults"};
    if (plain) args.push_back("--no-compression");
    DevServerProcess server(args);
    ASSERT_TRUE(server.Started()) << server.FirstLine();
    {
      ClientRig client(server.Root(), DataDirectory());
      LogInAndSync(client);
      snapshots[plain] = Snapshot(client.Api());
    }
    activityBytes[plain] = ReplyBytes(ServerControl(server.Root(), "").Traffic(), "/api/v1/activities");
    EXPECT_EQ(server.Stop(), 0);
  }
  EXPECT_EQ(snapshots[0], snapshots[1]);
  EXPECT_GT(Json::parse(snapshots[0])["activities"].size(), 10u);
  ASSERT_GT(activityBytes[1], 0);
  EXPECT_LT(activityBytes[0], activityBytes[1] / 4) << "the activities came compressed";
}

TEST_F(CompressionTest, ARepliesTagComesThroughAndSoDoesA304) {
  StartOwnServer();
  auto client = NewClient();
  ASSERT_TRUE(LogIn(*client).Ok());
  Platform::HttpRequest request;
  request.url = Root() + "api/v1/vehicles";
  const Platform::HttpResponse first = SendAndWait(client->Http(), request);
  ASSERT_EQ(first.statusCode, 200);
  EXPECT_TRUE(std::regex_match(first.etag, std::regex(R"(W/"[0-9a-f]{64}")"))) << first.etag;

  request.headers["If-None-Match"] = first.etag;
  const Platform::HttpResponse again = SendAndWait(client->Http(), request);
  EXPECT_EQ(again.statusCode, 304);
  EXPECT_EQ(again.reasonPhrase, "Not Modified");
  EXPECT_FALSE(again.IsRequestError());
  EXPECT_EQ(again.body, "");
  EXPECT_EQ(again.etag, first.etag);
}

}  // namespace
}  // namespace Velmora::ClientTests
