/*
 * Formats the marks of a start as one log line, each phase being the difference between two
 * neighbouring marks, the earliest of them stamped here before main runs.
 */
#include "qt/app/StartupTimes.h"

#include <fmt/format.h>

namespace Velmora::App {
namespace {

// Its constexpr constructor makes this constant-initialised, so no later initialiser overwrites
// the stamp.
StartupTimes::Clock::time_point loaded;

void StampLoaded(int, char**, char**) { loaded = StartupTimes::Clock::now(); }

// The program's pre-initialisers run once every library is loaded and
// relocated, before any of their initialisers.
__attribute__((section(".preinit_array"), used)) void (*const stampLoaded)(int, char**, char**) = &StampLoaded;

double Ms(StartupTimes::Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

}  // namespace

std::string StartupTimes::Line() const {
  std::string line = fmt::format(
      "Start-up: libraries loaded at {:.3f} ms of the monotonic clock; their set-up {:.1f} ms, Qt {:.1f} ms, "
      "the app {:.1f} ms, the first frame {:.1f} ms",
      Ms(loaded.time_since_epoch()), Ms(_main - loaded), Ms(_qt - _main), Ms(_app - _qt), Ms(_frame - _app));
  // Unset without a window, which leaves the render out.
  if (_render != Clock::time_point{}) line += fmt::format(", its first render {:.1f} ms", Ms(_render - _frame));
  return line;
}

}  // namespace Velmora::App
