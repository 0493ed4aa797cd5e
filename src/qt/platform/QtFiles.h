#pragma once

#include <string>
#include <vector>

#include "platform/Files.h"

namespace Velmora::QtPlatform {

// The app's private persistent directory on disk (created when missing).
// Names must be plain file names, optionally inside one plain sub-folder.
class QtFiles final : public Platform::Files {
 public:
  explicit QtFiles(const std::string& directory);

  std::string PrivateDirectory() const override { return _directory; }
  std::string PathOf(const std::string& name, const std::string& folder = {}) const override;
  bool Exists(const std::string& name, const std::string& folder = {}) const override;
  std::optional<std::string> Read(const std::string& name, const std::string& folder = {}) const override;
  bool Write(const std::string& name, const std::string& bytes, const std::string& folder = {}) override;
  bool Remove(const std::string& name, const std::string& folder = {}) override;
  bool MakeFolder(const std::string& folder) override;
  std::vector<std::string> List(const std::string& folder) const override;
  bool CopyIn(const std::string& sourcePath, const std::string& name) override;

  // The private directory the app uses when none is given.
  static std::string DefaultDirectory();

 private:
  std::string _directory;  // absolute, no trailing slash
};

}  // namespace Velmora::QtPlatform
