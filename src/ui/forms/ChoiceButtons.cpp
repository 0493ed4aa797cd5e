/*
 * Lays out one button per text in a grid and shows which is chosen by recolouring it. A tap only
 * reports its index through _choose; the look changes when the form answers with Select. Buttons
 * and backgrounds are stored in step, so one index serves both lists.
 */
#include "ui/forms/ChoiceButtons.h"

#include "ui/forms/FormColors.h"
#include "ui/shell/Style.h"

namespace Velmora {

ChoiceButtons::ChoiceButtons(const std::string& buttonName, const std::string& backgroundName,
                             const std::vector<std::string>& texts, int columns) {
  const int count = static_cast<int>(texts.size());
  // Rounds up so that a partly filled last row counts: 7 texts in 3 columns make 3 rows.
  const int rows = columns > 0 ? (count + columns - 1) / columns : 1;
  for (int i = 0; i < count; ++i) {
    auto* button = AddChild<Scene::Button>(buttonName + std::to_string(i));
    // The background carries the state; the button itself is the touch area.
    button->SetColor(Style::kCard.WithAlpha(0));
    const float column = static_cast<float>(i % columns);
    const float row = static_cast<float>(i / columns);
    // Anchors are fractions of this node, so the grid follows its size: of three columns, button 1
    // spans from 1/3 to 2/3.
    button->SetAnchors({column / columns, row / rows}, {(column + 1) / columns, (row + 1) / rows});
    button->SetOffsets({Style::kGap / 2, Style::kGap / 2}, {-Style::kGap / 2, -Style::kGap / 2});
    auto* background = button->AddChild<Scene::Image>(backgroundName + std::to_string(i), FormColors::kDeselected);
    background->Stretch();
    background->SetCornerRadius(Style::kRadius);
    background->SetBorder(2, Style::kInputBorder);
    Scene::Label* label = button->AddLabel(texts[static_cast<std::size_t>(i)]);
    label->SetFontSize(Style::kBodySize);
    label->SetAlignment(Scene::HorizontalAlign::Center);
    button->onClick.AddListener([this, i] {
      if (!_inert && _choose) _choose(i);
    });
    _buttons.push_back(button);
    _backgrounds.push_back(background);
  }
  // Runs after the loop because it recolours the buttons already stored.
  Select(-1);
}

// Does not call _choose, so a form can call it from its refresh without setting off another
// choice. An index that matches no button leaves them all deselected.
void ChoiceButtons::Select(int index) {
  _selected = index;
  for (int i = 0; i < Count(); ++i) {
    const bool chosen = i == index;
    BackgroundAt(i)->SetColor(chosen ? FormColors::kSelected : FormColors::kDeselected);
    Scene::Label* label = ButtonAt(i)->GetLabel();
    label->SetColor(chosen ? FormColors::kSelectedText : FormColors::kDeselectedText);
    label->SetBold(chosen);
  }
}

// The index must be an existing button, as the lookup throws std::out_of_range otherwise.
void ChoiceButtons::SetText(int index, const std::string& text) { ButtonAt(index)->GetLabel()->SetText(text); }

}  // namespace Velmora
