#include "SessionService.h"

#include "JsonBody.h"
#include "Secrets.h"
#include "ServerTime.h"

namespace VelmoraDev {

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

Reply SessionService::Login(const std::string& body) {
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

  SessionRecord session;
  session.userId = user->id;
  // Placeholders keep the unique columns distinct until the real hashes exist.
  session.accessHash = "pending-a-" + Secrets::RandomToken();
  session.refreshHash = "pending-r-" + Secrets::RandomToken();
  session.id = _sessions.Insert(session);
  Json data = IssueTokens(session);
  _sessions.UpdateTokens(session);
  return Reply::Ok(201, {"Sesión iniciada"}, std::move(data));
}

Reply SessionService::Refresh(std::int64_t sessionId, const std::string& body) {
  std::string error;
  auto json = JsonBody::Parse(body, error);
  std::string token;
  if (!json || !json->Text("refreshtoken", token, error)) return Reply::Error(400, error);
  if (token.empty()) return Reply::Error(400, "Falta el token de renovación");
  auto session = _sessions.Find(sessionId);
  if (!session || !Secrets::Equal(Secrets::Sha256Hex(token), session->refreshHash)) {
    return Reply::Error(401, "El token de renovación no es válido");
  }
  if (ServerTime::Now() >= session->refreshExpires) {
    return Reply::Error(401, "El token de renovación ha caducado, inicie sesión de nuevo");
  }
  Json data = IssueTokens(*session);
  _sessions.UpdateTokens(*session);
  return Reply::Ok(200, {"Sesión renovada"}, std::move(data));
}

Reply SessionService::Close(std::int64_t sessionId, const Caller& caller) {
  const auto session = _sessions.Find(sessionId);
  if (!session || session->userId != caller.userId) return Reply::Error(404, "Sesión no encontrada");
  _sessions.Delete(sessionId);
  return Reply::Ok(200, {"Sesión cerrada"});
}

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

void SessionService::ExpireTokens(bool refreshToo) { _sessions.ExpireAll(ServerTime::Now(), refreshToo); }

}  // namespace VelmoraDev
