#include "api/EmptiedList.h"
#include "api/VelmoraApi.h"
#include "api/VelmoraApiFrame.h"
#include "core/Text.h"

namespace Velmora {
namespace {

// Fills `list` with the received rows, in reply order; the reply is done
// with them, so they move rather than copy.
template <class Row>
void AppendRows(std::vector<std::shared_ptr<Row>>& list, std::vector<Row>& rows) {
  list.reserve(list.size() + rows.size());
  for (auto& row : rows) list.push_back(std::make_shared<Row>(std::move(row)));
}

bool IsKind(const Models::Activity& activity, Operations kind) { return activity.operation == static_cast<int>(kind); }

// What sets the list fetches of one shape apart: the resource, the name the
// session check repeats, the rows of the reply, the cached list, and what
// follows a good fetch.
template <class Envelope>
struct ListFetch;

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
  auto run = std::make_shared<SyncRun>();
  run->callback = callback;
  _updateStorageState = 0;
  _updateStorageCallback = std::move(callback);
  _updateStoragesResult(run, ErrorCodes::NO_ERROR, {});
}

void VelmoraApi::_updateStoragesResult(const std::shared_ptr<SyncRun>& run, ErrorCodes errorCode,
                                       const std::string& msg) {
  if (errorCode != ErrorCodes::NO_ERROR) {
    _services.log.Error("UpdateStorageResult " + std::string(ToString(errorCode)) + " " + msg);
    _report(run->callback, errorCode, msg);
    return;
  }
  auto next = [this, run](ErrorCodes code, const std::string& text) { _updateStoragesResult(run, code, text); };
  const int stage = run->stage;
  if (stage < 4) {
    run->stage = stage + 1;
    _updateStorageState = run->stage;
  }
  switch (stage) {
    case 0: GetVehicles(next); return;
    case 1: GetActivities(next); return;
    case 2: GetSites(next); return;
    case 3: GetMessages(next); return;
    default:
      LastSynchronised = _services.clock.Now();
      _report(run->callback, ErrorCodes::NO_ERROR, msg);
      return;
  }
}

// ---- User ---------------------------------------------------------------------

void VelmoraApi::GetLoggedUserData(ApiCallback callback) { _getLoggedUserData(std::move(callback), {}); }

void VelmoraApi::_getLoggedUserData(ApiCallback callback, std::function<void()> onTokenRejected) {
  const Refusal refusal{ErrorCodes::LOGIN_INCORRECT, false, {}, false};
  _exchange<Models::ResponseUsers>(
      "GET", "users/me", std::nullopt,
      [this, callback](const Models::ResponseUsers& reply, bool hasData) {
        if (!hasData) {
          _report(callback, ErrorCodes::ERROR_NOT_EXPECTED, std::string(ApiTexts::kReplyWithoutData));
          return;
        }
        if (reply.data.rows_returned <= 0) {
          _report(callback, ErrorCodes::LOGIN_INCORRECT, std::string(ApiTexts::kNoUserData));
          return;
        }
        if (reply.data.users.empty()) {
          _report(callback, ErrorCodes::ERROR_NOT_EXPECTED, std::string(ApiTexts::kReplyWithoutUser));
          return;
        }
        // A new record: screens holding the previous one keep its values.
        auto user = std::make_shared<Models::User>();
        user->Copy(&reply.data.users.front(), _services.clock);
        connectedUser = std::move(user);
        _report(callback, ErrorCodes::NO_ERROR, {});
      },
      [this, callback, refusal, onTokenRejected](const Failure& failure) {
        if (onTokenRejected && failure.requestError &&
            _isTokenRejection(ApiFrame::ReadErrorResponse(failure.body))) {
          _services.log.Info("Error 401");
          onTokenRejected();
          return;
        }
        _requestFailed(refusal, failure, callback, {});
      });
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
  const EmptiedList emptied(Vehicles);
  const Refusal refusal = DataOperation("GetVehicles", repeated);
  _exchange<Models::ResponseVehicles>(
      "GET", "vehicles", std::nullopt,
      [this, callback, emptied](const Models::ResponseVehicles& reply, bool hasData) {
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
        if (reply.data.rows_returned > 0) {
          if (reply.data.vehicles.empty()) {
            currentVehicle = nullptr;
          } else {
            std::shared_ptr<Models::Vehicle> assigned;
            for (const auto& received : reply.data.vehicles) {
              auto vehicle = std::make_shared<Models::Vehicle>(received);
              Vehicles.push_back(vehicle);
              if (vehicle->driver == connectedUser->id) assigned = vehicle;  // the last one wins
            }
            currentVehicle = assigned;
          }
        }
        _report(callback, ErrorCodes::NO_ERROR, {});
      },
      [this, callback, refusal, emptied](const Failure& failure) {
        // Put back before the session check may repeat the fetch.
        emptied.PutBack(Vehicles);
        _requestFailed(refusal, failure, callback, [this, callback] { _getVehicles(callback, true); });
      });
}

template <class Envelope>
void VelmoraApi::_getList(ApiCallback callback, bool repeated) {
  using Fetch = ListFetch<Envelope>;
  const EmptiedList emptied(Fetch::Cache(*this));
  const Refusal refusal = DataOperation(Fetch::kName, repeated);
  _exchange<Envelope>(
      "GET", Fetch::kPath, std::nullopt,
      [this, callback, emptied](Envelope& reply, bool hasData) {
        if (!hasData) {
          emptied.PutBack(Fetch::Cache(*this));
          _report(callback, ErrorCodes::ERROR_NOT_EXPECTED, std::string(ApiTexts::kReplyWithoutData));
          return;
        }
        if (reply.data.rows_returned > 0) AppendRows(Fetch::Cache(*this), Fetch::Rows(reply));
        Fetch::Filled(*this);
        _report(callback, ErrorCodes::NO_ERROR, {});
      },
      [this, callback, refusal, emptied](const Failure& failure) {
        // Put back before the session check may repeat the fetch.
        emptied.PutBack(Fetch::Cache(*this));
        _requestFailed(refusal, failure, callback, [this, callback] { _getList<Envelope>(callback, true); });
      });
}

// The session check repeats them by name from another file.
template void VelmoraApi::_getList<Models::ResponseSites>(ApiCallback, bool);
template void VelmoraApi::_getList<Models::ResponseActivities>(ApiCallback, bool);
template void VelmoraApi::_getList<Models::ResponseMessages>(ApiCallback, bool);

// ---- Working-day state ------------------------------------------------------

void VelmoraApi::UpdateDriverState() {
  currentDayOpen = nullptr;
  currentDriverState = DriverState::READY_TO_OPEN;
  const std::string today = FormatDate(_services.clock.Now(), DateFormat::IsoDate);
  // The most recent begin or end of day decides.
  for (const auto& activity : Activities) {
    if (IsKind(*activity, Operations::BEGIN_DAY)) {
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
    if (IsKind(*activity, Operations::END_DAY)) dayClosed = true;
    if (activity->id == activityId) {
      // A closed day is read-only; a begin of day stays read-only until
      // something other than an incidence follows it.
      activity->onlyView = IsKind(*activity, Operations::BEGIN_DAY) ? onlyIncidencesSoFar : dayClosed;
      return activity;
    }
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
    if (vehicle->id == vehicleid && !vehicle->plate.empty()) return vehicle->plate;
  }
  return {};
}

int VelmoraApi::GetSiteIdByName(const std::string& name) const {
  for (const auto& site : Sites) {
    if (site->name == name) return site->id;
  }
  return 0;
}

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
