#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Log.h"
#include "platform/SecureStore.h"

class QEventLoop;
class QObject;

namespace QKeychain {
class Job;
}

namespace Velmora::QtPlatform {

// The session keys in the platform's key store (service "velmora"). Values
// are read once by Load and then served from memory; every change is handed
// to the key store at once. When no key store can be reached the values live
// in memory for this run only: nothing is ever written in plain text.
class KeychainSecureStore final : public Platform::SecureStore {
 public:
  KeychainSecureStore(std::vector<std::string> keys, Log& log);
  ~KeychainSecureStore() override;

  // Reads every key. Runs a local event loop until all have answered or the
  // time is up, so call it at start-up (the application object exists),
  // before the app's event loop runs.
  void Load(int timeoutMs = 5000);

  bool Has(const std::string& key) const override;
  int GetInt(const std::string& key, int fallback = 0) const override;
  std::string GetText(const std::string& key, const std::string& fallback = {}) const override;
  void SetInt(const std::string& key, int value) override;
  void SetText(const std::string& key, const std::string& value) override;
  void Remove(const std::string& key) override;
  // Writes start as soon as a value changes, so there is nothing left to hand
  // over; kept for the interface.
  void Commit() override;

  // Waits (local event loop) until every write has finished; false when some
  // were still pending after the time. Call it when the app is about to quit.
  bool Flush(int timeoutMs);

  bool IsAvailable() const override { return _available; }
  int PendingWrites() const { return _pending; }

  static constexpr const char* kService = "velmora";

 private:
  void Write(const std::string& key, const std::optional<std::string>& value);
  void WriteFinished(QKeychain::Job* job, const std::string& key);
  void MarkUnavailable(const std::string& reason);

  std::vector<std::string> _keys;
  Log& _log;
  std::map<std::string, std::string> _values;
  std::unique_ptr<QObject> _context;  // connections to jobs end with the store
  QEventLoop* _flushLoop = nullptr;
  int _pending = 0;
  bool _available = true;
};

}  // namespace Velmora::QtPlatform
