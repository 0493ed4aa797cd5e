/*
 * Lets one benchmark binary be both parent and child: RunPart starts the running executable again
 * with a part's name, ReadArguments hands that name to the child's main, and the child's first
 * output line travels back as JSON.
 */
#include "BenchParts.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "harness/ChildProcess.h"
#include "harness/LoopbackHttp.h"

namespace Velmora::Bench {

Arguments ReadArguments(int argc, char** argv, int defaultRuns) {
  Arguments arguments;
  arguments.runs = defaultRuns;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--one-run" && i + 1 < argc) arguments.oneRun = argv[++i];
    // atoi gives 0 for text that is no number, so "--runs abc" and "--runs 0" both end as 1.
    if (arg == "--runs" && i + 1 < argc) arguments.runs = std::max(1, std::atoi(argv[++i]));
  }
  return arguments;
}

nlohmann::json RunPart(const std::string& part, std::chrono::seconds limit, const std::string& stderrPath) {
  char self[4096] = {};
  const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
  if (length <= 0) return nlohmann::json::object();
  // readlink writes no terminator; the returned length bounds the path.
  const std::string program(self, static_cast<std::size_t>(length));
  E2e::ChildProcess child({{VELMORA_WITH_KEYRING, program, "--one-run", part}, {}, stderrPath});
  std::string line;
  nlohmann::json result = nlohmann::json::object();
  if (child.ReadLine(line, limit)) {
    // With exceptions off, bad JSON parses to a discarded value, which is no object and so becomes
    // {} below.
    result = nlohmann::json::parse(line, nullptr, false);
    if (!result.is_object()) result = nlohmann::json::object();
  }
  child.Wait(std::chrono::seconds(30));
  return result;
}

bool Ok(const nlohmann::json& answer, const char* name, const char* what) {
  // A missing "ok" counts as failure; `answer` must be an object, since value() throws on other
  // types.
  if (answer.value("ok", false)) return true;
  std::fprintf(stderr, "%s: %s: %s\n", name, what, answer.dump().c_str());
  return false;
}

std::string ApiLogin(const std::string& root) {
  const auto login = E2e::Request(root, "POST", "api/v1/sessions",
                                  nlohmann::json{{"email", kDriver}, {"password", kPassword}}.dump());
  const nlohmann::json session = nlohmann::json::parse(login.body, nullptr, false);
  // The checks run in this order because operator[] on a const object needs the key to exist.
  if (login.status != 201 || !session.is_object() || !session.contains("data") || !session["data"].is_object()) {
    return {};
  }
  return session["data"].value("accesstoken", "");
}

}  // namespace Velmora::Bench
