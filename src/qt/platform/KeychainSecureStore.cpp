/*
 * Keeps named texts in memory and mirrors them to the platform's key store through asynchronous
 * QKeychain jobs. StartLoading reads the keys into _values and ends in LoadFinished, on the last
 * answer or the timeout, whichever comes first; the getters then use memory alone. A change
 * updates _values, then starts a job through Write, and _pending counts the jobs until
 * WriteFinished. A failure while reading turns _available off, after which changes stay in memory.
 * Answers need a running event loop, so Load and Flush run a local one.
 */
#include "qt/platform/KeychainSecureStore.h"

#include <QEventLoop>
#include <QObject>
#include <QTimer>
#include <qt6keychain/keychain.h>

#include "core/Text.h"
#include "qt/platform/QtStrings.h"

namespace Velmora::QtPlatform {

KeychainSecureStore::KeychainSecureStore(std::vector<std::string> keys, Log& log)
    : _keys(std::move(keys)), _log(log), _context(std::make_unique<QObject>()) {}

// Defined here because the header only forward-declares QObject, and unique_ptr needs the full
// type to delete it.
KeychainSecureStore::~KeychainSecureStore() = default;

void KeychainSecureStore::StartLoading(std::function<void()> loaded, int timeoutMs) {
  _whenLoaded = std::move(loaded);
  // The full count is set before a job starts, so an early answer cannot reach zero while keys are
  // still to be asked for. With 3 keys the third answer ends the loading.
  _unread = static_cast<int>(_keys.size());
  if (_unread == 0) {
    QTimer::singleShot(0, _context.get(), [this] { LoadFinished(); });
    return;
  }
  _reading = std::make_unique<QObject>();  // drops answers that arrive after the time is up
  for (const std::string& key : _keys) {
    auto* job = new QKeychain::ReadPasswordJob(kService);
    job->setInsecureFallback(false);
    job->setKey(ToQString(key));
    QObject::connect(job, &QKeychain::Job::finished, _reading.get(), [this, key](QKeychain::Job* done) {
      const auto error = done->error();
      // A key the store does not hold counts as answered but gets no entry, so Has returns false
      // and the getters return their fallback.
      if (error == QKeychain::NoError) {
        _values[key] = ToStd(static_cast<QKeychain::ReadPasswordJob*>(done)->textData());
      } else if (error != QKeychain::EntryNotFound) {
        MarkUnavailable(ToStd(done->errorString()));
      }
      if (--_unread == 0) LoadFinished();
    });
    job->start();
  }
  QTimer::singleShot(timeoutMs, _reading.get(), [this] {
    if (_loaded) return;
    MarkUnavailable("no answer from the key store");
    LoadFinished();
  });
}

void KeychainSecureStore::LoadFinished() {
  // The last answer and the timeout both lead here; the flag lets the first one through, so the
  // callback runs once.
  if (_loaded) return;
  _loaded = true;
  // Later answers go nowhere (the connections go with their context, once
  // the answer being handled has returned).
  if (_reading) _reading.release()->deleteLater();
  if (auto loaded = std::move(_whenLoaded)) loaded();
}

void KeychainSecureStore::Load(int timeoutMs) {
  QEventLoop loop;
  StartLoading([&loop] { loop.quit(); }, timeoutMs);
  // quit() does nothing to a loop that is not running yet, so exec is entered only while loading
  // is unfinished.
  if (!_loaded) loop.exec();
}

bool KeychainSecureStore::Has(const std::string& key) const { return _values.count(key) != 0; }

int KeychainSecureStore::GetInt(const std::string& key, int fallback) const {
  auto it = _values.find(key);
  if (it == _values.end()) return fallback;
  const auto parsed = Text::ParseInt32(it->second);
  return parsed ? *parsed : fallback;
}

std::string KeychainSecureStore::GetText(const std::string& key, const std::string& fallback) const {
  auto it = _values.find(key);
  return it == _values.end() ? fallback : it->second;
}

void KeychainSecureStore::SetInt(const std::string& key, int value) { SetText(key, std::to_string(value)); }

void KeychainSecureStore::SetText(const std::string& key, const std::string& value) {
  auto it = _values.find(key);
  // An unchanged value starts no job, which spares the key store a round trip.
  if (it != _values.end() && it->second == value) return;
  _values[key] = value;
  Write(key, value);
}

void KeychainSecureStore::Remove(const std::string& key) {
  if (_values.erase(key) == 0) return;
  Write(key, std::nullopt);
}

void KeychainSecureStore::Commit() {}

bool KeychainSecureStore::Flush(int timeoutMs) {
  if (_pending == 0) return true;
  QEventLoop loop;
  _flushLoop = &loop;
  // The loop is the timer's context, so a timeout still due when the writes finish first goes away
  // with it.
  QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
  loop.exec();
  _flushLoop = nullptr;
  if (_pending > 0) {
    _log.Warning("Key store: " + std::to_string(_pending) + " write(s) still pending");
    return false;
  }
  return true;
}

void KeychainSecureStore::Write(const std::string& key, const std::optional<std::string>& value) {
  if (!_available) return;  // kept in memory for this run
  QKeychain::Job* job = nullptr;
  if (value) {
    auto* write = new QKeychain::WritePasswordJob(kService);
    write->setTextData(ToQString(*value));
    job = write;
  } else {
    job = new QKeychain::DeletePasswordJob(kService);
  }
  job->setInsecureFallback(false);
  job->setKey(ToQString(key));
  QObject::connect(job, &QKeychain::Job::finished, _context.get(),
                   [this, key](QKeychain::Job* done) { WriteFinished(done, key); });
  // Counted before the job starts, so that its WriteFinished always has something to take off.
  ++_pending;
  // The key store runs jobs one at a time in the order they were started, so
  // a later change of a key always wins.
  job->start();
}

void KeychainSecureStore::WriteFinished(QKeychain::Job* job, const std::string& key) {
  --_pending;
  const auto error = job->error();
  // Deleting a key the store does not hold is no failure.
  if (error != QKeychain::NoError && error != QKeychain::EntryNotFound) {
    _log.Warning("Key store: writing " + key + " failed: " + ToStd(job->errorString()));
  }
  if (_pending == 0 && _flushLoop != nullptr) _flushLoop->quit();
}

void KeychainSecureStore::MarkUnavailable(const std::string& reason) {
  if (!_available) return;
  _available = false;
  _log.Warning("Key store not available (" + reason + "); the session is kept for this run only");
}

}  // namespace Velmora::QtPlatform
