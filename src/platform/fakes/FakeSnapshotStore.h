#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "core/Log.h"
#include "platform/SnapshotStore.h"

namespace Velmora::Fakes {

// The snapshot in memory, as the bytes its file would hold (so that a test
// can damage them). Operations wait in order until Deliver, as the real
// store's wait for its worker: the file changes, and completions run, then.
class FakeSnapshotStore final : public Platform::SnapshotStore {
 public:
  explicit FakeSnapshotStore(Log& log) : _log(log) {}

  void Keep(Platform::SnapshotKey key, std::vector<Platform::KeptReply> replies, std::optional<DateTime> syncedAt,
            WriteDone done) override;
  void Stage(Platform::SnapshotKey key, Platform::KeptReply reply) override;
  void DropStaged() override;
  void Read(Platform::SnapshotKey wanted, Readers readers, ReadDone done) override;
  void Forget() override;

  // Runs every operation waiting, those they start included; how many ran.
  int Deliver();
  std::size_t Waiting() const { return _waiting.size(); }

  // The file's bytes; none when there is no snapshot.
  std::optional<std::string> file;
  // The replies written beside it, and whose they are.
  std::vector<Platform::KeptReply> staged;
  Platform::SnapshotKey stagedKey;
  // Plays a phone whose storage refuses the writes.
  bool failWrites = false;
  int writes = 0;

 private:
  Log& _log;
  std::deque<std::function<void()>> _waiting;
};

}  // namespace Velmora::Fakes
