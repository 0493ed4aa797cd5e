#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

// The real velmora-devserver as a child process: started with the given
// options, its first stdout line read for the port, stopped with SIGTERM.
class DevServerProcess {
 public:
  explicit DevServerProcess(const std::vector<std::string>& args);
  ~DevServerProcess();
  DevServerProcess(const DevServerProcess&) = delete;
  DevServerProcess& operator=(const DevServerProcess&) = delete;

  bool Started() const { return _port > 0; }
  int Port() const { return _port; }
  const std::string& FirstLine() const { return _firstLine; }
  // Everything the server wrote to stderr so far (its request log: one
  // "METHOD /path status" line per request).
  std::string Log() const;
  // The scheme, host and port with a trailing slash, as the client's roots.
  std::string Root() const;
  // SIGTERM, then the exit status (-1 when it had to be killed).
  int Stop();

 private:
  pid_t _pid = -1;
  int _stdout = -1;
  int _port = 0;
  std::string _firstLine;
  std::string _logPath;
};
