#pragma once

#include <string>

#include "scene/Color.h"
#include "scene/Node.h"

namespace Velmora::Scene {

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

// A text. Defaults: body text size 44, the text colour #1B2430, left and
// vertically centred, regular weight, wrapping.
class Label : public Node {
 public:
  Label();
  explicit Label(std::string text);
  NodeKind Kind() const final { return NodeKind::Label; }

  const std::string& Text() const { return _text; }
  void SetText(std::string text);
  Color GetColor() const { return _color; }
  void SetColor(Color color);
  void SetAlpha(float alpha) { SetColor(_color.WithAlpha(alpha)); }
  float FontSize() const { return _fontSize; }
  void SetFontSize(float size);
  HorizontalAlign HAlign() const { return _hAlign; }
  VerticalAlign VAlign() const { return _vAlign; }
  void SetAlignment(HorizontalAlign horizontal, VerticalAlign vertical = VerticalAlign::Middle);
  bool Bold() const { return _bold; }
  void SetBold(bool bold);
  bool Wrap() const { return _wrap; }
  void SetWrap(bool wrap);
  // A text longer than the room ends in "…" where it is cut: on the line,
  // or on the last line that fits when the label wraps. For texts that come
  // from outside (names, places, descriptions); what the app writes itself
  // is laid out to fit.
  bool Elide() const { return _elide; }
  void SetElide(bool elide);
  // A one-line text wider than the label is drawn smaller, down to a third
  // of the font size, so that it shows whole: for numbers and amounts,
  // which an ellipsis would falsify.
  bool ShrinkToFit() const { return _shrinkToFit; }
  void SetShrinkToFit(bool shrink);

 private:
  std::string _text;
  Color _color;
  float _fontSize = 44;
  HorizontalAlign _hAlign = HorizontalAlign::Left;
  VerticalAlign _vAlign = VerticalAlign::Middle;
  bool _bold = false;
  bool _wrap = true;
  bool _elide = false;
  bool _shrinkToFit = false;
};

}  // namespace Velmora::Scene
