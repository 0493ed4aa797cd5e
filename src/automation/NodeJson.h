#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace Velmora::Scene {
class Node;
}

namespace Velmora::App {

// What automation sees of a node: name, path, kind, active (in hierarchy),
// its rectangle in scene units, and the properties of its kind (text,
// readOnly, interactable, isOn, options, value, color [r, g, b, a], fill...).
nlohmann::ordered_json DescribeNode(const Scene::Node& node);

// The node with its children, recursively; only children whose own active
// flag is on unless `all`.
nlohmann::ordered_json DescribeTree(const Scene::Node& node, bool all);

// The text a node shows: a label's or an input's text, a button's label, a
// drop-down's chosen option; empty for other kinds.
std::string NodeText(const Scene::Node& node);

}  // namespace Velmora::App
