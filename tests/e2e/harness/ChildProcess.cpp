/*
 * Starts a program with fork and execve and exchanges text lines with it through two pipes. The
 * constructor does all the setup, and a failure there leaves _pid without a positive value, so
 * Started() is false. ReadLine keeps bytes that arrived beyond the current line in _buffer for the
 * next call. Stop, also used by the destructor, relies on Wait, which records the exit in _exited
 * and _status because a child can be reaped only once.
 */
#include "ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <thread>

extern char** environ;

namespace Velmora::E2e {
namespace {

// The map keeps one value per name, so a change replaces an inherited entry instead of duplicating
// it. Splitting at the first '=' keeps later ones: "A=b=c" becomes A with "b=c".
std::vector<std::string> Environment(const std::vector<std::pair<std::string, std::string>>& changes) {
  std::map<std::string, std::string> values;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    const auto eq = text.find('=');
    if (eq != std::string::npos) values[text.substr(0, eq)] = text.substr(eq + 1);
  }
  for (const auto& [name, value] : changes) {
    if (value.empty()) {
      values.erase(name);
    } else {
      values[name] = value;
    }
  }
  std::vector<std::string> out;
  for (const auto& [name, value] : values) out.push_back(name + "=" + value);
  return out;
}

}  // namespace

ChildProcess::ChildProcess(Options options) {
  int in[2];
  int out[2];
  // A child that is gone must not take the test down with SIGPIPE.
  signal(SIGPIPE, SIG_IGN);
  // Close-on-exec keeps these descriptors out of other programs started later; an inherited write
  // end would hold back end of file.
  if (pipe2(in, O_CLOEXEC) != 0) return;
  if (pipe2(out, O_CLOEXEC) != 0) {
    close(in[0]);
    close(in[1]);
    return;
  }
  const std::string errPath = options.stderrPath.empty() ? "/dev/null" : options.stderrPath;
  const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);

  // Both pointer arrays are built before the fork, since allocating between fork and exec is
  // unsafe if another thread holds a lock. They point into env and options.argv, which must stay
  // unchanged until execve.
  std::vector<std::string> env = Environment(options.env);
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::vector<char*> argv;
  for (auto& a : options.argv) argv.push_back(a.data());
  argv.push_back(nullptr);

  _pid = fork();
  if (_pid == 0) {
    dup2(in[0], STDIN_FILENO);
    dup2(out[1], STDOUT_FILENO);
    if (err >= 0) dup2(err, STDERR_FILENO);
    close(in[0]);
    close(in[1]);
    close(out[0]);
    close(out[1]);
    execve(argv[0], argv.data(), envp.data());
    // A failed execve shows up as exit status 127, not as a false Started(). _exit skips the exit
    // handlers and stdio buffers copied from the parent.
    _exit(127);
  }
  // With the parent's copy of out[1] open, reading stdout would never reach end of file.
  close(in[0]);
  close(out[1]);
  if (err >= 0) close(err);
  if (_pid < 0) {
    close(in[1]);
    close(out[0]);
    return;
  }
  _stdin = in[1];
  _stdout = out[0];
}

ChildProcess::~ChildProcess() {
  if (_pid > 0 && !_exited) Stop(std::chrono::seconds(3));
  CloseStdin();
  if (_stdout >= 0) close(_stdout);
}

bool ChildProcess::WriteLine(const std::string& line) {
  if (_stdin < 0) return false;
  const std::string data = line + "\n";
  std::size_t done = 0;
  while (done < data.size()) {
    // A pipe may take only part of the data, so the loop resumes at done.
    const ssize_t n = write(_stdin, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

void ChildProcess::CloseStdin() {
  if (_stdin >= 0) close(_stdin);
  _stdin = -1;
}

bool ChildProcess::ReadLine(std::string& line, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (true) {
    // Buffered lines are served before the deadline or the pipe is looked at. After a chunk
    // "a\nb\nc", two calls return "a" and "b", while "c" waits for its newline.
    if (const auto nl = _buffer.find('\n'); nl != std::string::npos) {
      line = _buffer.substr(0, nl);
      _buffer.erase(0, nl + 1);
      return true;
    }
    if (_stdout < 0) return false;
    // Recomputed on each pass, so the timeout covers the whole call and not each chunk.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd p{_stdout, POLLIN, 0};
    const int ready = poll(&p, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return false;
    char chunk[65536];
    const ssize_t n = read(_stdout, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      close(_stdout);
      _stdout = -1;
      continue;
    }
    _buffer.append(chunk, static_cast<std::size_t>(n));
  }
}

int ChildProcess::Wait(std::chrono::milliseconds timeout) {
  if (_pid <= 0) return -1;
  if (_exited) return _status;
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (true) {
    int status = 0;
    const pid_t done = waitpid(_pid, &status, WNOHANG);
    if (done == _pid) {
      _exited = true;
      // Exit code 3 gives 3; death by SIGKILL (9) gives 137.
      _status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      return _status;
    }
    if (done < 0 && errno != EINTR) return -1;
    if (std::chrono::steady_clock::now() >= deadline) return -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

int ChildProcess::Stop(std::chrono::milliseconds grace) {
  if (_pid <= 0) return -1;
  if (_exited) return _status;
  kill(_pid, SIGTERM);
  const int status = Wait(grace);
  // Exit statuses are never negative, so -1 here means that Wait saw no exit.
  if (status != -1) return status;
  kill(_pid, SIGKILL);
  return Wait(std::chrono::seconds(5));
}

}  // namespace Velmora::E2e
