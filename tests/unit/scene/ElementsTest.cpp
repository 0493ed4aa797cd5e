/*
 * Builds small trees under a Runtime's root and drives the elements in the two ways they change.
 * Setters such as SetText, SetValue and SetIsOn stand for the program and tidy what they are
 * given; Click, Select and Switch stand for the user and return false when the action is refused.
 * Listeners write to local vectors, so the tests check how many events came and in what order, not
 * just the final value. The tree owns the nodes: tests hold plain pointers and end a node with
 * Destroy.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scene/Button.h"
#include "scene/Color.h"
#include "scene/Dropdown.h"
#include "scene/Image.h"
#include "scene/InputField.h"
#include "scene/Label.h"
#include "scene/Runtime.h"
#include "scene/ScrollList.h"
#include "scene/Toggle.h"
#include "scene/ToggleGroup.h"

namespace Velmora::Scene {
namespace {

// Each pair of digits is divided by 255: 0B, 5C and AD give 11, 92 and 173. A fourth pair is the
// alpha, so 66 gives 102/255, and without it the alpha is 1. The leading # is optional. ParseHex
// returns nothing for a bad text, while Hex falls back to opaque black.
TEST(Color, HexTexts) {
  EXPECT_EQ(Color::Hex("#0B5CAD"), (Color{11 / 255.0f, 92 / 255.0f, 173 / 255.0f, 1}));
  EXPECT_EQ(Color::Hex("c62828"), (Color{198 / 255.0f, 40 / 255.0f, 40 / 255.0f, 1}));
  EXPECT_EQ(Color::Hex("#00000066"), (Color{0, 0, 0, 102 / 255.0f}));
  for (const char* bad : {"", "#", "#12345", "#1234567", "#GG0000", "#0B5CAD00FF"}) {
    EXPECT_FALSE(Color::ParseHex(bad).has_value()) << bad;
  }
  EXPECT_EQ(Color::Hex("nope"), (Color{0, 0, 0, 1}));
}

TEST(ElementKinds, EachKindHasItsName) {
  Runtime runtime;
  Node& root = runtime.Root();
  const std::vector<std::pair<Node*, std::string>> kinds = {
      {root.AddChild("N"), "Node"},
      {root.AddChild<Label>("L"), "Label"},
      {root.AddChild<Image>("I"), "Image"},
      {root.AddChild<InputField>("F"), "InputField"},
      {root.AddChild<Button>("B"), "Button"},
      {root.AddChild<Toggle>("T"), "Toggle"},
      {root.AddChild<Dropdown>("D"), "Dropdown"},
      {root.AddChild<ScrollList>("S"), "ScrollList"},
  };
  // Asked through a Node pointer, so the name has to come from the object's real kind.
  for (const auto& [node, name] : kinds) EXPECT_EQ(node->KindName(), name);
}

TEST(Button, ClickIsRefusedWhenInactiveInHierarchyOrNotInteractable) {
  Runtime runtime;
  Node* form = runtime.Root().AddChild("Form");
  auto* save = form->AddChild<Button>("SaveBtn");
  int clicks = 0;
  save->onClick.AddListener([&] { ++clicks; });
  EXPECT_TRUE(save->Click());
  // Only the parent is switched off. The button's own flag is untouched, yet it must refuse the
  // click.
  form->SetActive(false);
  EXPECT_FALSE(save->Click());
  form->SetActive(true);
  save->SetInteractable(false);
  EXPECT_FALSE(save->Click());
  save->SetInteractable(true);
  EXPECT_TRUE(save->Click());
  EXPECT_EQ(clicks, 2);

  // The label is an ordinary child named "Text", which is why the path below finds it.
  Label* text = save->AddLabel("Guardar");
  EXPECT_EQ(save->GetLabel(), text);
  EXPECT_EQ(runtime.FindAs<Label>("Form/SaveBtn/Text")->Text(), "Guardar");
  text->Destroy();
  // The button must forget its label as soon as it is destroyed, with no Tick in between.
  EXPECT_EQ(save->GetLabel(), nullptr);
}

TEST(Button, AListenerMayRemoveListenersWhileTheEventIsRaised) {
  Runtime runtime;
  auto* button = runtime.Root().AddChild<Button>("Btn");
  std::vector<int> calls;
  // Declared ahead of the first listener, which captures it by reference and reads the id that is
  // assigned only later.
  Event<>::ListenerId second = 0;
  button->onClick.AddListener([&] {
    calls.push_back(1);
    button->onClick.RemoveListener(second);
  });
  second = button->onClick.AddListener([&] { calls.push_back(2); });
  button->Click();
  button->Click();
  // The first click still reaches the second listener, although it was removed during that same
  // click. The second click runs only the first listener, whose repeated removal of the same id
  // has no effect.
  EXPECT_EQ(calls, (std::vector<int>{1, 2, 1}));
}

TEST(InputField, EveryTextChangeRaisesTheEventProgrammaticOnesToo) {
  Runtime runtime;
  auto* field = runtime.Root().AddChild<InputField>("butanoEd");
  field->SetReadOnly(true);
  std::vector<std::string> seen;
  field->onValueChanged.AddListener([&](const std::string& text) { seen.push_back(text); });
  field->SetText("12");  // read-only fields can still be filled by the screen
  field->SetText("12");  // no change, no event
  field->SetText("");
  EXPECT_EQ(seen, (std::vector<std::string>{"12", ""}));
  EXPECT_EQ(field->Text(), "");
}

// A count field takes only what a count means, however the text comes.
TEST(InputField, AnIntegerFieldKeepsNineDigitsWithoutLeadingZeros) {
  // Only the digits 0 to 9 stay, so a sign or a decimal point vanishes: "3.5" becomes 35. Leading
  // zeros go before the limit of nine digits is applied; otherwise the last case would keep
  // nothing but zeros. A text of zeros alone keeps one.
  struct Case {
    const char* typed;
    const char* kept;
  } cases[] = {
      {"40", "40"},          {"0abc", "0"},   {"-3", "3"},   {"3.5", "35"},       {" 12 ", "12"},
      {"040", "40"},         {"000", "0"},    {"", ""},      {"abc", ""},         {"٣", ""},
      {"123456789", "123456789"}, {"99999999999999", "999999999"}, {"0000000001234567890", "123456789"},
  };
  Runtime runtime;
  auto* field = runtime.Root().AddChild<InputField>("butanoEd");
  field->SetContentType(ContentType::Integer);
  for (const Case& c : cases) {
    field->SetText(c.typed);
    EXPECT_EQ(field->Text(), c.kept) << c.typed;
  }

  // Nothing kept from a refused keystroke is a change.
  std::vector<std::string> seen;
  field->SetText("12");
  field->onValueChanged.AddListener([&](const std::string& text) { seen.push_back(text); });
  // Filtered to "12", which the field already holds, so no event is raised.
  field->SetText("12a");
  field->SetText("124");
  EXPECT_EQ(seen, (std::vector<std::string>{"124"}));

  // A field that becomes a count field drops what does not belong; other
  // fields keep their text as it is.
  auto* phone = runtime.Root().AddChild<InputField>("PhoneInput");
  phone->SetContentType(ContentType::Phone);
  phone->SetText("+34 612 345 678");
  EXPECT_EQ(phone->Text(), "+34 612 345 678");
  phone->SetContentType(ContentType::Integer);
  // The filter runs on the change of type: the eleven digits 34612345678 are cut to the first
  // nine.
  EXPECT_EQ(phone->Text(), "346123456");
}

TEST(Dropdown, ValueChangesRaiseTheEventAndUserChoicesAreChecked) {
  Runtime runtime;
  auto* site = runtime.Root().AddChild<Dropdown>("siteEd");
  site->SetOptions({"Sin depósito", "Almacén Norte", "Almacén Sur"});
  std::vector<int> seen;
  site->onValueChanged.AddListener([&](int value) { seen.push_back(value); });

  site->SetValue(2);
  site->SetValue(2);
  site->SetValue(9);  // clamped to the last option: no change
  EXPECT_EQ(site->CaptionText(), "Almacén Sur");
  // Moves the value away from 2 without adding to `seen`, which is why only 2 and 1 are expected
  // below.
  site->SetValueWithoutNotify(0);
  EXPECT_TRUE(site->Select(1));
  // A user's choice outside the options is refused, where SetValue would clamp it.
  EXPECT_FALSE(site->Select(3));
  EXPECT_FALSE(site->Select(-1));
  site->SetInteractable(false);
  EXPECT_FALSE(site->Select(2));
  site->SetInteractable(true);
  site->SetActive(false);
  EXPECT_FALSE(site->Select(2));
  EXPECT_EQ(seen, (std::vector<int>{2, 1}));

  site->SetOptions({"Sin depósito"});  // the value follows the options silently
  EXPECT_EQ(site->Value(), 0);
  site->ClearOptions();
  EXPECT_EQ(site->CaptionText(), "");
  EXPECT_EQ(seen.size(), 2u);
}

TEST(Toggle, AGroupKeepsAtMostOneOn) {
  Runtime runtime;
  auto group = ToggleGroup::Create();
  std::vector<std::string> events;
  std::vector<Toggle*> rows;
  for (int i = 0; i < 3; ++i) {
    auto* t = runtime.Root().AddChild<Toggle>("Row" + std::to_string(i));
    t->SetGroup(group);
    // The index is captured by value because it changes and ends with the loop; the list outlives
    // it and is shared by reference.
    t->onValueChanged.AddListener([&events, i](bool on) { events.push_back(std::to_string(i) + (on ? "on" : "off")); });
    rows.push_back(t);
  }
  EXPECT_EQ(group->ActiveToggle(), nullptr);
  EXPECT_TRUE(rows[0]->Switch(true));
  EXPECT_TRUE(rows[2]->Switch(true));
  // The toggle that gives way reports first, so a listener for "2on" already finds row 0 off.
  EXPECT_EQ(events, (std::vector<std::string>{"0on", "0off", "2on"}));
  EXPECT_EQ(group->ActiveToggle(), rows[2]);

  EXPECT_FALSE(rows[2]->Switch(false));  // the user cannot leave none on
  group->SetAllowSwitchOff(true);
  EXPECT_TRUE(rows[2]->Switch(false));
  group->SetAllowSwitchOff(false);
  rows[1]->SetIsOn(true);
  rows[1]->SetIsOn(false);  // code may always switch off
  EXPECT_EQ(group->ActiveToggle(), nullptr);

  rows[0]->SetIsOn(true);
  auto* late = runtime.Root().AddChild<Toggle>("Late");
  late->SetIsOn(true);
  late->SetGroup(group);  // joining while on switches the others off
  EXPECT_FALSE(rows[0]->IsOn());
  late->SetActive(false);
  EXPECT_FALSE(late->Switch(false));
}

TEST(Toggle, AToggleLeavesItsGroupWhenReleased) {
  Runtime runtime;
  auto group = ToggleGroup::Create();
  auto* a = runtime.Root().AddChild<Toggle>("A");
  auto* b = runtime.Root().AddChild<Toggle>("B");
  a->SetGroup(group);
  b->SetGroup(group);
  a->SetIsOn(true);
  a->Destroy();
  EXPECT_EQ(group->ActiveToggle(), nullptr);
  // Destroy alone makes the group stop reporting the toggle as active. Its list of members is
  // checked after a tick.
  runtime.Tick(0.1);
  EXPECT_EQ(group->Toggles(), (std::vector<Toggle*>{b}));
  // The group must be able to switch on a remaining member once the released one is gone.
  b->SetIsOn(true);
}

TEST(ScrollList, PositionIsClampedAndTheContentMustBeAChild) {
  Runtime runtime;
  auto* scroll = runtime.Root().AddChild<ScrollList>("ActivitiesSR");
  Node* grid = scroll->AddChild("grid");
  // The refused node hangs from the root, not from the list.
  EXPECT_FALSE(scroll->SetContent(runtime.Root().AddChild("Elsewhere")));
  EXPECT_TRUE(scroll->SetContent(grid));
  scroll->SetVerticalPosition(-2);
  EXPECT_EQ(scroll->VerticalPosition(), 0.0f);
  scroll->ScrollToTop();
  // The top is 1, not 0.
  EXPECT_EQ(scroll->VerticalPosition(), 1.0f);
  grid->Destroy();
  EXPECT_EQ(scroll->Content(), nullptr);
}

// The range is 0 to 1, and values beyond either end stop there.
TEST(Image, FillAmountIsClamped) {
  Runtime runtime;
  auto* bar = runtime.Root().AddChild<Image>("progressBar");
  bar->SetFillAmount(1.5f);
  EXPECT_EQ(bar->FillAmount(), 1.0f);
  bar->SetFillAmount(-0.5f);
  EXPECT_EQ(bar->FillAmount(), 0.0f);
}

}  // namespace
}  // namespace Velmora::Scene
