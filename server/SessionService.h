#pragma once

#include <cstdint>
#include <optional>
#include <string>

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
class SessionService {
 public:
  SessionService(UserStore& users, SessionStore& sessions, long accessTtl, long refreshTtl)
      : _users(users), _sessions(sessions), _accessTtl(accessTtl), _refreshTtl(refreshTtl) {}

  Reply Login(const std::string& body);
  Reply Refresh(std::int64_t sessionId, const std::string& body);
  Reply Close(std::int64_t sessionId, const Caller& caller);
  // The caller of a bare access token, or nothing with the 401 refusal.
  std::optional<Caller> Authenticate(const std::string& authorization, Reply& refusal);
  void ExpireTokens(bool refreshToo);

 private:
  // New tokens for the session; answers the login data.
  Json IssueTokens(SessionRecord& session);

  UserStore& _users;
  SessionStore& _sessions;
  long _accessTtl;
  long _refreshTtl;
};

}  // namespace VelmoraDev
