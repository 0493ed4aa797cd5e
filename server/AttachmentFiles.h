#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace VelmoraDev {

// The folder of stored attachment files. Names are always made here from a
// small safe alphabet, so no client text ever becomes part of a path as is.
class AttachmentFiles {
 public:
  // `folder` empty: a private temporary folder, removed with this object.
  explicit AttachmentFiles(const std::filesystem::path& folder);
  ~AttachmentFiles();
  AttachmentFiles(const AttachmentFiles&) = delete;
  AttachmentFiles& operator=(const AttachmentFiles&) = delete;

  // "<id>_<cleaned name>": the base name of `uploaded` with every character
  // outside [A-Za-z0-9._-] turned into "_", without leading dots, an earlier
  // "<digits>_" prefix, and at most 80 characters; "adjunto.jpg" when
  // nothing is left.
  static std::string StoredName(std::int64_t id, std::string_view uploaded);
  // True for names StoredName can make (and only those are ever served).
  static bool IsSafeName(std::string_view name);

  bool Write(const std::string& name, std::string_view bytes);
  std::optional<std::string> Read(const std::string& name) const;
  void Remove(const std::string& name);
  const std::filesystem::path& Folder() const { return _folder; }

 private:
  std::filesystem::path _folder;
  bool _temporary = false;
};

}  // namespace VelmoraDev
