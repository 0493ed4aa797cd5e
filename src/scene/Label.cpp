/*
 * Holds what a label shows; each setter returns early on an equal value, so repeating a call does
 * not mark the node changed again.
 */
#include "scene/Label.h"

namespace Velmora::Scene {

Label::Label() : _color(Color::Hex("#1B2430")) {}

// Delegates for the default colour; the text needs no MarkChanged, as a label being built has no
// runtime yet.
Label::Label(std::string text) : Label() { _text = std::move(text); }

void Label::SetText(std::string text) {
  if (text == _text) return;
  _text = std::move(text);
  MarkChanged();
}

void Label::SetColor(Color color) {
  if (color == _color) return;
  _color = color;
  MarkChanged();
}

void Label::SetFontSize(float size) {
  if (size == _fontSize) return;
  _fontSize = size;
  MarkChanged();
}

// Omitting `vertical` resets it: SetAlignment(Right) on a Top label also moves the text to Middle.
void Label::SetAlignment(HorizontalAlign horizontal, VerticalAlign vertical) {
  if (horizontal == _hAlign && vertical == _vAlign) return;
  _hAlign = horizontal;
  _vAlign = vertical;
  MarkChanged();
}

void Label::SetBold(bool bold) {
  if (bold == _bold) return;
  _bold = bold;
  MarkChanged();
}

void Label::SetWrap(bool wrap) {
  if (wrap == _wrap) return;
  _wrap = wrap;
  MarkChanged();
}

void Label::SetElide(bool elide) {
  if (elide == _elide) return;
  _elide = elide;
  MarkChanged();
}

// Leaves wrap and elide as they are.
void Label::SetShrinkToFit(bool shrink) {
  if (shrink == _shrinkToFit) return;
  _shrinkToFit = shrink;
  MarkChanged();
}

}  // namespace Velmora::Scene
