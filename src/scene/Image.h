#pragma once

#include "platform/Image.h"
#include "scene/Color.h"
#include "scene/Node.h"

namespace Velmora::Scene {

// Which part of the image stays drawn as the fill amount drops below 1.
enum class FillDirection { LeftToRight, RightToLeft, TopToBottom, BottomToTop, Clockwise };

// A coloured rectangle, or a picture tinted by the colour. Used for
// backgrounds, backdrops, cards, bars (fill amount) and photos.
class Image : public Node {
 public:
  Image() = default;
  explicit Image(Color color) : _color(color) {}
  NodeKind Kind() const final { return NodeKind::Image; }

  Color GetColor() const { return _color; }
  void SetColor(Color color);
  void SetAlpha(float alpha) { SetColor(_color.WithAlpha(alpha)); }
  // 0 to 1; values outside are clamped.
  float FillAmount() const { return _fillAmount; }
  void SetFillAmount(float amount);
  FillDirection GetFillDirection() const { return _fillDirection; }
  void SetFillDirection(FillDirection direction);
  const Platform::ImagePtr& Texture() const { return _texture; }
  void SetTexture(Platform::ImagePtr texture);
  // Fit the texture inside the rectangle without distorting it.
  bool KeepAspect() const { return _keepAspect; }
  void SetKeepAspect(bool keep);
  float CornerRadius() const { return _cornerRadius; }
  void SetCornerRadius(float radius);
  float BorderWidth() const { return _borderWidth; }
  Color BorderColor() const { return _borderColor; }
  void SetBorder(float width, Color color);

 private:
  Color _color{1, 1, 1, 1};
  float _fillAmount = 1;
  FillDirection _fillDirection = FillDirection::LeftToRight;
  Platform::ImagePtr _texture;
  bool _keepAspect = false;
  float _cornerRadius = 0;
  float _borderWidth = 0;
  Color _borderColor{0, 0, 0, 0};
};

}  // namespace Velmora::Scene
