#pragma once

namespace Velmora::Scene {

// Layout values are in reference units (the root is 1080 x 1920), x to the
// right and y downwards from the top-left corner.
struct Vec2 {
  float x = 0;
  float y = 0;
  bool operator==(const Vec2&) const = default;
};

struct Vec3 {
  float x = 0;
  float y = 0;
  float z = 0;
  bool operator==(const Vec3&) const = default;
};

struct Rect {
  float x = 0;  // left edge
  float y = 0;  // top edge
  float width = 0;
  float height = 0;

  float Left() const { return x; }
  float Top() const { return y; }
  float Right() const { return x + width; }
  float Bottom() const { return y + height; }
  bool operator==(const Rect&) const = default;
};

// Space kept free inside a container, in units.
struct Padding {
  float left = 0;
  float top = 0;
  float right = 0;
  float bottom = 0;
  bool operator==(const Padding&) const = default;
};

}  // namespace Velmora::Scene
