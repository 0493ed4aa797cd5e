#pragma once

#include <array>
#include <string>
#include <string_view>

#include "model/Payload.h"
#include "scene/InputField.h"
#include "scene/Node.h"

namespace Velmora {

// The seven quantity inputs of a day's load, in the order of the day
// payloads: butanoEd, propano11Ed, propano35Ed, glpEd, camping901Ed,
// camping904Ed, camping907Ed, each with the product's name beside it, for
// whole numbers. It fills the node the form's layout gives it, in two
// columns.
class LoadQuantities : public Scene::Node {
 public:
  LoadQuantities();

  // Every input to the same text ("0" for a new load).
  void SetAll(const std::string& text);
  void Set(const Payload::Quantities& quantities);
  Payload::Quantities Read() const;
  void SetReadOnly(bool readOnly);
  // Every input holds a whole number of 0 or more that fits in 32 bits.
  bool AllWholeNumbers() const;
  // Digits only ("-3", "1,5", "" and " 2" are not), at most 2 147 483 647.
  static bool IsWholeNumber(std::string_view text);

  const std::array<Scene::InputField*, 7>& Inputs() const { return _inputs; }

  Scene::InputField* butanoEd = nullptr;
  Scene::InputField* propano11Ed = nullptr;
  Scene::InputField* propano35Ed = nullptr;
  Scene::InputField* glpEd = nullptr;
  Scene::InputField* camping901Ed = nullptr;
  Scene::InputField* camping904Ed = nullptr;
  Scene::InputField* camping907Ed = nullptr;

 private:
  std::array<Scene::InputField*, 7> _inputs{};
};

}  // namespace Velmora
