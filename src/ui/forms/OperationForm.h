#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "model/Activity.h"
#include "model/Enumerations.h"
#include "scene/Button.h"
#include "scene/Image.h"
#include "scene/Label.h"
#include "ui/forms/FormPart.h"
#include "ui/forms/FormRules.h"
#include "ui/forms/PhotoAttachment.h"
#include "ui/shell/FormSection.h"

namespace Velmora {

class HeaderUI;
class Manager;
class VelmoraApi;

// The skeleton every operation form shares: the screen frame with its
// header, title and footer; the modes new, edit and view-only; the set-up
// on an activity id; the five footer buttons and which of them each mode
// shows; the guard against a second save or delete; the delete question and
// where back leads. A form derives from it, gives its FormRules, builds its
// body in its layout file, and fills in FillForm and SaveBtnClick.
//
// Setup(activityId), in order: the footer is shown; edit and view mode and
// the guard are cleared; the title is the new record's; with an id other
// than -1 the cached activity is looked up (GetLocalActivity): found, the
// form is in edit mode, view-only when the activity is onlyView (and the
// form has that mode) or when the form cannot show it as it is (CanShow),
// titled accordingly; every part runs OnFormSetup; the
// form's FillForm runs; the footer buttons of the mode are shown; and
// UpdateInfo refreshes the form.
class OperationForm : public FormSection {
 public:
  using FormSection::Show;
  // A new record: Show(-1).
  void Show() override;
  // The screen's show, then Setup(activityId), also when the show was put off
  // by the quick-succession guard or ignored because the screen was visible.
  // A show that is put off is retried on the same activity.
  void Show(int activityId) override;

  void Setup(int activityId);
  // The form's refresh: the header bar and every part (the photo buttons).
  // Forms that override it call this first.
  virtual void UpdateInfo();

  // Save and Save-edit.
  virtual void SaveBtnClick() = 0;
  // Cancel and Cancel-edit: where the form's BackRule leads.
  void BackBtnClick();
  // Asks the form's delete question (ignored while an operation is under
  // way, which it starts); on OK the controller deletes the activity,
  // otherwise the form can save or delete again.
  void DeleteBtnClick();
  void DeleteBtnConfirm(DialogResult result);

  bool EditMode() const { return _editMode; }
  bool ViewMode() const { return _viewMode; }
  bool AlreadyOnOperation() const { return _alreadyOnOperation; }
  // The controller's answer to a save or delete that did not go through (a
  // failure or a refusal): the form stays as it is and takes the next tap.
  void SaveEnded() { _alreadyOnOperation = false; }
  // The opened activity could only be opened for looking at (CanShow): no
  // save, no delete, no new photo.
  bool InspectOnly() const { return _inspectOnly; }
  // The form's photo part, or null on a form without a photo (the sale, the
  // return).
  PhotoAttachment* Photo() const { return _photo; }
  // The opened activity (the cached record itself), or null for a new one.
  const std::shared_ptr<Models::Activity>& CurrentActivity() const { return _currentActivity; }
  const std::string& SectionTitle() const { return _sectionTitle; }
  // What tells this form from the others: titles, footer rules, back, the
  // delete question.
  const FormRules& Rules() const { return _rules; }
  // The title as the screen shows it now: the title of the form's messages.
  const std::string& CurrentTitle() const;
  // A message dialog, titled with the current title unless a title is given.
  void ShowMessage(const std::string& text);
  void ShowMessage(const std::string& text, const std::string& title);

  HeaderUI* header = nullptr;
  Scene::Label* TitleLabel = nullptr;
  Scene::Image* FooterPanel = nullptr;
  Scene::Button* CancelBtn = nullptr;
  Scene::Button* SaveBtn = nullptr;
  Scene::Button* CancelEditBtn = nullptr;
  Scene::Button* SaveEditBtn = nullptr;
  Scene::Button* DeleteBtn = nullptr;

 protected:
  // Builds the frame and the footer buttons.
  explicit OperationForm(FormRules rules);

  // Fills the form in Setup, after the shared steps: `_currentActivity` is
  // the opened activity or null, `_editMode` and `_viewMode` are set.
  virtual void FillForm() = 0;

  // Whether the form can show an opened activity as it is. One it cannot (a
  // product number the form does not know) opens view-only, whatever its
  // onlyView, and offers neither save nor delete, so that nothing made up
  // is written back. The form's FillForm and note say what is wrong.
  virtual bool CanShow(const Models::Activity&) const { return true; }

  // Makes a part of this form as a child of `parent` (named `name`); the
  // part's constructor takes this form first, then `args`. Overlays (keypads,
  // the photo panels) go in Overlays(), above the body and the footer.
  template <class T, class... Args>
  T* AddPart(Scene::Node* parent, std::string name, Args&&... args) {
    static_assert(std::is_base_of_v<FormPart, T>, "a part derives from FormPart");
    T* part = parent->AddChild<T>(std::move(name), *this, std::forward<Args>(args)...);
    _parts.push_back(part);
    return part;
  }
  // The photo part (AddPart in Overlays()), its buttons filling `buttons`.
  PhotoAttachment* AddPhoto(Scene::Node* buttons, PhotoAttachment::Member member);
  // The content area between the title and the footer.
  Scene::Node* Body() const { return _body; }
  // The whole screen, for panels that come over the form.
  Scene::Node* Overlays() const { return _panel; }

  // The save of a day's record (a load, an edited closing), which carries
  // no product, price or units: `typed` with the photo, as an update of the
  // opened activity (price and units -1: left as the server has them) or a
  // registration of `kind`. In photo-only mode the stored payload goes back
  // as it stands, so that a new photo changes nothing else.
  void SaveDayRecord(Operations kind, const std::string& typed);
  void SetTitle(const std::string& title);
  Manager& Controller();
  VelmoraApi& Api();

  bool _editMode = false;
  bool _viewMode = false;
  bool _alreadyOnOperation = false;
  bool _inspectOnly = false;
  std::shared_ptr<Models::Activity> _currentActivity;
  const std::string _sectionTitle;

 private:
  void BuildFrame();
  void BuildFooterButtons();
  bool Shows(FooterButton rule) const;
  void ShowFooterButtons();
  void LayOutFooter();

  const FormRules _rules;
  Scene::Node* _panel = nullptr;
  Scene::Node* _body = nullptr;
  std::vector<FormPart*> _parts;
  PhotoAttachment* _photo = nullptr;
};

}  // namespace Velmora
