#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

namespace Velmora::E2e {

// A program run as a child: its stdin and stdout are pipes of ours, its
// stderr goes to a file. The child is killed if it still runs when this
// object goes.
class ChildProcess {
 public:
  struct Options {
    std::vector<std::string> argv;  // argv[0] is the program's path
    // Added to (or replacing in) the environment; an empty value removes it.
    std::vector<std::pair<std::string, std::string>> env;
    std::string stderrPath;  // empty: /dev/null
  };

  explicit ChildProcess(Options options);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool Started() const { return _pid > 0; }
  pid_t Pid() const { return _pid; }

  bool WriteLine(const std::string& line);
  void CloseStdin();
  // The next line of stdout (without its line break); false when none came
  // in time or stdout ended.
  bool ReadLine(std::string& line, std::chrono::milliseconds timeout);

  // Waits for the exit; its status, 128 + signal, or -1 when it did not end
  // in time (it keeps running).
  int Wait(std::chrono::milliseconds timeout);
  bool Exited() const { return _exited; }
  // SIGTERM, then SIGKILL after `grace`; the exit status as Wait gives it.
  int Stop(std::chrono::milliseconds grace = std::chrono::seconds(5));

 private:
  pid_t _pid = -1;
  int _stdin = -1;
  int _stdout = -1;
  std::string _buffer;
  bool _exited = false;
  int _status = -1;
};

}  // namespace Velmora::E2e
