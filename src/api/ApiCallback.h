#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>

#include "model/Enumerations.h"

namespace Velmora {

// The completion of every asynchronous operation of the server client: a
// result code and a message text. An empty function drops the result.
using ApiCallback = std::function<void(ErrorCodes, const std::string&)>;

// What a registration or an update reports beside its code and text.
struct SubmitOutcome {
  // The server took the operation, but a later step failed: the code and the
  // text are that step's failure. Saving again would register the operation
  // twice.
  bool operationAccepted = false;
  // The step that failed is the refresh of the cached data that follows a
  // saved operation (its photo, if any, reached the server); otherwise it is
  // the photo.
  bool refreshFailed = false;
};

// The completion of a registration or an update: either a plain ApiCallback
// (the outcome is dropped) or a function that also takes the outcome.
class SubmitCallback {
 public:
  using Full = std::function<void(ErrorCodes, const std::string&, const SubmitOutcome&)>;

  SubmitCallback() = default;
  SubmitCallback(std::nullptr_t) {}
  template <class F>
    requires std::is_invocable_v<F&, ErrorCodes, const std::string&, const SubmitOutcome&>
  SubmitCallback(F full) : _full(std::move(full)) {}
  template <class F>
    requires(std::is_invocable_v<F&, ErrorCodes, const std::string&> &&
             !std::is_invocable_v<F&, ErrorCodes, const std::string&, const SubmitOutcome&>)
  SubmitCallback(F plain) : _plain(std::move(plain)) {}

  explicit operator bool() const { return static_cast<bool>(_full) || static_cast<bool>(_plain); }
  void operator()(ErrorCodes code, const std::string& text, const SubmitOutcome& outcome = {}) const {
    if (_full) {
      _full(code, text, outcome);
    } else if (_plain) {
      _plain(code, text);
    }
  }
  // The same completion for the steps that know of no outcome.
  ApiCallback Plain() const {
    if (!*this) return {};
    return [self = *this](ErrorCodes code, const std::string& text) { self(code, text); };
  }

 private:
  Full _full;
  ApiCallback _plain;
};

// The completion of a registration the outbox sends: the result code and
// text, and the new activity's id (0 when the reply gave none).
using RegistrationCallback = std::function<void(ErrorCodes, const std::string&, int activityId)>;

}  // namespace Velmora
