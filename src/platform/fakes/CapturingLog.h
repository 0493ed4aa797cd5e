#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/Log.h"

namespace Velmora::Fakes {

// Keeps every line so that tests can search them.
class CapturingLog final : public Log {
 public:
  enum class Level { Info, Warning, Error };
  struct Line {
    Level level;
    std::string text;
  };

  void Info(std::string_view line) override { _lines.push_back({Level::Info, std::string(line)}); }
  void Warning(std::string_view line) override { _lines.push_back({Level::Warning, std::string(line)}); }
  void Error(std::string_view line) override { _lines.push_back({Level::Error, std::string(line)}); }

  const std::vector<Line>& Lines() const { return _lines; }
  // Whether any line (of the level) contains the text.
  bool Contains(std::string_view text) const;
  bool Contains(Level level, std::string_view text) const;
  // Whether a line of the level is exactly the text.
  bool Has(Level level, std::string_view text) const;
  void Clear() { _lines.clear(); }
  std::string All() const;

 private:
  std::vector<Line> _lines;
};

}  // namespace Velmora::Fakes
