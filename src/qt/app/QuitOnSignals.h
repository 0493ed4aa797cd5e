#pragma once

#include <memory>

class QSocketNotifier;

namespace Velmora::App {

// Turns SIGINT and SIGTERM into a normal quit of the event loop, so that
// Ctrl-C in a terminal (or a demo script stopping the app) still hands the
// session keys to the key store before the app ends.
class QuitOnSignals {
 public:
  QuitOnSignals();
  ~QuitOnSignals();
  QuitOnSignals(const QuitOnSignals&) = delete;
  QuitOnSignals& operator=(const QuitOnSignals&) = delete;

 private:
  std::unique_ptr<QSocketNotifier> _notifier;
};

}  // namespace Velmora::App
