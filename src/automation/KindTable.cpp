/*
 * Holds one table with an entry per node kind, naming the QML component that shows it and the
 * functions that read its properties. MakeTable builds the entries once, All keeps them, and Of
 * picks one by using the kind's number as the index. ComponentOf and TextOf start from Of with the
 * node's own kind, so the readers they reach are the ones written for that kind. Each reader casts
 * the node without a check and returns a KindValue, which makes the pairing of entry and kind the
 * rule everything here depends on.
 */
#include "automation/KindTable.h"

#include <cstring>

#include "scene/Button.h"
#include "scene/Dropdown.h"
#include "scene/Image.h"
#include "scene/InputField.h"
#include "scene/Label.h"
#include "scene/ScrollList.h"
#include "scene/Toggle.h"
#include "scene/VerticalList.h"

namespace Velmora::App {
namespace {

using Scene::Node;
using Scene::NodeKind;

// The cast is unchecked: the node's kind must already be known to match T. Readers meet this by
// being called only on nodes of the kind whose entry they stand in.
template <class T>
const T& As(const Node& node) {
  return static_cast<const T&>(node);
}

// Enumerations reach QML as their position (the components decode them).
template <class E>
int Code(E value) {
  // The number follows the enumerator's value, so reordering such an enumeration changes what the
  // QML side receives.
  return static_cast<int>(value);
}

// Gives the JSON side a readable name, while QML gets the same content type as a number through
// Code. A new enumerator needs a case here, or it is reported as "Standard".
const char* ContentTypeName(Scene::ContentType type) {
  switch (type) {
    case Scene::ContentType::Standard: return "Standard";
    case Scene::ContentType::Integer: return "Integer";
    case Scene::ContentType::Decimal: return "Decimal";
    case Scene::ContentType::Email: return "Email";
    case Scene::ContentType::Password: return "Password";
    case Scene::ContentType::Phone: return "Phone";
  }
  // Reached only by a value outside the cases above; the switch has no default.
  return "Standard";
}

// A button has no text of its own, so this reads its label's. A missing label and one already
// destroyed both give an empty string.
std::string ButtonText(const Node& node) {
  const Scene::Label* label = As<Scene::Button>(node).GetLabel();
  return label != nullptr && !label->IsDestroyed() ? label->Text() : std::string();
}

std::vector<KindEntry> MakeTable() {
  using Scene::Button;
  using Scene::Dropdown;
  using Scene::Image;
  using Scene::InputField;
  using Scene::Label;
  using Scene::Toggle;
  // The entries must stand in the order of NodeKind, because Of finds them by position and does
  // not compare the kind field. An entry out of place would hand nodes to readers that cast them
  // to the wrong type. A property may appear twice when the two sides want different forms: an
  // input's contentType is a name in JSON and a number in QML.
  std::vector<KindEntry> table = {
      {NodeKind::Node, "NodeItem.qml", nullptr, {}},
      {NodeKind::Label,
       "LabelItem.qml",
       nullptr,
       {
           {"text", "text", [](const Node& n) -> KindValue { return As<Label>(n).Text(); }},
           {"color", "color", [](const Node& n) -> KindValue { return As<Label>(n).GetColor(); }},
           {"fontSize", "fontUnits", [](const Node& n) -> KindValue { return double(As<Label>(n).FontSize()); }},
           {"bold", "bold", [](const Node& n) -> KindValue { return As<Label>(n).Bold(); }},
           {"wrap", "wrap", [](const Node& n) -> KindValue { return As<Label>(n).Wrap(); }},
           {"elide", "elideRight", [](const Node& n) -> KindValue { return As<Label>(n).Elide(); }},
           {"shrinkToFit", "shrinkToFit", [](const Node& n) -> KindValue { return As<Label>(n).ShrinkToFit(); }},
           {nullptr, "hAlign", [](const Node& n) -> KindValue { return Code(As<Label>(n).HAlign()); }},
           {nullptr, "vAlign", [](const Node& n) -> KindValue { return Code(As<Label>(n).VAlign()); }},
       }},
      {NodeKind::Image,
       "ImageItem.qml",
       nullptr,
       {
           {"color", "fillColor", [](const Node& n) -> KindValue { return As<Image>(n).GetColor(); }},
           {"fill", "fill", [](const Node& n) -> KindValue { return double(As<Image>(n).FillAmount()); }},
           {"texture", nullptr, [](const Node& n) -> KindValue { return As<Image>(n).Texture() != nullptr; }},
           {nullptr, "cornerUnits", [](const Node& n) -> KindValue { return double(As<Image>(n).CornerRadius()); }},
           {nullptr, "borderUnits", [](const Node& n) -> KindValue { return double(As<Image>(n).BorderWidth()); }},
           {nullptr, "borderColor", [](const Node& n) -> KindValue { return As<Image>(n).BorderColor(); }},
           {nullptr, "direction", [](const Node& n) -> KindValue { return Code(As<Image>(n).GetFillDirection()); }},
           {nullptr, "keepAspect", [](const Node& n) -> KindValue { return As<Image>(n).KeepAspect(); }},
       }},
      {NodeKind::InputField,
       "InputFieldItem.qml",
       "TextAreaItem.qml",
       {
           {"text", "text", [](const Node& n) -> KindValue { return As<InputField>(n).Text(); }},
           {"readOnly", "readOnly", [](const Node& n) -> KindValue { return As<InputField>(n).ReadOnly(); }},
           {"multiLine", nullptr, [](const Node& n) -> KindValue { return As<InputField>(n).MultiLine(); }},
           {"contentType", nullptr,
            [](const Node& n) -> KindValue { return std::string(ContentTypeName(As<InputField>(n).GetContentType())); }},
           {nullptr, "contentType",
            [](const Node& n) -> KindValue { return Code(As<InputField>(n).GetContentType()); }},
           {"placeholder", "placeholderText",
            [](const Node& n) -> KindValue { return As<InputField>(n).Placeholder(); }},
       }},
      {NodeKind::Button,
       "ButtonItem.qml",
       nullptr,
       {
           {"text", nullptr, [](const Node& n) -> KindValue { return ButtonText(n); }},
           {"interactable", "interactable", [](const Node& n) -> KindValue { return As<Button>(n).Interactable(); }},
           {"color", "fillColor", [](const Node& n) -> KindValue { return As<Button>(n).GetColor(); }},
           {nullptr, "cornerUnits", [](const Node& n) -> KindValue { return double(As<Button>(n).CornerRadius()); }},
           {nullptr, "borderUnits", [](const Node& n) -> KindValue { return double(As<Button>(n).BorderWidth()); }},
           {nullptr, "borderColorValue", [](const Node& n) -> KindValue { return As<Button>(n).BorderColor(); }},
           {nullptr, "hasLabel", [](const Node& n) -> KindValue { return As<Button>(n).GetLabel() != nullptr; }},
       }},
      {NodeKind::Toggle,
       "ToggleItem.qml",
       nullptr,
       {
           {"isOn", "isOn", [](const Node& n) -> KindValue { return As<Toggle>(n).IsOn(); }},
           {"interactable", "interactable", [](const Node& n) -> KindValue { return As<Toggle>(n).Interactable(); }},
           {"grouped", "radio", [](const Node& n) -> KindValue { return As<Toggle>(n).Group() != nullptr; }},
       }},
      {NodeKind::Dropdown,
       "DropdownItem.qml",
       nullptr,
       {
           {"options", "optionList", [](const Node& n) -> KindValue { return As<Dropdown>(n).Options(); }},
           {"value", nullptr, [](const Node& n) -> KindValue { return As<Dropdown>(n).Value(); }},
           // The box shows nothing chosen while it has no options.
           {nullptr, "currentIndex",
            [](const Node& n) -> KindValue {
              const auto& dropdown = As<Dropdown>(n);
              // Only the QML index is adjusted: a drop-down without options gives -1 here, while
              // the JSON "value" entry above still reports Value() as it is.
              return dropdown.Options().empty() ? -1 : dropdown.Value();
            }},
           {"text", nullptr, [](const Node& n) -> KindValue { return As<Dropdown>(n).CaptionText(); }},
           {"interactable", "interactable",
            [](const Node& n) -> KindValue { return As<Dropdown>(n).Interactable(); }},
       }},
      {NodeKind::ScrollList,
       "ScrollListItem.qml",
       nullptr,
       {
           {"position", "scenePosition",
            [](const Node& n) -> KindValue { return double(As<Scene::ScrollList>(n).VerticalPosition()); }},
       }},
      {NodeKind::VerticalList,
       "NodeItem.qml",
       nullptr,
       {
           {"rows", nullptr,
            [](const Node& n) -> KindValue {
              // KindValue has no unsigned alternative, so the row count is converted to int
              // explicitly.
              return static_cast<int>(As<Scene::VerticalList>(n).ActiveRows().size());
            }},
       }},
  };
  return table;
}

}  // namespace

const std::vector<KindEntry>& KindTable::All() {
  // Built on the first call and kept until the program ends, so references to entries stay valid.
  // Initialisation of a local static is thread-safe in C++.
  static const std::vector<KindEntry> table = MakeTable();
  return table;
}

const KindEntry& KindTable::Of(Scene::NodeKind kind) {
  const auto& table = All();
  const auto index = static_cast<std::size_t>(kind);
  // A number past the end of the table falls back to the first entry, the plain Node one, whose
  // property list is empty and so casts nothing.
  return index < table.size() ? table[index] : table.front();
}

// These read from the Node base and need no cast, so they work for nodes of every kind. Their JSON
// names are null: only the mirror carries them.
const std::vector<KindProperty>& KindTable::Shared() {
  static const std::vector<KindProperty> shared = {
      {nullptr, "sx", [](const Node& n) -> KindValue { return double(n.Scale().x); }},
      {nullptr, "sy", [](const Node& n) -> KindValue { return double(n.Scale().y); }},
      {nullptr, "rz", [](const Node& n) -> KindValue { return double(n.RotationZ()); }},
  };
  return shared;
}

const char* KindTable::ComponentOf(const Scene::Node& node) {
  const KindEntry& entry = Of(node.Kind());
  // The kind is tested before the cast to InputField, so giving another kind a multi-line
  // component would not by itself make it used.
  if (entry.multiLineComponent != nullptr && node.Kind() == NodeKind::InputField &&
      As<Scene::InputField>(node).MultiLine()) {
    return entry.multiLineComponent;
  }
  return entry.component;
}

std::string KindTable::TextOf(const Scene::Node& node) {
  for (const KindProperty& property : Of(node.Kind()).properties) {
    // Many properties have a null JSON name, which strcmp must not be given, so the null test has
    // to come first.
    if (property.json != nullptr && std::strcmp(property.json, "text") == 0) {
      // A property with the JSON name "text" must yield a string; std::get throws
      // std::bad_variant_access for any other alternative.
      return std::get<std::string>(property.read(node));
    }
  }
  return {};
}

}  // namespace Velmora::App
