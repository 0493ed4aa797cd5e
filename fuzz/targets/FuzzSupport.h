#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

// What the fuzz targets share: the input as text, cut into parts, and a
// check that stops the run (a finding) when a reader breaks its promise.
namespace Velmora::Fuzz {

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// The input cut at every line feed.
inline std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t from = 0;
  while (from <= text.size()) {
    const std::size_t end = text.find('\n', from);
    if (end == std::string_view::npos) {
      lines.push_back(text.substr(from));
      break;
    }
    lines.push_back(text.substr(from, end - from));
    from = end + 1;
  }
  return lines;
}

[[noreturn]] inline void Broken(const char* what, const char* file, int line, std::string_view detail) {
  std::fprintf(stderr, "%s:%d: broken promise: %s\n  %.*s\n", file, line, what, static_cast<int>(detail.size()),
               detail.data());
  std::abort();
}

}  // namespace Velmora::Fuzz

// Aborts with the condition's text and `detail` (what was read) when false.
#define FUZZ_CHECK(condition, detail) \
  ((condition) ? static_cast<void>(0) : ::Velmora::Fuzz::Broken(#condition, __FILE__, __LINE__, (detail)))
