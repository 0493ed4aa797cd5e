#pragma once

#include <functional>
#include <string>

#include "scene/Button.h"
#include "scene/Label.h"

namespace Velmora {

// A row of a remembered-texts list: a label and the callback its press calls
// with the label's text. The two rows the forms name (DeliverySiteItemUI,
// ConceptItemUI) derive from it and name the label.
class RememberedTextItem : public Scene::Button {
 public:
  using Callback = std::function<void(const std::string&)>;

  // Sets the label, keeps the callback and shows the row.
  void Config(const std::string& text, Callback callback);
  // The row's press.
  void Press();

  const std::string& Text() const { return _label->Text(); }

 protected:
  explicit RememberedTextItem(const std::string& labelName);

  Scene::Label* _label = nullptr;

 private:
  Callback _callback;
};

}  // namespace Velmora
