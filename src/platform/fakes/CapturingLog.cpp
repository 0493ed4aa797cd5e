/*
 * Searches the kept lines in the order they were logged, by part of a line or by its whole text,
 * and joins them into one text.
 */
#include "platform/fakes/CapturingLog.h"

namespace Velmora::Fakes {

bool CapturingLog::Contains(std::string_view text) const {
  for (const auto& line : _lines) {
    // An empty text is found in every line, so it matches as soon as one line exists.
    if (line.text.find(text) != std::string::npos) return true;
  }
  return false;
}

bool CapturingLog::Contains(Level level, std::string_view text) const {
  for (const auto& line : _lines) {
    if (line.level == level && line.text.find(text) != std::string::npos) return true;
  }
  return false;
}

bool CapturingLog::Has(Level level, std::string_view text) const {
  for (const auto& line : _lines) {
    if (line.level == level && line.text == text) return true;
  }
  return false;
}

std::string CapturingLog::All() const {
  std::string out;
  for (const auto& line : _lines) {
    out += line.level == Level::Info ? "I " : line.level == Level::Warning ? "W " : "E ";
    out += line.text;
    out += '\n';
  }
  return out;
}

}  // namespace Velmora::Fakes
