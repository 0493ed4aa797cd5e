/*
 * Builds the version announcement as JSON and supplies the package path and bytes that go with it.
 * The version text given at construction feeds the announced names, the download URL and the path,
 * so the three agree.
 */
#include "ApplicationInfo.h"

#include <fmt/format.h>

namespace VelmoraDev {

namespace {

std::string PercentEncoded(const std::string& text) {
  std::string out;
  for (const unsigned char c : text) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                       c == '.' || c == '_' || c == '~';
    // The loop reads unsigned chars so that bytes above 127 format as two hex digits: a space
    // becomes "%20", and "ñ" in UTF-8 becomes "%C3%B1".
    out += plain ? std::string(1, static_cast<char>(c)) : fmt::format("%{:02X}", c);
  }
  return out;
}

}  // namespace

Json ApplicationInfo::Data(const std::string& root) const {
  Json j = Json::object();
  j["latestVersionCode"] = 1;
  j["latestVersionName"] = _version;
  j["minimumVersionCode"] = 1;
  j["minimumVersionName"] = _version;
  j["apkUrl"] = root + "files/apk/velmora-" + PercentEncoded(_version) + ".apk";
  j["mandatory"] = false;
  j["releaseNotes"] = "- Mejoras de estabilidad.\n- Corrección de errores menores.";
  // Presence decides, not content: an empty maintenance text still announces maintenance.
  j["maintenance"] = _maintenance.has_value();
  j["maintenanceMessage"] = _maintenance.value_or("");
  return j;
}

// The version stays raw here, while the URL in Data carries it percent-encoded.
std::string ApplicationInfo::PackagePath() const { return "/files/apk/velmora-" + _version + ".apk"; }

std::string ApplicationInfo::PackageBytes() {
  // End-of-central-directory record of an archive with no entries.
  static const char bytes[22] = {'P', 'K', 5, 6};
  // The size is passed explicitly because the zero bytes that fill the array would otherwise end
  // the string after four characters.
  return std::string(bytes, sizeof bytes);
}

}  // namespace VelmoraDev
