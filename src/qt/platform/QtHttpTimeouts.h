#pragma once

#include <cstdint>
#include <optional>

namespace Velmora::QtPlatform {

// Which time limit watches a request at each point of its exchange: the
// connection until a first sign of life, the body while it goes out, the
// wait from the body's last byte until the answer begins, then the answer.
// Each step gives the limit to arm from now (0: none), or nothing when the
// armed one stays.
class QtHttpTimeouts {
 public:
  // Each limit ends the request as a transport failure; 0 means none.
  struct Limits {
    int connectMs = 0;     // from the start until the first sign of life
    int inactivityMs = 0;  // between two moves of the body or of the answer
    int answerMs = 0;      // from the body's last byte until the answer begins
  };

  QtHttpTimeouts() = default;
  explicit QtHttpTimeouts(Limits limits) : _limits(limits) {}

  // The request goes out (again, after a redirect).
  int Started();
  // `sent` of `total` body bytes have gone out.
  std::optional<int> BodyProgress(std::int64_t sent, std::int64_t total);
  // Bytes of the answer (its headers included) arrived.
  int AnswerMoved();

 private:
  enum class Phase { Connecting, Sending, Waiting, Receiving };

  int Enter(Phase phase);

  Limits _limits;
  Phase _phase = Phase::Connecting;
  std::int64_t _sent = 0;
};

}  // namespace Velmora::QtPlatform
