#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/DateTime.h"
#include "platform/HttpClient.h"

namespace Velmora::Platform {

// Whose replies a snapshot keeps: the server they came from ("production"
// or "development"), the session they were fetched in and its driver.
struct SnapshotKey {
  std::string server;
  int loginSessionId = -1;
  int driver = -1;  // -1 in a wanted key: any driver

  bool operator==(const SnapshotKey&) const = default;
};

// One reply as the server sent it, and its ETag when it had one.
struct KeptReply {
  std::string resource;  // the path it was fetched from: "users/me", "vehicles", ...
  std::string body;
  std::string etag;
};

// What reading a snapshot found: its key and time, the ETag of every reply
// it keeps, and what the readers made of the bodies they were given.
struct SnapshotRead {
  SnapshotKey key;
  // When the lists it keeps were fetched (local time); none while it keeps
  // no lists.
  std::optional<DateTime> syncedAt;
  std::map<std::string, std::string> etags;
  std::map<std::string, std::shared_ptr<void>> read;
};

// The replies the app last received, kept on the phone so that it can open
// on them without the server. One snapshot at a time: the one of the
// session in use. Files hold no token and no password.
//
// Every operation runs in order, away from the UI thread; completions run
// later on the UI thread, never inside the call. Bodies are on disk only:
// nothing of them stays in memory once written or read.
class SnapshotStore {
 public:
  using Readers = std::map<std::string, BodyReader>;
  using WriteDone = std::function<void(bool written)>;
  using ReadDone = std::function<void(std::optional<SnapshotRead> snapshot)>;

  virtual ~SnapshotStore() = default;

  // Keeps `replies` in the snapshot of `key`: each replaces the kept reply of
  // its resource. The other replies stay when the snapshot on the phone has
  // the same key, and go when it is another's. `syncedAt`, when given,
  // becomes the snapshot's time. A write that does not end (a crash, a full
  // disk) leaves the previous snapshot whole. `done` may be empty.
  virtual void Keep(SnapshotKey key, std::vector<KeptReply> replies, std::optional<DateTime> syncedAt,
                    WriteDone done) = 0;

  // A reply of the synchronisation under way, written beside the snapshot at
  // once, so that its body does not wait in memory for the others. The next
  // Keep of the same key takes it in (a reply given to that Keep stands over
  // it); DropStaged, a Keep of another key or Forget drop it.
  virtual void Stage(SnapshotKey key, KeptReply reply) = 0;
  virtual void DropStaged() = 0;

  // Reads the snapshot when it is `wanted`'s, running each reader on the body
  // of its resource. Nothing when there is none, when it is another's, or
  // when it cannot be read (damaged, a format this app does not know: the
  // log says which); a resource the snapshot does not keep gets no entry.
  virtual void Read(SnapshotKey wanted, Readers readers, ReadDone done) = 0;

  // Deletes the snapshot, whoever's it is, and what is staged.
  virtual void Forget() = 0;
};

}  // namespace Velmora::Platform
