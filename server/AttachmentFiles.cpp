/*
 * Keeps attachment bytes as flat files in one folder, either a given one or a temporary one that
 * goes away with the object. StoredName turns a client's file name into a storable one, and Write,
 * Read and Remove check each name again with IsSafeName before they build a path. Expected file
 * failures come back as false or an empty optional; only the constructor reports a missing folder
 * by throwing.
 */
#include "AttachmentFiles.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace VelmoraDev {

namespace {

bool SafeChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
         c == '-';
}

}  // namespace

AttachmentFiles::AttachmentFiles(const std::filesystem::path& folder) {
  if (folder.empty()) {
    // mkdtemp needs the six trailing X and overwrites them in place, so the pattern must be a
    // writable string that then holds the real path.
    std::string pattern = (std::filesystem::temp_directory_path() / "velmora-devserver-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
    _folder = pattern;
    _temporary = true;
  } else {
    std::filesystem::create_directories(folder);
    _folder = folder;
  }
}

AttachmentFiles::~AttachmentFiles() {
  if (_temporary) {
    // The error_code overload keeps a failed cleanup from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(_folder, ignored);
  }
}

// With id 7, "C:\fotos\12_a b.jpg" loses its folders, becomes "12_a_b.jpg", drops "12_" and ends
// as "7_a_b.jpg".
std::string AttachmentFiles::StoredName(std::int64_t id, std::string_view uploaded) {
  if (const auto slash = uploaded.find_last_of("/\\"); slash != std::string_view::npos) {
    uploaded.remove_prefix(slash + 1);
  }
  std::string name;
  for (const char c : uploaded) name.push_back(SafeChar(c) ? c : '_');
  while (!name.empty() && name.front() == '.') name.erase(0, 1);
  // A re-upload of a stored file would otherwise pile up id prefixes.
  std::size_t digits = 0;
  while (digits < name.size() && name[digits] >= '0' && name[digits] <= '9') ++digits;
  // Digits count as a prefix only when "_" follows: "2024.jpg" stays whole, but "20240501_1.jpg"
  // becomes "1.jpg".
  if (digits > 0 && digits < name.size() && name[digits] == '_') name.erase(0, digits + 1);
  while (!name.empty() && name.front() == '.') name.erase(0, 1);
  // Cuts from the front so that the extension survives. The cut can expose a dot, hence the strip
  // after it.
  if (name.size() > 80) name.erase(0, name.size() - 80);
  while (!name.empty() && name.front() == '.') name.erase(0, 1);
  if (name.empty()) name = "adjunto.jpg";
  return std::to_string(id) + "_" + name;
}

bool AttachmentFiles::IsSafeName(std::string_view name) {
  // 80 characters plus "_" and a 64-bit id stay well under 120. Refusing a leading dot also
  // excludes "..", and the partial files of Write.
  if (name.empty() || name.size() > 120 || name.front() == '.') return false;
  for (const char c : name) {
    if (!SafeChar(c)) return false;
  }
  return true;
}

bool AttachmentFiles::Write(const std::string& name, std::string_view bytes) {
  if (!IsSafeName(name)) return false;
  const auto path = _folder / name;
  // The partial file lies in the same folder, so the rename stays on one file system and replaces
  // an older file of that name in one step.
  const auto partial = _folder / ("." + name + ".part");
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) return false;
  }
  std::error_code error;
  std::filesystem::rename(partial, path, error);
  return !error;
}

std::optional<std::string> AttachmentFiles::Read(const std::string& name) const {
  if (!IsSafeName(name)) return std::nullopt;
  std::ifstream in(_folder / name, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return std::move(bytes).str();
}

void AttachmentFiles::Remove(const std::string& name) {
  if (!IsSafeName(name)) return;
  std::error_code ignored;
  std::filesystem::remove(_folder / name, ignored);
}

}  // namespace VelmoraDev
