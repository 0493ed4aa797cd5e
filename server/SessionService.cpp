/*
 * Runs the life of a login session: Login creates it, Refresh replaces its tokens, Authenticate
 * accepts its access token and Close deletes it. Clear tokens go out in the reply, while the
 * session row keeps their hashes, so a presented token is hashed before it is compared.
 * IssueTokens changes the record in memory, and UpdateTokens must follow to make the new tokens
 * valid. With a key, Login and Refresh also store which session they served, so that a repeat
 * finds it again.
 */
#include "SessionService.h"

#include "IdempotencyGuard.h"
#include "JsonBody.h"
#include "Secrets.h"
#include "ServerTime.h"

namespace VelmoraDev {

// The returned Json is the one place the clear tokens appear. `session.id` must already be set, as
// it is part of the answer.
Json SessionService::IssueTokens(SessionRecord& session) {
  const std::string access = Secrets::RandomToken();
  const std::string refresh = Secrets::RandomToken();
  const std::int64_t now = ServerTime::Now();
  session.accessHash = Secrets::Sha256Hex(access);
  session.accessExpires = now + _accessTtl;
  session.refreshHash = Secrets::Sha256Hex(refresh);
  session.refreshExpires = now + _refreshTtl;
  Json data = Json::object();
  data["loginSessionId"] = session.id;
  data["accesstoken"] = access;
  data["accesstokenExpiresIn"] = _accessTtl;
  data["refreshtoken"] = refresh;
  data["refreshtokenExpiresIn"] = _refreshTtl;
  return data;
}

namespace {

// Needs no credentials in it, because Login looks up the key after checking the password. It still
// tells a login from a refresh under the same key.
constexpr const char* kLoginFingerprint = "login";

// Ties the key to one session and one presented token, so the same key with another token is
// refused as reused.
std::string RefreshFingerprint(std::int64_t sessionId, const std::string& presentedHash) {
  return "refresh:" + std::to_string(sessionId) + ":" + presentedHash;
}

// The session a stored login or refresh record refers to, 0 when unreadable.
std::int64_t RecordedSession(const IdempotencyRecord& record, std::string* issuedHash = nullptr) {
  const auto json = Json::parse(record.body, nullptr, false);
  if (!json.is_object() || !json.contains("session") || !json["session"].is_number_integer()) return 0;
  // A login record has no "issued" field and gives an empty text here.
  if (issuedHash) *issuedHash = json.value("issued", std::string());
  return json["session"].get<std::int64_t>();
}

}  // namespace

Reply SessionService::Login(const std::string& body, const std::string& key) {
  std::string error;
  auto json = JsonBody::Parse(body, error);
  std::string email, password;
  if (!json || !json->Text("email", email, error) || !json->Text("password", password, error)) {
    return Reply::Error(400, error);
  }
  if (email.empty() || password.empty()) {
    return Reply::Error(400, "Debe indicar el correo electrónico y la contraseña");
  }
  const auto user = _users.FindByEmail(email);
  // The hash is checked even without an account, so both refusals take as long.
  const bool accepted = Secrets::VerifyPassword(password, user ? user->passwordHash : std::string()) && user;
  if (!accepted) return Reply::Error(401, "Correo electrónico o contraseña incorrectos");

  // Keys are looked up per user, which is why this waits until the password has been accepted.
  const std::string scope = IdempotencyGuard::UserScope(user->id);
  if (!key.empty()) {
    if (const auto record = _keys.Find(scope, key)) {
      if (record->fingerprint != kLoginFingerprint) return IdempotencyGuard::KeyReused();
      auto session = _sessions.Find(RecordedSession(*record));
      // A session closed since then is gone for good: the repeat logs in anew.
      if (session && session->userId == user->id) {
        Json data = IssueTokens(*session);
        _sessions.UpdateTokens(*session);
        Reply reply = Reply::Ok(201, {"Sesión iniciada"}, std::move(data));
        // Makes RouteTable::Send add the replay header.
        reply.replayed = true;
        return reply;
      }
    }
  }

  SessionRecord session;
  session.userId = user->id;
  // Placeholders keep the unique columns distinct until the real hashes exist.
  session.accessHash = "pending-a-" + Secrets::RandomToken();
  session.refreshHash = "pending-r-" + Secrets::RandomToken();
  // The row goes in first because IssueTokens needs its id. The placeholders can't match a token,
  // since lookups use 64 hex digits.
  session.id = _sessions.Insert(session);
  Json data = IssueTokens(session);
  _sessions.UpdateTokens(session);
  if (!key.empty()) _keys.Save(scope, key, {kLoginFingerprint, 201, Json{{"session", session.id}}.dump()});
  return Reply::Ok(201, {"Sesión iniciada"}, std::move(data));
}

Reply SessionService::Refresh(std::int64_t sessionId, const std::string& body, const std::string& key) {
  std::string error;
  auto json = JsonBody::Parse(body, error);
  std::string token;
  if (!json || !json->Text("refreshtoken", token, error)) return Reply::Error(400, error);
  if (token.empty()) return Reply::Error(400, "Falta el token de renovación");
  // Found before the token is checked, because the key's scope needs the user id.
  auto session = _sessions.Find(sessionId);
  const std::string presented = Secrets::Sha256Hex(token);
  const std::string fingerprint = RefreshFingerprint(sessionId, presented);
  if (session && !key.empty()) {
    if (const auto record = _keys.Find(IdempotencyGuard::UserScope(session->userId), key)) {
      if (record->fingerprint != fingerprint) return IdempotencyGuard::KeyReused();
      // Only while the tokens of the first answer are still the session's:
      // once they were used for a further refresh, the answer had arrived.
      std::string issued;
      // Say token A was exchanged for B and the answer got lost. Repeating A with the same key
      // finds B's hash still current and issues C. Had B been used for a further refresh, the
      // hashes would differ and A would fail the check below.
      if (RecordedSession(*record, &issued) == session->id && Secrets::Equal(issued, session->refreshHash)) {
        Json data = IssueTokens(*session);
        _sessions.UpdateTokens(*session);
        // Records the hash of the newest refresh token, so that yet another repeat still matches
        // the session.
        SaveRefresh(*session, key, fingerprint);
        Reply reply = Reply::Ok(200, {"Sesión renovada"}, std::move(data));
        reply.replayed = true;
        return reply;
      }
    }
  }
  // An unknown session and a wrong token get the same answer, so the reply does not tell which ids
  // exist.
  if (!session || !Secrets::Equal(presented, session->refreshHash)) {
    return Reply::Error(401, "El token de renovación no es válido");
  }
  if (ServerTime::Now() >= session->refreshExpires) {
    return Reply::Error(401, "El token de renovación ha caducado, inicie sesión de nuevo");
  }
  // Overwrites both hashes, so the presented refresh token and the old access token stop working.
  Json data = IssueTokens(*session);
  _sessions.UpdateTokens(*session);
  if (!key.empty()) SaveRefresh(*session, key, fingerprint);
  return Reply::Ok(200, {"Sesión renovada"}, std::move(data));
}

// Call it after IssueTokens: it stores the refresh hash that the record holds at that moment.
void SessionService::SaveRefresh(const SessionRecord& session, const std::string& key,
                                 const std::string& fingerprint) {
  _keys.Save(IdempotencyGuard::UserScope(session.userId), key,
             {fingerprint, 200, Json{{"session", session.id}, {"issued", session.refreshHash}}.dump()});
}

Reply SessionService::Close(std::int64_t sessionId, const Caller& caller) {
  const auto session = _sessions.Find(sessionId);
  // Another user's session looks the same as a missing one. A caller may close any session of
  // their own, not just the current one.
  if (!session || session->userId != caller.userId) return Reply::Error(404, "Sesión no encontrada");
  _sessions.Delete(sessionId);
  return Reply::Ok(200, {"Sesión cerrada"});
}

// The header value is hashed whole, with no scheme prefix removed. `refusal` is written just when
// nothing is returned.
std::optional<Caller> SessionService::Authenticate(const std::string& authorization, Reply& refusal) {
  const auto session = authorization.empty() ? std::nullopt
                                             : _sessions.FindByAccessHash(Secrets::Sha256Hex(authorization));
  if (!session) {
    refusal = Reply::Error(401, "Invalid accesstoken");
    return std::nullopt;
  }
  if (ServerTime::Now() >= session->accessExpires) {
    refusal = Reply::Error(401, "Accesstoken expirado");
    return std::nullopt;
  }
  return Caller{session->userId, session->id};
}

// The expiry checks use >=, so a token set to expire now is refused within the same second.
void SessionService::ExpireTokens(bool refreshToo) { _sessions.ExpireAll(ServerTime::Now(), refreshToo); }

}  // namespace VelmoraDev
