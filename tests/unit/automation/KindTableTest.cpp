// The kind table both the mirror and the automation read: every kind has
// its entry at its own index, and no side carries one name twice (the later
// value would silently win).

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "automation/KindTable.h"
#include "scene/Button.h"
#include "scene/Dropdown.h"
#include "scene/Image.h"
#include "scene/InputField.h"
#include "scene/Label.h"
#include "scene/Runtime.h"

namespace Velmora::App {
namespace {

using Scene::NodeKind;

// The kinds array is written by hand, so the size check fails when the table gains or loses an
// entry and this list does not follow. A new NodeKind belongs in both places, as the loop looks
// only at the kinds named here.
TEST(KindTable, EveryKindHasItsEntryAndComponentAndNamesAreUnique) {
  const NodeKind kinds[] = {NodeKind::Node,   NodeKind::Label,    NodeKind::Image,
                            NodeKind::InputField, NodeKind::Button, NodeKind::Toggle,
                            NodeKind::Dropdown, NodeKind::ScrollList, NodeKind::VerticalList};
  ASSERT_EQ(KindTable::All().size(), std::size(kinds));
  for (NodeKind kind : kinds) {
    const KindEntry& entry = KindTable::Of(kind);
    SCOPED_TRACE(std::string(Scene::KindName(kind)));
    EXPECT_EQ(entry.kind, kind);
    // Must stop the test on null, because the next line builds a std::string from the pointer.
    ASSERT_NE(entry.component, nullptr);
    EXPECT_TRUE(std::string(entry.component).ends_with(".qml"));
    std::set<std::string> json, qml;
    // The shared QML names go in first, so an entry that repeats one of them fails just like an
    // entry that repeats a name of its own.
    for (const KindProperty& property : KindTable::Shared()) qml.insert(property.qml);
    for (const KindProperty& property : entry.properties) {
      // A property may exist on one side only, with a null name on the other, but it needs a name
      // on at least one side and a way to read its value.
      EXPECT_TRUE(property.json != nullptr || property.qml != nullptr);
      EXPECT_NE(property.read, nullptr);
      if (property.json != nullptr) {
        EXPECT_TRUE(json.insert(property.json).second) << property.json;
      }
      if (property.qml != nullptr) {
        EXPECT_TRUE(qml.insert(property.qml).second) << property.qml;
      }
    }
  }
}

// The component depends on the node's state as well as its kind: the same InputField moves from
// InputFieldItem.qml to TextAreaItem.qml once it is multi-line.
TEST(KindTable, ComponentAndTextFollowTheNode) {
  Scene::Runtime runtime;
  Scene::Node& root = runtime.Root();
  auto* input = root.AddChild<Scene::InputField>("Notes");
  input->SetText("dos líneas");
  EXPECT_STREQ(KindTable::ComponentOf(*input), "InputFieldItem.qml");
  input->SetMultiLine(true);
  EXPECT_STREQ(KindTable::ComponentOf(*input), "TextAreaItem.qml");
  EXPECT_EQ(KindTable::TextOf(*input), "dos líneas");

  auto* button = root.AddChild<Scene::Button>("SaveBtn");
  EXPECT_EQ(KindTable::TextOf(*button), "") << "a button without a label shows no text";
  auto* caption = button->AddChild<Scene::Label>("Text", "Guardar");
  button->SetLabel(caption);
  EXPECT_EQ(KindTable::TextOf(*button), "Guardar");

  auto* dropdown = root.AddChild<Scene::Dropdown>("Product");
  dropdown->SetOptions({"Butano", "P-11"});
  // Options count from 0, so value 1 picks "P-11".
  dropdown->SetValue(1);
  EXPECT_EQ(KindTable::TextOf(*dropdown), "P-11");
  EXPECT_EQ(KindTable::TextOf(*root.AddChild<Scene::Image>("Photo")), "");
  EXPECT_STREQ(KindTable::ComponentOf(*root.AddChild<Scene::Node>("Panel")), "NodeItem.qml");
}

}  // namespace
}  // namespace Velmora::App
