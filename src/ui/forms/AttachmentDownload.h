#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Velmora {

// Where the photo an attachment reference names is fetched from, and the
// name its copy gets in private storage.
//
// The file name comes from the server: it is percent-encoded into the
// address, so that it can only ever name one file of the attachments folder.
// The local name is the last segment of that address once unescaped; it
// must be a plain file name (not empty, ".", "..", no separator, no NUL),
// or there is none and nothing may be written.
struct AttachmentDownload {
  std::string url;
  std::optional<std::string> localName;

  static AttachmentDownload For(std::string_view baseAttachments, std::string_view fileName);

  // Every byte but the unreserved ones (letters, digits, "-", ".", "_", "~")
  // as %XX.
  static std::string PercentEncode(std::string_view text);
  // %XX back to its byte; a "%" not followed by two hex digits stays.
  static std::string Unescape(std::string_view text);
};

}  // namespace Velmora
