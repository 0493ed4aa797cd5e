/*
 * Runs the dev server binary for a test, with its stdout on a pipe and its stderr in a temporary
 * log file. The constructor blocks until the first stdout line arrives, and that line supplies
 * both the port and the root address. Stop ends and reaps the child. The destructor calls it
 * before closing the pipe and deleting the log, so the log has to be read while the object lives.
 */
#include "DevServerProcess.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

DevServerProcess::DevServerProcess(const std::vector<std::string>& args) {
  char logTemplate[] = "/tmp/velmora-devserver-test-log-XXXXXX";
  const int logFd = mkstemp(logTemplate);
  if (logFd < 0) return;
  _logPath = logTemplate;
  int pipeFds[2];
  if (pipe(pipeFds) != 0) {
    close(logFd);
    return;
  }
  std::vector<std::string> argv = {VELMORA_DEVSERVER_PATH};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> cargs;
  for (auto& a : argv) cargs.push_back(a.data());
  cargs.push_back(nullptr);

  _pid = fork();
  if (_pid == 0) {
    dup2(pipeFds[1], STDOUT_FILENO);
    dup2(logFd, STDERR_FILENO);
    close(pipeFds[0]);
    close(pipeFds[1]);
    close(logFd);
    execv(cargs[0], cargs.data());
    // Reached only if execv failed. _exit skips the exit handlers and stdio flushing inherited
    // from the test process.
    _exit(127);
  }
  // With the parent's copy closed, read returns 0 once the child's end is gone, which ends the
  // wait below before its 20 seconds are up.
  close(pipeFds[1]);
  close(logFd);
  _stdout = pipeFds[0];
  if (_pid < 0) return;

  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  std::string line;
  while (line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
    pollfd p{_stdout, POLLIN, 0};
    if (poll(&p, 1, 100) <= 0) continue;
    char buffer[256];
    const auto n = read(_stdout, buffer, sizeof buffer);
    if (n <= 0) break;
    line.append(buffer, static_cast<std::size_t>(n));
  }
  _firstLine = line.substr(0, line.find('\n'));
  std::smatch match;
  if (std::regex_match(_firstLine, match, std::regex(R"(listening on https?://127\.0\.0\.1:(\d+)/)"))) {
    _port = std::stoi(match[1].str());
  }
}

DevServerProcess::~DevServerProcess() {
  Stop();
  if (_stdout >= 0) close(_stdout);
  if (!_logPath.empty()) unlink(_logPath.c_str());
}

std::string DevServerProcess::Log() const {
  std::ifstream in(_logPath);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

std::string DevServerProcess::Root() const {
  // The first line is "listening on <root>".
  const std::string prefix = "listening on ";
  return _firstLine.rfind(prefix, 0) == 0 ? _firstLine.substr(prefix.size()) : std::string();
}

int DevServerProcess::Stop() {
  // After one Stop the pid is -1, and kill with -1 would signal every process the user may reach,
  // so the destructor's call must end here.
  if (_pid <= 0) return -1;
  kill(_pid, SIGTERM);
  int status = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (waitpid(_pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(_pid, SIGKILL);
      waitpid(_pid, &status, 0);
      _pid = -1;
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  _pid = -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
