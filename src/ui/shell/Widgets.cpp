#include "ui/shell/Widgets.h"

#include <algorithm>
#include <cmath>

#include "core/Text.h"
#include "scene/TextMetrics.h"
#include "ui/shell/Style.h"

namespace Velmora::Widgets {

Scene::Image* AddCard(Scene::Node* parent, std::string name) {
  auto* card = parent->AddChild<Scene::Image>(std::move(name), Style::kCard);
  card->SetCornerRadius(Style::kRadius);
  card->SetBorder(1, Style::kCardBorder);
  return card;
}

Scene::Image* AddFill(Scene::Node* parent, std::string name, Scene::Color color) {
  return parent->AddChild<Scene::Image>(std::move(name), color);
}

Scene::Label* AddLabel(Scene::Node* parent, std::string name, std::string text, float size, bool bold) {
  auto* label = parent->AddChild<Scene::Label>(std::move(name), std::move(text));
  label->SetFontSize(size);
  label->SetBold(bold);
  label->SetColor(Style::kText);
  return label;
}

Scene::Label* AddTitle(Scene::Node* parent, std::string name, std::string text) {
  return AddLabel(parent, std::move(name), std::move(text), Style::kTitleSize, true);
}

Scene::Label* AddCaption(Scene::Node* parent, std::string name, std::string text) {
  Scene::Label* caption = AddLabel(parent, std::move(name), std::move(text), Style::kSecondarySize, true);
  // Overrides the colour AddLabel has just set, so it must come after that call.
  caption->SetColor(Style::kTextSecondary);
  caption->SetWrap(false);
  return caption;
}

Scene::Button* AddButton(Scene::Node* parent, std::string name, std::string text, ButtonKind kind) {
  auto* button = parent->AddChild<Scene::Button>(std::move(name));
  // Radius and bold are defaults set before the switch, so that the plain kind can undo them.
  button->SetCornerRadius(Style::kRadius);
  Scene::Label* label = button->AddLabel(std::move(text));
  label->SetFontSize(Style::kBodySize);
  label->SetBold(true);
  switch (kind) {
    case ButtonKind::Primary:
      button->SetColor(Style::kPrimary);
      label->SetColor(Style::kOnPrimary);
      break;
    case ButtonKind::Secondary:
      button->SetColor(Style::kCard);
      button->SetBorder(3, Style::kPrimary);
      label->SetColor(Style::kPrimary);
      break;
    case ButtonKind::Danger:
      button->SetColor(Style::kDanger);
      label->SetColor(Style::kOnPrimary);
      break;
    case ButtonKind::Plain:
      // Fully transparent, so a menu row shows the panel behind it.
      button->SetColor(Style::kCard.WithAlpha(0));
      button->SetCornerRadius(0);
      label->SetColor(Style::kText);
      label->SetBold(false);
      break;
  }
  return button;
}

Scene::InputField* AddInput(Scene::Node* parent, std::string name, std::string placeholder,
                            Scene::ContentType type) {
  auto* input = parent->AddChild<Scene::InputField>(std::move(name));
  input->SetPlaceholder(std::move(placeholder));
  input->SetContentType(type);
  return input;
}

Scene::Label* Stack::AddCaption(std::string name, std::string text, float height, float gapBelow) {
  return Add(Widgets::AddCaption(_parent, std::move(name), std::move(text)), height, gapBelow);
}

Scene::Node* Stack::AddRow(std::string name, float height, float gapBelow) {
  return Add(_parent->AddChild<Scene::Node>(std::move(name)), height, gapBelow);
}

float TextHeight(std::string_view text, float width, float fontSize, bool bold) {
  return static_cast<float>(Scene::TextMetrics::Lines(text, width, fontSize, bold)) *
         Scene::TextMetrics::LineHeight(fontSize);
}

}  // namespace Velmora::Widgets
