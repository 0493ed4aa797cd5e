#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "IdempotencyStore.h"
#include "Reply.h"
#include "SessionStore.h"
#include "UserStore.h"

namespace VelmoraDev {

// Who a request comes from, once its access token is accepted.
struct Caller {
  std::int64_t userId = 0;
  std::int64_t sessionId = 0;
};

// Logins, token refreshes, logouts and the access-token check of every
// protected request.
//
// A login or refresh with an Idempotency-Key runs once per key and user. Its
// answer carries tokens, which are never kept in the clear, so a repeat gets
// the same session with fresh tokens (the first answer's stop working: it
// never arrived), and only after showing the same credentials again: the
// password, or the refresh token the first run accepted.
class SessionService {
 public:
  SessionService(UserStore& users, SessionStore& sessions, IdempotencyStore& keys, long accessTtl, long refreshTtl)
      : _users(users), _sessions(sessions), _keys(keys), _accessTtl(accessTtl), _refreshTtl(refreshTtl) {}

  // `key`: the request's Idempotency-Key, "" without one.
  Reply Login(const std::string& body, const std::string& key = "");
  Reply Refresh(std::int64_t sessionId, const std::string& body, const std::string& key = "");
  Reply Close(std::int64_t sessionId, const Caller& caller);
  // The caller of a bare access token, or nothing with the 401 refusal.
  std::optional<Caller> Authenticate(const std::string& authorization, Reply& refusal);
  void ExpireTokens(bool refreshToo);

 private:
  // New tokens for the session; answers the login data.
  Json IssueTokens(SessionRecord& session);
  // Keeps the refresh under its key, with the hash of the refresh token it issued.
  void SaveRefresh(const SessionRecord& session, const std::string& key, const std::string& fingerprint);

  UserStore& _users;
  SessionStore& _sessions;
  IdempotencyStore& _keys;
  long _accessTtl;
  long _refreshTtl;
};

}  // namespace VelmoraDev
