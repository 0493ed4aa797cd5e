// velmora-devserver: the development and test server of the REST interface.

#include <pthread.h>
#include <signal.h>

#include <cstdio>
#include <exception>
#include <thread>

#include <fmt/format.h>

#include "CommandLine.h"
#include "DevServer.h"

int main(int argc, char** argv) {
  std::string error;
  const auto options = VelmoraDev::CommandLine::Parse(argc, argv, error);
  if (!options) {
    fmt::print(stderr, "velmora-devserver: {}\n(see --help)\n", error);
    return 2;
  }
  if (options->help) {
    fmt::print("{}", VelmoraDev::CommandLine::HelpText(*options));
    return 0;
  }

  // SIGINT and SIGTERM are taken by one thread that stops the listener; every
  // other thread (the request pool included) inherits the blocked mask.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  signal(SIGPIPE, SIG_IGN);

  try {
    VelmoraDev::DevServer server(*options);
    const int port = server.Bind(error);
    if (port < 0) {
      fmt::print(stderr, "velmora-devserver: {}\n", error);
      return 1;
    }
    std::thread stopper([&server, stopSignals] {
      int signal = 0;
      sigwait(&stopSignals, &signal);
      server.Stop();
    });
    fmt::print("listening on {}\n", server.Root());
    std::fflush(stdout);
    const bool served = server.Run();
    // The listener may also end without a signal; wake the stopper then.
    pthread_kill(stopper.native_handle(), SIGTERM);
    stopper.join();
    fmt::print(stderr, "velmora-devserver: stopped\n");
    return served ? 0 : 1;
  } catch (const std::exception& e) {
    fmt::print(stderr, "velmora-devserver: {}\n", e.what());
    return 1;
  }
}
