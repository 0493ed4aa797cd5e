#pragma once

#include <algorithm>
#include <vector>

#include "platform/OutboxStore.h"

namespace Velmora::Fakes {

// The outbox store in memory. `writable` false makes every write fail, as a
// full or read-only disk would.
class FakeOutboxStore final : public Platform::OutboxStore {
 public:
  std::vector<Platform::OutboxRecord> Records() override {
    ++reads;
    return records;
  }
  bool Add(Platform::OutboxRecord& record) override {
    if (!writable) return false;
    record.id = ++_lastId;
    records.push_back(record);
    return true;
  }
  bool Update(const Platform::OutboxRecord& record) override {
    if (!writable) return false;
    auto it = Find(record.id);
    if (it == records.end()) return false;
    *it = record;
    return true;
  }
  bool Remove(std::int64_t id) override {
    if (!writable) return false;
    auto it = Find(id);
    if (it == records.end()) return false;
    records.erase(it);
    return true;
  }

  // What a store kept from an earlier run: given an id as Add would.
  void Put(Platform::OutboxRecord record) {
    record.id = ++_lastId;
    records.push_back(std::move(record));
  }

  std::vector<Platform::OutboxRecord> records;
  bool writable = true;
  int reads = 0;

 private:
  std::vector<Platform::OutboxRecord>::iterator Find(std::int64_t id) {
    return std::find_if(records.begin(), records.end(), [id](const auto& r) { return r.id == id; });
  }

  std::int64_t _lastId = 0;
};

}  // namespace Velmora::Fakes
