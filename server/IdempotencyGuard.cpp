/*
 * Wraps a state-changing request so that a repeat with the same key gets the stored answer instead
 * of running twice. Run reads the key, hashes the request and looks up the scope and key: a record
 * with the same hash is replayed, one with another hash is refused, and no record lets the request
 * run. The answer is saved only after the run.
 */
#include "IdempotencyGuard.h"

#include <nlohmann/json.hpp>

#include "Secrets.h"

namespace VelmoraDev {

namespace {

constexpr std::size_t kMaxKeyLength = 255;

bool ChangesState(const std::string& method) { return method == "POST" || method == "PATCH" || method == "DELETE"; }

// A registration sent at once leaves its time to the server; its repeat,
// sent later, brings the time it was made. Both are the same operation.
std::string WithoutActivityDate(const httplib::Request& req) {
  if (req.method != "POST" || req.path != "/api/v1/activities") return req.body;
  // With exceptions turned off, invalid JSON comes back as discarded, and the raw body is used for
  // the fingerprint.
  auto json = nlohmann::json::parse(req.body, nullptr, false);
  if (json.is_discarded() || !json.is_object()) return req.body;
  json.erase("activityDate");
  // Dumping sorts the members and drops spacing, so {"b":1, "a":2} and {"a":2,"b":1} give the same
  // text.
  return json.dump();
}

// The length prefix keeps field borders in the hash: "ab","c" gives 2:ab1:c while "a","bc" gives
// 1:a2:bc.
void AppendField(std::string& out, const std::string& text) {
  out += std::to_string(text.size());
  out += ':';
  out += text;
}

}  // namespace

bool IdempotencyGuard::ReadKey(const httplib::Request& req, std::string& key, Reply& refusal) {
  key.clear();
  if (!req.has_header("Idempotency-Key")) return true;
  if (req.get_header_value_count("Idempotency-Key") > 1) {
    refusal = Reply::Error(400, "La cabecera Idempotency-Key aparece más de una vez");
    return false;
  }
  const std::string value = req.get_header_value("Idempotency-Key");
  bool visible = !value.empty() && value.size() <= kMaxKeyLength;
  // Bytes above 0x7f fail whether char is signed or not: as negative values they are below the
  // space, otherwise above the limit.
  for (const char c : value) visible = visible && c > ' ' && c < 0x7f;
  if (!visible) {
    refusal = Reply::Error(400, "La cabecera Idempotency-Key debe tener de 1 a 255 caracteres ASCII visibles");
    return false;
  }
  key = value;
  return true;
}

Reply IdempotencyGuard::KeyReused() {
  return Reply::Error(422, "La clave Idempotency-Key ya se usó con otra petición");
}

std::string IdempotencyGuard::UserScope(std::int64_t userId) { return "user:" + std::to_string(userId); }

std::string IdempotencyGuard::Fingerprint(const httplib::Request& req) {
  std::string text;
  AppendField(text, req.method);
  AppendField(text, req.path);
  if (req.is_multipart_form_data()) {
    for (const auto& [name, file] : req.files) {
      AppendField(text, name);
      AppendField(text, file.filename);
      AppendField(text, file.content);
    }
  } else {
    AppendField(text, WithoutActivityDate(req));
  }
  return Secrets::Sha256Hex(text);
}

Reply IdempotencyGuard::Run(const httplib::Request& req, const std::string& scope,
                            const std::function<Reply()>& run) {
  if (!ChangesState(req.method)) return run();
  std::string key;
  Reply refusal;
  if (!ReadKey(req, key, refusal)) return refusal;
  // ReadKey refuses an empty header value, so an empty key here means the header was absent.
  if (key.empty()) return run();

  const std::string fingerprint = Fingerprint(req);
  if (const auto record = _store.Find(scope, key)) {
    if (record->fingerprint != fingerprint) return KeyReused();
    return Reply::Replay(record->status, record->body);
  }
  Reply reply = run();
  if (reply.status >= 200 && reply.status < 300) _store.Save(scope, key, {fingerprint, reply.status, reply.Body()});
  return reply;
}

}  // namespace VelmoraDev
