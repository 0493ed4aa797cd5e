#pragma once

#include <array>
#include <functional>
#include <string>

#include "scene/Button.h"
#include "scene/Node.h"
#include "ui/shell/Style.h"

namespace Velmora {

// The keys of a keypad: a 3 x 4 grid of square keys, 1 to 9, then clear, 0
// and accept, named <keypad>Key0 .. <keypad>Key9, <keypad>KeyClear and
// <keypad>KeyAccept. A digit key sends its digit, the clear key kClear.
class KeypadGrid : public Scene::Node {
 public:
  static constexpr int kClear = 100;
  static constexpr float kKeySize = 220;
  static constexpr float kWidth = 3 * kKeySize + 2 * Style::kGap;
  static constexpr float kHeight = 4 * kKeySize + 3 * Style::kGap;

  explicit KeypadGrid(const std::string& keypadName);

  std::function<void(int key)> onKey;
  std::function<void()> onAccept;

  // Key0 .. Key9.
  std::array<Scene::Button*, 10> digits{};
  Scene::Button* clearKey = nullptr;
  Scene::Button* acceptKey = nullptr;
};

}  // namespace Velmora
