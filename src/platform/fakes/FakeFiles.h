#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/Files.h"

namespace Velmora::Fakes {

// Private storage in memory, under the made-up directory "/private".
class FakeFiles final : public Platform::Files {
 public:
  std::string PrivateDirectory() const override { return "/private"; }
  std::string PathOf(const std::string& name, const std::string& folder = {}) const override;
  bool Exists(const std::string& name, const std::string& folder = {}) const override;
  std::optional<std::string> Read(const std::string& name, const std::string& folder = {}) const override;
  bool Write(const std::string& name, const std::string& bytes, const std::string& folder = {}) override;
  bool Remove(const std::string& name, const std::string& folder = {}) override;
  bool MakeFolder(const std::string& folder) override;
  std::vector<std::string> List(const std::string& folder) const override;
  bool CopyIn(const std::string& sourcePath, const std::string& name) override;

  // Files outside private storage (camera pictures), by absolute path.
  void PutOutside(const std::string& path, const std::string& bytes) { _outside[path] = bytes; }
  // Writes by absolute path, as a download into private storage does; false
  // for a path outside it.
  bool WriteAbsolute(const std::string& path, const std::string& bytes);
  bool HasFolder(const std::string& folder) const { return _folders.count(folder) != 0; }
  const std::map<std::string, std::string>& Contents() const { return _files; }

  // Writes fail while set, as on a full disk.
  bool failWrites = false;

 private:
  std::map<std::string, std::string> _files;  // by absolute path
  std::map<std::string, std::string> _outside;
  std::set<std::string> _folders;
};

}  // namespace Velmora::Fakes
