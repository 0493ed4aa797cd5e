#pragma once

#include <string>
#include <string_view>

#include "scene/Button.h"
#include "scene/Image.h"
#include "scene/InputField.h"
#include "scene/Label.h"
#include "scene/Node.h"
#include "ui/shell/Style.h"

// Builders for the pieces every screen is made of, so that all screens share
// one look. Each returns the new node; place it with the node's layout calls.
namespace Velmora::Widgets {

enum class ButtonKind {
  Primary,    // filled blue: the main action
  Secondary,  // outlined: cancel, back
  Danger,     // filled red: deletion only
  Plain,      // a flat touch area (menu entries, list rows)
};

// A white card with the thin border.
Scene::Image* AddCard(Scene::Node* parent, std::string name);
// A plain coloured rectangle.
Scene::Image* AddFill(Scene::Node* parent, std::string name, Scene::Color color);
Scene::Label* AddLabel(Scene::Node* parent, std::string name, std::string text, float size = 44,
                       bool bold = false);
Scene::Label* AddTitle(Scene::Node* parent, std::string name, std::string text);
// The caption over a field or a group of fields: secondary size and colour,
// bold, on one line.
Scene::Label* AddCaption(Scene::Node* parent, std::string name, std::string text);
Scene::Button* AddButton(Scene::Node* parent, std::string name, std::string text,
                         ButtonKind kind = ButtonKind::Primary);
Scene::InputField* AddInput(Scene::Node* parent, std::string name, std::string placeholder = {},
                            Scene::ContentType type = Scene::ContentType::Standard);

// A column of a screen: nodes placed one under the other down their parent
// from a top, each stretched across it between two insets (the screen
// margins unless told), with the style's gap below each unless told. A
// screen that is a column of captions, inputs and cards is built top to
// bottom with it rather than by summing tops by hand.
class Stack {
 public:
  explicit Stack(Scene::Node* parent, float top = 0, float inset = Style::kMargin)
      : _parent(parent), _top(top), _inset(inset) {}

  // `node`, a child of the parent, `height` high at the stack's top, which
  // then moves below it and `gapBelow`.
  template <class T>
  T* Add(T* node, float height, float gapBelow = Style::kGap) {
    return Add(node, height, gapBelow, _inset);
  }
  // The same between other insets.
  template <class T>
  T* Add(T* node, float height, float gapBelow, float inset) {
    return Add(node, height, gapBelow, inset, inset);
  }
  template <class T>
  T* Add(T* node, float height, float gapBelow, float left, float right) {
    node->StretchTop(_top, height, left, right);
    _top += height + gapBelow;
    return node;
  }
  // `node` from the stack's top down to `bottom` above the parent's bottom
  // edge: what fills the rest of the column.
  template <class T>
  T* Fill(T* node, float bottom = 0) {
    return Fill(node, bottom, _inset);
  }
  template <class T>
  T* Fill(T* node, float bottom, float inset) {
    node->Stretch({inset, _top, inset, bottom});
    return node;
  }

  // The caption over a field (AddCaption), the caption height high; the
  // field follows right under it unless a gap is told.
  Scene::Label* AddCaption(std::string name, std::string text, float height = Style::kCaptionHeight,
                           float gapBelow = 0);
  // An empty node to fill with a row of buttons (the photo buttons).
  Scene::Node* AddRow(std::string name, float height = Style::kTouchTarget, float gapBelow = Style::kGap);
  // Moves the top down by `space`.
  void Skip(float space) { _top += space; }

  float Top() const { return _top; }
  Scene::Node* Parent() const { return _parent; }

 private:
  Scene::Node* _parent;
  float _top;
  float _inset;
};

// The height a text takes when it wraps in a box `width` units wide
// (Scene::TextMetrics): for rows that grow to show a long text whole. Every
// line feed starts a new line; an empty text is one line.
float TextHeight(std::string_view text, float width, float fontSize, bool bold = false);

}  // namespace Velmora::Widgets
