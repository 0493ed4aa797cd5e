/*
 * Creates a uniquely named folder and removes it on destruction. If creation fails, _path stays
 * empty and nothing is removed.
 */
#include "TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

namespace Velmora::E2e {

TempDir::TempDir(const std::string& prefix) {
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/" + prefix + ".XXXXXX";
  // mkdtemp replaces the X characters in place, so it needs a writable, null-terminated buffer.
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (mkdtemp(buffer.data()) != nullptr) _path = buffer.data();
}

TempDir::~TempDir() {
  if (_path.empty() || _keep) return;
  std::error_code ignored;
  std::filesystem::remove_all(_path, ignored);
}

}  // namespace Velmora::E2e
