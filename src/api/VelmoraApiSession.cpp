#include "api/StorageKeys.h"
#include "api/VelmoraApi.h"
#include "api/VelmoraApiFrame.h"
#include "model/Login.h"

namespace Velmora {
namespace {

constexpr const char* kSessionIdKey = StorageKeys::kSessionId;
constexpr const char* kAccessTokenKey = StorageKeys::kAccessToken;
constexpr const char* kRefreshTokenKey = StorageKeys::kRefreshToken;
constexpr const char* kAccessExpiryKey = StorageKeys::kAccessExpiry;
constexpr const char* kRefreshExpiryKey = StorageKeys::kRefreshExpiry;
constexpr const char* kAuthorization = "Authorization";

}  // namespace

void VelmoraApi::CreateLogin(const std::string& loginemail, const std::string& loginpassword, ApiCallback callback) {
  Models::Login body;
  body.email = loginemail;
  body.password = loginpassword;
  const Refusal refusal{ErrorCodes::LOGIN_INCORRECT, true, {}, false};
  _exchange<Models::ResponseLogin>(
      "POST", "sessions", Models::ToJsonText(body),
      [this, callback](const Models::ResponseLogin& reply, bool hasData) {
        if (!hasData) {
          _report(callback, ErrorCodes::ERROR_NOT_EXPECTED, std::string(ApiTexts::kReplyWithoutData));
          return;
        }
        // A new session: nothing fetched, or kept on the phone, in the
        // previous one is shown in it.
        _dropSessionData();
        _takeSessionReply(reply.data);
        GetLoggedUserData([this, callback](ErrorCodes error, const std::string& msg) {
          if (error == ErrorCodes::NO_ERROR) {
            _keepUserReply();
          } else {
            _userReply.reset();
            _closeUncheckedSession();
          }
          _report(callback, error, msg);
        });
      },
      [this, callback, refusal](const Failure& failure) {
        // A refused login that gives no reason: the code's own text says
        // all there is (no status line for the driver).
        if (failure.requestError && failure.statusCode == 401 &&
            ApiFrame::ReadErrorResponse(failure.body).messages.empty()) {
          _services.log.Error("Error 401");
          _report(callback, ErrorCodes::LOGIN_INCORRECT, {});
          return;
        }
        _requestFailed(refusal, failure, callback, {});
      });
}

void VelmoraApi::_closeUncheckedSession() {
  // The server opened a session whose user could not be checked: it is of
  // no use, and left open every new try would add one more. Best effort:
  // a failure here is only logged.
  _services.log.Info("Closing the session whose user could not be checked");
  _exchangeWithoutReply(
      "DELETE", "sessions/" + std::to_string(_activeLoginSessionId), [] {},
      [this](const Failure& failure) { _services.log.Warning("The unchecked session stays open: " + failure.message); });
  // The request went with the session's token; the app forgets it now.
  ClearConnectedUser();
}

void VelmoraApi::CheckStoredSession(ApiCallback callback) {
  _useStoredSession();
  if (_activeLoginSessionId < 0 || (!_accessTokenUsable() && !_refreshTokenUsable())) {
    _report(callback, ErrorCodes::SESSION_EXPIRED, {});
    return;
  }
  // The user fetch that ends a restore is kept as the login's is.
  ApiCallback restored = [this, callback](ErrorCodes error, const std::string& msg) {
    if (error == ErrorCodes::NO_ERROR) {
      _keepUserReply();
    } else {
      _userReply.reset();
    }
    _report(callback, error, msg);
  };
  // What the phone kept of this session is asked for only if it changed.
  _readKeptTags([this, callback = std::move(restored)] {
    if (_accessTokenUsable()) {
      _getLoggedUserData(callback, [this, callback] {
        // The server no longer takes a token this device still thought valid
        // (revoked, or the clocks differ): it counts as expired, and the
        // refresh token may still save the session.
        _services.log.Info("Stored access token rejected by the server");
        _accessTokenExpires = _services.clock.Now();
        if (_refreshTokenUsable()) {
          _sendTokenRefresh(callback, [this, callback] { GetLoggedUserData(callback); });
          return;
        }
        _report(callback, ErrorCodes::SESSION_EXPIRED, {});
      });
      return;
    }
    _sendTokenRefresh(callback, [this, callback] { GetLoggedUserData(callback); });
  });
}

void VelmoraApi::CheckAccessToken(const std::string& returnToThisMethod, ApiCallback callback) {
  // Only the fetches without arguments can be repeated from their name.
  Repeat repeat;
  if (returnToThisMethod == "GetVehicles") {
    repeat = [this, callback] { _getVehicles(callback, true); };
  } else if (returnToThisMethod == "GetSites") {
    repeat = [this, callback] { _getList<Models::ResponseSites>(callback, true); };
  } else if (returnToThisMethod == "GetActivities") {
    repeat = [this, callback] { _getList<Models::ResponseActivities>(callback, true); };
  } else if (returnToThisMethod == "GetMessages") {
    repeat = [this, callback] { _getList<Models::ResponseMessages>(callback, true); };
  }
  _checkAccessToken(returnToThisMethod, std::move(callback), std::move(repeat));
}

void VelmoraApi::_checkAccessToken(const std::string& returnToThisMethod, ApiCallback callback, Repeat repeat) {
  _refreshTokenAndReturnTo = returnToThisMethod;
  _refreshTokenAndReturnToCallback = callback;
  _refreshTokenAndReturnToRepeat = repeat;

  if (_accessTokenUsable()) {
    // The token is still ours to use: make sure the header carries it, check
    // that the server knows the user, then try the operation once more.
    _services.http.SetDefaultHeader(kAuthorization, _accessToken);
    _getLoggedUserData(
        [this, callback, repeat](ErrorCodes error, const std::string& msg) {
          _userReply.reset();  // a check: the user kept by the login stands
          if (error == ErrorCodes::NO_ERROR && repeat) {
            repeat();
            return;
          }
          _report(callback, error, msg);
        },
        [this, returnToThisMethod, callback, repeat, checked = _accessToken] {
          // The server no longer takes a token we still thought valid
          // (revoked, or its clock runs ahead): treat it as expired. Unless
          // a refresh replaced it while the check was out: then the new
          // one is checked, and no second refresh retires it.
          if (_accessToken == checked) _accessTokenExpires = _services.clock.Now();
          _checkAccessToken(returnToThisMethod, callback, repeat);
        });
    return;
  }
  if (_refreshTokenUsable()) {
    _sendTokenRefresh(callback, [this, returnToThisMethod, callback, repeat] {
      _continueAfterRefresh(returnToThisMethod, callback, repeat);
    });
    return;
  }
  _services.log.Info("rt is expired show login");
  _report(callback, ErrorCodes::SESSION_EXPIRED, {});
}

void VelmoraApi::_continueAfterRefresh(const std::string& returnToThisMethod, ApiCallback callback,
                                       const Repeat& repeat) {
  // Every interrupted operation ("GetVehicles", "GetSites", "GetActivities",
  // "GetMessages", "ChangeVehicle", "RegisterOperation", "UpdateOperation",
  // "DeleteOperation", "ConfirmReadMessage", "NewMessage") runs once more
  // with its own arguments and its callback gets that result; the caller
  // waits for exactly one answer.
  if (repeat) {
    _services.log.Info("Token refreshed, repeating " + returnToThisMethod);
    repeat();
    return;
  }
  GetLoggedUserData([this, callback](ErrorCodes error, const std::string& msg) {
    _userReply.reset();  // a check: the user kept by the login stands
    _report(callback, error, msg);
  });
}

void VelmoraApi::_sendTokenRefresh(ApiCallback callback, std::function<void()> afterRefresh) {
  _refreshWaiters.push_back({std::move(callback), std::move(afterRefresh)});
  if (_refreshWaiters.size() > 1) {
    _services.log.Info("Waiting for the token refresh in flight");
    return;
  }
  Models::LoginRefresh body;
  body.refreshtoken = _refreshToken;
  const Refusal refusal{ErrorCodes::SESSION_EXPIRED, true, {}, false};
  // Every waiter gets the one result; a waiter may start the next refresh.
  auto takeWaiters = [this] {
    std::vector<RefreshWaiter> waiters;
    waiters.swap(_refreshWaiters);
    return waiters;
  };
  _exchange<Models::ResponseLogin>(
      "PATCH", "sessions/" + std::to_string(_activeLoginSessionId), Models::ToJsonText(body),
      [this, takeWaiters](const Models::ResponseLogin& reply, bool hasData) {
        const std::vector<RefreshWaiter> waiters = takeWaiters();
        if (!hasData) {
          for (const auto& waiter : waiters) {
            _report(waiter.callback, ErrorCodes::ERROR_NOT_EXPECTED, std::string(ApiTexts::kReplyWithoutData));
          }
          return;
        }
        _takeSessionReply(reply.data);
        for (const auto& waiter : waiters) waiter.afterRefresh();
      },
      [this, takeWaiters, refusal](const Failure& failure) {
        const std::vector<RefreshWaiter> waiters = takeWaiters();
        // Only the server's refusal of the refresh token ends the session. A
        // refresh that got no answer, or a server error, says nothing about
        // the session: reporting it as expired would send the driver to the
        // login screen and drop a session that still works.
        const bool refused = failure.requestError && failure.statusCode >= 400 && failure.statusCode < 500;
        if (!refused) {
          _services.log.Warning("Token refresh failed: " + failure.message);
          const Models::Response errResponse = ApiFrame::ReadErrorResponse(failure.body);
          std::string errors = ApiFrame::EachFollowedBy(errResponse.messages, "\n");
          if (errors.empty()) errors = failure.message;
          const ErrorCodes code = failure.transportReason ? ErrorCodes::NO_CONNECTION : ErrorCodes::ERROR_NOT_EXPECTED;
          for (const auto& waiter : waiters) _report(waiter.callback, code, errors);
          return;
        }
        _requestFailed(refusal, failure,
                       [waiters](ErrorCodes code, const std::string& text) {
                         for (const auto& waiter : waiters) _report(waiter.callback, code, text);
                       },
                       {});
      });
}

void VelmoraApi::_takeSessionReply(const Models::LoginResult& data) {
  _accessToken = data.accesstoken;
  _refreshToken = data.refreshtoken;
  _activeLoginSessionId = data.loginSessionId;
  _accessTokenExpires = _services.clock.Now().AddSeconds(data.accesstokenExpiresIn);
  _refreshTokenExpires = _services.clock.Now().AddSeconds(data.refreshtokenExpiresIn);
  ++_sessionGeneration;
  UpdateStoredCredentials();
}

void VelmoraApi::UpdateStoredCredentials() {
  _services.http.SetDefaultHeader(kAuthorization, _accessToken);
  auto& store = _services.secure;
  store.SetInt(kSessionIdKey, _activeLoginSessionId);
  store.SetText(kAccessTokenKey, _accessToken);
  store.SetText(kRefreshTokenKey, _refreshToken);
  store.SetText(kAccessExpiryKey, FormatDate(_accessTokenExpires, DateFormat::StoredExpiry));
  store.SetText(kRefreshExpiryKey, FormatDate(_refreshTokenExpires, DateFormat::StoredExpiry));
  store.Commit();
}

void VelmoraApi::_readStoredCredentials() {
  const auto& store = _services.secure;
  const DateTime now = _services.clock.Now();
  // An empty or unreadable date counts as now: that token is expired.
  auto readExpiry = [&](const char* key) {
    auto parsed = ParseDate(store.GetText(key), DateFormat::StoredExpiry);
    return parsed ? *parsed : now;
  };
  _activeLoginSessionId = store.GetInt(kSessionIdKey, -1);
  _accessToken = store.GetText(kAccessTokenKey);
  _refreshToken = store.GetText(kRefreshTokenKey);
  _accessTokenExpires = readExpiry(kAccessExpiryKey);
  _refreshTokenExpires = readExpiry(kRefreshExpiryKey);
}

void VelmoraApi::_useStoredSession() {
  _readStoredCredentials();
  _services.http.SetDefaultHeader(kAuthorization, _accessToken);
}

void VelmoraApi::_dropSessionData() {
  LastSynchronised.reset();
  _failedChange = {};
  _userReply.reset();
  _keptTags.clear();
  _stagedTags.clear();
  _services.snapshots.Forget();
  _setOffline(false);
}

bool VelmoraApi::_accessTokenUsable() const {
  return !_accessToken.empty() && _services.clock.Now() < _accessTokenExpires;
}

bool VelmoraApi::_refreshTokenUsable() const { return _services.clock.Now() < _refreshTokenExpires; }

void VelmoraApi::ClearConnectedUser() {
  _activeLoginSessionId = -1;
  _accessToken.clear();
  _refreshToken.clear();
  _accessTokenExpires = _services.clock.Now();
  _refreshTokenExpires = _accessTokenExpires;
  ++_sessionGeneration;
  UpdateStoredCredentials();
  // The next driver's data are not brought yet.
  _dropSessionData();
  if (connectedUser) connectedUser->Clear(_services.clock);
}

void VelmoraApi::CloseSession(ApiCallback callback) {
  // The driver's snapshot goes with the session, whatever the server says;
  // and with it the tags that would ask for what it kept.
  _services.snapshots.Forget();
  _keptTags.clear();
  _stagedTags.clear();
  const Refusal refusal{ErrorCodes::SESSION_NOT_FOUND, true, {}, false};
  _exchangeWithoutReply(
      "DELETE", "sessions/" + std::to_string(_activeLoginSessionId),
      [this, callback] {
        ClearConnectedUser();
        _report(callback, ErrorCodes::NO_ERROR, {});
      },
      [this, callback, refusal](const Failure& failure) {
        // The server was not reached: the phone forgets the session all the
        // same, or the next start would open it again for whoever holds the
        // phone. A refusal keeps it: the server has said it is not its own.
        if (failure.transportReason) ClearConnectedUser();
        _requestFailed(refusal, failure, callback, {});
      });
}

bool VelmoraApi::UserHasloggedOnce() const { return !_services.secure.GetText(kAccessTokenKey).empty(); }

}  // namespace Velmora
