/*
 * Runs an operation form from opening to save or delete. Show hands the activity id to Setup,
 * which derives the mode flags that the footer buttons, back navigation and saving then read.
 * Deleting passes through a dialog whose callback either hands the record to the controller or
 * frees the form again. _alreadyOnOperation guards that path: it is set before the question and
 * cleared by a declined question, by SaveEnded or by the next Setup.
 */
#include "ui/forms/OperationForm.h"

#include "api/VelmoraApi.h"
#include "core/Decimal.h"
#include "ui/shell/DialogUI.h"
#include "ui/shell/HeaderUI.h"
#include "ui/shell/Instance.h"
#include "ui/shell/Manager.h"

namespace Velmora {

using Sections = ZidodAzuvuzaAppSections;

// _sectionTitle is declared before _rules, so it is copied before rules is moved from; swapping
// the two declarations would read a moved-from title. BuildFrame needs it already set.
OperationForm::OperationForm(FormRules rules) : _sectionTitle(rules.sectionTitle), _rules(std::move(rules)) {
  BuildFrame();
}

Manager& OperationForm::Controller() { return Instance::Controller(*this); }
VelmoraApi& OperationForm::Api() { return Instance::Api(*this); }

void OperationForm::Show() { Show(-1); }

void OperationForm::Show(int activityId) {
  // A plain retry would come back as a new record; it must reopen this one,
  // or an edit opened in quick succession turns into a second entry.
  ShowOrRetry([this, activityId] { Show(activityId); });
  Setup(activityId);
}

void OperationForm::Setup(int activityId) {
  // The photo panels hide the footer while they are open, so a form set up again in that state
  // needs it back.
  FooterPanel->SetActive(true);
  _editMode = false;
  _viewMode = false;
  _alreadyOnOperation = false;
  _inspectOnly = false;
  _currentActivity.reset();
  SetTitle(_sectionTitle);
  if (activityId != -1) _currentActivity = Api().GetLocalActivity(activityId);
  // When the lookup yields nothing, the mode flags stay false and the form behaves as for a new
  // record.
  if (_currentActivity) {
    _editMode = true;
    _inspectOnly = !CanShow(*_currentActivity);
    _viewMode = _inspectOnly || (_rules.hasViewMode && _currentActivity->onlyView);
    const std::string& title = _viewMode ? _rules.viewTitle : _rules.editTitle;
    if (!title.empty()) SetTitle(title);
  }
  // Runs after the flags because the photo part reads InspectOnly() and CurrentActivity(), and
  // before UpdateInfo, whose photo buttons depend on the reference loaded here.
  for (FormPart* part : _parts) part->OnFormSetup();
  FillForm();
  ShowFooterButtons();
  UpdateInfo();
}

void OperationForm::UpdateInfo() {
  if (header != nullptr) header->UpdateInfo();
  for (FormPart* part : _parts) part->OnFormRefresh();
}

bool OperationForm::Shows(FooterButton rule) const {
  switch (rule) {
    case FooterButton::Never: return false;
    case FooterButton::InEdit: return _editMode && !_viewMode;
    case FooterButton::InEditAndView: return _editMode;
    case FooterButton::InEditAndViewWhileNewest: {
      if (!_editMode) return false;
      const auto& activities = Instance::Api(*this).Activities;
      // Setup sets _editMode only when it has found _currentActivity, so that pointer can be
      // dereferenced here; the front entry may itself be null and is tested first.
      return !activities.empty() && activities.front() && activities.front()->id == _currentActivity->id;
    }
  }
  return false;
}

void OperationForm::ShowFooterButtons() {
  CancelBtn->SetActive(!_editMode);
  SaveBtn->SetActive(!_editMode);
  CancelEditBtn->SetActive(_editMode);
  SaveEditBtn->SetActive(!_inspectOnly && Shows(_rules.saveEdit));
  DeleteBtn->SetActive(!_inspectOnly && Shows(_rules.deleteButton));
  LayOutFooter();
}

void OperationForm::BackBtnClick() {
  switch (_rules.back) {
    case BackRule::ByMode: {
      // An opened entry goes back to the list it was opened from, which
      // stays the target, as after a save.
      Manager& controller = Controller();
      controller.ChangeSection(_editMode ? controller.GoBackToThisSection : Sections::Dashboard, Sections::None);
      break;
    }
    case BackRule::Dashboard: Controller().ChangeSection(Sections::Dashboard, Sections::None); break;
    case BackRule::ReturnSection: Controller().ChangeSection(Sections::None, Sections::None); break;
  }
}

void OperationForm::DeleteBtnClick() {
  if (_alreadyOnOperation || _inspectOnly) return;
  _alreadyOnOperation = true;
  Controller().Dialog->ShowDialog(_rules.deleteQuestion, CurrentTitle(), DialogType::QUESTION,
                                  [this](DialogResult result) { DeleteBtnConfirm(result); });
}

void OperationForm::DeleteBtnConfirm(DialogResult result) {
  // On OK the guard stays set until SaveEnded or the next Setup clears it, so a second tap on
  // delete is ignored meanwhile.
  if (result == DialogResult::OK && _currentActivity) {
    Controller().DeleteOperation(*_currentActivity);
  } else {
    _alreadyOnOperation = false;
  }
}

void OperationForm::SaveDayRecord(Operations kind, const std::string& typed) {
  // Needs a form that has called AddPhoto, since _photo is null otherwise.
  const std::string payload = _photo->FormPayload(_viewMode && _currentActivity ? _currentActivity->payload : typed);
  if (_editMode) {
    Controller().UpdateOperation(*_currentActivity, payload, 0, Decimal::FromInteger(-1), -1, 0);
  } else {
    Controller().RegisterOperation(kind, payload, 0, Decimal(), 0, 0);
  }
}

const std::string& OperationForm::CurrentTitle() const { return TitleLabel->Text(); }

void OperationForm::SetTitle(const std::string& title) { TitleLabel->SetText(title); }

void OperationForm::ShowMessage(const std::string& text) { ShowMessage(text, CurrentTitle()); }

void OperationForm::ShowMessage(const std::string& text, const std::string& title) {
  Controller().Dialog->ShowDialog(text, title);
}

}  // namespace Velmora
