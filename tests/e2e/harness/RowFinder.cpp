/*
 * Searches a JSON scene tree recursively for a button that belongs with a given label. HoldsLabel
 * rules out subtrees without the label, and ButtonPath then looks for the button by name.
 */
#include "RowFinder.h"

namespace Velmora::E2e {
namespace {

using Json = nlohmann::json;

const Json& Children(const Json& node) {
  // Static, so the reference returned for a node without children stays valid.
  static const Json none = Json::array();
  const auto found = node.find("children");
  return found != node.end() && found->is_array() ? *found : none;
}

bool HoldsLabel(const Json& node, const std::string& prefix) {
  // rfind from position 0 can match only at the start of the text.
  if (node.value("kind", "") == "Label" && node.value("text", "").rfind(prefix, 0) == 0) return true;
  for (const auto& child : Children(node)) {
    if (HoldsLabel(child, prefix)) return true;
  }
  return false;
}

std::string ButtonPath(const Json& node, const std::string& button) {
  if (node.value("name", "") == button) return node.value("path", "");
  for (const auto& child : Children(node)) {
    std::string found = ButtonPath(child, button);
    if (!found.empty()) return found;
  }
  return {};
}

}  // namespace

std::string ButtonInRow(const Json& tree, const std::string& labelPrefix, const std::string& button) {
  if (!HoldsLabel(tree, labelPrefix)) return {};
  // Children are tried first, so the deepest subtree with both label and button wins. A row whose
  // label and button are siblings yields nothing from its children and is then searched itself by
  // ButtonPath.
  for (const auto& child : Children(tree)) {
    std::string inner = ButtonInRow(child, labelPrefix, button);
    if (!inner.empty()) return inner;
  }
  return ButtonPath(tree, button);
}

std::string ButtonInRow(AppSession& app, const std::string& path, const std::string& labelPrefix,
                        const std::string& button) {
  const Json answer = app.Request({{"cmd", "tree"}, {"path", path}});
  if (!answer.value("ok", false)) return {};
  return ButtonInRow(answer["node"], labelPrefix, button);
}

}  // namespace Velmora::E2e
