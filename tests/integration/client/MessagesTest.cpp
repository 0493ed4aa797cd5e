/*
 * Checks that a driver can confirm and answer the office's messages, both in the client's cache
 * and on the server. Each test logs in, synchronises and picks the unread message of the demo data
 * as its starting point. Confirming changes the cached message without another fetch, while a
 * reply brings the whole list back from the server.
 */
#include <cstdlib>

#include "ClientTest.h"
#include "TestSupport.h"

namespace Velmora::ClientTests {
namespace {

// Reading and answering change the threads: a server per test.
class MessagesTest : public ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    StartOwnServer();
  }

  // The office's message to the driver that is still unread.
  static std::shared_ptr<Models::Message> Unread(VelmoraApi& api) {
    // Needs a logged-in client, as it reads connectedUser without a check. The first match is
    // returned, or null when everything has been read.
    for (const auto& message : api.Messages) {
      if (message->recipient == api.connectedUser->id && message->readAt.empty()) return message;
    }
    return nullptr;
  }

  static std::shared_ptr<Models::Message> ById(VelmoraApi& api, int id) {
    for (const auto& message : api.Messages) {
      if (message->id == id) return message;
    }
    return nullptr;
  }
};

TEST_F(MessagesTest, ConfirmingTheUnreadMessageMarksItReadHereAtOnceAndOnTheServer) {
  auto client = NewClient();
  ASSERT_NO_FATAL_FAILURE(LogInAndSync(*client));
  auto& api = client->Api();
  // This pointer shares the cached object, so the read time set by the confirmation below shows
  // through it without a new lookup.
  const auto unread = Unread(api);
  ASSERT_NE(unread, nullptr);
  const int id = unread->id;
  const std::size_t count = api.Messages.size();

  const std::size_t mark = LogMark();
  const ApiResult result = client->Run([&](ApiCallback done) { api.ConfirmReadMessage(id, std::move(done)); });
  ASSERT_TRUE(result.Ok()) << result.Describe() << "\n" << client->Log().All();
  EXPECT_EQ(result.text, "");
  // Marked in the cache with the local time; nothing is fetched again.
  const auto readAt = ParseDate(unread->readAt, DateFormat::DisplaySeconds);
  ASSERT_TRUE(readAt) << unread->readAt;
  // Ticks are milliseconds, so the two times may lie up to a minute apart.
  EXPECT_LT(std::abs(readAt->Ticks() - client->Clock().Now().Ticks()), 60000);
  EXPECT_EQ(api.Messages.size(), count);
  EXPECT_EQ(LogSince(mark), "POST /api/v1/messages 200\n");

  ASSERT_TRUE(Sync(*client).Ok());
  // Looked up by id again, so that the check sees the message as the server sent it and not the
  // object held from before.
  ASSERT_NE(ById(api, id), nullptr);
  EXPECT_NE(ById(api, id)->readAt, "");
  EXPECT_EQ(Unread(api), nullptr);
}

TEST_F(MessagesTest, AReplyIsSentAndTheThreadComesBackWithIt) {
  auto client = NewClient();
  ASSERT_NO_FATAL_FAILURE(LogInAndSync(*client));
  auto& api = client->Api();
  const auto unread = Unread(api);
  ASSERT_NE(unread, nullptr);
  const int incident = unread->incident;
  const std::size_t count = api.Messages.size();
  const std::string text = "Recibido; mañana paso por el depósito a las 8:00";

  const ApiResult result = client->Run([&](ApiCallback done) { api.NewMessage(text, incident, std::move(done)); });
  ASSERT_TRUE(result.Ok()) << result.Describe() << "\n" << client->Log().All();
  // The reply is followed by a full synchronisation.
  EXPECT_EQ(api.Messages.size(), count + 1);
  // Counting the matches, rather than stopping at the first, would also show a reply that was
  // stored twice.
  int found = 0;
  for (const auto& message : api.Messages) {
    if (message->message != text) continue;
    ++found;
    EXPECT_EQ(message->incident, incident);
    EXPECT_EQ(message->createdBy, api.connectedUser->id);
  }
  EXPECT_EQ(found, 1);
}

}  // namespace
}  // namespace Velmora::ClientTests
