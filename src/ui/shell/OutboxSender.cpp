/*
 * Runs the outbox's passes one at a time and reports how each ended. Kick starts a pass, PassEnded
 * arms the retry timer and refreshes the data if anything was sent, and Finish then answers
 * whoever waits. Callers leave their callbacks in the awaited entry or the after-pass list before
 * kicking, so a pass already running serves them too.
 */
#include "ui/shell/OutboxSender.h"

#include "api/RetrySchedule.h"
#include "api/VelmoraApi.h"
#include "platform/Services.h"
#include "ui/shell/Instance.h"
#include "ui/shell/Manager.h"

namespace Velmora {

using Kind = OutboxSender::Outcome::Kind;
using State = OutboxEntry::State;

Velmora::Outbox& OutboxSender::Queue() { return Instance::Outbox(*this); }

void OutboxSender::SessionStarted() {
  // A new session starts from the shortest retry step. The queue must be open before Kick, which
  // does nothing while it is closed.
  _failedPasses = 0;
  CancelInvoke(kRetry);
  Queue().OpenSession();
  Kick();
}

void OutboxSender::SessionEnded() {
  CancelInvoke(kRetry);
  _failedPasses = 0;
  Queue().CloseSession();
}

void OutboxSender::Kick() {
  Velmora::Outbox& queue = Queue();
  // Offline, what waits goes with the controller's tries (their timer is
  // this one's too).
  if (Instance::Api(*this).IsOffline()) return;
  if (!queue.SessionOpen() || queue.Sending() || queue.WaitingCount() == 0) return;
  CancelInvoke(kRetry);
  queue.SendPass([this](const Velmora::Outbox::PassResult& result) { PassEnded(result); });
}

void OutboxSender::SendNow(std::function<void(const Velmora::Outbox::PassResult&)> done) {
  Velmora::Outbox& queue = Queue();
  // With nothing to send no pass would end to call `done`, so it gets an empty result at once.
  if (!queue.Sending() && (!queue.SessionOpen() || queue.WaitingCount() == 0)) {
    if (done) done({});
    return;
  }
  if (done) _afterPass.push_back(std::move(done));
  Kick();
}

void OutboxSender::Await(std::int64_t id, OutcomeCallback done) {
  // One registration is awaited at a time, and 0 means none: a second call replaces the first.
  _awaited = id;
  _awaitedDone = std::move(done);
  Kick();
}

void OutboxSender::PassEnded(const Velmora::Outbox::PassResult& result) {
  if (!result.stopped) {
    _failedPasses = 0;
  } else if (Queue().SessionOpen() && Queue().WaitingCount() > 0 && !Instance::Api(*this).IsOffline()) {
    // Coverage that comes back is found soon; a phone left in a dead zone
    // does not wake the radio every few seconds.
    Invoke(kRetry, RetryDelaySeconds(_failedPasses), [this] { Kick(); });
    // Counted after the delay is chosen: the first stopped pass waits RetryDelaySeconds(0), the
    // second in a row RetryDelaySeconds(1).
    ++_failedPasses;
  }
  // A pass can both send and stop: with two sent and the third failing, the timer is armed above
  // and the refresh still runs.
  if (result.sent == 0) {
    Finish(result, ErrorCodes::NO_ERROR, {});
    return;
  }
  // One refresh for the whole pass, not one per operation.
  Queue().Synchronise([this, result](ErrorCodes code, const std::string& text) {
    if (code != ErrorCodes::NO_ERROR) {
      Instance::Services(*this).log.Error("Data refresh after a saved operation: " + std::string(ToString(code)) +
                                          ": " + text);
    }
    Finish(result, code, text);
  });
}

void OutboxSender::Finish(const Velmora::Outbox::PassResult& result, ErrorCodes refresh,
                          const std::string& refreshText) {
  Manager& controller = Instance::Controller(*this);
  if (result.sent > 0 && refresh == ErrorCodes::NO_ERROR) controller.DataChanged();
  // A pass that began after this one (the awaited save's own, started while
  // this one refreshed) is sending now: that pass's end says what became of it.
  if (_awaited != 0 && !Queue().Sending()) {
    Outcome outcome = OutcomeOf(_awaited, result);
    // Only Sent takes the refresh error; the other kinds keep the error that explains them.
    if (outcome.kind == Kind::Sent && refresh != ErrorCodes::NO_ERROR) {
      outcome.refreshFailed = true;
      outcome.error = refresh;
      outcome.message = refreshText;
    }
    // Cleared before the call, so that `done` may await another registration without losing it
    // here.
    _awaited = 0;
    auto done = std::move(_awaitedDone);
    _awaitedDone = {};
    if (done) done(outcome);
  }
  std::vector<std::function<void(const Velmora::Outbox::PassResult&)>> after;
  // Swapped out first: a callback that calls SendNow adds to the emptied list, for a later pass,
  // and not to the one being walked.
  after.swap(_afterPass);
  for (const auto& done : after) done(result);
}

OutboxSender::Outcome OutboxSender::OutcomeOf(std::int64_t id, const Velmora::Outbox::PassResult& result) const {
  const OutboxEntry* entry = Instance::Outbox(*this).Find(id);
  Outcome outcome;
  // An entry no longer in the queue counts as taken with its photo: the default outcome is Sent.
  if (entry == nullptr) return outcome;
  switch (entry->GetState()) {
    case State::Waiting:
      outcome.kind = result.error == ErrorCodes::SESSION_EXPIRED ? Kind::SessionGone : Kind::Kept;
      outcome.error = result.error;
      outcome.message = result.message;
      break;
    case State::PhotoWaiting: outcome.kind = Kind::PhotoKept; break;
    case State::Refused:
      outcome.kind = Kind::Refused;
      outcome.error = entry->refusalCode;
      outcome.message = entry->record.refusal;
      break;
    case State::PhotoRefused:
      outcome.kind = Kind::PhotoRefused;
      outcome.error = entry->refusalCode;
      outcome.message = entry->record.refusal;
      break;
  }
  return outcome;
}

}  // namespace Velmora
