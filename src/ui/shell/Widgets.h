#pragma once

#include <string>
#include <string_view>

#include "scene/Button.h"
#include "scene/Image.h"
#include "scene/InputField.h"
#include "scene/Label.h"
#include "scene/Node.h"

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

// The height a text takes when it wraps in a box `width` units wide
// (Scene::TextMetrics): for rows that grow to show a long text whole. Every
// line feed starts a new line; an empty text is one line.
float TextHeight(std::string_view text, float width, float fontSize, bool bold = false);

}  // namespace Velmora::Widgets
