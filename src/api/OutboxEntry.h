#pragma once

#include <string>

#include "model/Activity.h"
#include "model/Enumerations.h"
#include "platform/OutboxStore.h"

namespace Velmora {

// One registration the outbox keeps: the record the store holds, and its
// body read back as an activity for the screens (title, stock).
struct OutboxEntry {
  // Stored as the record's state; the values never change.
  enum class State {
    Waiting = 0,       // not yet taken by the server
    PhotoWaiting = 1,  // taken; its photo is not
    Refused = 2,       // the server refused it
    PhotoRefused = 3,  // taken; the server refused its photo
  };

  Platform::OutboxRecord record;
  Models::Activity activity;
  // The code the refusal came with, while the app runs.
  ErrorCodes refusalCode = ErrorCodes::ERROR_NOT_EXPECTED;

  std::int64_t Id() const { return record.id; }
  State GetState() const { return static_cast<State>(record.state); }
  bool HasPhoto() const { return !record.photo.empty(); }
  // Only its photo is left to send (or was refused).
  bool PhotoOnly() const { return GetState() == State::PhotoWaiting || GetState() == State::PhotoRefused; }
  bool Refused() const { return GetState() == State::Refused || GetState() == State::PhotoRefused; }
  bool Waits() const { return !Refused(); }
};

}  // namespace Velmora
