/*
 * Runs Poppler's command-line tools as child processes and hands back the text they print or the
 * picture they leave on disk.
 */
#include "PdfTools.h"

#include <chrono>
#include <filesystem>

#include "ChildProcess.h"

namespace Velmora::E2e::PdfTools {
namespace {

// Given to each line read and again to the final wait, not to the run as a whole.
constexpr std::chrono::seconds kToolTime{30};

// Runs the tool to its end; its stdout, and whether it ended well.
bool Run(std::vector<std::string> argv, std::string* out = nullptr) {
  ChildProcess tool({std::move(argv), {}, {}});
  if (!tool.Started()) return false;
  tool.CloseStdin();
  std::string line;
  while (tool.ReadLine(line, kToolTime)) {
    if (out != nullptr) *out += line + "\n";
  }
  return tool.Wait(kToolTime) == 0;
}

}  // namespace

std::string Text(const std::string& pdf) {
  std::string text;
  return Run({"/usr/bin/pdftotext", "-layout", pdf, "-"}, &text) ? text : std::string();
}

bool FirstPageAsPng(const std::string& pdf, const std::string& png) {
  // pdftoppm adds ".png" to the root itself, so "out/a.png" goes in as "out/a".
  const std::string root = png.substr(0, png.size() - std::string(".png").size());
  return Run({"/usr/bin/pdftoppm", "-png", "-r", "110", "-f", "1", "-l", "1", "-singlefile", pdf, root}) &&
         std::filesystem::exists(png);
}

}  // namespace Velmora::E2e::PdfTools
