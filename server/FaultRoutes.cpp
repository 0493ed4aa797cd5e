/*
 * Registers the control routes that let a tester provoke failures while the server runs.
 * Programming a fault turns a JSON body into a FaultRule, checks its ranges and hands it to the
 * injector, which has its own lock. The two expiry routes change sessions and keys instead, so
 * they take the shared data mutex first.
 */
#include "FaultRoutes.h"

#include "JsonBody.h"

namespace VelmoraDev {

void FaultRoutes::Register(RouteTable& routes) {
  routes.Control("POST", "/_faults", [this](const httplib::Request& req) {
    std::string error;
    auto json = JsonBody::Parse(req.body, error);
    FaultRule rule;
    std::string body;
    // The chain stops at the first member that fails, so `error` holds that member's reason.
    // Absent members keep the FaultRule defaults: an empty object programs one 500 for any path
    // and method.
    if (!json || !json->Text("path", rule.path, error) || !json->Text("method", rule.method, error) ||
        !json->Int("status", rule.status, error) || !json->Text("body", body, error) ||
        !json->Int("delayMs", rule.delayMs, error) || !json->Int("times", rule.times, error) ||
        !json->Bool("drop", rule.drop, error) || !json->Int("delayAfterMs", rule.delayAfterMs, error)) {
      return Reply::Error(400, error);
    }
    // 0 passes because it means a delay followed by the normal answer.
    if (rule.status != 0 && (rule.status < 100 || rule.status > 599)) {
      return Reply::Error(400, "El campo 'status' debe ser 0 o un estado HTTP (100 a 599)");
    }
    if (rule.delayMs < 0 || rule.delayMs > 60000) {
      return Reply::Error(400, "El campo 'delayMs' debe estar entre 0 y 60000");
    }
    if (rule.delayAfterMs < 0 || rule.delayAfterMs > 60000) {
      return Reply::Error(400, "El campo 'delayAfterMs' debe estar entre 0 y 60000");
    }
    // `body` is an empty string both when the member is absent and when it is "", so Has tells a
    // deliberately empty answer from the generic one.
    if (json->Has("body")) rule.body = body;
    // Built before the rule is moved into the injector, which takes its strings.
    Json data = Json::object({{"path", rule.path},
                              {"method", rule.method},
                              {"status", rule.status},
                              {"delayMs", rule.delayMs},
                              {"times", rule.times},
                              {"drop", rule.drop},
                              {"delayAfterMs", rule.delayAfterMs}});
    _faults.Add(std::move(rule));
    return Reply::Ok(201, {"Fallo programado"}, std::move(data));
  });
  routes.Control("DELETE", "/_faults", [this](const httplib::Request&) {
    _faults.Clear();
    return Reply::Ok(200, {"Fallos eliminados"});
  });
  routes.Control("POST", "/_faults/expire-tokens", [this](const httplib::Request& req) {
    bool refresh = false;
    // An empty body is accepted and expires access tokens only.
    if (!req.body.empty()) {
      std::string error;
      auto json = JsonBody::Parse(req.body, error);
      if (!json || !json->Bool("refresh", refresh, error)) return Reply::Error(400, error);
    }
    std::scoped_lock lock(_data);
    _sessions.ExpireTokens(refresh);
    return Reply::Ok(200, {refresh ? "Tokens de acceso y de renovación caducados" : "Tokens de acceso caducados"});
  });
  routes.Control("POST", "/_faults/expire-keys", [this](const httplib::Request&) {
    std::scoped_lock lock(_data);
    _keys.ExpireAll();
    return Reply::Ok(200, {"Claves de idempotencia caducadas"});
  });
}

}  // namespace VelmoraDev
