#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ChildProcess.h"

namespace Velmora::E2e {

// The velmora app under automation (--automation is added): each request
// is one JSON line on its stdin, each answer one line on its stdout. With a
// window it renders offscreen (QT_QPA_PLATFORM=offscreen), so screenshots
// work on machines without a display.
class AppSession {
 public:
  using Json = nlohmann::json;

  struct Options {
    std::string program;
    std::vector<std::string> args;  // --data, --prod-root, ...
    bool window = false;            // otherwise --headless
    std::string logPath;            // the app's stderr; empty: /dev/null
  };

  explicit AppSession(Options options);
  ~AppSession();

  bool Started() const { return _process && _process->Started(); }
  // The app's process id (its /proc entry tells its memory).
  pid_t Pid() const { return _process ? _process->Pid() : -1; }

  // Sends the request with the next id and returns the answer; an answer
  // with "ok": false and a "harness: ..." error when none came in time.
  Json Request(Json request, std::chrono::milliseconds timeout = std::chrono::seconds(40));
  // A raw line, for malformed requests; the next answer line.
  Json RequestLine(const std::string& line, std::chrono::milliseconds timeout = std::chrono::seconds(10));

  Json Get(const std::string& path);
  Json Tap(const std::string& path);
  Json Type(const std::string& path, const std::string& text);
  Json WaitFor(const std::string& path, bool active, double timeoutSeconds = 15);
  Json WaitForText(const std::string& path, const std::string& text, double timeoutSeconds = 15);
  Json Wait(double seconds);
  Json Screenshot(const std::string& file);

  // Closes the app's stdin.
  void CloseInput() { _process->CloseStdin(); }
  // "quit", then the exit status (-1 when it did not end in time).
  int Quit();
  // The exit status once the app ends by itself.
  int WaitForExit(std::chrono::milliseconds timeout = std::chrono::seconds(15));

  // The text of a node, or empty.
  std::string Text(const std::string& path);
  // Active in hierarchy; false for a node that does not exist.
  bool Active(const std::string& path);

 private:
  std::unique_ptr<ChildProcess> _process;
  long _nextId = 1;
};

}  // namespace Velmora::E2e
