#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "api/ApiCallback.h"
#include "api/OutboxEntry.h"
#include "core/Decimal.h"
#include "model/Enumerations.h"
#include "platform/Services.h"

namespace Velmora {

class VelmoraApi;

// The registrations kept on the phone until the server has them, and the
// one sender that hands them over, oldest first.
//
// A registration is written to the store before its first attempt and
// removed only once the server took it and its photo, so nothing is lost to
// a crash, a flat battery or a lost answer; every attempt carries the same
// Idempotency-Key (and its photo a second one), so nothing is done twice.
// The queue holds the entries of the session's driver on the session's
// server; the others stay in the store, untouched, until theirs comes back.
//
// The sender (SendPass) sends one request at a time and never while the
// controller has one of its own out: the controller marks its requests with
// SetControllerBusy and starts them through AfterRequestInFlight. A pass
// refreshes nothing; its caller synchronises once it ends (Synchronise).
class Outbox {
 public:
  // How one pass ended. `stopped`: on a failure of the way there or a session
  // gone (`error`, `message`), with entries left to send; otherwise nothing
  // that may be sent is left.
  struct PassResult {
    bool stopped = false;
    ErrorCodes error = ErrorCodes::NO_ERROR;
    std::string message;
    int sent = 0;     // requests the server took: registrations and photos
    int refused = 0;  // entries the server refused in this pass
  };
  using PassCallback = std::function<void(const PassResult&)>;

  // Entries older than this are never sent by themselves: the server keeps
  // keys for seven days, and one sent after that could be done twice.
  static constexpr int kSendByItselfDays = 6;
  // How soon after the save a first attempt still counts as made at once.
  static constexpr int kAtOnceSeconds = 60;

  Outbox(VelmoraApi& api, Platform::Services& services);
  ~Outbox();
  Outbox(const Outbox&) = delete;
  Outbox& operator=(const Outbox&) = delete;

  // The kinds whose new registrations go through the queue.
  static bool Keeps(Operations kind);

  // ---- The session's queue ------------------------------------------------

  // Takes the client's connected driver and server as the session's and
  // reads what they kept (the store opens here, at its first use).
  void OpenSession();
  // Forgets the queue in memory; the store keeps it for the driver's return.
  // A pass in flight ends when its request does.
  void CloseSession();
  bool SessionOpen() const { return _open; }

  // Writes a new registration (the arguments of VelmoraApi::RegisterOperation)
  // and adds it at the end of the queue. Its id, or 0 when the store could
  // not take it: nothing is kept then. Its first attempt, if the sender
  // starts it at once with nothing else waiting, goes out as a registration
  // made now; every later one carries the time it was made.
  std::int64_t Enqueue(Operations kind, const std::string& formPayload, int product, const Decimal& price,
                       int units, int woPickup);
  // Oldest first.
  const std::vector<OutboxEntry>& Entries() const { return _entries; }
  const OutboxEntry* Find(std::int64_t id) const;
  // The entries still to send (waiting, photos waiting), expired ones too.
  int WaitingCount() const;
  // No entry at all, refused ones included.
  bool Empty() const { return _entries.empty(); }
  // Older than kSendByItselfDays and not released with SendAnyway.
  bool Expired(const OutboxEntry& entry) const;
  // Units of a product (1 to 7) the waiting registrations take from the
  // vehicle's available stock; negative when they add more (a load).
  std::int64_t PendingTaken(int product) const;

  // Deletes an entry and its photo file; false while it is being sent or
  // when the store would not let it go.
  bool Discard(std::int64_t id);
  // Lets an expired entry go with the next pass.
  void SendAnyway(std::int64_t id);
  // Removes an entry the driver was told the server refused, keeping its
  // keys: the same registration saved again goes with them.
  void Forget(std::int64_t id);

  // Runs `listener` after every change of the entries, their states or the
  // one in flight.
  void OnChange(std::function<void()> listener);

  // ---- The sender -----------------------------------------------------------

  // Sends every entry that may be sent, oldest first, and calls `done` when
  // none is left or the sender stopped; a refusal marks its entry and goes
  // on with the next. While a pass runs, `done` joins it.
  void SendPass(PassCallback done);
  bool Sending() const { return _passing; }
  // The entry whose request is out; 0 for none.
  std::int64_t InFlight() const { return _inFlight; }
  // Refreshes the client's data as a request of the sender.
  void Synchronise(ApiCallback done);

  // While busy, the sender starts no request.
  void SetControllerBusy(bool busy);
  // Runs `start` at once when no request of the sender is out, else as soon
  // as it ends.
  void AfterRequestInFlight(std::function<void()> start);

 private:
  void Load();
  void Changed();
  OutboxEntry* FindEntry(std::int64_t id);
  bool MaySend(const OutboxEntry& entry) const;
  // Starts the next request of the pass, or ends it.
  void Step();
  // The entry's first attempt, right after it was saved with nothing else
  // waiting: it goes as a registration made now.
  bool SentAtOnce(const OutboxEntry& entry);
  void SendOperation(OutboxEntry& entry);
  void SendPhoto(OutboxEntry& entry);
  // A request of the sender ended: the controller's waiting starts go first.
  void RequestEnded();
  // Runs `work` once neither the controller nor the sender has a request out.
  void WhenFree(std::function<void()> work);
  void RunWhenFree();
  void Sent(std::int64_t id);
  void Refused(std::int64_t id, OutboxEntry::State state, ErrorCodes code, const std::string& why);
  void EndPass(bool stopped, ErrorCodes error, const std::string& message);
  // Whether a failure leaves the entry to a later pass.
  static bool StopsThePass(ErrorCodes code);

  VelmoraApi& _api;
  Platform::Services& _services;

  bool _open = false;
  std::int64_t _driver = -1;
  std::string _server;
  std::vector<OutboxEntry> _entries;
  // Entries the sender may take although expired.
  std::set<std::int64_t> _released;
  // Entries whose first attempt is the one made at once.
  std::set<std::int64_t> _atOnce;
  // The keys of the last registration refused while the driver waited: the
  // same registration saved again reuses them.
  struct RefusedKeys {
    std::string fingerprint;
    std::string key;
    std::string photoKey;
  };
  RefusedKeys _refusedKeys;
  std::vector<std::function<void()>> _listeners;

  bool _passing = false;
  bool _parked = false;
  bool _controllerBusy = false;
  bool _requestOut = false;
  std::int64_t _inFlight = 0;
  PassResult _pass;
  std::vector<PassCallback> _passDone;
  std::vector<std::function<void()>> _waitingStarts;
  std::vector<std::function<void()>> _whenFree;

  // Completions that arrive after the outbox is gone are dropped.
  std::shared_ptr<const bool> _alive = std::make_shared<const bool>(true);
};

}  // namespace Velmora
