#pragma once

#include <memory>

#include "model/Activity.h"
#include "model/Enumerations.h"
#include "scene/Button.h"
#include "scene/Image.h"
#include "scene/Label.h"
#include "scene/Node.h"

namespace Velmora {

// One row of the activity list: the activity's date and time, its title, a
// stripe in the colour of its kind, a mark when it has a photo, and the
// button that opens it in its own form. Rows are made once and configured
// again each time the list reuses them.
class ActivityItemUI : public Scene::Node {
 public:
  ActivityItemUI();

  // Shows the row for `a` (hides it for none) in the list `list` (Report or
  // History), where its form comes back to. A photo-only row opens its
  // activity for the photo alone.
  void Config(std::shared_ptr<Models::Activity> a, bool onlyEditPhoto, ZidodAzuvuzaAppSections list);
  // Opens the activity in the form of its kind.
  void EditBtnClick();

  bool OnlyEditPhoto() const { return _onlyEditPhoto; }

  Scene::Label* ActivityDate = nullptr;
  Scene::Label* ActivityOperation = nullptr;
  Scene::Image* OperationBG = nullptr;
  Scene::Image* attachmentImg = nullptr;
  // The cached record, so that an edit reaches the record the list shows.
  std::shared_ptr<Models::Activity> currentActivity;
  Scene::Button* EditBtn = nullptr;

  // Row heights: one line of title, and each further line.
  static constexpr float kHeight = 160;
  static constexpr float kLineHeight = 56;

 private:
  // Long titles wrap: the row grows by the lines they take.
  void FitTitle();

  Scene::Label* _fullEditIcon = nullptr;
  Scene::Label* _photoEditIcon = nullptr;
  bool _onlyEditPhoto = false;
  ZidodAzuvuzaAppSections _list = ZidodAzuvuzaAppSections::Report;
};

}  // namespace Velmora
