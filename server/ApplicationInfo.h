#pragma once

#include <optional>
#include <string>

#include "Reply.h"

namespace VelmoraDev {

// What GET application announces, and the placeholder package it points to.
class ApplicationInfo {
 public:
  ApplicationInfo(std::string version, std::optional<std::string> maintenance)
      : _version(std::move(version)), _maintenance(std::move(maintenance)) {}

  // `root`: "http://127.0.0.1:PORT/".
  Json Data(const std::string& root) const;
  // The package's path on this server ("/files/apk/velmora-<version>.apk").
  std::string PackagePath() const;
  // A small valid (empty) zip archive stands in for the package.
  static std::string PackageBytes();

 private:
  std::string _version;
  std::optional<std::string> _maintenance;
};

}  // namespace VelmoraDev
