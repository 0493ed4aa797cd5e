/*
 * Keeps the picked-up count in step with the form's units until the driver accepts a different one
 * with a reason. Typing changes a working copy, _editPickedUp, and EditPickedUpFinished checks it
 * against the last units the form gave before it becomes PickedUp. The flag _syncPickedup decides
 * whether Follow moves the count along with the units or leaves it alone.
 */
#include "ui/forms/PickedUpKeypad.h"

#include "core/Text.h"
#include "ui/forms/FormColors.h"
#include "ui/forms/OperationForm.h"
#include "ui/shell/Style.h"
#include "ui/shell/Widgets.h"

namespace Velmora {
namespace {
constexpr float kCauseHeight = 130;
}  // namespace

PickedUpKeypad::PickedUpKeypad(OperationForm& form)
    : KeypadPanel({"EditPickedUp", "EditPickedUpPanelTitle", "EditedPickedUpLabel"}, kCauseHeight), _form(form) {
  EditedPickedUpLabel = Display;
  PanelTitle->SetText("Envases recogidos");
  CauseDescriptionEd = Widgets::AddInput(Extra(), "CauseDescriptionEd", "Motivo");
  CauseDescriptionEd->Stretch();
  Keys->onKey = [this](int key) { EditPickedUpBtnClick(key); };
  Keys->onAccept = [this] { EditPickedUpFinished(); };
  // Closing drops the typed count, which reaches PickedUp only through the accept key.
  CloseBtn->onClick.AddListener([this] { EditPickedUp(false); });
}

void PickedUpKeypad::BuildButton(Scene::Node* parent) {
  ButtonPickedUpUnits = Widgets::AddButton(parent, "ButtonPickedUpUnits", "", Widgets::ButtonKind::Primary);
  ButtonPickedUpUnits->Stretch();
  PickupLabel = ButtonPickedUpUnits->GetLabel();
  PickupLabel->SetName("PickupLabel");
  PickupLabel->SetFontSize(Style::kLargeNumberSize);
  ButtonPickedUpUnits->onClick.AddListener([this] { EditPickedUp(true); });
  // The button is made without text, so the current count is written at once. ShowValues accepts a
  // null PickupLabel because the values can be set before this method has run.
  ShowValues();
}

void PickedUpKeypad::OnFormSetup() {
  ShowPanel(false);
  if (ButtonPickedUpUnits != nullptr) {
    ButtonPickedUpUnits->SetColor(_form.ViewMode() ? FormColors::kViewMode : FormColors::kEditMode);
  }
}

void PickedUpKeypad::Reset(int units, int pickedUp, const std::string& cause) {
  _units = units;
  PickedUp = pickedUp;
  PickedUpCause = cause;
  // Following is worked out from the values: 5 units with 5 picked up follow, 5 with 3 stay at 3
  // when the units rise.
  _syncPickedup = units == pickedUp;
  ShowValues();
}

void PickedUpKeypad::UnitsLowered(int units) {
  _units = units;
  // With 8 picked up, units lowered to 9 leave the count alone; lowered to 6 they bring it to 6
  // and it follows again. The labels wait for the next Follow.
  if (units < PickedUp) {
    PickedUp = units;
    _syncPickedup = true;
  }
}

void PickedUpKeypad::Follow(int units) {
  _units = units;
  if (_syncPickedup) PickedUp = units;
  ShowValues();
}

void PickedUpKeypad::ShowValues() {
  if (PickupLabel != nullptr) PickupLabel->SetText(std::to_string(PickedUp));
  CauseDescriptionEd->SetText(PickedUpCause);
}

void PickedUpKeypad::ShowPanel(bool show) {
  SetActive(show);
  // The form's footer is hidden exactly while the keypad is open, so both must be switched here
  // together.
  _form.FooterPanel->SetActive(!show);
}

void PickedUpKeypad::EditPickedUp(bool show) {
  if (_form.ViewMode()) {
    // View mode returns before ShowPanel, so the keypad stays closed and the footer stays in
    // place.
    if (show && _units != PickedUp) _form.ShowMessage(PickedUpCause);
    return;
  }
  ShowPanel(show);
  if (show) {
    _editPickedUp = PickedUp;
    _freshCount = true;
    EditedPickedUpLabel->SetText(std::to_string(_editPickedUp));
  }
}

void PickedUpKeypad::EditPickedUpBtnClick(int btn) {
  if (_form.ViewMode()) return;
  if (btn == kClear) {
    _editPickedUp = 0;
    _freshCount = false;
  } else if (btn >= 0 && btn <= 9) {
    // The first digit after opening replaces the count shown; the next ones
    // are appended, two digits at most: a third pushes the first one out.
    _editPickedUp = _freshCount ? btn : (_editPickedUp * 10 + btn) % 100;
    _freshCount = false;
  }
  // Also reached by a key code that is neither a digit nor clear, which leaves the count as it
  // was.
  EditedPickedUpLabel->SetText(std::to_string(_editPickedUp));
}

void PickedUpKeypad::EditPickedUpFinished() {
  if (!IsOpen()) return;
  // A refused entry returns with the panel still open and the typed count kept, so the driver can
  // correct it.
  if (_editPickedUp > _units) {
    _form.ShowMessage("No se pueden recoger más unidades de las entregadas");
    return;
  }
  // A reason of blanks is no reason.
  if (Text::IsBlank(CauseDescriptionEd->Text())) {
    _form.ShowMessage("Es necesario introducir un motivo");
    return;
  }
  PickedUp = _editPickedUp;
  // Accepting a count equal to the units resumes following and drops the reason; with 5 units,
  // accepting 3 stops following and stores it.
  _syncPickedup = PickedUp == _units;
  PickedUpCause = _syncPickedup ? std::string() : CauseDescriptionEd->Text();
  // Runs after all three values are set, so the form's update reads the new ones.
  if (_changed) _changed();
  EditPickedUp(false);
}

}  // namespace Velmora
