#pragma once

// What the whole-app benchmarks share: the demo driver they log in as, the
// command line, each part run in a fresh process tree, the harness's answers.

#include <chrono>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace Velmora::Bench {

inline constexpr const char* kDriver = "conductor1@demo.velmora.es";
inline constexpr const char* kPassword = "velmora-demo";

// "--one-run PART" (this process is the child that runs one part) or
// "--runs N" (the parent, N at least 1).
struct Arguments {
  std::optional<std::string> oneRun;
  int runs = 1;
};
Arguments ReadArguments(int argc, char** argv, int defaultRuns);

// Runs this very program with "--one-run `part`" under a private key store
// and reads the one JSON object it prints; an empty object when none comes
// within `limit`. The child's complaints go to `stderrPath` ("" drops them).
nlohmann::json RunPart(const std::string& part, std::chrono::seconds limit, const std::string& stderrPath);

// False, saying why on stderr under the bench's `name`, when an answer of
// the harness is not ok.
bool Ok(const nlohmann::json& answer, const char* name, const char* what);

// A login through the REST API; the access token, or empty.
std::string ApiLogin(const std::string& root);

}  // namespace Velmora::Bench
