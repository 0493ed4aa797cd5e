#include "qt/platform/QtHttpTimeouts.h"

namespace Velmora::QtPlatform {

int QtHttpTimeouts::Started() {
  _sent = 0;
  return Enter(Phase::Connecting);
}

std::optional<int> QtHttpTimeouts::BodyProgress(std::int64_t sent, std::int64_t total) {
  // The body's progress keeps the request alive only while the body goes
  // out: once its last byte is sent, the answer has to begin in time, however
  // long the body took. Progress that repeats or comes after the answer began
  // changes nothing.
  if (sent <= _sent || _phase == Phase::Receiving) return std::nullopt;
  _sent = sent;
  return Enter(total > 0 && sent >= total ? Phase::Waiting : Phase::Sending);
}

int QtHttpTimeouts::AnswerMoved() { return Enter(Phase::Receiving); }

int QtHttpTimeouts::Enter(Phase phase) {
  _phase = phase;
  switch (phase) {
    case Phase::Connecting: return _limits.connectMs > 0 ? _limits.connectMs : _limits.inactivityMs;
    case Phase::Sending:
    case Phase::Receiving: return _limits.inactivityMs;
    case Phase::Waiting: return _limits.answerMs;
  }
  return 0;
}

}  // namespace Velmora::QtPlatform
