#pragma once

#include <string>

#include "model/Enumerations.h"
#include "scene/InputField.h"
#include "ui/forms/OperationForm.h"
#include "ui/forms/PhotoAttachment.h"

namespace Velmora::Testing {

// A small operation form on the kit, owning one of each of its pieces, for
// the kit's own tests. It saves a note and the photo as an expense would.
class KitForm : public OperationForm {
 public:
  struct Options {
    FormRules rules;
    PhotoAttachment::Member photo;
    Operations kind = Operations::EXPENSE;
  };

  explicit KitForm(Options options);

  void SaveBtnClick() override;

  Scene::InputField* NoteEd = nullptr;
  PhotoAttachment* photo = nullptr;
  int fills = 0;

 protected:
  void FillForm() override;

 private:
  const Operations _kind;
};

// A form like the delivery's: required photo loaded from the activity, every
// footer rule of the by-mode forms.
KitForm::Options RequiredPhotoForm();
// A form like the close-day screen's: optional photo, not loaded.
KitForm::Options OptionalPhotoForm();

}  // namespace Velmora::Testing
