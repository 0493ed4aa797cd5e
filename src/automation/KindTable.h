#pragma once

#include <cstddef>
#include <string>
#include <variant>
#include <vector>

#include "scene/Color.h"
#include "scene/Node.h"

namespace Velmora::App {

// A value a node shows, as the mirror and the automation read it.
using KindValue = std::variant<bool, int, double, std::string, Scene::Color, std::vector<std::string>>;

// One property of an element kind: its name in the node's JSON description
// and in the mirror's QML component (null where that side does not carry
// it), and how it is read from the node.
struct KindProperty {
  const char* json;
  const char* qml;
  KindValue (*read)(const Scene::Node& node);
};

// Everything the front end and the automation know of one element kind.
struct KindEntry {
  Scene::NodeKind kind;
  const char* component;           // the mirror's QML file for its items
  const char* multiLineComponent;  // the file for a multi-line input; null for other kinds
  std::vector<KindProperty> properties;
};

// The element kinds, indexed by kind: the one place that says which QML
// component shows a kind and which of its properties the mirror and the
// automation carry. Plain C++, so that both sides use it.
class KindTable {
 public:
  static const KindEntry& Of(Scene::NodeKind kind);
  // Every kind, in the order of the enumeration.
  static const std::vector<KindEntry>& All();
  // What every item shows whatever its kind (scale and rotation).
  static const std::vector<KindProperty>& Shared();
  // The component that shows this node (a multi-line input has its own).
  static const char* ComponentOf(const Scene::Node& node);
  // The text a node shows: its kind's "text" property; empty for kinds
  // without one.
  static std::string TextOf(const Scene::Node& node);
};

}  // namespace Velmora::App
