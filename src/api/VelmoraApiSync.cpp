/*
 * Brings the driver's data from the server into memory and keeps it on the phone so the app can
 * open without a connection. A synchronisation runs vehicles, activities, sites and messages one
 * after another; each good reply fills its list, is staged and starts the next stage, and the
 * staged replies become the snapshot only after the last one. Opening that snapshot feeds the same
 * take functions as the network replies, so both routes give the same state. The connected user
 * has to be known before the vehicles are taken. The lookups at the end work on the filled lists
 * alone.
 */
#include <utility>

#include "api/EmptiedList.h"
#include "api/StorageKeys.h"
#include "api/VelmoraApi.h"
#include "api/VelmoraApiFrame.h"
#include "core/Text.h"
#include "platform/SnapshotFormat.h"

namespace Velmora {
namespace {

// Fills `list` with the received rows, in reply order; the reply is done
// with them, so they move rather than copy.
template <class Row>
void AppendRows(std::vector<std::shared_ptr<Row>>& list, std::vector<Row>& rows) {
  // Growing once up front avoids repeated reallocation, and rows already in the list stay ahead of
  // the new ones.
  list.reserve(list.size() + rows.size());
  for (auto& row : rows) list.push_back(std::make_shared<Row>(std::move(row)));
}

bool IsKind(const Models::Activity& activity, Operations kind) { return activity.operation == static_cast<int>(kind); }

// What sets the list fetches of one shape apart: the resource, the name the
// session check repeats, the rows of the reply, the cached list, and what
// follows a good fetch.
template <class Envelope>
struct ListFetch;

// The paths double as the resource names under which replies are staged, kept and found again, so
// fetching and snapshot reading must use the same text.
constexpr const char* kUserPath = "users/me";
constexpr const char* kVehiclesPath = "vehicles";

// The accessors return references on purpose: rows are moved out of the reply itself and the
// session's own list is filled in place, not a copy.
template <>
struct ListFetch<Models::ResponseSites> {
  static constexpr const char* kPath = "sites";
  static constexpr const char* kName = "GetSites";
  static auto& Rows(Models::ResponseSites& reply) { return reply.data.sites; }
  static auto& Cache(VelmoraApi& api) { return api.Sites; }
  static void Filled(VelmoraApi&) {}
};

template <>
struct ListFetch<Models::ResponseActivities> {
  static constexpr const char* kPath = "activities";
  static constexpr const char* kName = "GetActivities";
  static auto& Rows(Models::ResponseActivities& reply) { return reply.data.activities; }
  static auto& Cache(VelmoraApi& api) { return api.Activities; }
  // The working-day state follows the activities, whatever came back.
  static void Filled(VelmoraApi& api) { api.UpdateDriverState(); }
};

template <>
struct ListFetch<Models::ResponseMessages> {
  static constexpr const char* kPath = "messages";
  static constexpr const char* kName = "GetMessages";
  static auto& Rows(Models::ResponseMessages& reply) { return reply.data.messages; }
  static auto& Cache(VelmoraApi& api) { return api.Messages; }
  static void Filled(VelmoraApi&) {}
};

}  // namespace

// ---- Staged synchronisation ----------------------------------------------

void VelmoraApi::UpdateStorages(ApiCallback callback) {
  // One run at a time, because the staged replies and their tags are shared by the whole object. A
  // caller arriving meanwhile is queued and later gets a full run of its own, not the result of
  // this one.
  if (_syncRunning) {
    _syncsWaiting.push_back(std::move(callback));
    return;
  }
  _syncRunning = true;
  // A list fetched on its own also stages its reply, so leftovers are dropped here; otherwise they
  // would go into the snapshot together with this run's replies. The tags go with them because
  // they describe the same bodies.
  _services.snapshots.DropStaged();
  _stagedTags.clear();
  auto run = std::make_shared<SyncRun>();
  // Copied here because the original is moved into the member just below; the run reports through
  // its own copy.
  run->callback = callback;
  _updateStorageState = 0;
  _updateStorageCallback = std::move(callback);
  _updateStoragesResult(run, ErrorCodes::NO_ERROR, {});
}

// Serves as the callback of each stage as well as the starting point: every call either ends the
// run on an error or starts the fetch for the stage the run has reached. The run starts at stage
// 0, asks for the vehicles and moves to 1; the reply to the messages arrives at stage 4, which
// closes the run.
void VelmoraApi::_updateStoragesResult(const std::shared_ptr<SyncRun>& run, ErrorCodes errorCode,
                                       const std::string& msg) {
  if (errorCode != ErrorCodes::NO_ERROR) {
    _services.log.Error("UpdateStorageResult " + std::string(ToString(errorCode)) + " " + msg);
    // A half-done synchronisation leaves the snapshot as it was.
    _services.snapshots.DropStaged();
    _stagedTags.clear();
    // Coverage lost during the day: what is on screen stays, as it was.
    if (errorCode == ErrorCodes::NO_CONNECTION && LastSynchronised) _setOffline(true);
    _syncEnded(run, errorCode, msg);
    return;
  }
  // Holding the run by shared pointer keeps it alive between stages, when nothing else here refers
  // to it.
  auto next = [this, run](ErrorCodes code, const std::string& text) { _updateStoragesResult(run, code, text); };
  const int stage = run->stage;
  if (stage < 4) {
    // Advanced before the fetch starts, so that a reply arriving during the call itself already
    // finds the next stage and does not repeat this one.
    run->stage = stage + 1;
    _updateStorageState = run->stage;
  }
  switch (stage) {
    case 0: GetVehicles(next); return;
    case 1: GetActivities(next); return;
    case 2: GetSites(next); return;
    case 3: GetMessages(next); return;
    default:
      // The snapshot is kept first, which also sets the time of synchronisation, so the offline
      // listener and the caller find it up to date.
      _keepSnapshot();
      _setOffline(false);
      _syncEnded(run, ErrorCodes::NO_ERROR, msg);
      return;
  }
}

void VelmoraApi::_syncEnded(const std::shared_ptr<SyncRun>& run, ErrorCodes errorCode, const std::string& msg) {
  // Cleared before reporting, so a callback that asks for another synchronisation starts it
  // instead of queueing behind a run that is over.
  _syncRunning = false;
  _report(run->callback, errorCode, msg);
  // The callback may have started a new run; the queue then waits for that one to end. With A
  // running and B and C waiting, the end of A starts B alone, and C follows when B ends.
  if (_syncRunning || _syncsWaiting.empty()) return;
  ApiCallback next = std::move(_syncsWaiting.front());
  _syncsWaiting.erase(_syncsWaiting.begin());
  UpdateStorages(std::move(next));
}

// ---- User ---------------------------------------------------------------------

void VelmoraApi::GetLoggedUserData(ApiCallback callback) { _getLoggedUserData(std::move(callback), {}); }

// With a handler, a rejected token is handed to it and the callback stays silent here, leaving the
// report to the handler. Without one, as in the public call, the same failure goes the ordinary
// way.
void VelmoraApi::_getLoggedUserData(ApiCallback callback, std::function<void()> onTokenRejected) {
  const Refusal refusal{ErrorCodes::LOGIN_INCORRECT, false, {}, false};
  _exchange<Models::ResponseUsers>(
      "GET", kUserPath, std::nullopt,
      [this, callback](const Models::ResponseUsers& reply, bool hasData, KeptBody kept) {
        if (!hasData) {
          _report(callback, ErrorCodes::ERROR_NOT_EXPECTED, std::string(ApiTexts::kReplyWithoutData));
          return;
        }
        // No rows means the login matches nobody, while a positive count with an empty list is a
        // malformed reply. So a count of 0 gives LOGIN_INCORRECT, and a count of 1 without users
        // gives ERROR_NOT_EXPECTED.
        if (reply.data.rows_returned <= 0) {
          _report(callback, ErrorCodes::LOGIN_INCORRECT, std::string(ApiTexts::kNoUserData));
          return;
        }
        if (reply.data.users.empty()) {
          _report(callback, ErrorCodes::ERROR_NOT_EXPECTED, std::string(ApiTexts::kReplyWithoutUser));
          return;
        }
        _takeUser(reply);
        if (kept.unchanged) {
          _userReply.reset();  // the one on the phone stands
        } else {
          // Held in memory only; _keepUserReply writes it to the snapshot later and empties this
          // member.
          _userReply = std::move(kept);
        }
        _report(callback, ErrorCodes::NO_ERROR, {});
      },
      [this, callback, refusal, onTokenRejected](const Failure& failure) {
        // The body is parsed only when there is a handler to call and the failure is a request
        // error.
        if (onTokenRejected && failure.requestError &&
            _isTokenRejection(ApiFrame::ReadErrorResponse(failure.body))) {
          _services.log.Info("Error 401");
          onTokenRejected();
          return;
        }
        _requestFailed(refusal, failure, callback, {});
      });
}

// Takes the first user of the reply. Callers must have checked that there is one, since front() on
// an empty vector is undefined.
void VelmoraApi::_takeUser(const Models::ResponseUsers& reply) {
  // A new record: screens holding the previous one keep its values.
  auto user = std::make_shared<Models::User>();
  user->Copy(&reply.data.users.front(), _services.clock);
  connectedUser = std::move(user);
}

// ---- Lists ------------------------------------------------------------------

void VelmoraApi::GetVehicles(ApiCallback callback) { _getVehicles(std::move(callback), false); }
void VelmoraApi::GetSites(ApiCallback callback) { _getList<Models::ResponseSites>(std::move(callback), false); }
void VelmoraApi::GetActivities(ApiCallback callback) {
  _getList<Models::ResponseActivities>(std::move(callback), false);
}
void VelmoraApi::GetMessages(ApiCallback callback) {
  _getList<Models::ResponseMessages>(std::move(callback), false);
}

void VelmoraApi::_getVehicles(ApiCallback callback, bool repeated) {
  // Captured by both handlers below, so whichever path fails can restore the previous vehicles. A
  // good reply appends to the list, which therefore has to start out empty.
  const EmptiedList emptied(Vehicles);
  const Refusal refusal = DataOperation("GetVehicles", repeated);
  _exchange<Models::ResponseVehicles>(
      "GET", kVehiclesPath, std::nullopt,
      [this, callback, emptied](const Models::ResponseVehicles& reply, bool hasData, KeptBody kept) {
        if (!hasData) {
          emptied.PutBack(Vehicles);
          _report(callback, ErrorCodes::ERROR_NOT_EXPECTED, std::string(ApiTexts::kReplyWithoutData));
          return;
        }
        // The current vehicle is the one assigned to the connected driver.
        if (!connectedUser) {
          emptied.PutBack(Vehicles);
          _report(callback, ErrorCodes::ERROR_NOT_EXPECTED, std::string(ApiTexts::kNoConnectedUser));
          return;
        }
        _takeVehicles(reply);
        _stageReply(kVehiclesPath, std::move(kept));
        _report(callback, ErrorCodes::NO_ERROR, {});
      },
      [this, callback, refusal, emptied](const Failure& failure) {
        // Put back before the session check may repeat the fetch.
        emptied.PutBack(Vehicles);
        // The repeat passes true, which reaches DataOperation and marks the second attempt as
        // such.
        _requestFailed(refusal, failure, callback, [this, callback] { _getVehicles(callback, true); });
      });
}

// Fills the list and picks the current vehicle; the caller must have emptied the list and set the
// connected user. A count of zero leaves the list empty but the current vehicle untouched, whereas
// a positive count without any vehicle for this driver sets it to null.
void VelmoraApi::_takeVehicles(const Models::ResponseVehicles& reply) {
  if (reply.data.rows_returned <= 0) return;  // the current vehicle stays as it was
  if (reply.data.vehicles.empty()) {
    currentVehicle = nullptr;
    return;
  }
  std::shared_ptr<Models::Vehicle> assigned;
  for (const auto& received : reply.data.vehicles) {
    auto vehicle = std::make_shared<Models::Vehicle>(received);
    Vehicles.push_back(vehicle);
    // With vehicles 4 and 7 both assigned to driver 12, the current vehicle of driver 12 becomes 7
    // if it comes later in the reply.
    if (vehicle->driver == connectedUser->id) assigned = vehicle;  // the last one wins
  }
  currentVehicle = assigned;
}

// The common fetch for sites, activities and messages; ListFetch supplies what differs. Vehicles
// have their own version because they also need the connected user and choose the current vehicle.
template <class Envelope>
void VelmoraApi::_getList(ApiCallback callback, bool repeated) {
  using Fetch = ListFetch<Envelope>;
  const EmptiedList emptied(Fetch::Cache(*this));
  const Refusal refusal = DataOperation(Fetch::kName, repeated);
  _exchange<Envelope>(
      "GET", Fetch::kPath, std::nullopt,
      [this, callback, emptied](Envelope& reply, bool hasData, KeptBody kept) {
        if (!hasData) {
          emptied.PutBack(Fetch::Cache(*this));
          _report(callback, ErrorCodes::ERROR_NOT_EXPECTED, std::string(ApiTexts::kReplyWithoutData));
          return;
        }
        _takeList(reply);
        _stageReply(Fetch::kPath, std::move(kept));
        _report(callback, ErrorCodes::NO_ERROR, {});
      },
      [this, callback, refusal, emptied](const Failure& failure) {
        // Put back before the session check may repeat the fetch.
        emptied.PutBack(Fetch::Cache(*this));
        _requestFailed(refusal, failure, callback, [this, callback] { _getList<Envelope>(callback, true); });
      });
}

// Moves the rows out of the reply, so an envelope can be taken only once. The follow-up runs even
// for an empty reply, since activities that have gone also change the working-day state.
template <class Envelope>
void VelmoraApi::_takeList(Envelope& reply) {
  using Fetch = ListFetch<Envelope>;
  if (reply.data.rows_returned > 0) AppendRows(Fetch::Cache(*this), Fetch::Rows(reply));
  Fetch::Filled(*this);
}

// The session check repeats them by name from another file.
template void VelmoraApi::_getList<Models::ResponseSites>(ApiCallback, bool);
template void VelmoraApi::_getList<Models::ResponseActivities>(ApiCallback, bool);
template void VelmoraApi::_getList<Models::ResponseMessages>(ApiCallback, bool);

// ---- The snapshot: the replies of the last synchronisation, on the phone ----

namespace {

// A kept reply that read well and carries data; none otherwise.
template <class Envelope>
ApiFrame::ReadReply<Envelope>* KeptReadReply(const Platform::SnapshotRead& snapshot, const std::string& resource) {
  const auto it = snapshot.read.find(resource);
  if (it == snapshot.read.end() || it->second == nullptr) return nullptr;
  auto* reply = static_cast<ApiFrame::ReadReply<Envelope>*>(it->second.get());
  if (reply->kind != ApiFrame::ReadReply<Envelope>::Kind::Ok || !reply->hasData) return nullptr;
  return reply;
}

template <class Envelope>
std::pair<std::string, Platform::BodyReader> ReaderFor(const char* path) {
  return {path, ApiFrame::ReaderOf<Envelope>(false)};
}

}  // namespace

// Turns the staged replies into the snapshot of a finished synchronisation. The time is set even
// when there is no user or session to keep it for, because the data in memory is just as fresh.
void VelmoraApi::_keepSnapshot() {
  LastSynchronised = _services.clock.Now();
  // Taken out and emptied in one step, so the tags cannot be used a second time even if the
  // function returns on the next line.
  std::map<std::string, std::string> staged = std::exchange(_stagedTags, {});
  if (!connectedUser || _activeLoginSessionId < 0) return;
  // The lists that changed are staged already; one that had not (a 304) and
  // the user of the login or restore stay in the store as they were.
  _writeSnapshot({}, std::move(staged), LastSynchronised);
}

void VelmoraApi::_keepUserReply() {
  std::optional<KeptBody> user = std::exchange(_userReply, std::nullopt);
  // Without one the user had not changed: the kept one stands.
  if (!user || !connectedUser || _activeLoginSessionId < 0) return;
  // No synchronisation time is passed: this write keeps a user, not a finished set of lists, and
  // _openSnapshot refuses a snapshot without a time.
  _writeSnapshot({{kUserPath, std::move(user->body), std::move(user->etag)}}, {}, std::nullopt);
}

void VelmoraApi::_writeSnapshot(std::vector<Platform::KeptReply> replies, std::map<std::string, std::string> tags,
                                std::optional<DateTime> syncedAt) {
  // Joins the tags of the replies written now to those staged earlier. This has to come before the
  // replies are moved into the store's call.
  for (const Platform::KeptReply& reply : replies) tags[reply.resource] = reply.etag;
  // Taken at once: a fetch that follows reads the store after this write.
  for (const auto& [resource, tag] : tags) {
    if (tag.empty()) {
      _keptTags.erase(resource);  // a server that sends none is asked without condition
    } else {
      _keptTags[resource] = tag;
    }
  }
  // The write may finish after this object is gone; the weak pointer lets the callback notice that
  // before touching any member.
  std::weak_ptr<const bool> alive = _alive;
  _services.snapshots.Keep(_snapshotKey(), std::move(replies), syncedAt, [this, alive](bool written) {
    if (written || alive.expired()) return;
    _services.log.Warning("The snapshot was not written");
    // The tags were recorded ahead of the write, so after a failure they may describe bodies the
    // store does not hold. Forgetting all of them costs full replies next time but keeps tag and
    // body in step.
    _keptTags.clear();
  });
}

void VelmoraApi::_readKeptTags(std::function<void()> then) {
  std::weak_ptr<const bool> alive = _alive;
  // No readers: the index alone, no body.
  _services.snapshots.Read({ServerName(), _activeLoginSessionId, -1}, {},
                           [this, alive, then = std::move(then)](std::optional<Platform::SnapshotRead> snapshot) {
                             if (alive.expired()) return;
                             // Old tags go even when no snapshot is found, so none from another
                             // session survives. The continuation runs in both cases and must be
                             // callable.
                             _keptTags.clear();
                             if (snapshot) {
                               for (auto& [resource, tag] : snapshot->etags) {
                                 if (!tag.empty()) _keptTags[resource] = std::move(tag);
                               }
                             }
                             then();
                           });
}

Platform::SnapshotKey VelmoraApi::_snapshotKey() const {
  // The -1 stands for no connected user; the staging and writing functions return before asking
  // for a key in that case.
  return {ServerName(), _activeLoginSessionId, connectedUser ? connectedUser->id : -1};
}

void VelmoraApi::_stageReply(const char* resource, KeptBody kept) {
  // Unchanged: the store carries the kept body over.
  if (kept.unchanged || !connectedUser || _activeLoginSessionId < 0) return;
  // The tag is copied here first, because the next line moves it away together with the body.
  _stagedTags[resource] = kept.etag;
  _services.snapshots.Stage(_snapshotKey(), {resource, std::move(kept.body), std::move(kept.etag)});
}

// Reads the snapshot of the stored session with one reader per resource, then leaves the checks to
// _openSnapshot. Each reader's envelope type must match the one asked for there under the same
// path.
void VelmoraApi::OpenSnapshot(ApiCallback callback) {
  // Nothing of the stored session changes until the snapshot turns out to
  // be its own.
  const int session = _services.secure.GetInt(StorageKeys::kSessionId, -1);
  Platform::SnapshotStore::Readers readers{
      ReaderFor<Models::ResponseUsers>(kUserPath),
      ReaderFor<Models::ResponseVehicles>(kVehiclesPath),
      ReaderFor<Models::ResponseActivities>(ListFetch<Models::ResponseActivities>::kPath),
      ReaderFor<Models::ResponseSites>(ListFetch<Models::ResponseSites>::kPath),
      ReaderFor<Models::ResponseMessages>(ListFetch<Models::ResponseMessages>::kPath),
  };
  std::weak_ptr<const bool> alive = _alive;
  _services.snapshots.Read({ServerName(), session, -1}, std::move(readers),
                           [this, alive, callback](std::optional<Platform::SnapshotRead> snapshot) {
                             if (alive.expired()) return;
                             if (!snapshot) {
                               _report(callback, ErrorCodes::ERROR_NOT_EXPECTED, std::string(ApiTexts::kNoSnapshot));
                               return;
                             }
                             _openSnapshot(*snapshot, callback);
                           });
}

// All or nothing: every check comes before the first change, so a refused snapshot leaves session,
// user and lists as they were.
void VelmoraApi::_openSnapshot(const Platform::SnapshotRead& snapshot, const ApiCallback& callback) {
  if (!snapshot.syncedAt) {
    // Only the user of a login whose synchronisation did not end: there are
    // no lists to open on.
    _report(callback, ErrorCodes::ERROR_NOT_EXPECTED, std::string(ApiTexts::kNoSnapshot));
    return;
  }
  auto* user = KeptReadReply<Models::ResponseUsers>(snapshot, kUserPath);
  auto* vehicles = KeptReadReply<Models::ResponseVehicles>(snapshot, kVehiclesPath);
  auto* activities =
      KeptReadReply<Models::ResponseActivities>(snapshot, ListFetch<Models::ResponseActivities>::kPath);
  auto* sites = KeptReadReply<Models::ResponseSites>(snapshot, ListFetch<Models::ResponseSites>::kPath);
  auto* messages = KeptReadReply<Models::ResponseMessages>(snapshot, ListFetch<Models::ResponseMessages>::kPath);
  std::string problem;
  if (!user || !vehicles || !activities || !sites || !messages) {
    problem = "a reply it keeps is missing or cannot be read";
  } else if (user->envelope.data.rows_returned <= 0 || user->envelope.data.users.empty() ||
             user->envelope.data.users.front().id != snapshot.key.driver) {
    problem = "its user is not the driver it was kept for";
  }
  if (!problem.empty()) {
    _services.log.Warning(Platform::SnapshotFormat::IgnoredLine(problem));
    _report(callback, ErrorCodes::ERROR_NOT_EXPECTED, std::string(ApiTexts::kNoSnapshot));
    return;
  }
  // The stored session is used as it is: its expiry is looked at once the
  // server can be reached again.
  _useStoredSession();
  // The user comes before the vehicles, since the current vehicle is found by comparing each
  // driver with the connected user's id.
  _takeUser(user->envelope);
  // The take functions append, so each list is cleared first; otherwise the snapshot's rows would
  // be added to those already loaded.
  Vehicles.clear();
  _takeVehicles(vehicles->envelope);
  Activities.clear();
  _takeList(activities->envelope);  // the working-day state, against today
  Sites.clear();
  _takeList(sites->envelope);
  Messages.clear();
  _takeList(messages->envelope);
  LastSynchronised = snapshot.syncedAt;
  _services.log.Info("Opened on the snapshot of " + FormatDate(*snapshot.syncedAt, DateFormat::ServerDateTime));
  // Comes after the data and the time are in place, so a listener that redraws at once shows the
  // snapshot.
  _setOffline(true);
  _report(callback, ErrorCodes::NO_ERROR, {});
}

void VelmoraApi::_setOffline(bool offline) {
  // The listener hears of changes only; repeated failures without a connection do not notify it
  // again.
  if (_offline == offline) return;
  _offline = offline;
  _services.log.Info(offline ? "Offline: the data shown is not brought up to date" : "Online again");
  if (_offlineListener) _offlineListener();
}

// Needs both a session id of 0 or more and a non-empty access token. It does not look at whether
// the session has expired.
bool VelmoraApi::HasStoredSession() const {
  return _services.secure.GetInt(StorageKeys::kSessionId, -1) >= 0 &&
         !_services.secure.GetText(StorageKeys::kAccessToken).empty();
}

// ---- Working-day state ------------------------------------------------------

void VelmoraApi::UpdateDriverState() {
  currentDayOpen = nullptr;
  currentDriverState = DriverState::READY_TO_OPEN;
  const std::string today = FormatDate(_services.clock.Now(), DateFormat::IsoDate);
  // The most recent begin or end of day decides.
  for (const auto& activity : Activities) {
    if (IsKind(*activity, Operations::BEGIN_DAY)) {
      // The first ten characters hold the date. If today is 2024-05-07, a begin dated 2024-05-07
      // gives DAY_ACTIVE and one dated 2024-05-06 gives DAY_NOT_CLOSED; both remain the open day.
      currentDriverState =
          Text::Left(activity->activityDate, 10) == today ? DriverState::DAY_ACTIVE : DriverState::DAY_NOT_CLOSED;
      currentDayOpen = activity;
      return;
    }
    if (IsKind(*activity, Operations::END_DAY)) {
      currentDriverState = DriverState::READY_TO_OPEN;
      return;
    }
  }
}

// ---- Lookups ------------------------------------------------------------------

std::shared_ptr<Models::Activity> VelmoraApi::GetLocalActivity(int activityId) {
  bool dayClosed = false;
  bool onlyIncidencesSoFar = true;
  for (const auto& activity : Activities) {
    // Tested before the id, so the end of day itself also comes back read-only. In the order
    // END_DAY 12, other activity 11, asking for 11 finds the day closed and sets onlyView.
    if (IsKind(*activity, Operations::END_DAY)) dayClosed = true;
    if (activity->id == activityId) {
      // A closed day is read-only; a begin of day stays read-only until
      // something other than an incidence follows it.
      activity->onlyView = IsKind(*activity, Operations::BEGIN_DAY) ? onlyIncidencesSoFar : dayClosed;
      return activity;
    }
    // Updated after the id test, so an activity does not count itself. With INCIDENCE 9 ahead of
    // BEGIN_DAY 8, asking for 8 still gives a read-only record.
    if (!IsKind(*activity, Operations::INCIDENCE)) onlyIncidencesSoFar = false;
  }
  return nullptr;
}

std::shared_ptr<Models::Vehicle> VelmoraApi::GetLocalVehicle(int vehicleId) const {
  for (const auto& vehicle : Vehicles) {
    if (vehicle->id == vehicleId) return vehicle;
  }
  return nullptr;
}

std::string VelmoraApi::GetVehiclePlateById(int vehicleid) const {
  for (const auto& vehicle : Vehicles) {
    // An entry without a plate is passed over and the search goes on, so an empty result means no
    // vehicle with that id has a plate.
    if (vehicle->id == vehicleid && !vehicle->plate.empty()) return vehicle->plate;
  }
  return {};
}

// The match is exact, including case, and the first site of that name wins. The 0 returned for an
// unknown name is for the caller to tell apart from an id.
int VelmoraApi::GetSiteIdByName(const std::string& name) const {
  for (const auto& site : Sites) {
    if (site->name == name) return site->id;
  }
  return 0;
}

// Without a connected user nothing counts as unread, and messages addressed to someone else are
// left out.
bool VelmoraApi::UnreadForDriver(const Models::Message& message) const {
  return message.readAt.empty() && connectedUser && message.recipient == connectedUser->id;
}

std::string VelmoraApi::GetSiteNameById(int siteid) const {
  for (const auto& site : Sites) {
    if (site->id == siteid && !site->name.empty()) return site->name;
  }
  return {};
}

}  // namespace Velmora
