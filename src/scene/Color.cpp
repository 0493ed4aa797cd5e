/*
 * Reads hex colour texts, two digits of either case per channel, into channels from 0 to 1.
 */
#include "scene/Color.h"

namespace Velmora::Scene {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<Color> Color::ParseHex(std::string_view text) {
  if (!text.empty() && text.front() == '#') text.remove_prefix(1);
  if (text.size() != 6 && text.size() != 8) return std::nullopt;
  // Alpha starts at 1, so a six-digit text, which fills only three channels, comes out opaque.
  float channels[4] = {0, 0, 0, 1};
  for (std::size_t i = 0; i < text.size(); i += 2) {
    const int high = HexDigit(text[i]);
    const int low = HexDigit(text[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    // The pair "80" is 8 * 16 + 0 = 128, and 128 / 255 gives about 0.502; "FF" gives exactly 1.
    channels[i / 2] = static_cast<float>(high * 16 + low) / 255.0f;
  }
  return Color{channels[0], channels[1], channels[2], channels[3]};
}

Color Color::Hex(std::string_view text) { return ParseHex(text).value_or(Color{}); }

}  // namespace Velmora::Scene
