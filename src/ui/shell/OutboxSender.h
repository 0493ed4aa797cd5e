#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "api/Outbox.h"
#include "model/Enumerations.h"
#include "scene/Node.h"

namespace Velmora {

// When the outbox's sender runs: as soon as the session is in place, after
// any request of the controller that went through, on "Enviar ahora", and,
// while anything waits after a pass that stopped, on a timer (the steps of
// RetryDelaySeconds). Never while the client is offline: then the
// controller's tries send what waits, on their own timer. After a pass that
// sent anything it refreshes the client's data once, then the screens in
// sight; then it tells the driver who waits for a registration what became
// of it.
class OutboxSender : public Scene::Node {
 public:
  // What became of a registration the driver waits for.
  struct Outcome {
    enum class Kind {
      Sent,          // taken, with its photo
      Kept,          // not taken: it waits on the phone
      PhotoKept,     // taken; its photo waits on the phone
      PhotoRefused,  // taken; the server refused its photo
      Refused,       // the server refused it
      SessionGone,   // kept, and the session can no longer be used
    };
    Kind kind = Kind::Sent;
    ErrorCodes error = ErrorCodes::NO_ERROR;
    std::string message;
    // The refresh after it failed (Sent only).
    bool refreshFailed = false;
  };
  using OutcomeCallback = std::function<void(const Outcome&)>;

  static constexpr const char* kRetry = "RetryPass";

  // The session is in place: its queue is read and the sender starts.
  void SessionStarted();
  // The session ended: the queue is forgotten in memory, the timer stops.
  void SessionEnded();
  // A pass now, unless one runs.
  void Kick();
  // A pass now, or the one that runs; `done` once it ended and the data
  // were refreshed.
  void SendNow(std::function<void(const Velmora::Outbox::PassResult&)> done);
  // Tells `done` what became of entry `id` once the pass that takes it ends
  // (and the refresh after it); starts one when none runs.
  void Await(std::int64_t id, OutcomeCallback done);

 private:
  Velmora::Outbox& Queue();
  void PassEnded(const Velmora::Outbox::PassResult& result);
  void Finish(const Velmora::Outbox::PassResult& result, ErrorCodes refresh, const std::string& refreshText);
  Outcome OutcomeOf(std::int64_t id, const Velmora::Outbox::PassResult& result) const;

  int _failedPasses = 0;
  std::int64_t _awaited = 0;
  OutcomeCallback _awaitedDone;
  std::vector<std::function<void(const Velmora::Outbox::PassResult&)>> _afterPass;
};

}  // namespace Velmora
