/*
 * Builds the picker card and keeps the choice in the widgets themselves, with no separate index.
 * Clicks are only reported through the three callbacks: the picker itself neither moves the
 * selection nor hides the card, so its owner must call SetMarked and SetActive. Markers and labels
 * are found by child position, which ties the methods to the order in which the constructor adds
 * them.
 */
#include "ui/reports/NavigatorPicker.h"

#include "ui/forms/FormColors.h"
#include "ui/shell/Style.h"
#include "ui/shell/Widgets.h"

namespace Velmora {
namespace {
constexpr float kTitleHeight = 90;
constexpr float kEntryHeight = Style::kTouchTarget;
constexpr float kPadding = Style::kMargin;
}  // namespace

// Less the grid's insets in the constructor, this leaves rows * (kEntryHeight + kGap) - kGap,
// exactly the rows without a gap after the last. The caller works out the row count, for example 5
// for 31 entries in 7 columns.
float NavigatorPicker::HeightFor(int rows) {
  return kPadding + rows * (kEntryHeight + Style::kGap) + kTitleHeight + Style::kFooterButtonHeight + kPadding;
}

NavigatorPicker::NavigatorPicker(const std::string& title, const std::string& entryName,
                                 const std::vector<std::string>& texts, int columns)
    : Scene::Image(Style::kCard) {
  SetCornerRadius(Style::kDialogRadius);
  const int count = static_cast<int>(texts.size());

  // First child: the entries, below the title.
  auto* grid = AddChild<Scene::Node>("Entries");
  grid->Stretch({kPadding, kPadding + kTitleHeight, kPadding, kPadding + Style::kFooterButtonHeight + Style::kGap});
  for (int i = 0; i < count; ++i) {
    auto* entry = grid->AddChild<Scene::Button>(entryName + std::to_string(i));
    entry->SetColor(FormColors::kSelected);
    entry->SetCornerRadius(Style::kRadius);
    // Entries fill the rows from left to right: with 7 columns, entry 9 lands in column 2 of row 1
    // and spans 2/7 to 3/7 of the width. The column count must be above zero, as it divides here.
    const float column = static_cast<float>(i % columns);
    const float row = static_cast<float>(i / columns);
    entry->SetAnchors({column / columns, 0}, {(column + 1) / columns, 0});
    const float top = row * (kEntryHeight + Style::kGap);
    entry->SetOffsets({Style::kGap / 2, top}, {-Style::kGap / 2, top + kEntryHeight});
    // The marker covers the selected look: an entry without it is the chosen one.
    auto* marker = entry->AddChild<Scene::Image>("Marker", FormColors::kDeselected);
    // Added before the label because MarkerOf takes child 0 and LabelOf child 1, and their
    // static_cast would not notice a swap.
    marker->Stretch();
    marker->SetCornerRadius(Style::kRadius);
    marker->SetBorder(2, Style::kInputBorder);
    auto* label = Widgets::AddLabel(entry, "Text", texts[static_cast<std::size_t>(i)], Style::kBodySize);
    label->Stretch({4, 0, 4, 0});
    label->SetAlignment(Scene::HorizontalAlign::Center);
    label->SetWrap(false);
    entry->onClick.AddListener([this, i] {
      // Looked up at the click, so the callback can be set or replaced after construction; while
      // unset, the click does nothing.
      if (_onEntry) _onEntry(i);
    });
    _entries.push_back(entry);
    // Needs the entry in the list already, since it is reached through Entry(i), whose at() throws
    // for an index out of range. All start marked, so nothing is selected and FirstUnmarked gives
    // -1.
    SetMarked(i, true);
  }

  auto* heading = Widgets::AddLabel(this, "PickerTitle", title, Style::kBodySize, true);
  heading->StretchTop(kPadding, kTitleHeight - Style::kGap, kPadding, kPadding);
  heading->SetAlignment(Scene::HorizontalAlign::Center);

  auto* buttons = AddChild<Scene::Node>("PickerButtons");
  buttons->StretchBottom(kPadding, Style::kFooterButtonHeight, kPadding, kPadding);
  auto* close = Widgets::AddButton(buttons, "NavigatorCloseBtn", "Cancelar", Widgets::ButtonKind::Secondary);
  close->SetAnchors({0, 0}, {0.5f, 1});
  close->SetOffsets({0, 0}, {-Style::kGap / 2, 0});
  close->onClick.AddListener([this] {
    if (_onClose) _onClose();
  });
  auto* accept = Widgets::AddButton(buttons, "NavigatorUpdateBtn", "Aceptar");
  accept->SetAnchors({0.5f, 0}, {1, 1});
  accept->SetOffsets({Style::kGap / 2, 0}, {0, 0});
  accept->onClick.AddListener([this] {
    if (_onAccept) _onAccept();
  });
  SetActive(false);
}

Scene::Image* NavigatorPicker::MarkerOf(int index) const {
  return static_cast<Scene::Image*>(Entry(index)->Child(0));
}

Scene::Label* NavigatorPicker::LabelOf(int index) const {
  return static_cast<Scene::Label*>(Entry(index)->Child(1));
}

const std::string& NavigatorPicker::EntryText(int index) const { return LabelOf(index)->Text(); }

void NavigatorPicker::SetEntryText(int index, const std::string& text) { LabelOf(index)->SetText(text); }

bool NavigatorPicker::Marked(int index) const { return MarkerOf(index)->ActiveSelf(); }

void NavigatorPicker::SetMarked(int index, bool marked) {
  MarkerOf(index)->SetActive(marked);
  Scene::Label* label = LabelOf(index);
  label->SetColor(marked ? FormColors::kDeselectedText : FormColors::kSelectedText);
  label->SetBold(!marked);
}

int NavigatorPicker::FirstUnmarked() const {
  for (int i = 0; i < EntryCount(); ++i) {
    if (!Marked(i)) return i;
  }
  return -1;
}

}  // namespace Velmora
