// The client against a server that compresses its lists and tags them: what
// it reads is what it reads from plain replies, and a list that has not
// changed is read from the phone, as it read the whole reply before.

#include <QFile>
#include <QTemporaryDir>
#include <nlohmann/json.hpp>

#include <fstream>
#include <iterator>
#include <regex>

#include "ClientTest.h"
#include "TestSupport.h"
#include "model/Json.h"
#include "platform/SnapshotFormat.h"

namespace Velmora::ClientTests {
namespace {

using Json = nlohmann::json;

// Boils a synchronised client, the server's traffic counts and an expected request log down to
// plain texts and numbers, so that each test compares them with a single check.
class CompressionTest : public ClientTest {
 protected:
  // Everything the synchronisation filled, as one text.
  static std::string Snapshot(VelmoraApi& api) {
    // Json objects keep their keys sorted, so equal state gives equal text. The lists keep the
    // client's order, so a list in another order counts as a difference.
    Json all = Json::object();
    // Each record is turned to text and parsed again, so that it nests as an object and not as one
    // quoted string.
    auto list = [](const auto& records) {
      Json out = Json::array();
      for (const auto& record : records) out.push_back(Json::parse(Models::ToJsonText(*record)));
      return out;
    };
    all["vehicles"] = list(api.Vehicles);
    all["activities"] = list(api.Activities);
    all["sites"] = list(api.Sites);
    all["messages"] = list(api.Messages);
    // -1 stands for no vehicle and, below, for no open day, so the key is there either way and a
    // null pointer is not followed.
    all["currentVehicle"] = api.currentVehicle ? api.currentVehicle->id : -1;
    all["state"] = static_cast<int>(api.currentDriverState);
    all["dayOpen"] = api.currentDayOpen ? api.currentDayOpen->id : -1;
    return all.dump(1);
  }

  // The bytes of the reply to the first GET of `path` on that server.
  static long ReplyBytes(const std::string& traffic, const std::string& path) {
    const Json counts = Json::parse(traffic);
    for (const auto& exchange : counts["data"]["exchanges"]) {
      // The first match wins: later GETs of the same path do not count. Without any match the
      // result is -1, which cannot pass for a size.
      if (exchange["method"] == "GET" && exchange["path"] == path) return exchange["replyBytes"].get<long>();
    }
    return -1;
  }

  // Waits until the snapshot store has done everything it was handed.
  static void StoreDone(ClientRig& client) {
    // What the read finds does not matter, only that it is answered: the store has then got
    // through the work handed to it before.
    const ApiResult done = client.Run([&](ApiCallback answer) {
      client.Snapshots().Read({}, {}, [answer](auto) { answer(ErrorCodes::NO_ERROR, {}); });
    });
    // A failed ASSERT leaves only this helper, so the caller wraps the call in
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    ASSERT_TRUE(done.Ok());
  }

  static std::string Lines(const std::string& statuses) {
    // "vehicles 304, activities 200" -> the server's log lines
    std::string lines;
    // A name, a space and three digits. The search steps over the ", " between items, so the
    // example above gives "GET /api/v1/vehicles 304" and "GET /api/v1/activities 200", each ending
    // in a newline.
    std::regex item(R"((\S+) (\d{3}))");
    for (auto it = std::sregex_iterator(statuses.begin(), statuses.end(), item); it != std::sregex_iterator(); ++it) {
      lines += "GET /api/v1/" + (*it)[1].str() + " " + (*it)[2].str() + "\n";
    }
    return lines;
  }
};

TEST_F(CompressionTest, ACompressedSynchronisationFillsWhatAPlainOneDoes) {
  // One company kept on disk, served once compressed and once plain.
  QTemporaryDir company;
  ASSERT_TRUE(company.isValid());
  std::string snapshots[2];
  long activityBytes[2] = {-1, -1};
  // Round 0 compresses and round 1 does not; the number is also the index into both arrays.
  for (int plain = 0; plain < 2; ++plain) {
    std::vector<std::string> args = {"--port", "0", "--data", company.path().toStdString(), "--seed", "demo",
                                     "--faults"};
    if (plain) args.push_back("--no-compression");
    DevServerProcess server(args);
    ASSERT_TRUE(server.Started()) << server.FirstLine();
    {
      // The inner scope ends the client before the traffic is read and the server is stopped.
      ClientRig client(server.Root(), DataDirectory());
      LogInAndSync(client);
      snapshots[plain] = Snapshot(client.Api());
    }
    // A control of its own, because this server is local to the loop and not the one the fixture
    // knows. The empty certificate goes with plain HTTP.
    activityBytes[plain] = ReplyBytes(ServerControl(server.Root(), "").Traffic(), "/api/v1/activities");
    EXPECT_EQ(server.Stop(), 0);
  }
  EXPECT_EQ(snapshots[0], snapshots[1]);
  // Two empty snapshots would be equal too, so there must be real content.
  EXPECT_GT(Json::parse(snapshots[0])["activities"].size(), 10u);
  ASSERT_GT(activityBytes[1], 0);
  // With 8000 plain bytes, the compressed reply must stay below 2000.
  EXPECT_LT(activityBytes[0], activityBytes[1] / 4) << "the activities came compressed";
}

TEST_F(CompressionTest, ARepliesTagComesThroughAndSoDoesA304) {
  StartOwnServer();
  auto client = NewClient();
  ASSERT_TRUE(LogIn(*client).Ok());
  Platform::HttpRequest request;
  request.url = Root() + "api/v1/vehicles";
  // Sent through the client's own adapter, whose default headers carry the session since the
  // login.
  const Platform::HttpResponse first = SendAndWait(client->Http(), request);
  ASSERT_EQ(first.statusCode, 200);
  // A weak tag: W/ and then 64 lowercase hex digits in quotes. The match must cover the whole
  // text.
  EXPECT_TRUE(std::regex_match(first.etag, std::regex(R"(W/"[0-9a-f]{64}")"))) << first.etag;

  // Sending the tag back makes the request conditional, so an unchanged list is answered without a
  // body.
  request.headers["If-None-Match"] = first.etag;
  const Platform::HttpResponse again = SendAndWait(client->Http(), request);
  EXPECT_EQ(again.statusCode, 304);
  EXPECT_EQ(again.reasonPhrase, "Not Modified");
  EXPECT_FALSE(again.IsRequestError());
  EXPECT_EQ(again.body, "");
  EXPECT_EQ(again.etag, first.etag);
}

// ---- Lists fetched only when changed -----------------------------------------------

TEST_F(CompressionTest, ASynchronisationWithNothingChangedReadsEveryListFromThePhone) {
  auto client = NewClient();
  // This first synchronisation puts the lists and their tags on the phone; the mark comes after
  // it, so only the second one is compared.
  ASSERT_NO_FATAL_FAILURE(LogInAndSync(*client));
  const std::string lists = Snapshot(client->Api());
  const std::size_t mark = LogMark();
  const ApiResult sync = Sync(*client);
  ASSERT_TRUE(sync.Ok()) << sync.Describe() << "\n" << client->Log().All();
  EXPECT_EQ(LogSince(mark), Lines("vehicles 304, activities 304, sites 304, messages 304"));
  EXPECT_EQ(Snapshot(client->Api()), lists) << "every list and the driver's day as before";
}

TEST_F(CompressionTest, AfterASaleOnlyTheListsItChangedComeWhole) {
  StartOwnServer();
  auto client = NewClient();
  ASSERT_NO_FATAL_FAILURE(LogInAndSync(*client));
  auto& api = client->Api();
  const std::size_t count = api.Activities.size();
  // Copied as a number, since `api` is a reference and the sale changes the vehicle behind it.
  const int paid = api.currentVehicle->butaPaid;
  const std::size_t mark = LogMark();
  const ApiResult sale = client->Run([&](ApiCallback done) {
    api.RegisterOperation(Operations::SALE, "", 1, *Decimal::Parse("18.50"), 2, 2, std::move(done));
  });
  ASSERT_TRUE(sale.Ok()) << sale.Describe() << "\n" << client->Log().All();
  // Registering the sale also synchronises: one operation makes the POST and all four GETs.
  EXPECT_EQ(LogSince(mark),
            "POST /api/v1/activities 201\n" + Lines("vehicles 200, activities 200, sites 304, messages 304"));
  EXPECT_EQ(api.Activities.size(), count + 1);
  EXPECT_EQ(api.currentVehicle->butaPaid, paid + 2);

  // What came from the phone is what a client that asks for everything gets.
  QTemporaryDir elsewhere;
  // An empty directory has no kept lists, so everything comes whole. The directory is declared
  // first and so outlives the rig.
  ClientRig fresh(Root(), elsewhere.path().toStdString());
  ASSERT_NO_FATAL_FAILURE(LogInAndSync(fresh));
  EXPECT_EQ(Snapshot(api), Snapshot(fresh.Api()));
}

TEST_F(CompressionTest, AKeptListThatIsDamagedOrGoneIsFetchedAgainWhole) {
  namespace Format = Platform::SnapshotFormat;
  struct Case {
    const char* name;
    std::function<void(const std::string& file)> spoil;
    const char* statuses;
  } cases[] = {
      {"damaged",
       [](const std::string& file) {
         std::string bytes;
         {
           // The inner scope closes the file before it is opened again for writing.
           std::ifstream in(file, std::ios::binary);
           bytes.assign(std::istreambuf_iterator<char>(in), {});
         }
         const Format::Parsed parsed = Format::ParseHeader(bytes, bytes.size());
         ASSERT_TRUE(parsed.header) << parsed.problem;
         const Format::Entry& vehicles = *parsed.header->Find("vehicles");
         // Overwrites one body with as many bytes, so the other lists keep their offsets. With a
         // header of 200 bytes, an offset of 0 and a size of 900, bytes 200 to 1099 change.
         bytes.replace(parsed.headerSize + parsed.header->BodyOffset(vehicles), vehicles.size,
                       std::string(vehicles.size, '#'));
         std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
       },
       "vehicles 304, vehicles 200, activities 304, sites 304, messages 304"},
      {"removed", [](const std::string& file) { ASSERT_TRUE(QFile::remove(QString::fromStdString(file))); },
       "vehicles 304, vehicles 200, activities 304, activities 200, sites 304, sites 200, messages 304, "
       "messages 200"},
  };
  // Both cases share this client, so the second relies on the first having left a whole file
  // behind.
  auto client = NewClient();
  ASSERT_NO_FATAL_FAILURE(LogInAndSync(*client));
  const std::string lists = Snapshot(client->Api());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A write still pending could replace the spoiled file, so the store must be idle first.
    ASSERT_NO_FATAL_FAILURE(StoreDone(*client));
    ASSERT_NO_FATAL_FAILURE(c.spoil(client->Snapshots().Path()));
    std::size_t mark = LogMark();
    ASSERT_TRUE(Sync(*client).Ok()) << client->Log().All();
    EXPECT_EQ(LogSince(mark), Lines(c.statuses));
    EXPECT_EQ(Snapshot(client->Api()), lists);
    EXPECT_TRUE(client->Log().Contains("cannot be used: fetching it again")) << client->Log().All();
    // Kept whole again.
    mark = LogMark();
    // Four bare 304s show that the lists fetched again were also stored again.
    ASSERT_TRUE(Sync(*client).Ok());
    EXPECT_EQ(LogSince(mark), Lines("vehicles 304, activities 304, sites 304, messages 304"));
  }
}

}  // namespace
}  // namespace Velmora::ClientTests
