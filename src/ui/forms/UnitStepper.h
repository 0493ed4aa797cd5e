#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "scene/Button.h"
#include "scene/Label.h"
#include "scene/Node.h"

namespace Velmora {

// The units of a sale, a delivery or a return: `Units` with the buttons
// ButtonMinus10, ButtonMinus, ButtonPlus and ButtonPlus10 (-10, -1, +1,
// +10), UnitsLabel, and UnitsTitleLabel above them with a short attention
// pulse for when the units had to come down to the maximum. It fills the
// node the form's layout gives it.
class UnitStepper : public Scene::Node {
 public:
  UnitStepper();

  // After a button changed Units (the form then refreshes: its UpdateInfo).
  void SetOnChanged(std::function<void(int delta)> changed) { _changed = std::move(changed); }

  // The buttons' handler: Units + delta, never below 1; nothing in view mode.
  void UnitChangeBtnClick(int delta);
  // The units available: the pulse is rewound, and when not in view mode and
  // Units is above it, Units comes down to it (also to 0 or below) and the
  // pulse plays. The label then shows Units.
  void ApplyMaximum(std::int64_t maxUnits);
  // ApplyMaximum with the title that says how many are available,
  // "ENTREGADAS (disp. N)"; no title in view mode.
  void ApplyAvailable(std::int64_t maxUnits);
  int MaxUnits() const { return _maxUnits; }
  // Greys the buttons and makes them do nothing.
  void SetViewMode(bool view);
  bool ViewMode() const { return _viewMode; }
  void SetTitle(const std::string& title) { UnitsTitleLabel->SetText(title); }
  // The label shows Units.
  void Refresh();

  void RewindPulse();
  void PlayPulse();
  bool Pulsing() const;

  int Units = 1;

  Scene::Label* UnitsTitleLabel = nullptr;
  Scene::Label* UnitsLabel = nullptr;
  Scene::Button* ButtonMinus10 = nullptr;
  Scene::Button* ButtonMinus = nullptr;
  Scene::Button* ButtonPlus = nullptr;
  Scene::Button* ButtonPlus10 = nullptr;

 private:
  std::function<void(int)> _changed;
  int _maxUnits = 0;
  bool _viewMode = false;
};

}  // namespace Velmora
