/*
 * Builds the twelve keys in the constructor and turns their clicks into two callbacks: digits and
 * clear go to onKey, accept goes to onAccept. The callbacks are looked up at click time, so an
 * owner may assign them after construction, and a click with none set does nothing.
 */
#include "ui/forms/KeypadGrid.h"

#include "ui/shell/Style.h"
#include "ui/shell/Widgets.h"

namespace Velmora {

KeypadGrid::KeypadGrid(const std::string& keypadName) {
  SetSize({kWidth, kHeight});
  const auto place = [](Scene::Button* key, int row, int column) {
    key->SetRect(column * (kKeySize + Style::kGap), row * (kKeySize + Style::kGap), kKeySize, kKeySize);
    key->GetLabel()->SetFontSize(Style::kLargeNumberSize);
  };
  for (int digit = 0; digit <= 9; ++digit) {
    Scene::Button* key = Widgets::AddButton(this, keypadName + "Key" + std::to_string(digit), std::to_string(digit),
                                            Widgets::ButtonKind::Secondary);
    digits[static_cast<std::size_t>(digit)] = key;
    if (digit == 0) {
      place(key, 3, 1);
    } else {
      // Digit 5 gives row 4 / 3 = 1 and column 4 % 3 = 1. Digit 0 would give column -1, hence its
      // own branch.
      place(key, (digit - 1) / 3, (digit - 1) % 3);
    }
    key->onClick.AddListener([this, digit] {
      if (onKey) onKey(digit);
    });
  }
  clearKey = Widgets::AddButton(this, keypadName + "KeyClear", "C", Widgets::ButtonKind::Secondary);
  place(clearKey, 3, 0);
  clearKey->onClick.AddListener([this] {
    if (onKey) onKey(kClear);
  });
  acceptKey = Widgets::AddButton(this, keypadName + "KeyAccept", "OK", Widgets::ButtonKind::Primary);
  place(acceptKey, 3, 2);
  acceptKey->onClick.AddListener([this] {
    if (onAccept) onAccept();
  });
}

}  // namespace Velmora
