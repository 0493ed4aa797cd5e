#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "TempDir.h"

namespace Velmora::E2e {

// velmora-devserver on a free loopback port (--port 0 is added): started
// with the given options, its root read from its first line, stopped with
// SIGTERM when this object goes.
class DevServer {
 public:
  DevServer(const std::string& program, const std::vector<std::string>& options);
  ~DevServer();

  bool Started() const { return !_root.empty(); }
  // "http://127.0.0.1:PORT/"
  const std::string& Root() const { return _root; }
  const std::string& FirstLine() const { return _firstLine; }
  // Its request log so far (stderr): one line per request.
  std::string Log() const;
  int Stop();

 private:
  TempDir _dir{"velmora-devserver"};
  std::unique_ptr<ChildProcess> _process;
  std::string _firstLine;
  std::string _root;
};

}  // namespace Velmora::E2e
