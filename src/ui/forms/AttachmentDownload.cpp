/*
 * Derives from a file name both the address to download and the name for the local copy. For
 * encodes the name onto the base address, then unescapes the result and keeps what follows the
 * last slash, provided it is a plain file name.
 */
#include "ui/forms/AttachmentDownload.h"

#include "core/Text.h"

namespace Velmora {
namespace {

bool IsUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string AttachmentDownload::PercentEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char ch : text) {
    // Where char is signed, a byte above 127 would be negative and the shift below would index
    // outside kHex.
    const auto c = static_cast<unsigned char>(ch);
    if (IsUnreserved(c)) {
      out.push_back(ch);
    } else {
      out.push_back('%');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 0x0F]);
    }
  }
  return out;
}

std::string AttachmentDownload::Unescape(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size()) {
      const int high = HexValue(text[i + 1]);
      const int low = HexValue(text[i + 2]);
      if (high >= 0 && low >= 0) {
        out.push_back(static_cast<char>(high * 16 + low));
        // With the loop's own step this passes the whole escape, so decoded text is not decoded
        // again: "%2541" becomes "%41".
        i += 2;
        continue;
      }
    }
    out.push_back(text[i]);
  }
  return out;
}

AttachmentDownload AttachmentDownload::For(std::string_view baseAttachments, std::string_view fileName) {
  AttachmentDownload download;
  download.url = std::string(baseAttachments) + PercentEncode(fileName);
  const std::string unescaped = Unescape(download.url);
  // Splitting after unescaping makes encoded slashes count: "a/b.jpg" is sent as "a%2Fb.jpg", but
  // its local name is "b.jpg".
  const std::size_t slash = unescaped.rfind('/');
  std::string last = slash == std::string::npos ? unescaped : unescaped.substr(slash + 1);
  if (Text::IsPlainFileName(last)) download.localName = std::move(last);
  return download;
}

}  // namespace Velmora
