#pragma once

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace Velmora::Testing {

// The lines that differ between two texts, as "-N expected" and "+N actual"
// (N: the line number in its own text), from a longest common subsequence
// of lines. Empty when the texts are equal. For failure messages.
inline std::string LineDiff(const std::string& expected, const std::string& actual) {
  auto split = [](const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  };
  const std::vector<std::string> a = split(expected);
  const std::vector<std::string> b = split(actual);
  // common[i][j]: the longest common run of a[i..] and b[j..].
  std::vector<std::vector<int>> common(a.size() + 1, std::vector<int>(b.size() + 1, 0));
  for (std::size_t i = a.size(); i-- > 0;) {
    for (std::size_t j = b.size(); j-- > 0;) {
      common[i][j] = a[i] == b[j] ? common[i + 1][j + 1] + 1 : std::max(common[i + 1][j], common[i][j + 1]);
    }
  }
  std::string out;
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < a.size() || j < b.size()) {
    if (i < a.size() && j < b.size() && a[i] == b[j]) {
      ++i;
      ++j;
    } else if (i < a.size() && (j == b.size() || common[i + 1][j] >= common[i][j + 1])) {
      out += "-" + std::to_string(i + 1) + " " + a[i] + "\n";
      ++i;
    } else {
      out += "+" + std::to_string(j + 1) + " " + b[j] + "\n";
      ++j;
    }
  }
  if (out.empty() && expected != actual) out = "(the texts differ in their line ends)\n";
  return out;
}

}  // namespace Velmora::Testing
