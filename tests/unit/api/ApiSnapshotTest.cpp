/*
 * Exercises how the Api keeps the raw replies of a login and a synchronisation, opens on them
 * again without the network, and uses their tags to fetch lists conditionally. A test answers the
 * queued requests by hand, in the order they are sent, and calls snapshots.Deliver() to let the
 * store's pending work and its callbacks happen. The map `sent` holds the bodies the server gave,
 * for comparison with what Kept() and Body() get back from the store. Restart() drops the Api
 * while the fakes stay, so that a later Open() or CheckStoredSession() has just the stored data to
 * work from.
 */
#include "ApiFixture.h"
#include "api/StorageKeys.h"
#include "model/Json.h"
#include "platform/SnapshotFormat.h"

namespace Velmora::Testing {
namespace {

using Level = Fakes::CapturingLog::Level;

// The user comes from the login and the four lists from a synchronisation, so a snapshot can hold
// the first without the others.
const std::vector<std::string> kResources = {"users/me", "vehicles", "activities", "sites", "messages"};
// In the order a synchronisation asks for them; loops over this vector answer the requests one by
// one and fail if the order changes.
const std::vector<std::string> kLists = {"vehicles", "activities", "sites", "messages"};

class ApiSnapshotTest : public ApiTest {
 protected:
  // The replies of a login and a synchronisation, as the server sent them.
  std::map<std::string, std::string> sent;

  // The user body set here has to equal, byte for byte, what the fixture's LogIn() answers, since
  // the tests compare it with the stored one.
  void LogInAndSync(const std::string& beginDay = "2024-03-12 07:00:00") {
    LogIn();
    sent["users/me"] = Rows("users", Json::array({{{"id", kUserId}, {"name", "Ana"}}}));
    Sync(Rows("vehicles", Json::array({VehicleJson(4, kUserId, "1234-ABC")})), beginDay);
  }
  // Each list comes with a tag of its own (W/"vehicles" ...) unless not `tagged`.
  void Sync(const std::string& vehicles, const std::string& beginDay = "2024-03-12 07:00:00", bool tagged = true) {
    sent["vehicles"] = vehicles;
    // Both activities carry `beginDay`, so moving that one date, or the clock, decides whether the
    // open day counts as today's.
    sent["activities"] = Rows("activities", Json::array({ActivityJson(21, Operations::SALE, beginDay),
                                                         ActivityJson(20, Operations::BEGIN_DAY, beginDay)}));
    sent["sites"] = Rows("sites", Json::array({{{"id", 3}, {"name", "Norte"}}}));
    sent["messages"] = Rows("messages", Json::array({{{"id", 30}, {"recipient", kUserId}, {"message", "Hola"}}}));
    CallbackProbe probe;
    Api().UpdateStorages(probe.Fn());
    // A synchronisation sends one request at a time: each answer brings out the next, so the
    // replies cannot be queued up front.
    for (const char* list : {"vehicles", "activities", "sites", "messages"}) {
      ASSERT_EQ(Pending().request.url, Url(list));
      auto reply = Fakes::FakeHttpClient::Reply(200, sent[list]);
      if (tagged) reply.etag = Tag(list);
      http.Respond(http.OldestPending(), reply);
    }
    ASSERT_EQ(probe.code, ErrorCodes::NO_ERROR);
    // The callback has already come by now, but the snapshot still waits in the store. Without
    // this step a test could read the file before it is written.
    snapshots.Deliver();
  }
  static std::string Tag(const std::string& list) { return "W/\"" + list + "\""; }
  // The server's answer that the kept reply of the oldest request's list has
  // not changed.
  void NotModified(const std::string& list) {
    // Checks the list first, so a 304 meant for one list cannot silently answer another.
    ASSERT_EQ(Pending().request.url, Url(list));
    auto reply = Fakes::FakeHttpClient::Reply(304, "");
    reply.etag = Tag(list);
    http.Respond(http.OldestPending(), reply);
  }
  // What the synchronisation leaves for the screens, as one text.
  std::string Lists() {
    // One text makes a single comparison cover the four lists, their order and the state derived
    // from them. In the last line -1 stands for no current vehicle or no open day.
    std::string all;
    for (const auto& vehicle : Api().Vehicles) all += Models::ToJsonText(*vehicle) + "\n";
    for (const auto& activity : Api().Activities) all += Models::ToJsonText(*activity) + "\n";
    for (const auto& site : Api().Sites) all += Models::ToJsonText(*site) + "\n";
    for (const auto& message : Api().Messages) all += Models::ToJsonText(*message) + "\n";
    all += std::to_string(Api().currentVehicle ? Api().currentVehicle->id : -1) + " " +
           std::to_string(static_cast<int>(Api().currentDriverState)) + " " +
           std::to_string(Api().currentDayOpen ? Api().currentDayOpen->id : -1);
    return all;
  }
  // What the store holds of the session, every body as it is.
  std::optional<Platform::SnapshotRead> Kept(int session = kSessionId) {
    // Each reader wraps a copy of the body as a std::string behind a void pointer. Body() casts it
    // back to that same type, so the two must change together.
    Platform::SnapshotStore::Readers readers;
    for (const auto& resource : kResources) {
      readers[resource] = [](std::string& body) -> std::shared_ptr<void> {
        return std::make_shared<std::string>(body);
      };
    }
    std::optional<Platform::SnapshotRead> found;
    // The third part of the key is the user. It is left at -1 here, and the key that comes back
    // still names the user who was stored.
    snapshots.Read({"production", session, -1}, readers, [&](auto read) { found = std::move(read); });
    snapshots.Deliver();
    return found;
  }
  static std::string Body(const Platform::SnapshotRead& read, const std::string& resource) {
    auto it = read.read.find(resource);
    // A missing resource gives "(none)", so a comparison fails with a readable text instead of
    // dereferencing the end of the map.
    return it == read.read.end() ? "(none)" : *static_cast<std::string*>(it->second.get());
  }
  // The app quits and starts again: only what the phone stores is left.
  void Restart() {
    // The http fake outlives the Api and would keep the old session's token, so the header is
    // blanked. A token seen there afterwards was put back by the new Api.
    ResetApi();
    http.SetDefaultHeader("Authorization", "");
  }
  CallbackProbe Open() {
    CallbackProbe probe;
    Api().OpenSnapshot(probe.Fn());
    EXPECT_EQ(probe.calls, 0) << "the snapshot is read away from the UI thread";
    snapshots.Deliver();
    // Exactly one call, whether or not the snapshot could be used; the callers look at the code in
    // the returned probe.
    EXPECT_EQ(probe.calls, 1);
    return probe;
  }
};

TEST_F(ApiSnapshotTest, ASynchronisationKeepsItsRepliesAsReceivedAndNoSecret) {
  LogInAndSync();
  const auto kept = Kept();
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->key, (Platform::SnapshotKey{"production", kSessionId, kUserId}));
  EXPECT_EQ(kept->syncedAt, clock.Now());
  for (const auto& resource : kResources) EXPECT_EQ(Body(*kept, resource), sent[resource]) << resource;
  EXPECT_EQ(kept->etags.at("activities"), "W/\"activities\"") << "each reply's ETag beside its body";
  // The login's reply had no tag, yet the entry exists with an empty one; at() would throw if it
  // were absent.
  EXPECT_EQ(kept->etags.at("users/me"), "");
  ASSERT_TRUE(snapshots.file);
  // Searches the whole stored file and not just the bodies, so a secret in the header would be
  // found too.
  for (const char* secret : {kAccessToken, kRefreshToken, kPassword}) {
    EXPECT_EQ(snapshots.file->find(secret), std::string::npos) << secret;
  }

  // The next one rewrites the lists and keeps the user of the login.
  clock.Advance(600);
  // Just the four lists are sent again. The user's body must therefore be carried over from the
  // earlier snapshot into the rewritten one.
  Sync(Rows("vehicles", Json::array({VehicleJson(4, kUserId, "9999-ZZZ")})));
  const auto again = Kept();
  ASSERT_TRUE(again);
  EXPECT_EQ(again->syncedAt, clock.Now());
  EXPECT_EQ(Body(*again, "users/me"), sent["users/me"]);
  EXPECT_EQ(Body(*again, "vehicles"), sent["vehicles"]);
}

TEST_F(ApiSnapshotTest, CoverageLostInASynchronisationKeepsTheListsAndTheSnapshotAndTurnsOffline) {
  LogInAndSync();
  int changes = 0;
  Api().SetOfflineListener([&] { ++changes; });
  // The count and the content are both kept, because rewriting the same bytes would leave the
  // content equal and show up in the count alone.
  const int writes = snapshots.writes;
  const std::string kept = *snapshots.file;

  CallbackProbe probe;
  Api().UpdateStorages(probe.Fn());
  // The first list succeeds and the second fails, which leaves new vehicles in hand with old
  // activities. That mixture must reach neither the lists nor the file.
  Reply("GET", "vehicles", 200, Rows("vehicles", Json::array({VehicleJson(4, kUserId, "half-done")})));
  ReplyTransportFailure("GET", "activities", Platform::TransportFailure::ConnectionRefused);
  snapshots.Deliver();
  EXPECT_EQ(probe.code, ErrorCodes::NO_CONNECTION);
  EXPECT_TRUE(Api().IsOffline());
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(Api().Activities.size(), 2u) << "the lists stay as they were";
  EXPECT_EQ(snapshots.writes, writes) << "a half-done synchronisation writes nothing";
  EXPECT_EQ(*snapshots.file, kept);

  // The next good one ends it, and nothing of the half-done one is kept.
  clock.Advance(60);
  const DateTime synced = clock.Now();
  Sync(Rows("vehicles", Json::array({VehicleJson(4, kUserId, "whole")})));
  EXPECT_FALSE(Api().IsOffline());
  // One call for going offline and one for coming back; the listener hears changes of state, not
  // each synchronisation.
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(Api().LastSynchronised, synced);
  EXPECT_EQ(Body(*Kept(), "vehicles"), sent["vehicles"]);
}

// Offline means showing older data. Before any synchronisation has ended there is none, so the
// same connection failure is a plain error here.
TEST_F(ApiSnapshotTest, TheFirstSynchronisationOfASessionFailingIsNotOffline) {
  LogIn();
  CallbackProbe probe;
  Api().UpdateStorages(probe.Fn());
  ReplyTransportFailure("GET", "vehicles", Platform::TransportFailure::ConnectionRefused);
  EXPECT_EQ(probe.code, ErrorCodes::NO_CONNECTION);
  EXPECT_FALSE(Api().IsOffline()) << "there is nothing to show";
  const auto kept = Kept();
  ASSERT_TRUE(kept) << "the login's user";
  // A snapshot without a synchronisation time holds the user alone, and that absence is what keeps
  // the next start from opening on it.
  EXPECT_FALSE(kept->syncedAt);
  EXPECT_EQ(kept->read.count("vehicles"), 0u) << "no list of a synchronisation that did not end";
  Restart();
  log.Clear();
  EXPECT_EQ(Open().code, ErrorCodes::ERROR_NOT_EXPECTED) << "nothing to open on";
  EXPECT_FALSE(log.Contains(Level::Warning, "snapshot")) << "nothing wrong with it either";
}

TEST_F(ApiSnapshotTest, TheStoredSessionOpensOnItsSnapshotWithoutARequestAndTheDayAgainstToday) {
  LogInAndSync("2024-03-12 07:00:00");
  ASSERT_EQ(Api().currentDriverState, DriverState::DAY_ACTIVE);
  const DateTime synced = clock.Now();
  Restart();
  // The clock moves 86400 seconds, from 12 to 13 March, while the stored day still begins on the
  // 12th. The driver's state has to be worked out anew from the activities: DAY_ACTIVE when
  // stored, DAY_NOT_CLOSED on opening.
  clock.Advance(24 * 3600);  // the next morning
  const std::size_t requests = http.SentCount();

  const CallbackProbe probe = Open();
  EXPECT_EQ(probe.code, ErrorCodes::NO_ERROR) << probe.text;
  // The count was taken after the restart, so any request made while opening, even a failed one,
  // would raise it.
  EXPECT_EQ(http.SentCount(), requests);
  EXPECT_TRUE(Api().IsOffline());
  EXPECT_EQ(Api().LastSynchronised, synced);
  ASSERT_TRUE(Api().connectedUser);
  EXPECT_EQ(Api().connectedUser->name, "Ana");
  ASSERT_TRUE(Api().currentVehicle);
  EXPECT_EQ(Api().currentVehicle->plate, "1234-ABC");
  EXPECT_EQ(Api().currentVehicle->buta, 10);
  EXPECT_EQ(Api().Activities.size(), 2u);
  EXPECT_EQ(Api().Sites.size(), 1u);
  EXPECT_EQ(Api().Messages.size(), 1u);
  EXPECT_EQ(Api().currentDriverState, DriverState::DAY_NOT_CLOSED) << "opened yesterday, never closed";
  EXPECT_EQ(http.DefaultHeader("Authorization"), kAccessToken) << "the stored session, as it is";
}

TEST_F(ApiSnapshotTest, OnlyTheStoredSessionsOwnSnapshotOpensAndAnUnusableOneChangesNothing) {
  LogInAndSync();
  const std::string good = *snapshots.file;
  // Each case spoils one thing in an otherwise good state. A snapshot that belongs elsewhere is
  // passed over in silence, while one that is this session's but unusable leaves a warning.
  struct Case {
    const char* name;
    std::function<void()> arrange;
    const char* logged;  // nullptr: nothing to say, it is simply not this session's
  } cases[] = {
      {"another session stored", [&] { secure.SetInt(StorageKeys::kSessionId, kSessionId + 1); }, nullptr},
      {"no session stored", [&] { secure.SetInt(StorageKeys::kSessionId, -1); }, nullptr},
      {"the other server", [&] { settings.SetInt(StorageKeys::kServerProductionMode, 0); }, nullptr},
      {"a kept list that does not read",
       [&] {
         // Stored under the session's own key, so the key matches and it is reading the list that
         // fails.
         snapshots.Keep({"production", kSessionId, kUserId}, {{"activities", "<html>portal</html>", ""}}, {}, {});
         snapshots.Deliver();
       },
       "cannot be read"},
      {"a user who is not its driver",
       [&] {
         // The key names the right user but the body says 8, so the body has to be checked as well
         // as the key.
         snapshots.Keep({"production", kSessionId, kUserId}, {{"users/me", Rows("users", Json::array({{{"id", 8}}})), ""}},
                        {}, {});
         snapshots.Deliver();
       },
       "not the driver"},
      {"damaged", [&] { snapshots.file = good.substr(0, good.size() / 2); }, "length"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The good file and settings are put back before each case, or the damage of one would carry
    // into the next. `arrange` runs after the restart, and the log is cleared last so that
    // warnings come from the opening alone.
    snapshots.file = good;
    secure.SetInt(StorageKeys::kSessionId, kSessionId);
    settings.SetInt(StorageKeys::kServerProductionMode, 1);
    Restart();
    c.arrange();
    log.Clear();
    const CallbackProbe probe = Open();
    EXPECT_EQ(probe.code, ErrorCodes::ERROR_NOT_EXPECTED);
    EXPECT_FALSE(Api().IsOffline());
    EXPECT_FALSE(Api().connectedUser);
    EXPECT_TRUE(Api().Activities.empty());
    if (c.logged != nullptr) {
      EXPECT_TRUE(log.Contains(Level::Warning, c.logged)) << log.All();
    } else {
      EXPECT_FALSE(log.Contains(Level::Warning, "snapshot")) << log.All();
    }
  }
}

// The snapshot goes whatever the server answers. The stored session goes too on success, no
// connection or a 503, but stays after a 404, so the two are checked separately.
TEST_F(ApiSnapshotTest, ClosingTheSessionTakesTheSnapshotAndUnreachedForgetsTheSession) {
  struct Case {
    const char* name;
    int status;  // 0: no connection
    bool sessionForgotten;
  } cases[] = {
      {"closed", 200, true},
      {"not reached", 0, true},
      {"server error", 503, true},
      {"refused", 404, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LogInAndSync();
    ASSERT_TRUE(snapshots.file);
    CallbackProbe probe;
    Api().CloseSession(probe.Fn());
    if (c.status == 0) {
      ReplyTransportFailure("DELETE", "sessions/5", Platform::TransportFailure::ConnectionRefused);
    } else {
      Reply("DELETE", "sessions/5", c.status, Envelope(c.status, c.status < 300, {"x"}));
    }
    snapshots.Deliver();
    EXPECT_FALSE(snapshots.file) << "the snapshot goes with the session";
    EXPECT_EQ(secure.GetText(StorageKeys::kAccessToken).empty(), c.sessionForgotten);
    EXPECT_EQ(Api().HasStoredSession(), !c.sessionForgotten);
    // The refused case leaves a session stored, so each round ends with a fresh Api before the
    // next login.
    Restart();
  }
}

TEST_F(ApiSnapshotTest, ANewLoginLeavesNothingOfTheLastSessionsSnapshot) {
  LogInAndSync();
  // Restarted without closing the session, so the old snapshot is still stored when the new login
  // comes.
  Restart();
  LogIn();  // the same phone, a new session
  // The fixture gives the new session the same id, so the key alone would not tell the old lists
  // from the new session's; the login itself has to drop them.
  const auto kept = Kept();
  ASSERT_TRUE(kept);
  EXPECT_FALSE(kept->syncedAt);
  for (const char* list : {"vehicles", "activities", "sites", "messages"}) {
    EXPECT_EQ(kept->read.count(list), 0u) << list;
  }
}

// ---- Lists fetched only when changed -----------------------------------------------

TEST_F(ApiSnapshotTest, EachListIsAskedForWithTheTagOfTheReplyTheStoreKeeps) {
  struct Case {
    const char* name;
    std::function<void()> arrange;
    // A tag may be sent just for a body the store really holds; otherwise a 304 would point at a
    // reply the phone does not have.
    std::map<std::string, std::string> asked;  // If-None-Match per list; none when absent
  } cases[] = {
      {"after a synchronisation", [] {},
       {{"vehicles", Tag("vehicles")}, {"activities", Tag("activities")}, {"sites", Tag("sites")},
        {"messages", Tag("messages")}}},
      {"a half-done one keeps the tags it found",
       [&] {
         // The vehicles arrive with a new tag but are not stored, as the next list fails. Asking
         // with the new tag would bring a 304 for a body that was dropped, so the earlier tag must
         // be used.
         CallbackProbe probe;
         Api().UpdateStorages(probe.Fn());
         auto reply = Fakes::FakeHttpClient::Reply(200, Rows("vehicles", Json::array({VehicleJson(4, kUserId)})));
         reply.etag = "W/\"half-done\"";
         http.Respond(http.OldestPending(), reply);
         ReplyTransportFailure("GET", "activities", Platform::TransportFailure::ConnectionRefused);
       },
       {{"vehicles", Tag("vehicles")}, {"activities", Tag("activities")}, {"sites", Tag("sites")},
        {"messages", Tag("messages")}}},
      {"a server that sends no tag", [&] { Sync(Rows("vehicles", Json::array()), "2024-03-12 07:00:00", false); }, {}},
      {"a snapshot that could not be written",
       [&] {
         // Sync() delivers the write before returning, so the failure falls inside it, and the
         // flag is cleared before the requests under test.
         snapshots.failWrites = true;
         Sync(Rows("vehicles", Json::array()));
         snapshots.failWrites = false;
       },
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    LogInAndSync();
    c.arrange();
    CallbackProbe probe;
    Api().UpdateStorages(probe.Fn());
    for (const auto& list : kLists) {
      const auto asked = c.asked.find(list);
      EXPECT_EQ(Pending().Header("If-None-Match"), asked == c.asked.end() ? "" : asked->second) << list;
      // Header() gives an empty text for an absent header, so a header sent with an empty value
      // would pass the line above; this one tells them apart.
      EXPECT_EQ(Pending().HasHeader("If-None-Match"), asked != c.asked.end()) << list;
      Reply("GET", list, 200, sent[list]);
    }
    EXPECT_EQ(probe.code, ErrorCodes::NO_ERROR);
  }
}

TEST_F(ApiSnapshotTest, A304ReadsTheKeptReplyAsA200AndADamagedOneIsFetchedAgainWithoutCondition) {
  LogInAndSync();
  // Taken before the second synchronisation, as the reference for lists rebuilt from kept replies.
  const std::string lists = Lists();
  CallbackProbe probe;
  Api().UpdateStorages(probe.Fn());
  NotModified("vehicles");
  EXPECT_EQ(http.PendingCount(), 0u) << "the kept body is read away from the UI thread";
  EXPECT_TRUE(Api().Vehicles.empty()) << "emptied until then, as while a fetch is out";

  // The activities kept on the phone go bad meanwhile.
  namespace Format = Platform::SnapshotFormat;
  const Format::Parsed parsed = Format::ParseHeader(*snapshots.file, snapshots.file->size());
  ASSERT_TRUE(parsed.header);
  const Format::Entry& activities = *parsed.header->Find("activities");
  // The position is the header's size plus the body's offset after it. The filler has the same
  // length, so the header and the other bodies stay valid and just the activities become
  // unreadable.
  snapshots.file->replace(parsed.headerSize + parsed.header->BodyOffset(activities), activities.size,
                          std::string(activities.size, '#'));
  NotModified("activities");
  // Repeating the tag would bring another 304 for the same damaged body, so the second request
  // must ask for the full reply.
  EXPECT_FALSE(Pending().HasHeader("If-None-Match")) << "asked again, whole";
  auto whole = Fakes::FakeHttpClient::Reply(200, sent["activities"]);
  whole.etag = Tag("activities");
  http.Respond(http.OldestPending(), whole);
  NotModified("sites");
  NotModified("messages");
  snapshots.Deliver();
  ASSERT_EQ(probe.calls, 1);
  EXPECT_EQ(probe.code, ErrorCodes::NO_ERROR) << probe.text;
  EXPECT_EQ(Lists(), lists) << "every list, the current vehicle and the day as after a 200";
  EXPECT_TRUE(log.Contains(Level::Warning, "The reply kept of activities cannot be used")) << log.All();
  const auto kept = Kept();
  ASSERT_TRUE(kept);
  for (const auto& resource : kResources) {
    EXPECT_EQ(Body(*kept, resource), sent[resource]) << resource << ": carried over, or written anew when damaged";
  }
}

TEST_F(ApiSnapshotTest, ARestoreAsksForTheUserWithTheTagTheLoginKept) {
  LogIn();
  const auto login = Kept();
  ASSERT_TRUE(login);
  // An untagged login is the starting point: the first restore must go without a condition, and
  // its tagged 200 supplies the tag for the second.
  EXPECT_EQ(login->etags.at("users/me"), "") << "the fixture's server sends no tag";

  // A server that tags the user.
  Restart();
  CallbackProbe restored;
  Api().CheckStoredSession(restored.Fn());
  EXPECT_FALSE(Pending().HasHeader("If-None-Match")) << "no tag kept, no condition";
  auto reply = Fakes::FakeHttpClient::Reply(200, Rows("users", Json::array({{{"id", kUserId}, {"name", "Ana"}}})));
  reply.etag = "W/\"me\"";
  http.Respond(http.OldestPending(), reply);
  ASSERT_EQ(restored.code, ErrorCodes::NO_ERROR);

  Restart();
  CallbackProbe again;
  Api().CheckStoredSession(again.Fn());
  EXPECT_EQ(Pending().Header("If-None-Match"), "W/\"me\"");
  auto unchanged = Fakes::FakeHttpClient::Reply(304, "");
  unchanged.etag = "W/\"me\"";
  http.Respond(http.OldestPending(), unchanged);
  // A 304 carries no user, so the callback waits until the kept body has been read from the store.
  snapshots.Deliver();
  ASSERT_EQ(again.calls, 1);
  EXPECT_EQ(again.code, ErrorCodes::NO_ERROR) << again.text;
  ASSERT_TRUE(Api().connectedUser);
  EXPECT_EQ(Api().connectedUser->name, "Ana") << "the kept user";
}

}  // namespace
}  // namespace Velmora::Testing
