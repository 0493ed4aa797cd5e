/*
 * Stores how an image is drawn; each setter calls MarkChanged only when its value really differs.
 */
#include "scene/Image.h"

#include <algorithm>

namespace Velmora::Scene {

void Image::SetColor(Color color) {
  if (color == _color) return;
  _color = color;
  MarkChanged();
}

void Image::SetFillAmount(float amount) {
  // Clamped before the comparison, so 1.5 on an already full image counts as no change.
  amount = std::clamp(amount, 0.0f, 1.0f);
  if (amount == _fillAmount) return;
  _fillAmount = amount;
  MarkChanged();
}

void Image::SetFillDirection(FillDirection direction) {
  if (direction == _fillDirection) return;
  _fillDirection = direction;
  MarkChanged();
}

void Image::SetTexture(Platform::ImagePtr texture) {
  // Compares pointers, not pixels: a new image with equal pixels is a change, while setting the
  // same pointer again is not.
  if (texture == _texture) return;
  _texture = std::move(texture);
  MarkChanged();
}

void Image::SetKeepAspect(bool keep) {
  if (keep == _keepAspect) return;
  _keepAspect = keep;
  MarkChanged();
}

void Image::SetCornerRadius(float radius) {
  if (radius == _cornerRadius) return;
  _cornerRadius = radius;
  MarkChanged();
}

void Image::SetBorder(float width, Color color) {
  // Width and colour are checked together, so changing both marks the node once.
  if (width == _borderWidth && color == _borderColor) return;
  _borderWidth = width;
  _borderColor = color;
  MarkChanged();
}

}  // namespace Velmora::Scene
