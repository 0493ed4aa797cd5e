/*
 * Declares a captioned bar that callers drive by single steps or by absolute positions, both
 * measured against one maximum.
 */
#pragma once

#include <string>

#include "scene/Image.h"
#include "scene/Label.h"
#include "scene/Node.h"

namespace Velmora {

// A small progress bar with a caption.
class ProgressInfo : public Scene::Node {
 public:
  ProgressInfo();

  bool IsVisible() const { return ActiveInHierarchy(); }
  void Show() { SetActive(true); }
  void Hide() { SetActive(false); }
  void Setup(float maxvalue, const std::string& txt);
  void UpdateLabel(const std::string& txt);
  void IncreaseProgress();
  void UpdateProgress(float position);

  // Writing this field directly does not redraw the bar; the progress methods do.
  float currentPosition = 0;
  float maxPosition = 100;
  Scene::Label* lbInfo = nullptr;
  Scene::Image* progressBar = nullptr;

 private:
  void ShowFill();
};

}  // namespace Velmora
