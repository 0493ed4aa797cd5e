#pragma once

#include <QThreadPool>
#include <functional>
#include <memory>
#include <string>

#include "core/Log.h"
#include "platform/SnapshotStore.h"

namespace Velmora::QtPlatform {

// The snapshot as one file in the app's data folder, written and read by a
// worker thread of its own, one operation after another. A write goes to a
// temporary file beside it that is renamed into place once complete.
class QtSnapshotStore final : public Platform::SnapshotStore {
 public:
  static constexpr const char* kFileName = "offline-snapshot";

  QtSnapshotStore(const std::string& directory, Log& log);
  // Lets the operations waiting finish (a snapshot written just before the
  // app quits is kept); their completions no longer run.
  ~QtSnapshotStore() override;

  void Keep(Platform::SnapshotKey key, std::vector<Platform::KeptReply> replies, std::optional<DateTime> syncedAt,
            WriteDone done) override;
  void Stage(Platform::SnapshotKey key, Platform::KeptReply reply) override;
  void DropStaged() override;
  void Read(Platform::SnapshotKey wanted, Readers readers, ReadDone done) override;
  void Forget() override;

  const std::string& Path() const { return _path; }

 private:
  // Runs `job` on the worker; what it returns runs afterwards on the UI
  // thread, unless the store is gone.
  void OnWorker(std::function<std::function<void()>()> job);
  // On the worker only. Each staged reply is a file beside the snapshot.
  struct Staged {
    std::string resource;
    std::string etag;
    std::string path;
    std::uint64_t size = 0;
  };
  void DropStagedFiles();

  std::string _path;
  Platform::SnapshotKey _stagedKey;
  std::vector<Staged> _staged;
  int _stagedFiles = 0;
  Log& _log;
  QThreadPool _worker;
  std::shared_ptr<const bool> _alive = std::make_shared<const bool>(true);
};

}  // namespace Velmora::QtPlatform
