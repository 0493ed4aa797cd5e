/*
 * Keeps private files in a map keyed by absolute path, which PathOf builds from a name and an
 * optional folder. Exists, Read, Write and Remove go through it, so a name it refuses gives an
 * empty path, which each of them turns into its own failure answer. CopyIn and WriteAbsolute both
 * end in Write, so its failure switch and folder check hold for them too.
 */
#include "platform/fakes/FakeFiles.h"

#include "core/Text.h"

namespace Velmora::Fakes {

std::string FakeFiles::PathOf(const std::string& name, const std::string& folder) const {
  if (!Text::IsPlainFileName(name)) return {};
  if (folder.empty()) return PrivateDirectory() + "/" + name;
  if (!Text::IsPlainFileName(folder)) return {};
  return PrivateDirectory() + "/" + folder + "/" + name;
}

bool FakeFiles::Exists(const std::string& name, const std::string& folder) const {
  const std::string path = PathOf(name, folder);
  return !path.empty() && _files.count(path) != 0;
}

std::optional<std::string> FakeFiles::Read(const std::string& name, const std::string& folder) const {
  const std::string path = PathOf(name, folder);
  if (path.empty()) return std::nullopt;
  auto it = _files.find(path);
  if (it == _files.end()) return std::nullopt;
  return it->second;
}

bool FakeFiles::Write(const std::string& name, const std::string& bytes, const std::string& folder) {
  const std::string path = PathOf(name, folder);
  // A folder has to be made with MakeFolder before anything is written into it; the root needs no
  // such step.
  if (failWrites || path.empty() || (!folder.empty() && !HasFolder(folder))) return false;
  _files[path] = bytes;
  return true;
}

bool FakeFiles::Remove(const std::string& name, const std::string& folder) {
  const std::string path = PathOf(name, folder);
  return !path.empty() && _files.erase(path) != 0;
}

bool FakeFiles::MakeFolder(const std::string& folder) {
  if (!Text::IsPlainFileName(folder)) return false;
  _folders.insert(folder);
  return true;
}

std::vector<std::string> FakeFiles::List(const std::string& folder) const {
  std::vector<std::string> names;
  if (!Text::IsPlainFileName(folder)) return names;
  // The closing slash keeps folder "a" from matching the files of "ab".
  const std::string prefix = PrivateDirectory() + "/" + folder + "/";
  for (const auto& [path, bytes] : _files) {
    if (path.rfind(prefix, 0) == 0) names.push_back(path.substr(prefix.size()));
  }
  return names;
}

bool FakeFiles::CopyIn(const std::string& sourcePath, const std::string& name) {
  auto it = _outside.find(sourcePath);
  if (it == _outside.end()) {
    // Not an outside file, so the path may name a private one, in the form PathOf returns.
    it = _files.find(sourcePath);
    if (it == _files.end()) return false;
  }
  const std::string bytes = it->second;
  return Write(name, bytes);
}

bool FakeFiles::WriteAbsolute(const std::string& path, const std::string& bytes) {
  const std::string prefix = PrivateDirectory() + "/";
  if (path.rfind(prefix, 0) != 0) return false;
  // "/private/a/b.jpg" leaves "a/b.jpg", so b.jpg is written into folder a; deeper paths are
  // refused.
  const auto parts = Text::Split(path.substr(prefix.size()), "/");
  if (parts.size() == 1) return Write(parts[0], bytes);
  if (parts.size() == 2) return Write(parts[1], bytes, parts[0]);
  return false;
}

}  // namespace Velmora::Fakes
