#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Velmora::Platform {

// The app's private persistent storage. Names are plain file names (no
// directory part, not "." or ".."), optionally inside one plain sub-folder;
// anything else is refused as if the file did not exist.
class Files {
 public:
  virtual ~Files() = default;

  // Absolute path of the private directory (no trailing slash).
  virtual std::string PrivateDirectory() const = 0;
  // Absolute path of a name, or empty when the name is not plain.
  virtual std::string PathOf(const std::string& name, const std::string& folder = {}) const = 0;

  virtual bool Exists(const std::string& name, const std::string& folder = {}) const = 0;
  virtual std::optional<std::string> Read(const std::string& name, const std::string& folder = {}) const = 0;
  virtual bool Write(const std::string& name, const std::string& bytes, const std::string& folder = {}) = 0;
  virtual bool Remove(const std::string& name, const std::string& folder = {}) = 0;
  virtual bool MakeFolder(const std::string& folder) = 0;
  // The names of the files in a plain sub-folder, in no particular order;
  // none when it does not exist.
  virtual std::vector<std::string> List(const std::string& folder) const = 0;
  // Copies an outside file (a camera picture) in, replacing an existing one.
  virtual bool CopyIn(const std::string& sourcePath, const std::string& name) = 0;
};

}  // namespace Velmora::Platform
