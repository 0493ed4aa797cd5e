/*
 * Turns a node, or a whole subtree, into ordered JSON for automation. DescribeNode writes the
 * fields common to all nodes and then the properties from the node's KindTable row; DescribeTree
 * calls it for each node it visits and adds the children.
 */
#include "automation/NodeJson.h"

#include <cmath>
#include <type_traits>

#include "automation/KindTable.h"
#include "scene/Color.h"

namespace Velmora::App {
namespace {

using json = nlohmann::ordered_json;

// Four decimals: enough to tell colours and sizes apart, short to read.
double Short(double value) { return std::round(value * 10000) / 10000; }

json ToJson(const KindValue& value) {
  return std::visit(
      [](const auto& v) -> json {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, double>) {
          return Short(v);
        } else if constexpr (std::is_same_v<T, Scene::Color>) {
          return json::array({Short(v.r), Short(v.g), Short(v.b), Short(v.a)});
        } else {
          // Flags, integers, strings and string lists convert directly, a list becoming a JSON
          // array.
          return v;
        }
      },
      value);
}

}  // namespace

std::string NodeText(const Scene::Node& node) { return KindTable::TextOf(node); }

json DescribeNode(const Scene::Node& node) {
  const Scene::Rect rect = node.ComputedRect();
  json out = {
      {"name", node.Name()},
      {"path", node.Path()},
      {"kind", std::string(node.KindName())},
      {"active", node.ActiveInHierarchy()},
      {"activeSelf", node.ActiveSelf()},
      {"rect", json::array({Short(rect.x), Short(rect.y), Short(rect.width), Short(rect.height)})},
  };
  for (const KindProperty& property : KindTable::Of(node.Kind()).properties) {
    // Assigning by key would overwrite a common field, so a property must not be named "name",
    // "rect" or the like.
    if (property.json != nullptr) out[property.json] = ToJson(property.read(node));
  }
  return out;
}

json DescribeTree(const Scene::Node& node, bool all) {
  json out = DescribeNode(node);
  json children = json::array();
  for (std::size_t i = 0; i < node.ChildCount(); ++i) {
    const Scene::Node* child = node.Child(i);
    if (child == nullptr || child->IsDestroyed()) continue;
    // Skipping a child drops its whole subtree, while the starting node is described even if
    // inactive.
    if (!all && !child->ActiveSelf()) continue;
    children.push_back(DescribeTree(*child, all));
  }
  out["children"] = std::move(children);
  return out;
}

}  // namespace Velmora::App
