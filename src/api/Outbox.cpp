/*
 * Takes new registrations into the phone's store and sends them to the server one request at a
 * time. SendPass calls Step, which picks the first entry that may go and hands it to SendOperation
 * or SendPhoto; the reply calls RequestEnded, updates, refuses or drops the entry and calls Step
 * again, until EndPass reports the result. _requestOut and _controllerBusy keep the sender,
 * Synchronise and the controller apart, so code that clears either must also wake the waiting work
 * and a parked pass.
 */
#include "api/Outbox.h"

#include <algorithm>

#include "api/IdempotencyKey.h"
#include "api/VelmoraApi.h"
#include "core/DateTime.h"
#include "core/Text.h"
#include "model/Json.h"
#include "model/Payload.h"
#include "model/Products.h"

namespace Velmora {
namespace {

using State = OutboxEntry::State;

// Load compares this text with the one in each stored record, so with other words the entries
// already on the phone would match no session.
std::string ServerOf(const VelmoraApi& api) { return api.ServerModeProduction ? "production" : "development"; }

// The body with the time the registration was made, every other member as it
// was written.
std::string WithActivityDate(const std::string& body, const std::string& localTime) {
  // With false as third argument the JSON parser gives a discarded value instead of throwing, so a
  // body that cannot be read goes out unchanged.
  auto json = Models::OrderedJson::parse(body, nullptr, false);
  if (json.is_discarded() || !json.is_object()) return body;
  json["activityDate"] = localTime;
  return Models::DumpJson(json);
}

// The units of `product` one registration takes from the available stock.
std::int64_t Taken(const Models::Activity& a, int product) {
  switch (static_cast<Operations>(a.operation)) {
    case Operations::SALE:
    case Operations::SALE_NO_PAYMENT:
    case Operations::FAULTY_DEVOLUTION: return a.product == product ? a.units : 0;
    case Operations::ADITIONAL_LOAD: {
      // A load adds stock, so its count is negated: "12" in the product's field gives -12, and
      // text that is no number gives 0. kPayloadOrder tells which field belongs to which product.
      const Payload::Quantities quantities = Payload::ReadQuantities(a.payload);
      for (std::size_t field = 0; field < Products::kPayloadOrder.size(); ++field) {
        if (Products::kPayloadOrder[field] != product) continue;
        const auto count = Text::ParseInt32(quantities[field]);
        return count ? -static_cast<std::int64_t>(*count) : 0;
      }
      return 0;
    }
    default: return 0;
  }
}

}  // namespace

Outbox::Outbox(VelmoraApi& api, Platform::Services& services) : _api(api), _services(services) {}

Outbox::~Outbox() = default;

bool Outbox::Keeps(Operations kind) {
  switch (kind) {
    case Operations::SALE:
    case Operations::SALE_NO_PAYMENT:
    case Operations::FAULTY_DEVOLUTION:
    case Operations::TERMINATION:
    case Operations::EXPENSE:
    case Operations::INCOME:
    case Operations::ADITIONAL_LOAD:
    case Operations::INCIDENCE: return true;
    default: return false;
  }
}

// ---- The session's queue ---------------------------------------------------------

void Outbox::OpenSession() {
  _driver = _api.connectedUser ? _api.connectedUser->id : -1;
  _server = ServerOf(_api);
  _open = true;
  _released.clear();
  _atOnce.clear();
  Load();
  Changed();
}

void Outbox::Load() {
  _entries.clear();
  for (Platform::OutboxRecord& record : _services.outbox.Records()) {
    if (record.driver != _driver || record.server != _server) continue;
    OutboxEntry entry;
    auto body = Models::ParseJson<Models::Activity>(record.body);
    if (!body) {
      // Still sent as it stands: the server says what it makes of it.
      _services.log.Error("Outbox entry " + std::to_string(record.id) + " has a body this app cannot read: " +
                          body.error);
    } else {
      entry.activity = *body.value;
    }
    entry.activity.operation = record.kind;
    entry.record = std::move(record);
    _entries.push_back(std::move(entry));
  }
}

// Leaves _passing and _requestOut alone: the reply still out finds no entry and calls Step, which
// sees the closed session and ends the pass with SESSION_EXPIRED.
void Outbox::CloseSession() {
  _open = false;
  _entries.clear();
  _released.clear();
  _atOnce.clear();
  _refusedKeys = {};
  Changed();
}

std::int64_t Outbox::Enqueue(Operations kind, const std::string& formPayload, int product, const Decimal& price,
                             int units, int woPickup) {
  if (!_open) OpenSession();
  const Payload::FormPayload parts = Payload::SplitFormPayload(formPayload);
  Platform::OutboxRecord record;
  record.driver = _driver;
  record.server = _server;
  record.kind = static_cast<int>(kind);
  record.body = _api.RegistrationBody(kind, parts.stored, product, price, units, woPickup);
  if (record.body.empty()) return 0;
  // Only a photo taken for it: a reference to one the server holds names none.
  if (!Payload::NamesStoredPhoto(parts.attachment)) {
    if (auto photo = Payload::ReadAttachmentReference(parts.attachment)) record.photo = photo->fileName;
  }
  record.localTime = FormatDate(_services.clock.Now(), DateFormat::ServerDateTime);
  // Forget builds the same text, and the two must stay alike. The local time is left out, so the
  // registration can still match when saved again minutes later.
  const std::string fingerprint = record.body + "\n" + record.photo;
  const bool sameAsRefused = !_refusedKeys.key.empty() && _refusedKeys.fingerprint == fingerprint;
  record.key = sameAsRefused ? _refusedKeys.key : NewIdempotencyKey();
  if (record.photo.empty()) {
    record.photoKey.clear();
  } else {
    record.photoKey = sameAsRefused && !_refusedKeys.photoKey.empty() ? _refusedKeys.photoKey : NewIdempotencyKey();
  }
  record.state = static_cast<int>(State::Waiting);
  const bool nothingWaits = WaitingCount() == 0 && !_passing;
  if (!_services.outbox.Add(record)) {
    _services.log.Error("A new operation could not be written to the outbox");
    return 0;
  }
  // Only the next save can be the retry of the refused one.
  _refusedKeys = {};
  OutboxEntry entry;
  entry.record = record;
  if (auto body = Models::ParseJson<Models::Activity>(record.body)) entry.activity = *body.value;
  if (nothingWaits) _atOnce.insert(record.id);
  _entries.push_back(std::move(entry));
  Changed();
  return record.id;
}

// The pointer goes into _entries and holds only until an entry is added or removed; the reply
// callbacks therefore keep the id and look the entry up again.
const OutboxEntry* Outbox::Find(std::int64_t id) const {
  auto it = std::find_if(_entries.begin(), _entries.end(), [id](const OutboxEntry& e) { return e.Id() == id; });
  return it == _entries.end() ? nullptr : &*it;
}

OutboxEntry* Outbox::FindEntry(std::int64_t id) { return const_cast<OutboxEntry*>(std::as_const(*this).Find(id)); }

int Outbox::WaitingCount() const {
  return static_cast<int>(std::count_if(_entries.begin(), _entries.end(), [](const OutboxEntry& e) { return e.Waits(); }));
}

bool Outbox::Expired(const OutboxEntry& entry) const {
  if (_released.count(entry.Id()) != 0) return false;
  // Made on 1 June at 10:00, an entry expires just after 7 June at 10:00.
  const auto made = ParseDate(entry.record.localTime, DateFormat::ServerDateTime);
  // A time that cannot be read is no reason to hold the entry back.
  return made && made->AddDays(kSendByItselfDays) < _services.clock.Now();
}

// A waiting sale of 3 units and a waiting load of 10 of the same product give 3 - 10 = -7. Refused
// entries do not count.
std::int64_t Outbox::PendingTaken(int product) const {
  std::int64_t taken = 0;
  for (const OutboxEntry& entry : _entries) {
    // A registration the server took is in the vehicle's counters already.
    if (entry.GetState() == State::Waiting) taken += Taken(entry.activity, product);
  }
  return taken;
}

bool Outbox::Discard(std::int64_t id) {
  const OutboxEntry* entry = Find(id);
  if (entry == nullptr || id == _inFlight) return false;
  // The store goes first: if it fails, the entry and its photo file stay as they were, so no
  // record is left naming a deleted file.
  if (!_services.outbox.Remove(id)) {
    _services.log.Error("Outbox entry " + std::to_string(id) + " could not be discarded");
    return false;
  }
  if (entry->HasPhoto()) _services.files.Remove(entry->record.photo);
  _services.log.Info("Outbox entry " + std::to_string(id) + " discarded");
  _entries.erase(_entries.begin() + (entry - _entries.data()));
  Changed();
  return true;
}

// Starts no pass, and the release lives in memory only: opening or closing the session drops it.
void Outbox::SendAnyway(std::int64_t id) {
  if (Find(id) == nullptr) return;
  _released.insert(id);
  Changed();
}

void Outbox::Forget(std::int64_t id) {
  const OutboxEntry* entry = Find(id);
  if (entry == nullptr || id == _inFlight) return;
  // Copied before the erase below destroys the entry. Unlike in Discard, the photo file stays for
  // a second save, and the entry leaves the queue even when the store fails to remove its record.
  _refusedKeys = {entry->record.body + "\n" + entry->record.photo, entry->record.key, entry->record.photoKey};
  if (!_services.outbox.Remove(id)) _services.log.Error("Outbox entry " + std::to_string(id) + " could not be removed");
  _entries.erase(_entries.begin() + (entry - _entries.data()));
  Changed();
}

void Outbox::OnChange(std::function<void()> listener) { _listeners.push_back(std::move(listener)); }

// Runs the listeners inside the caller, and SendOperation and SendPhoto still use a reference into
// _entries afterwards. A listener must therefore not add or remove entries, nor register another
// listener.
void Outbox::Changed() {
  for (const auto& listener : _listeners) listener();
}

// ---- The sender ------------------------------------------------------------------

bool Outbox::MaySend(const OutboxEntry& entry) const { return entry.Waits() && !Expired(entry); }

// These failures say nothing about the entry itself and would likely meet the next one too, so it
// keeps its state; any other error marks it refused.
bool Outbox::StopsThePass(ErrorCodes code) {
  return code == ErrorCodes::NO_CONNECTION || code == ErrorCodes::SESSION_EXPIRED;
}

// A caller that joins gets the totals of the whole pass. When the sender is free and has nothing
// to send, done runs before SendPass returns.
void Outbox::SendPass(PassCallback done) {
  if (done) _passDone.push_back(std::move(done));
  if (_passing) return;
  _passing = true;
  _pass = {};
  Step();
}

void Outbox::Step() {
  if (!_passing || _requestOut) return;
  if (!_open) {
    EndPass(true, ErrorCodes::SESSION_EXPIRED, {});
    return;
  }
  if (_controllerBusy) {
    _parked = true;
    return;
  }
  // Searches from the front each time, because entries may come and go while a request is out. An
  // entry whose registration was just taken is found again, now for its photo.
  auto next = std::find_if(_entries.begin(), _entries.end(), [this](const OutboxEntry& e) { return MaySend(e); });
  if (next == _entries.end()) {
    EndPass(false, ErrorCodes::NO_ERROR, {});
    return;
  }
  if (next->GetState() == State::Waiting) {
    SendOperation(*next);
  } else {
    SendPhoto(*next);
  }
}

bool Outbox::SentAtOnce(const OutboxEntry& entry) {
  // The erase uses up the mark, so a repeat of the same entry gets false here.
  if (_atOnce.erase(entry.Id()) == 0) return false;
  // Only right after it was saved: one first sent much later goes with its time.
  const auto made = ParseDate(entry.record.localTime, DateFormat::ServerDateTime);
  // Saved at 10:00:00, it counts as at once at 10:00:59 but not at 10:01:00; an unreadable time
  // gives false.
  return made && _services.clock.Now() < made->AddSeconds(kAtOnceSeconds);
}

void Outbox::SendOperation(OutboxEntry& entry) {
  const std::int64_t id = entry.Id();
  const bool atOnce = SentAtOnce(entry);
  const std::string body = atOnce ? entry.record.body : WithActivityDate(entry.record.body, entry.record.localTime);
  // Set before Changed, so listeners already see the entry in flight and Discard and Forget leave
  // it alone.
  _requestOut = true;
  _inFlight = id;
  Changed();
  std::weak_ptr<const bool> alive = _alive;
  _api.SendRegistration(body, entry.record.key,
                        [this, alive, id](ErrorCodes code, const std::string& text, int activityId) {
                          // The outbox may be gone when the reply comes, so this test stands
                          // before any use of its members.
                          if (alive.expired()) return;
                          RequestEnded();
                          OutboxEntry* entry = FindEntry(id);
                          if (entry == nullptr) {
                            Step();
                            return;
                          }
                          if (code == ErrorCodes::NO_ERROR) {
                            ++_pass.sent;
                            if (!entry->HasPhoto()) {
                              Sent(id);
                            } else if (activityId < 1) {
                              // The registration was taken, but without an id its photo has no
                              // operation to go to. The pass then counts one sent and one refused.
                              Refused(id, State::PhotoRefused, ErrorCodes::ERROR_NOT_EXPECTED, text);
                            } else {
                              entry->record.state = static_cast<int>(State::PhotoWaiting);
                              entry->record.activityId = activityId;
                              // Were this lost, the next run sends the registration again
                              // under its key and gets the server's first answer.
                              if (!_services.outbox.Update(entry->record)) {
                                _services.log.Error("Outbox entry " + std::to_string(id) + " could not be updated");
                              }
                              Changed();
                            }
                          } else if (StopsThePass(code)) {
                            EndPass(true, code, text);
                            return;
                          } else {
                            Refused(id, State::Refused, code, text);
                          }
                          Step();
                        });
}

void Outbox::SendPhoto(OutboxEntry& entry) {
  const std::int64_t id = entry.Id();
  _requestOut = true;
  _inFlight = id;
  Changed();
  std::weak_ptr<const bool> alive = _alive;
  _api.SendPhoto(static_cast<int>(entry.record.activityId), entry.record.photo, entry.record.photoKey,
                 [this, alive, id](ErrorCodes code, const std::string& text) {
                   if (alive.expired()) return;
                   RequestEnded();
                   if (FindEntry(id) != nullptr) {
                     if (code == ErrorCodes::NO_ERROR) {
                       ++_pass.sent;
                       Sent(id);
                     } else if (StopsThePass(code)) {
                       EndPass(true, code, text);
                       return;
                     } else {
                       Refused(id, State::PhotoRefused, code, text);
                     }
                   }
                   Step();
                 });
}

void Outbox::RequestEnded() {
  _requestOut = false;
  _inFlight = 0;
  std::vector<std::function<void()>> starts;
  // Swapped out first, because a start may add to _waitingStarts while the loop runs. A start that
  // marks the controller busy makes the next Step park.
  starts.swap(_waitingStarts);
  for (const auto& start : starts) start();
  // Work waiting for a free moment, unless the pass goes on itself.
  if (!_passing) RunWhenFree();
}

void Outbox::Sent(std::int64_t id) {
  // Were this lost, the next run sends it again under its key and the
  // server answers with its first answer.
  if (!_services.outbox.Remove(id)) _services.log.Error("Outbox entry " + std::to_string(id) + " could not be removed");
  _entries.erase(std::remove_if(_entries.begin(), _entries.end(), [id](const OutboxEntry& e) { return e.Id() == id; }),
                 _entries.end());
  Changed();
}

void Outbox::Refused(std::int64_t id, State state, ErrorCodes code, const std::string& why) {
  OutboxEntry* entry = FindEntry(id);
  if (entry == nullptr) return;
  ++_pass.refused;
  entry->refusalCode = code;
  _services.log.Warning("Outbox entry " + std::to_string(id) + " refused by the server");
  entry->record.state = static_cast<int>(state);
  entry->record.refusal = why;
  // If this write fails, the refusal holds in memory only, and the next Load brings back the state
  // stored before.
  if (!_services.outbox.Update(entry->record)) {
    _services.log.Error("Outbox entry " + std::to_string(id) + " could not be updated");
  }
  Changed();
}

void Outbox::EndPass(bool stopped, ErrorCodes error, const std::string& message) {
  _passing = false;
  _parked = false;
  _pass.stopped = stopped;
  _pass.error = error;
  _pass.message = message;
  // Copied, with the callbacks swapped out, before any is called: a callback may start a new pass,
  // which resets _pass and fills _passDone.
  const PassResult result = _pass;
  std::vector<PassCallback> done;
  done.swap(_passDone);
  Changed();
  for (const auto& callback : done) callback(result);
  RunWhenFree();
}

void Outbox::Synchronise(ApiCallback done) {
  WhenFree([this, done = std::move(done)] {
    // _inFlight stays 0 here since no entry is being sent, yet _requestOut holds back a pass
    // started meanwhile.
    _requestOut = true;
    std::weak_ptr<const bool> alive = _alive;
    _api.UpdateStorages([this, alive, done](ErrorCodes code, const std::string& text) {
      if (alive.expired()) return;
      RequestEnded();
      // A pass started while this was out goes on now.
      if (_passing) Step();
      if (done) done(code, text);
    });
  });
}

void Outbox::WhenFree(std::function<void()> work) {
  _whenFree.push_back(std::move(work));
  RunWhenFree();
}

// Each work leaves the list before it runs, since it may queue more. One that sends a request sets
// _requestOut, which ends the loop until the reply. Queued work goes before a parked pass.
void Outbox::RunWhenFree() {
  while (!_controllerBusy && !_requestOut && !_whenFree.empty()) {
    auto work = std::move(_whenFree.front());
    _whenFree.erase(_whenFree.begin());
    work();
  }
  if (!_controllerBusy && !_requestOut && _parked) {
    _parked = false;
    Step();
  }
}

// A request of the sender already out is not stopped; the flag only holds back new ones.
void Outbox::SetControllerBusy(bool busy) {
  _controllerBusy = busy;
  if (!busy) RunWhenFree();
}

void Outbox::AfterRequestInFlight(std::function<void()> start) {
  if (_requestOut) {
    _waitingStarts.push_back(std::move(start));
    return;
  }
  start();
}

}  // namespace Velmora
