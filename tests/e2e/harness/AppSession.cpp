/*
 * Runs the app as a child process and drives it in lock step: a command is written, then the
 * caller blocks until its answer is read. The command methods only build a JSON object and pass it
 * to Request, which numbers it and finds the answer with that number; Text and Active reduce a Get
 * answer to a plain value. Trouble on this side of the pipe comes back as an answer with "ok":
 * false, so callers check one field for both kinds of failure. The id counter and the output
 * stream are shared without a lock, so one thread at a time may use a session.
 */
#include "AppSession.h"

namespace Velmora::E2e {

AppSession::AppSession(Options options) {
  ChildProcess::Options child;
  child.argv = {options.program, "--automation"};
  if (!options.window) child.argv.push_back("--headless");
  child.argv.insert(child.argv.end(), options.args.begin(), options.args.end());
  child.env = {{"QT_QPA_PLATFORM", "offscreen"}};
  child.stderrPath = options.logPath;
  _process = std::make_unique<ChildProcess>(std::move(child));
}

AppSession::~AppSession() {
  // Covers a test that ended early and left the app running. Id 0 cannot clash with a request, as
  // those count from 1, and the answer is not read. After five seconds without an exit the process
  // is stopped.
  if (_process && _process->Started() && !_process->Exited()) {
    _process->WriteLine(R"({"id":0,"cmd":"quit"})");
    if (_process->Wait(std::chrono::seconds(5)) == -1) _process->Stop();
  }
}

AppSession::Json AppSession::Request(Json request, std::chrono::milliseconds timeout) {
  const long id = _nextId++;
  request["id"] = id;
  if (!_process->WriteLine(request.dump())) return Json{{"ok", false}, {"error", "harness: the app is gone"}};
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  std::string line;
  while (std::chrono::steady_clock::now() < deadline) {
    // Each read gets only the time that is left, so skipped lines do not extend the total.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (!_process->ReadLine(line, left)) break;
    Json answer = Json::parse(line, nullptr, false);
    if (answer.is_discarded()) return Json{{"ok", false}, {"error", "harness: not JSON: " + line}};
    // Other ids are skipped: if request 7 timed out, its late answer is dropped here while request
    // 8 waits for its own. A line without an id compares as null and is skipped too.
    if (answer.value("id", Json()) == id) return answer;
  }
  return Json{{"ok", false}, {"error", "harness: no answer to " + request.dump()}};
}

// Takes whatever line comes next, without matching ids, so no earlier answer may still be pending.
AppSession::Json AppSession::RequestLine(const std::string& line, std::chrono::milliseconds timeout) {
  if (!_process->WriteLine(line)) return Json{{"ok", false}, {"error", "harness: the app is gone"}};
  std::string answer;
  if (!_process->ReadLine(answer, timeout)) return Json{{"ok", false}, {"error", "harness: no answer"}};
  Json parsed = Json::parse(answer, nullptr, false);
  if (parsed.is_discarded()) return Json{{"ok", false}, {"error", "harness: not JSON: " + answer}};
  return parsed;
}

AppSession::Json AppSession::Get(const std::string& path) { return Request({{"cmd", "get"}, {"path", path}}); }

AppSession::Json AppSession::Tap(const std::string& path) { return Request({{"cmd", "tap"}, {"path", path}}); }

AppSession::Json AppSession::Type(const std::string& path, const std::string& text) {
  return Request({{"cmd", "type"}, {"path", path}, {"text", text}});
}

AppSession::Json AppSession::WaitFor(const std::string& path, bool active, double timeoutSeconds) {
  // The timeout travels with the command, while Request still gives up after its own 40 seconds; a
  // longer wait would end in a harness error.
  return Request({{"cmd", "waitFor"}, {"path", path}, {"active", active}, {"timeout", timeoutSeconds}});
}

AppSession::Json AppSession::WaitForText(const std::string& path, const std::string& text, double timeoutSeconds) {
  return Request({{"cmd", "waitFor"}, {"path", path}, {"text", text}, {"timeout", timeoutSeconds}});
}

AppSession::Json AppSession::Wait(double seconds) { return Request({{"cmd", "wait"}, {"seconds", seconds}}); }

AppSession::Json AppSession::Screenshot(const std::string& file) {
  return Request({{"cmd", "screenshot"}, {"file", file}});
}

int AppSession::Quit() {
  // The answer is ignored, because the exit status tells the result even when the app was already
  // gone.
  Request({{"cmd", "quit"}}, std::chrono::seconds(10));
  return WaitForExit();
}

int AppSession::WaitForExit(std::chrono::milliseconds timeout) { return _process->Wait(timeout); }

std::string AppSession::Text(const std::string& path) {
  const Json answer = Get(path);
  if (!answer.value("ok", false)) return {};
  return answer["node"].value("text", std::string());
}

bool AppSession::Active(const std::string& path) {
  const Json answer = Get(path);
  return answer.value("ok", false) && answer["node"].value("active", false);
}

}  // namespace Velmora::E2e
