#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace VelmoraDev {

// A programmed failure: the next `times` requests that match answer with
// `status` and `body` after `delayMs` milliseconds, or with `drop` are
// carried out and then lose their answer, or with `delayAfterMs` are carried
// out and then hold their answer that long.
struct FaultRule {
  std::string path;    // under api/v1/ ("activities"); "/..." for a full path; "" or "*": any; "x*": prefix
  std::string method;  // "" or "*": any
  int status = 500;    // 0: only the delay, then the normal answer
  std::optional<std::string> body;  // absent: the envelope with a generic reason
  int delayMs = 0;
  int times = 1;       // 0 or less: until cleared
  bool drop = false;   // the route runs, then the connection closes without an answer
  int delayAfterMs = 0;  // the route runs (committed), then the answer waits
};

// What a matched rule does to one request.
struct FaultAction {
  int status = 0;
  std::optional<std::string> body;
  int delayMs = 0;
  bool drop = false;
  int delayAfterMs = 0;
};

// The rules the fault endpoint programs; consulted by every route.
class FaultInjector {
 public:
  void Add(FaultRule rule);
  void Clear();
  // The first rule matching the request, counted down by one use.
  std::optional<FaultAction> Take(const std::string& method, const std::string& path);

 private:
  static bool Matches(const FaultRule& rule, const std::string& method, const std::string& path);

  std::mutex _mutex;
  std::vector<FaultRule> _rules;
};

}  // namespace VelmoraDev
