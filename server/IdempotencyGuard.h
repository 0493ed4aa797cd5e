#pragma once

#include <functional>
#include <string>

#include <httplib.h>

#include "IdempotencyStore.h"
#include "Reply.h"

namespace VelmoraDev {

// A POST, PATCH or DELETE that carries an Idempotency-Key runs once per key
// and user: a repeat (the HTTP stack's own re-send, the repeat after a token
// refresh) gets the first run's answer and changes nothing. Only answers of
// a run that was carried out (2xx) are kept: a refused request changed
// nothing, so its repeat simply runs again.
class IdempotencyGuard {
 public:
  explicit IdempotencyGuard(IdempotencyStore& store) : _store(store) {}

  // The request's key, "" without one; false with the 400 for a malformed one.
  static bool ReadKey(const httplib::Request& req, std::string& key, Reply& refusal);
  // The answer to a key already used for another request.
  static Reply KeyReused();
  // The scope of a user's keys.
  static std::string UserScope(std::int64_t userId);

  // Runs `run` unless `scope` already holds the request's key.
  Reply Run(const httplib::Request& req, const std::string& scope, const std::function<Reply()>& run);

 private:
  // What makes two requests the same operation: method, path and body (for
  // an upload its files: every send of the same form has another boundary;
  // for a registration its body without `activityDate`).
  static std::string Fingerprint(const httplib::Request& req);

  IdempotencyStore& _store;
};

}  // namespace VelmoraDev
