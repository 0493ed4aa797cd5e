#pragma once

#include <functional>
#include <string>

#include "scene/Button.h"
#include "scene/InputField.h"
#include "scene/Label.h"
#include "ui/forms/FormPart.h"
#include "ui/forms/KeypadPanel.h"

namespace Velmora {

class OperationForm;

// The empties picked up in exchange on a sale or a delivery, and why fewer
// than the units: the count `PickedUp`, its reason `PickedUpCause`, whether
// the count follows the units, and the keypad that changes them
// (EditPickedUpPanel with EditedPickedUpLabel and the reason input
// CauseDescriptionEd; keys EditPickedUpKey0 .. 9, EditPickedUpKeyClear,
// EditPickedUpKeyAccept, EditPickedUpCloseBtn). The form's layout places the
// button that opens it (ButtonPickedUpUnits with PickupLabel) with
// BuildButton.
//
// The form tells it the units: Reset at set-up, UnitsLowered when the
// driver lowers them, Follow in every refresh.
class PickedUpKeypad : public KeypadPanel, public FormPart {
 public:
  static constexpr int kClear = KeypadGrid::kClear;

  explicit PickedUpKeypad(OperationForm& form);

  // The button that opens the keypad, filling `parent`.
  void BuildButton(Scene::Node* parent);
  // Runs after an accepted change (the form's UpdateInfo).
  void SetOnChanged(std::function<void()> changed) { _changed = std::move(changed); }

  // At set-up: the opened activity's values, or 1, 1 and no reason.
  void Reset(int units, int pickedUp, const std::string& cause);
  // The units went down to `units`: the count never stays above them, and
  // then follows them again.
  void UnitsLowered(int units);
  // In every refresh: the count follows the units while it is set to, and
  // the labels show the values.
  void Follow(int units);

  // Opens (or closes) the keypad; in view mode it only shows the reason,
  // when the count differs from the units.
  void EditPickedUp(bool show);
  // A key: 0 to 9 a digit (two digits at most: 12 then 3 gives 23), 100
  // clears. The first digit after opening starts the count afresh.
  void EditPickedUpBtnClick(int btn);
  // The accept key; nothing while the panel is hidden.
  void EditPickedUpFinished();

  bool IsOpen() const { return ActiveSelf(); }
  int EditedCount() const { return _editPickedUp; }
  bool FollowsUnits() const { return _syncPickedup; }

  // Hides the panel and colours the button for the mode.
  void OnFormSetup() override;

  int PickedUp = 1;
  std::string PickedUpCause;

  Scene::Label* EditedPickedUpLabel = nullptr;
  Scene::InputField* CauseDescriptionEd = nullptr;
  Scene::Button* ButtonPickedUpUnits = nullptr;
  Scene::Label* PickupLabel = nullptr;

 private:
  void ShowPanel(bool show);
  void ShowValues();

  OperationForm& _form;
  std::function<void()> _changed;
  int _units = 1;
  bool _syncPickedup = true;
  int _editPickedUp = 0;
  // Opened and no key pressed yet: the count shown is the one kept so far.
  bool _freshCount = false;
};

}  // namespace Velmora
