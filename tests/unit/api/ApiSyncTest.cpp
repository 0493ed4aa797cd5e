/*
 * Drives the client's list fetches against a fake HTTP transport and checks what is left in the
 * cache. A test starts a call on Api() with a probe's callback, the call goes out as a pending
 * request, and Reply answers it by verb and path. The lists are emptied when a fetch is sent and
 * filled, or put back, when its answer arrives. UpdateStorages chains vehicles, activities, sites
 * and messages, so its answers have to be given in that order. Other tests write Activities, Sites
 * or Vehicles directly and need no request.
 */
#include <functional>

#include "ApiFixture.h"

namespace Velmora::Testing {
namespace {

using Level = Fakes::CapturingLog::Level;

class ApiSyncTest : public ApiTest {
 protected:
  // Puts activities, most recent first, into the cache.
  void SetActivities(const std::vector<std::pair<int, Operations>>& list,
                     const std::string& date = "2024-03-12 08:00:00") {
    // Starts from an empty list, so that a table of cases can call this repeatedly without one
    // case seeing another's rows.
    Api().Activities.clear();
    for (const auto& [id, kind] : list) {
      auto activity = std::make_shared<Models::Activity>();
      activity->id = id;
      activity->operation = static_cast<int>(kind);
      // Every record gets the same date, so with this helper only the position in the list says
      // which activity is newer.
      activity->activityDate = date;
      Api().Activities.push_back(activity);
    }
  }
};

TEST_F(ApiSyncTest, SynchronisationFetchesOneListAfterTheOtherAndAnswersOnce) {
  LogIn();
  CallbackProbe probe;
  Api().UpdateStorages(probe.Fn());
  const char* order[] = {"vehicles", "activities", "sites", "messages"};
  // The sale comes before the beginning of day because lists run from newest to oldest; the
  // opening is found behind the sale, which gives DAY_ACTIVE at the end.
  const Json rows[] = {Json::array({VehicleJson(4, kUserId, "1234-ABC")}),
                       Json::array({ActivityJson(20, Operations::SALE), ActivityJson(19, Operations::BEGIN_DAY)}),
                       Json::array({{{"id", 3}, {"name", "Norte"}}}), Json::array({{{"id", 30}}})};
  const char* member[] = {"vehicles", "activities", "sites", "messages"};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(order[i]);
    // One pending request before each reply shows that a list is asked for only once the previous
    // one has been answered. Four requests sent together would fail here on the first round.
    EXPECT_EQ(http.PendingCount(), 1u);
    EXPECT_EQ(Pending().Header("Authorization"), kAccessToken);
    // Checked before the last reply too, so the callback can only come from the answer to the
    // messages.
    EXPECT_EQ(probe.calls, 0);
    Reply("GET", order[i], 200, Rows(member[i], rows[i]));
  }
  EXPECT_EQ(probe.calls, 1);
  EXPECT_EQ(probe.code, ErrorCodes::NO_ERROR);
  EXPECT_EQ(probe.text, "");
  EXPECT_EQ(Api().Vehicles.size(), 1u);
  EXPECT_EQ(Api().Activities.size(), 2u);
  EXPECT_EQ(Api().Activities[0]->id, 20);  // reply order kept
  EXPECT_EQ(Api().Sites.size(), 1u);
  EXPECT_EQ(Api().Messages.size(), 1u);
  // VehicleJson gave this vehicle to kUserId, the logged-in driver, and that is what makes it the
  // current one.
  EXPECT_EQ(Api().currentVehicle->plate, "1234-ABC");
  EXPECT_EQ(Api().currentDriverState, DriverState::DAY_ACTIVE);
}

TEST_F(ApiSyncTest, ASynchronisationAskedForDuringAnotherRunsAfterIt) {
  LogIn();
  CallbackProbe first;
  CallbackProbe second;
  Api().UpdateStorages(first.Fn());
  Api().UpdateStorages(second.Fn());  // e.g. the sender's, while the driver's runs
  // Both runs get the same two rows. If the second run added to the list instead of replacing it,
  // the size would be 4.
  const Json activities = Json::array({ActivityJson(20, Operations::SALE), ActivityJson(19, Operations::BEGIN_DAY)});
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    for (const char* list : {"vehicles", "activities", "sites", "messages"}) {
      // Still a single request although two synchronisations were asked for: the second waits for
      // the whole first run and does not interleave its fetches.
      ASSERT_EQ(http.PendingCount(), 1u) << list;
      const Json rows = std::string(list) == "activities" ? activities : Json::array();
      Reply("GET", list, 200, Rows(list, rows));
    }
    EXPECT_EQ(first.calls, 1);
    // After run 0 the second caller has had 0 calls, after run 1 it has had 1; the first caller
    // stays at 1 throughout. Each callback belongs to its own run.
    EXPECT_EQ(second.calls, run);
    EXPECT_EQ(Api().Activities.size(), 2u) << "each row once";
  }
  EXPECT_EQ(second.code, ErrorCodes::NO_ERROR);
  EXPECT_EQ(http.PendingCount(), 0u);
}

TEST_F(ApiSyncTest, AFailedStageEndsTheSynchronisation) {
  LogIn();
  CallbackProbe first;
  Api().UpdateStorages(first.Fn());
  // Fills the cache with no vehicles, no activities, two sites and one message. The counts differ
  // from those of the second run, so the checks at the end can tell which stage wrote what.
  ReplySync({}, {}, Json::array({{{"id", 3}}, {{"id", 5}}}), Json::array({{{"id", 30}}}));

  CallbackProbe probe;
  Api().UpdateStorages(probe.Fn());
  Reply("GET", "vehicles", 200, Rows("vehicles", Json::array({VehicleJson(4, kUserId)})));
  Reply("GET", "activities", 200, Rows("activities", Json::array({ActivityJson(20, Operations::SALE)})));
  // The third stage fails with an empty body, so there is no server message to show and the caller
  // gets a general text.
  Reply("GET", "sites", 500, "");
  EXPECT_EQ(probe.calls, 1);
  EXPECT_EQ(probe.code, ErrorCodes::NO_CONNECTION);
  EXPECT_EQ(probe.text, "El servidor ha tenido un error. Inténtelo de nuevo más tarde.");
  EXPECT_EQ(http.PendingCount(), 0u);  // messages not fetched
  // The stages answered before the failure keep their new rows, one vehicle and one activity where
  // there were none. A failure does not roll back the whole synchronisation.
  EXPECT_EQ(Api().Vehicles.size(), 1u);
  EXPECT_EQ(Api().Activities.size(), 1u);
  EXPECT_EQ(Api().Sites.size(), 2u);  // the failed stage puts back what it emptied
  EXPECT_EQ(Api().Messages.size(), 1u);
  EXPECT_TRUE(log.Has(Level::Error,
                      "UpdateStorageResult NO_CONNECTION El servidor ha tenido un error. Inténtelo de nuevo más tarde."));
}

TEST_F(ApiSyncTest, EveryListIsEmptiedWhenItsFetchIsSent) {
  LogIn();
  Api().UpdateStorages({});
  ReplySync(Json::array({VehicleJson(4, kUserId)}), Json::array({ActivityJson(1, Operations::SALE)}),
            Json::array({{{"id", 3}}}), Json::array({{{"id", 30}}}));
  // Keeps a pointer to the record itself, so the checks below compare identity and not merely
  // equal contents.
  const auto vehicle = Api().currentVehicle;
  // Called directly, outside UpdateStorages, the four fetches do not wait for each other. All are
  // in flight together, and the order of sending decides what OldestPending returns below.
  Api().GetVehicles({});
  Api().GetActivities({});
  Api().GetSites({});
  Api().GetMessages({});
  EXPECT_TRUE(Api().Vehicles.empty());
  EXPECT_TRUE(Api().Activities.empty());
  EXPECT_TRUE(Api().Sites.empty());
  EXPECT_TRUE(Api().Messages.empty());
  // The current vehicle lives on while its list is refilled.
  ASSERT_EQ(Api().currentVehicle, vehicle);
  EXPECT_EQ(vehicle->id, 4);
  // Each answer puts its list back or replaces it.
  http.Respond(http.OldestPending(), 500, "");
  // The vehicles were asked for first, so theirs was the oldest request. The list that comes back
  // holds the same object as before, not a copy.
  ASSERT_EQ(Api().Vehicles.size(), 1u);
  EXPECT_EQ(Api().Vehicles.front(), vehicle);
  EXPECT_EQ(Api().currentVehicle, vehicle);
  // A good answer with no rows is not a failure, so the old activity must not come back.
  http.Respond(http.OldestPending(), 200, Rows("activities", Json::array()));
  EXPECT_TRUE(Api().Activities.empty());  // the server says there are none
}

// The dashboard's report read an empty day after a failed refresh, and the
// driver believed the day's sales were gone.
TEST_F(ApiSyncTest, AFailedFetchPutsBackTheListItEmptied) {
  // Runs each of the four lists through each of four failures, sixteen fetches in all, on one
  // cache that is filled once.
  LogIn(60);
  CallbackProbe filled;
  Api().UpdateStorages(filled.Fn());
  ReplySync(Json::array({VehicleJson(4, kUserId)}),
            Json::array({ActivityJson(21, Operations::SALE, "2024-03-12 08:30:00"),
                         ActivityJson(20, Operations::BEGIN_DAY, "2024-03-12 08:00:00")}),
            Json::array({{{"id", 3}}}), Json::array({{{"id", 30}}, {{"id", 31}}}));
  ASSERT_EQ(filled.code, ErrorCodes::NO_ERROR);
  // Remembered as a pointer: after all the failures the open day must still be this very record,
  // and still be part of the restored list.
  const auto dayOpen = Api().currentDayOpen;
  ASSERT_TRUE(dayOpen);

  // One way for a fetch to go wrong. The answer function takes the path, so the same failure can
  // be applied to any of the lists.
  struct Failure {
    const char* name;
    std::function<void(const std::string& path)> answer;
  };
  // The last two arrive with status 200: a body that is not JSON, and a successful envelope that
  // carries no data. The status alone must not be enough to keep the list empty.
  const Failure failures[] = {
      {"no connection", [&](const std::string& path) { ReplyTransportFailure("GET", path, Platform::TransportFailure::Other); }},
      {"refused", [&](const std::string& path) { Reply("GET", path, 500, Envelope(500, false, {"Caído"})); }},
      {"unreadable", [&](const std::string& path) { Reply("GET", path, 200, "<html>"); }},
      {"no data", [&](const std::string& path) { Reply("GET", path, 200, Envelope(200, true)); }},
  };
  struct List {
    const char* path;
    std::function<void(ApiCallback)> fetch;
    std::function<std::size_t()> size;
  };
  // The size is a function because it is read before the fetch, while it is out and after the
  // failure; a stored number could not follow the list.
  const List lists[] = {
      {"vehicles", [&](ApiCallback cb) { Api().GetVehicles(cb); }, [&] { return Api().Vehicles.size(); }},
      {"activities", [&](ApiCallback cb) { Api().GetActivities(cb); }, [&] { return Api().Activities.size(); }},
      {"sites", [&](ApiCallback cb) { Api().GetSites(cb); }, [&] { return Api().Sites.size(); }},
      {"messages", [&](ApiCallback cb) { Api().GetMessages(cb); }, [&] { return Api().Messages.size(); }},
  };
  for (const auto& list : lists) {
    // Read once per list and not once per failure. A row lost in one failure would otherwise
    // become the expected size for the next.
    const std::size_t before = list.size();
    for (const auto& failure : failures) {
      SCOPED_TRACE(std::string(list.path) + ", " + failure.name);
      CallbackProbe probe;
      list.fetch(probe.Fn());
      EXPECT_EQ(list.size(), 0u);
      failure.answer(list.path);
      EXPECT_EQ(probe.calls, 1);
      // The failures need not share one code; what counts is that none is reported as success.
      EXPECT_NE(probe.code, ErrorCodes::NO_ERROR);
      EXPECT_EQ(list.size(), before);
    }
  }
  EXPECT_EQ(Api().currentDayOpen, dayOpen);
  // The beginning of day, id 20, is the older of the two activities and so stands last.
  EXPECT_EQ(Api().currentDayOpen, Api().Activities.back());
  EXPECT_EQ(Api().currentDriverState, DriverState::DAY_ACTIVE);

  // A fetch repeated after a token refresh that fails again puts back the
  // list of before the first attempt.
  clock.Advance(120);
  CallbackProbe repeated;
  Api().GetActivities(repeated.Fn());
  Reply("GET", "activities", 401, Envelope(401, false, {"Accesstoken expirado"}));
  EXPECT_EQ(Api().Activities.size(), 2u);  // back while the token is renewed
  ReplyRefreshAsTheServer();
  // The repeated fetch empties the list a second time. If it had started from a list still empty
  // from the first attempt, the 503 below would have nothing to put back.
  EXPECT_TRUE(Api().Activities.empty());
  Reply("GET", "activities", 503, "");
  EXPECT_EQ(repeated.calls, 1);
  EXPECT_EQ(repeated.code, ErrorCodes::NO_CONNECTION);
  EXPECT_EQ(Api().Activities.size(), 2u);
}

TEST_F(ApiSyncTest, TheCurrentVehicleIsTheLastOneAssignedToTheDriver) {
  LogIn();
  // One answer of the server with the number of vehicles it should leave in the list and the id of
  // the current one. In the first case 3 and 4 are the driver's and 5 is another's, so 4 wins as
  // the last match. "No rows" passes a count of 0 beside a vehicle, and both that vehicle and any
  // change of the current one are skipped; "rows but no vehicles" passes 2 beside an empty array,
  // and the current one is cleared.
  struct Case {
    const char* name;
    std::string body;
    std::size_t listed;
    int current;  // 0: nothing; -1: as before
  } cases[] = {
      {"two assigned", Rows("vehicles", Json::array({VehicleJson(3, kUserId), VehicleJson(5, 2), VehicleJson(4, kUserId)})),
       3, 4},
      {"none assigned", Rows("vehicles", Json::array({VehicleJson(3, 2)})), 1, 0},
      {"no rows", Rows("vehicles", Json::array({VehicleJson(3, kUserId)}), 0), 0, -1},
      {"rows but no vehicles", Rows("vehicles", Json::array(), 2), 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // No answer contains id 99, so a vehicle that was kept, cleared or replaced can be told apart
    // in each case.
    Api().currentVehicle = std::make_shared<Models::Vehicle>();
    Api().currentVehicle->id = 99;
    const auto before = Api().currentVehicle;
    CallbackProbe probe;
    Api().GetVehicles(probe.Fn());
    Reply("GET", "vehicles", 200, c.body);
    EXPECT_EQ(probe.calls, 1);
    EXPECT_EQ(probe.code, ErrorCodes::NO_ERROR);
    EXPECT_EQ(Api().Vehicles.size(), c.listed);
    if (c.current == -1) {
      EXPECT_EQ(Api().currentVehicle, before);
    } else if (c.current == 0) {
      EXPECT_FALSE(Api().currentVehicle);
    } else {
      ASSERT_TRUE(Api().currentVehicle);
      EXPECT_EQ(Api().currentVehicle->id, c.current);
      // Comparing with the last element works because in the one case that gets here the driver's
      // vehicle 4 also ends the list.
      EXPECT_EQ(Api().currentVehicle, Api().Vehicles.back());  // one of the list
    }
  }
}

TEST_F(ApiSyncTest, VehiclesWithoutAConnectedUserFailPlainly) {
  // There is no LogIn here, so the answer has no driver to be matched with. The call then fails
  // although the server replied 200, and the vehicle it sent is not kept.
  CallbackProbe probe;
  Api().GetVehicles(probe.Fn());
  Reply("GET", "vehicles", 200, Rows("vehicles", Json::array({VehicleJson(3, kUserId)})));
  EXPECT_EQ(probe.calls, 1);
  EXPECT_EQ(probe.code, ErrorCodes::ERROR_NOT_EXPECTED);
  EXPECT_EQ(probe.text, ApiTexts::kNoConnectedUser);
  EXPECT_TRUE(Api().Vehicles.empty());
  EXPECT_FALSE(Api().currentVehicle);
}

TEST_F(ApiSyncTest, WorkingDayState) {
  // Today is 2024-03-12.
  using Op = Operations;
  // The newest beginning or end of day decides, and other kinds are passed over. In "opened today"
  // the sale at index 0 is skipped and the beginning at index 1 is dated today, so the day is
  // active; the same beginning dated 2024-03-11 gives DAY_NOT_CLOSED. A date in the display form
  // is not taken for today, even when it names the same day.
  struct Case {
    const char* name;
    std::vector<std::pair<Op, std::string>> activities;  // most recent first
    DriverState state;
    int openIndex;  // -1: nothing open
  } cases[] = {
      {"closed day", {{Op::END_DAY, "2024-03-12 18:00:00"}, {Op::SALE, "2024-03-12 10:00:00"},
                      {Op::BEGIN_DAY, "2024-03-12 07:00:00"}}, DriverState::READY_TO_OPEN, -1},
      {"opened today", {{Op::SALE, "2024-03-12 10:00:00"}, {Op::BEGIN_DAY, "2024-03-12 07:00:00"},
                        {Op::END_DAY, "2024-03-11 18:00:00"}}, DriverState::DAY_ACTIVE, 1},
      {"opened yesterday", {{Op::INCIDENCE, "2024-03-12 08:00:00"}, {Op::BEGIN_DAY, "2024-03-11 07:00:00"}},
       DriverState::DAY_NOT_CLOSED, 1},
      {"display date form", {{Op::BEGIN_DAY, "12/03/2024 07:00"}}, DriverState::DAY_NOT_CLOSED, 0},
      {"no day kinds", {{Op::SALE, "2024-03-12 10:00:00"}, {Op::INCOME, "2024-03-12 09:00:00"}},
       DriverState::READY_TO_OPEN, -1},
      {"no activities", {}, DriverState::READY_TO_OPEN, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Api().Activities.clear();
    int id = 1;
    for (const auto& [kind, date] : c.activities) {
      auto activity = std::make_shared<Models::Activity>();
      activity->id = id++;
      activity->operation = static_cast<int>(kind);
      activity->activityDate = date;
      Api().Activities.push_back(activity);
    }
    // Works on the cached list alone, so no request or login is needed.
    Api().UpdateDriverState();
    EXPECT_EQ(Api().currentDriverState, c.state);
    // Has to be tested before the cast below, which would turn -1 into a huge index.
    if (c.openIndex < 0) {
      EXPECT_FALSE(Api().currentDayOpen);
    } else {
      EXPECT_EQ(Api().currentDayOpen, Api().Activities[static_cast<std::size_t>(c.openIndex)]);
    }
  }
}

TEST_F(ApiSyncTest, ActivitiesDeriveTheStateEvenWithoutRows) {
  // Starts with an open day, so a state merely left over from before would fail the checks.
  Api().currentDriverState = DriverState::DAY_ACTIVE;
  Api().currentDayOpen = std::make_shared<Models::Activity>();
  CallbackProbe probe;
  Api().GetActivities(probe.Fn());
  // The count of 0 wins over the row sent with it; had the row been read, it would have opened a
  // day. Unlike the current vehicle, which an answer without rows leaves alone, the driver's state
  // is worked out again.
  Reply("GET", "activities", 200, Rows("activities", Json::array({ActivityJson(1, Operations::BEGIN_DAY)}), 0));
  EXPECT_EQ(probe.code, ErrorCodes::NO_ERROR);
  EXPECT_TRUE(Api().Activities.empty());
  EXPECT_EQ(Api().currentDriverState, DriverState::READY_TO_OPEN);
  EXPECT_FALSE(Api().currentDayOpen);
}

TEST_F(ApiSyncTest, ReadOnlyFlagOfALookedUpActivity) {
  using Op = Operations;
  // A beginning of day is flagged while nothing but incidences is newer, and a sale after it lifts
  // the flag. A sale is flagged once a newer end of day exists; an older one, as in "sale of the
  // open day", does not count. An end of day is flagged even with a newer sale.
  struct Case {
    const char* name;
    std::vector<std::pair<int, Op>> activities;  // most recent first
    int id;
    bool onlyView;
  } cases[] = {
      {"begin of day first", {{1, Op::BEGIN_DAY}, {0, Op::END_DAY}}, 1, true},
      {"begin of day after incidences", {{3, Op::INCIDENCE}, {2, Op::INCIDENCE}, {1, Op::BEGIN_DAY}}, 1, true},
      {"begin of day after a sale", {{3, Op::INCIDENCE}, {2, Op::SALE}, {1, Op::BEGIN_DAY}}, 1, false},
      {"sale older than an end of day", {{3, Op::END_DAY}, {2, Op::SALE}}, 2, true},
      {"sale of the open day", {{2, Op::SALE}, {1, Op::END_DAY}}, 2, false},
      {"end of day", {{4, Op::SALE}, {3, Op::END_DAY}}, 3, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetActivities(c.activities);
    const auto found = Api().GetLocalActivity(c.id);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->id, c.id);
    EXPECT_EQ(found->onlyView, c.onlyView);
    // The flag is written into the cached record itself.
    bool cached = false;
    // Compares pointers, so a copy with the same id would not pass.
    for (const auto& activity : Api().Activities) cached = cached || activity == found;
    EXPECT_TRUE(cached);
  }
  // An unknown id gives a null pointer. The cache still holds the last case's activities here, so
  // this is not the answer of an empty list.
  EXPECT_FALSE(Api().GetLocalActivity(77));
}

TEST_F(ApiSyncTest, Lookups) {
  auto site = [](int id, const std::string& name) {
    auto s = std::make_shared<Models::Site>();
    s->id = id;
    s->name = name;
    return s;
  };
  auto vehicle = [](int id, const std::string& plate) {
    auto v = std::make_shared<Models::Vehicle>();
    v->id = id;
    v->plate = plate;
    return v;
  };
  // Two sites share id 2 and the first has no name, just as the two vehicles below share id 3 and
  // the first has no plate. The lookups of texts pass over the blank record and go on to the next.
  Api().Sites = {site(1, "Depósito Norte"), site(2, ""), site(2, "Sur")};
  Api().Vehicles = {vehicle(3, ""), vehicle(3, "1234-ABC")};
  EXPECT_EQ(Api().GetSiteIdByName("Depósito Norte"), 1);
  // The comparison is case-sensitive, and 0 stands for a name that was not found.
  EXPECT_EQ(Api().GetSiteIdByName("depósito norte"), 0);
  EXPECT_EQ(Api().GetSiteNameById(2), "Sur");
  EXPECT_EQ(Api().GetSiteNameById(9), "");
  EXPECT_EQ(Api().GetVehiclePlateById(3), "1234-ABC");
  EXPECT_EQ(Api().GetVehiclePlateById(8), "");
  // Looking up the record itself takes the first with that id, here the one without a plate, while
  // GetVehiclePlateById(3) above answered from the second.
  EXPECT_EQ(Api().GetLocalVehicle(3), Api().Vehicles[0]);
  EXPECT_FALSE(Api().GetLocalVehicle(8));
}

TEST_F(ApiSyncTest, AFetchedUserIsANewRecord) {
  LogIn();
  // Stands for a holder of the old record: it must go on seeing the old name, so the answer may
  // not be written into the shared object.
  const auto previous = Api().connectedUser;
  CallbackProbe probe;
  Api().GetLoggedUserData(probe.Fn());
  Reply("GET", "users/me", 200, Rows("users", Json::array({{{"id", kUserId}, {"name", "Ana María"}}})));
  EXPECT_EQ(probe.code, ErrorCodes::NO_ERROR);
  EXPECT_NE(Api().connectedUser, previous);
  EXPECT_EQ(previous->name, "Ana");
  EXPECT_EQ(Api().connectedUser->name, "Ana María");
}

}  // namespace
}  // namespace Velmora::Testing
