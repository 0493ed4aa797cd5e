#pragma once

#include <functional>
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

  // Starts reading every key; `loaded` runs from the event loop once all
  // have answered or the time is up. Nothing may read or change the store
  // before: the app starts it first thing and lets its frames run only then
  // (the first one aside), so that the key store's round trips go on while
  // the app is being built and shown.
  void StartLoading(std::function<void()> loaded, int timeoutMs = 5000);
  bool IsLoaded() const { return _loaded; }
  // The same, run to its end with a local event loop: at start-up (the
  // application object exists), before the app's event loop runs.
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
  void LoadFinished();

  std::unique_ptr<QObject> _context;  // connections to jobs end with the store
  std::unique_ptr<QObject> _reading;  // the reads' connections, until they are done
  std::function<void()> _whenLoaded;
  int _unread = 0;
  bool _loaded = false;
  QEventLoop* _flushLoop = nullptr;
  int _pending = 0;
  bool _available = true;
};

}  // namespace Velmora::QtPlatform
