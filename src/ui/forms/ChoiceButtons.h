#pragma once

#include <functional>
#include <string>
#include <vector>

#include "scene/Button.h"
#include "scene/Image.h"
#include "scene/Label.h"
#include "scene/Node.h"

namespace Velmora {

// A row (or grid) of buttons of which one is the chosen one: the products,
// a sale's preset prices, a return's type. Button i is <button><i> with its
// background <background><i>; the chosen one has the selected colour and
// bold text. While inert (view mode) taps do nothing. It fills the node the
// form's layout gives it, `columns` buttons a row.
class ChoiceButtons : public Scene::Node {
 public:
  ChoiceButtons(const std::string& buttonName, const std::string& backgroundName,
                const std::vector<std::string>& texts, int columns);

  // The driver's choice (not while inert): the form sets its index and
  // refreshes, which calls Select.
  void SetOnChoose(std::function<void(int index)> choose) { _choose = std::move(choose); }
  // Shows `index` as the chosen one; -1 for none.
  void Select(int index);
  int Selected() const { return _selected; }
  void SetText(int index, const std::string& text);
  void SetInert(bool inert) { _inert = inert; }
  bool Inert() const { return _inert; }
  int Count() const { return static_cast<int>(_buttons.size()); }

  Scene::Button* ButtonAt(int index) const { return _buttons.at(static_cast<std::size_t>(index)); }
  Scene::Image* BackgroundAt(int index) const { return _backgrounds.at(static_cast<std::size_t>(index)); }

 private:
  std::vector<Scene::Button*> _buttons;
  std::vector<Scene::Image*> _backgrounds;
  std::function<void(int)> _choose;
  int _selected = -1;
  bool _inert = false;
};

}  // namespace Velmora
