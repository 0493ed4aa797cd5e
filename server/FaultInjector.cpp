/*
 * Keeps programmed failures in the order they were added and gives a request the first one that
 * fits, under one mutex because requests may arrive at once.
 */
#include "FaultInjector.h"

namespace VelmoraDev {

namespace {

constexpr std::string_view kApiRoot = "/api/v1/";

}  // namespace

void FaultInjector::Add(FaultRule rule) {
  std::scoped_lock lock(_mutex);
  _rules.push_back(std::move(rule));
}

void FaultInjector::Clear() {
  std::scoped_lock lock(_mutex);
  _rules.clear();
}

bool FaultInjector::Matches(const FaultRule& rule, const std::string& method, const std::string& path) {
  if (!rule.method.empty() && rule.method != "*" && rule.method != method) return false;
  if (rule.path.empty() || rule.path == "*") return true;
  // "activities*" becomes "/api/v1/activities*", then the prefix "/api/v1/activities", which also
  // fits "/api/v1/activities/7".
  std::string pattern = rule.path;
  if (pattern.front() != '/') pattern = std::string(kApiRoot) + pattern;
  if (pattern.back() == '*') {
    pattern.pop_back();
    return path.compare(0, pattern.size(), pattern) == 0;
  }
  return path == pattern;
}

std::optional<FaultAction> FaultInjector::Take(const std::string& method, const std::string& path) {
  std::scoped_lock lock(_mutex);
  for (auto it = _rules.begin(); it != _rules.end(); ++it) {
    if (!Matches(*it, method, path)) continue;
    // Copied before the erase, which invalidates `it`. With times 2, the second use reaches 0 and
    // removes the rule; 0 or less is not counted down.
    FaultAction action{it->status, it->body, it->delayMs, it->drop, it->delayAfterMs};
    if (it->times > 0 && --it->times == 0) _rules.erase(it);
    return action;
  }
  return std::nullopt;
}

}  // namespace VelmoraDev
