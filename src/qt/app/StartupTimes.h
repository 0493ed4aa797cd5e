#pragma once

#include <chrono>
#include <string>

namespace Velmora::App {

// Where the start goes, taken by the app itself on the monotonic clock (the
// one every process of the machine shares, so that whoever launched the app
// can tell the time before it too): the libraries loaded and linked (the
// first code of the program), their set-up up to main, Qt's start, the
// app's start-up (adapters, key store, screens, the window's components),
// the first frame and, with a window, its first render pass.
class StartupTimes {
 public:
  using Clock = std::chrono::steady_clock;

  void MainEntered() { _main = Clock::now(); }
  void QtStarted() { _qt = Clock::now(); }
  void AppBuilt() { _app = Clock::now(); }
  void FirstFrame() { _frame = Clock::now(); }
  void FirstRender() { _render = Clock::now(); }

  // One line for the log, milliseconds from one mark to the next; the
  // first mark as milliseconds of the monotonic clock.
  std::string Line() const;

 private:
  Clock::time_point _main{}, _qt{}, _app{}, _frame{}, _render{};
};

}  // namespace Velmora::App
