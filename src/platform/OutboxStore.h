#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Velmora::Platform {

// One operation kept on the phone until the server has taken it, as the
// store keeps it. What the fields mean is the client's (api/Outbox).
struct OutboxRecord {
  std::int64_t id = 0;         // given by Add; oldest first
  std::int64_t driver = 0;     // the user who registered it
  std::string server;          // "production" or "development"
  int kind = 0;                // the operation kind
  std::string body;            // the registration's request body, as sent
  std::string photo;           // its photo's file name in private storage; empty for none
  std::string localTime;       // when it was registered, "yyyy-MM-dd HH:mm:ss"
  std::string key;             // the registration's Idempotency-Key
  std::string photoKey;        // the photo upload's Idempotency-Key
  int state = 0;               // waiting, photo waiting, refused
  std::int64_t activityId = 0;  // the server's id, once it took the registration
  std::string refusal;         // why the server refused it

  bool operator==(const OutboxRecord&) const = default;
};

// The durable store of the operations waiting to be sent. A record written
// by Add survives a crash or a flat battery the moment Add returns true. The
// store opens itself at its first use, not before.
class OutboxStore {
 public:
  virtual ~OutboxStore() = default;

  // Every record, oldest first; none when the store cannot be read.
  virtual std::vector<OutboxRecord> Records() = 0;
  // Writes a new record and sets its id; false when it could not be written
  // (nothing is kept then).
  virtual bool Add(OutboxRecord& record) = 0;
  // Rewrites the record with the same id; false when that failed.
  virtual bool Update(const OutboxRecord& record) = 0;
  virtual bool Remove(std::int64_t id) = 0;
  // Opens the store now, ahead of its first use, while the caller waits for
  // something else (the login's answer); nothing is read yet.
  virtual void Prepare() {}
};

}  // namespace Velmora::Platform
