/*
 * Launches the server program through ChildProcess and learns its address from the first line it
 * prints. Its stderr goes to a file in _dir, which Log reads back.
 */
#include "DevServer.h"

#include <fstream>
#include <regex>
#include <sstream>

namespace Velmora::E2e {

DevServer::DevServer(const std::string& program, const std::vector<std::string>& options) {
  ChildProcess::Options child;
  child.argv = {program, "--port", "0"};
  child.argv.insert(child.argv.end(), options.begin(), options.end());
  child.stderrPath = _dir.File("server.log");
  _process = std::make_unique<ChildProcess>(std::move(child));
  if (!_process->Started()) return;
  _process->CloseStdin();
  if (!_process->ReadLine(_firstLine, std::chrono::seconds(20))) return;
  std::smatch match;
  // The whole line must match; otherwise _root stays empty and Started() reports false, even if
  // the process is running.
  if (std::regex_match(_firstLine, match, std::regex(R"(listening on (https?://127\.0\.0\.1:\d+/))"))) {
    _root = match[1].str();
  }
}

DevServer::~DevServer() { Stop(); }

std::string DevServer::Log() const {
  std::ifstream in(_dir.File("server.log"));
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

int DevServer::Stop() { return _process ? _process->Stop() : -1; }

}  // namespace Velmora::E2e
