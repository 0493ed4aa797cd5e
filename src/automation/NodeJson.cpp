#include "automation/NodeJson.h"

#include <cmath>

#include "scene/Button.h"
#include "scene/Color.h"
#include "scene/Dropdown.h"
#include "scene/Image.h"
#include "scene/InputField.h"
#include "scene/Label.h"
#include "scene/ScrollList.h"
#include "scene/Toggle.h"
#include "scene/VerticalList.h"

namespace Velmora::App {
namespace {

using json = nlohmann::ordered_json;

// Four decimals: enough to tell colours and sizes apart, short to read.
double Short(float value) { return std::round(static_cast<double>(value) * 10000) / 10000; }

json ColorJson(const Scene::Color& c) { return json::array({Short(c.r), Short(c.g), Short(c.b), Short(c.a)}); }

const char* ContentTypeName(Scene::ContentType type) {
  switch (type) {
    case Scene::ContentType::Standard: return "Standard";
    case Scene::ContentType::Integer: return "Integer";
    case Scene::ContentType::Decimal: return "Decimal";
    case Scene::ContentType::Email: return "Email";
    case Scene::ContentType::Password: return "Password";
  }
  return "Standard";
}

void AddKindProperties(const Scene::Node& node, json& out) {
  switch (node.Kind()) {
    case Scene::NodeKind::Label: {
      const auto& label = static_cast<const Scene::Label&>(node);
      out["text"] = label.Text();
      out["color"] = ColorJson(label.GetColor());
      out["fontSize"] = Short(label.FontSize());
      out["bold"] = label.Bold();
      break;
    }
    case Scene::NodeKind::Image: {
      const auto& image = static_cast<const Scene::Image&>(node);
      out["color"] = ColorJson(image.GetColor());
      out["fill"] = Short(image.FillAmount());
      out["texture"] = image.Texture() != nullptr;
      break;
    }
    case Scene::NodeKind::InputField: {
      const auto& input = static_cast<const Scene::InputField&>(node);
      out["text"] = input.Text();
      out["readOnly"] = input.ReadOnly();
      out["multiLine"] = input.MultiLine();
      out["contentType"] = ContentTypeName(input.GetContentType());
      out["placeholder"] = input.Placeholder();
      break;
    }
    case Scene::NodeKind::Button: {
      const auto& button = static_cast<const Scene::Button&>(node);
      out["text"] = NodeText(node);
      out["interactable"] = button.Interactable();
      out["color"] = ColorJson(button.GetColor());
      break;
    }
    case Scene::NodeKind::Toggle: {
      const auto& toggle = static_cast<const Scene::Toggle&>(node);
      out["isOn"] = toggle.IsOn();
      out["interactable"] = toggle.Interactable();
      out["grouped"] = toggle.Group() != nullptr;
      break;
    }
    case Scene::NodeKind::Dropdown: {
      const auto& dropdown = static_cast<const Scene::Dropdown&>(node);
      out["options"] = dropdown.Options();
      out["value"] = dropdown.Value();
      out["text"] = dropdown.CaptionText();
      out["interactable"] = dropdown.Interactable();
      break;
    }
    case Scene::NodeKind::ScrollList:
      out["position"] = Short(static_cast<const Scene::ScrollList&>(node).VerticalPosition());
      break;
    case Scene::NodeKind::VerticalList:
      out["rows"] = static_cast<const Scene::VerticalList&>(node).ActiveRows().size();
      break;
    case Scene::NodeKind::Node: break;
  }
}

}  // namespace

std::string NodeText(const Scene::Node& node) {
  switch (node.Kind()) {
    case Scene::NodeKind::Label: return static_cast<const Scene::Label&>(node).Text();
    case Scene::NodeKind::InputField: return static_cast<const Scene::InputField&>(node).Text();
    case Scene::NodeKind::Button: {
      const Scene::Label* label = static_cast<const Scene::Button&>(node).GetLabel();
      return label != nullptr && !label->IsDestroyed() ? label->Text() : std::string();
    }
    case Scene::NodeKind::Dropdown: return static_cast<const Scene::Dropdown&>(node).CaptionText();
    default: return {};
  }
}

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
  AddKindProperties(node, out);
  return out;
}

json DescribeTree(const Scene::Node& node, bool all) {
  json out = DescribeNode(node);
  json children = json::array();
  for (std::size_t i = 0; i < node.ChildCount(); ++i) {
    const Scene::Node* child = node.Child(i);
    if (child == nullptr || child->IsDestroyed()) continue;
    if (!all && !child->ActiveSelf()) continue;
    children.push_back(DescribeTree(*child, all));
  }
  out["children"] = std::move(children);
  return out;
}

}  // namespace Velmora::App
