/*
 * Builds the widgets of the activity list screen and ties their clicks to ReportUI's methods.
 * BuildLayout starts from a ScreenFrame, has BuildNavigator put the date bar at the top of the
 * body, adds the list with its empty note and the back button, and ends with BuildPickers, which
 * puts the backdrop and the three pickers on the frame's panel. The bar, the note and the backdrop
 * start inactive. The date labels and the year entries start blank, so they need their texts
 * before the navigator is of use.
 */
#include <string>
#include <vector>

#include "core/Text.h"
#include "ui/reports/ActivityItemUI.h"
#include "ui/reports/NavigatorPicker.h"
#include "ui/reports/ReportUI.h"
#include "ui/shell/HeaderUI.h"
#include "ui/shell/ScreenFrame.h"
#include "ui/shell/Style.h"
#include "ui/shell/Widgets.h"

namespace Velmora {
namespace {

using Scene::HorizontalAlign;

// The fixed widths along the bar. The month button has none: BuildNavigator gives it what these
// and the gaps leave, so widening one of them narrows the month.
constexpr float kStepWidth = 130;
constexpr float kDayWidth = 140;
constexpr float kYearWidth = 180;

// An outlined navigator button whose text is the label `labelName`.
Scene::Button* AddNavigatorButton(Scene::Node* parent, const std::string& name, const std::string& labelName,
                                  const std::string& text, Scene::Label** label) {
  auto* button = parent->AddChild<Scene::Button>(name);
  button->SetColor(Style::kCard);
  button->SetBorder(3, Style::kPrimary);
  button->SetCornerRadius(Style::kRadius);
  *label = Widgets::AddLabel(button, labelName, text, Style::kBodySize, true);
  (*label)->Stretch({8, 0, 8, 0});
  (*label)->SetAlignment(HorizontalAlign::Center);
  (*label)->SetColor(Style::kPrimary);
  (*label)->SetWrap(false);
  button->SetLabel(*label);
  return button;
}

// A navigator button `width` wide, `x` from the bar's left or right edge.
void PlaceFromLeft(Scene::Node* node, float x, float width) {
  // Both x anchors sit on the left edge and the y anchors span the bar's height, so the offsets
  // are plain distances: x 0 and width 130 cover 0 to 130.
  node->SetAnchors({0, 0}, {0, 1});
  node->SetOffsets({x, 0}, {x + width, 0});
}

void PlaceFromRight(Scene::Node* node, float x, float width) {
  node->SetAnchors({1, 0}, {1, 1});
  // Counted leftwards from the right edge, hence the negative offsets: x 0 and width 130 cover
  // -130 to 0.
  node->SetOffsets({-(x + width), 0}, {-x, 0});
}

std::vector<std::string> DayNumbers() {
  std::vector<std::string> days;
  // The list is the same for every month. Index 0 holds "1", which is why the day picker's
  // callback adds 1.
  for (int day = 1; day <= 31; ++day) days.push_back(std::to_string(day));
  return days;
}

// Built on the first call and shared afterwards. The order matters: the month number is the index
// plus 1, so "Enero" at index 0 is month 1.
const std::vector<std::string>& MonthNames() {
  static const std::vector<std::string> names = {"Enero", "Febrero", "Marzo",      "Abril",   "Mayo",      "Junio",
                                                 "Julio", "Agosto",  "Septiembre", "Octubre", "Noviembre", "Diciembre"};
  return names;
}

}  // namespace

void ReportUI::BuildLayout() {
  ScreenFrame frame = ScreenFrame::Build(*this, "ACTIVIDAD");
  SetScreenRect(frame.panel);
  header = frame.header;
  TitleLabel = frame.title;
  BuildNavigator(frame.body);

  ListArea = frame.body->AddChild<Scene::Node>("ListArea");
  // Fills the whole body, including the top strip of kNavigatorHeight that the navigator takes
  // when it is active.
  ListArea->Stretch();
  ActivitiesSR = ListArea->AddChild<Scene::ScrollList>("ActivitiesSR");
  ActivitiesSR->Stretch();
  grid = ActivitiesSR->AddChild<Scene::VerticalList>("grid");
  grid->StretchTop(0, 0);
  grid->SetPadding({Style::kMargin, 0, Style::kMargin, Style::kGap});
  // Names the row type for the list to work with; no activity is added while the layout is built.
  grid->SetRowTemplate<ActivityItemUI>("ActivityItem");
  ActivitiesSR->SetContent(grid);
  EmptyLabel = Widgets::AddLabel(ListArea, "EmptyLabel", "", Style::kBodySize);
  EmptyLabel->StretchTop(Style::kMargin, Style::kTouchTarget, Style::kMargin, Style::kMargin);
  EmptyLabel->SetAlignment(HorizontalAlign::Center);
  EmptyLabel->SetColor(Style::kTextSecondary);
  EmptyLabel->SetActive(false);

  auto* back = Widgets::AddButton(frame.footer, "BackBtn", "Volver", Widgets::ButtonKind::Secondary);
  back->Stretch({Style::kMargin, Style::kGap, Style::kMargin, Style::kGap});
  back->onClick.AddListener([this] { BackBtnClick(); });

  // The pickers go on the frame's panel instead of the body, so that the backdrop can stretch over
  // the header and footer as well.
  BuildPickers(frame.panel);
}

void ReportUI::BuildNavigator(Scene::Node* body) {
  Navigator = body->AddChild<Scene::Node>("Navigator");
  Navigator->StretchTop(0, kNavigatorHeight, Style::kMargin, Style::kMargin);
  // Receives the label of both arrow buttons in turn and is then dropped, as their texts are not
  // changed later. The date labels go to members instead.
  Scene::Label* arrow = nullptr;
  auto* prev = AddNavigatorButton(Navigator, "NavigatorPrevBtn", "Text", "◀", &arrow);
  PlaceFromLeft(prev, 0, kStepWidth);
  prev->onClick.AddListener([this] { NavigatorPrev(); });
  auto* next = AddNavigatorButton(Navigator, "NavigatorNextBtn", "Text", "▶", &arrow);
  PlaceFromRight(next, 0, kStepWidth);
  next->onClick.AddListener([this] { NavigatorNext(); });

  // Runs along the bar from the left. The day starts after the arrow and one gap, at 130 plus a
  // gap; after the day, x stands at 270 plus two gaps, where the month starts.
  float x = kStepWidth + Style::kGap;
  auto* day = AddNavigatorButton(Navigator, "NavigatorDayBtn", "NavDayLabel", "", &NavDayLabel);
  PlaceFromLeft(day, x, kDayWidth);
  day->onClick.AddListener([this] { NavigatorDay(); });
  x += kDayWidth + Style::kGap;

  // The month takes what the day and the year leave.
  auto* month = AddNavigatorButton(Navigator, "NavigatorMonthBtn", "NavMonthLabel", "", &NavMonthLabel);
  month->SetAnchors({0, 0}, {1, 1});
  // The right offset mirrors what PlaceFromRight uses for the arrow and the year: 130 + 180 plus
  // two gaps, 310 plus two gaps in from the right edge. Change it together with those two
  // placements.
  month->SetOffsets({x, 0}, {-(kStepWidth + Style::kGap + kYearWidth + Style::kGap), 0});
  month->onClick.AddListener([this] { NavigatorMonth(); });

  auto* year = AddNavigatorButton(Navigator, "NavigatorYearBtn", "NavYearLabel", "", &NavYearLabel);
  PlaceFromRight(year, kStepWidth + Style::kGap, kYearWidth);
  year->onClick.AddListener([this] { NavigatorYear(); });
  Navigator->SetActive(false);
}

void ReportUI::BuildPickers(Scene::Node* panel) {
  // Over the whole screen, header and footer included; a tap on it closes
  // the picker without changing the date.
  NavigatorBG = panel->AddChild<Scene::Button>("NavigatorBG");
  NavigatorBG->Stretch();
  NavigatorBG->SetColor(Scene::Color{0, 0, 0, BackgroundAlfa});
  NavigatorBG->onClick.AddListener([this] { NavigatorClose(); });
  NavigatorBG->SetActive(false);

  // 5 + 1 + 1 = 7 blank texts. Their number alone matters here, since it fixes the entries and the
  // height of the year picker; OfferYears supplies the labels.
  std::vector<std::string> years(kYearsBack + 1 + kYearsAhead);
  // One line per picker. The field is the address of the ReportUI member that the loop below sets.
  const struct {
    NavigatorPicker** field;
    const char* name;
    const char* title;
    const char* entry;
    std::vector<std::string> texts;
    int columns;
  } pickers[] = {
      {&NavigatorDayPanel, "NavigatorDayPanel", "Día", "NavigatorChangeDayBtn", DayNumbers(), 6},
      {&NavigatorMonthPanel, "NavigatorMonthPanel", "Mes", "NavigatorChangeMonthBtn", MonthNames(), 2},
      {&NavigatorYearPanel, "NavigatorYearPanel", "Año", "NavigatorChangeYearBtn", years, 3},
  };
  for (const auto& p : pickers) {
    auto* picker = panel->AddChild<NavigatorPicker>(p.name, p.title, p.entry, p.texts, p.columns);
    // Rounds up, so that a last row that is not full still counts: 31 days in 6 columns give 36 /
    // 6 = 6 rows, 12 months in 2 give 13 / 2 = 6, and 7 years in 3 give 9 / 3 = 3.
    const int rows = static_cast<int>((p.texts.size() + p.columns - 1) / p.columns);
    picker->SetAnchors({0, 0.5f}, {1, 0.5f});
    const float height = NavigatorPicker::HeightFor(rows);
    // The anchors lie on the panel's middle line, so half the height on each side centres the
    // picker vertically.
    picker->SetOffsets({Style::kMargin, -height / 2}, {-Style::kMargin, height / 2});
    picker->SetOnAccept([this] { NavigatorUpdate(); });
    picker->SetOnClose([this] { NavigatorClose(); });
    *p.field = picker;
  }
  // Set after the loop because each picker treats its index differently, and only now are the
  // panel members filled.
  NavigatorDayPanel->SetOnEntry([this](int index) { NavigatorChangeDay(index + 1); });
  NavigatorMonthPanel->SetOnEntry([this](int index) { NavigatorChangeMonth(index + 1); });
  NavigatorYearPanel->SetOnEntry([this](int index) {
    // The year is read from the entry's text when it is tapped, so it follows the current labels.
    // A text that does not parse as a number changes nothing.
    if (const auto year = Text::ParseInt32(NavigatorYearPanel->EntryText(index))) NavigatorChangeYear(*year);
  });
}

}  // namespace Velmora
