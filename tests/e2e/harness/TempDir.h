#pragma once

#include <string>

namespace Velmora::E2e {

// A fresh folder under $TMPDIR (or /tmp), removed with everything in it
// when this object goes, unless kept.
class TempDir {
 public:
  explicit TempDir(const std::string& prefix = "velmora-e2e");
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& Path() const { return _path; }
  std::string File(const std::string& name) const { return _path + "/" + name; }
  void Keep() { _keep = true; }

 private:
  std::string _path;
  bool _keep = false;
};

}  // namespace Velmora::E2e
