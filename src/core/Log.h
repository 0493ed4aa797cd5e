#pragma once

#include <string_view>

namespace Velmora {

// Diagnostic lines. Never hand it a token, a password or a request body.
class Log {
 public:
  virtual ~Log() = default;
  virtual void Info(std::string_view line) = 0;
  virtual void Warning(std::string_view line) = 0;
  virtual void Error(std::string_view line) = 0;
};

// Drops every line; for objects built without a log.
class NullLog final : public Log {
 public:
  void Info(std::string_view) override {}
  void Warning(std::string_view) override {}
  void Error(std::string_view) override {}
  static NullLog& Instance();
};

}  // namespace Velmora
