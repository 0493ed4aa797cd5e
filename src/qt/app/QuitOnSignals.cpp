/*
 * Lets a signal end the app through its event loop: the handler writes a byte to one end of a
 * socket pair, and the notifier on the other end calls quit. The descriptors are global because a
 * handler gets no object, so only one instance may exist at a time.
 */
#include "qt/app/QuitOnSignals.h"

#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>

namespace Velmora::App {
namespace {

int g_fds[2] = {-1, -1};

// Only async-signal-safe work here: one byte to the event loop.
void OnSignal(int) {
  const char byte = 1;
  [[maybe_unused]] const auto ignored = ::write(g_fds[1], &byte, 1);
}

}  // namespace

QuitOnSignals::QuitOnSignals() {
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_fds) != 0) return;
  _notifier = std::make_unique<QSocketNotifier>(g_fds[0], QSocketNotifier::Read);
  QObject::connect(_notifier.get(), &QSocketNotifier::activated, _notifier.get(), [this] {
    char byte;
    [[maybe_unused]] const auto ignored = ::read(g_fds[0], &byte, 1);
    QCoreApplication::quit();
  });
  // Installed last, once the descriptors the handler writes to exist.
  struct sigaction action = {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

QuitOnSignals::~QuitOnSignals() {
  // Default handling returns first, so no handler writes to a closed descriptor.
  signal(SIGINT, SIG_DFL);
  signal(SIGTERM, SIG_DFL);
  _notifier.reset();
  for (int& fd : g_fds) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
}

}  // namespace Velmora::App
