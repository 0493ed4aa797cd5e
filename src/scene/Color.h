#pragma once

#include <optional>
#include <string_view>

namespace Velmora::Scene {

// A colour with channels from 0 to 1.
struct Color {
  float r = 0;
  float g = 0;
  float b = 0;
  float a = 1;

  // "#RRGGBB" or "#RRGGBBAA" (the '#' is optional); nothing for other text.
  static std::optional<Color> ParseHex(std::string_view text);
  // For colours written in code: a malformed text gives opaque black.
  static Color Hex(std::string_view text);

  Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  bool operator==(const Color&) const = default;
};

}  // namespace Velmora::Scene
