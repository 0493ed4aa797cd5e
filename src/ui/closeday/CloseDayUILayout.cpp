#include "model/Products.h"
#include "scene/ScrollList.h"
#include "scene/VerticalList.h"
#include "ui/closeday/CloseDayUI.h"
#include "ui/forms/AmountKeypad.h"
#include "ui/forms/KeyboardAdjust.h"
#include "ui/forms/PhotoAttachment.h"
#include "ui/shell/Style.h"
#include "ui/shell/Widgets.h"

namespace Velmora {
namespace {

using Scene::HorizontalAlign;
using Scene::VerticalAlign;

constexpr float kTabHeight = Style::kTouchTarget;
constexpr float kDevolutionTabWidth = 380;
constexpr float kInfoTabWidth = 250;
constexpr float kTabGap = 12;
// The panels start just under the tabs, so that the chosen tab reads as the
// page's own.
constexpr float kPanelTop = kTabHeight + 8;

// The table fills the returns page's width; its columns, from the left:
// product, the four counters, the input of cylinders handed back, result.
// The captions are smaller than the body text so that each fits its column
// on one line ("Sin pagar" takes two).
constexpr float kCaptionHeight = 72;
constexpr float kCaptionSize = 28;
constexpr float kRowHeight = Style::kInputHeight;
constexpr float kTableHeight = kCaptionHeight + CloseDayUI::kRows * kRowHeight;
constexpr float kCellPad = 12;
constexpr float kNameWidth = 144;
constexpr float kCounterWidth = 126;
constexpr float kInputWidth = 146;
constexpr float kColumnGap = 12;
constexpr float kProductNameSize = 34;

constexpr float kAmountCaptionSize = Style::kSecondarySize;
constexpr float kAmountValueSize = 52;
constexpr float kShareButtonWidth = 310;

// The left edge and width of each of the seven columns.
struct Column {
  float left;
  float width;
};
constexpr Column kName{kCellPad, kNameWidth};
// The first counter starts at 12 + 144 = 156 and each next one 126 further. Counter(4) is no
// column: its left, 660, is the right edge of the last counter, from which the input (672 to 822)
// and the result (from 834) are placed.
constexpr Column Counter(int index) { return {kName.left + kNameWidth + index * kCounterWidth, kCounterWidth}; }
constexpr Column kInput{Counter(4).left + kColumnGap, kInputWidth};
constexpr float kResultLeft = kInput.left + kInputWidth + kColumnGap;

// Anchored to the top left corner alone, so the column keeps its fixed width however wide the row
// is.
void Place(Scene::Node* node, const Column& column, float top, float height) {
  node->SetAnchors({0, 0}, {0, 0});
  node->SetOffsets({column.left, top}, {column.left + column.width, top + height});
}

// The result column takes what is left of the row's width.
void PlaceResult(Scene::Node* node, float top, float height) {
  // The anchors span the row, so the second offset counts back from its right edge: in a row 1000
  // wide the result runs from 834 to 988.
  node->SetAnchors({0, 0}, {1, 0});
  node->SetOffsets({kResultLeft, top}, {-kCellPad, top + height});
}

}  // namespace

void CloseDayUI::BuildLayout() {
  TabActiveColor = Style::kPrimary;
  TabInactiveColor = Style::kCard;
  resultGood = Style::kGood;
  resultBad = Style::kDanger;
  resultNeutral = Style::kText;

  auto* tabs = Body()->AddChild<Scene::Node>("Tabs");
  tabs->StretchTop(0, kTabHeight, Style::kMargin, Style::kMargin);
  BuildTabs(tabs);

  // The returns page: the table, the amounts, the photo buttons.
  DevolutionPanel = Body()->AddChild<Scene::Node>("DevolutionPanel");
  DevolutionPanel->Stretch({Style::kMargin, kPanelTop, Style::kMargin, 0});
  Widgets::Stack page(DevolutionPanel, 0, 0);
  page.Add(BuildProductsTable(DevolutionPanel), kTableHeight);
  page.Add(BuildAmounts(DevolutionPanel), Style::kTouchTarget);
  BuildInfoPanel(Body(), kPanelTop);
  // While the keyboard is up the title gives way and the returns page rises
  // over the tabs to just under the header, so that the last rows stay
  // above the keyboard.
  const float underHeader = Style::kHeaderHeight - Body()->OffsetMin().y;
  AddChild<KeyboardAdjust>("KeyboardAdjust", TitleLabel, DevolutionPanel, underHeader, kPanelTop);

  // Over the form.
  _keypad = AddPart<AmountKeypad>(Overlays(), "EditPricesPanel", AmountKeypad::Member::CloseDay());
  _keypad->SetOnAccepted([this](const Decimal&, std::int64_t cents) {
    const auto amount = static_cast<std::int32_t>(cents);  // the keypad stops at the 32-bit limit
    if (_editsBank) {
      _bankvalue = amount;
    } else {
      _cashvalue = amount;
    }
    UpdateInfo();
  });
  EditPricePanelTitle = _keypad->EditPricePanelTitle;
  EditedPriceLabel = _keypad->EditedPriceLabel;
  AddPhoto(page.AddRow("PhotoButtons"), PhotoAttachment::Member::Optional(SectionTitle()));
  SelectTab(true);
}

Scene::Button* CloseDayUI::AddTabButton(Scene::Node* row, const std::string& name, const std::string& text,
                                        Scene::Image*& background) {
  auto* button = row->AddChild<Scene::Button>(name);
  // The button's own colour is fully transparent, because the tab's state is shown by the separate
  // fill that SelectTab recolours. That fill is handed back through the reference parameter.
  button->SetColor(Style::kCard.WithAlpha(0));
  background = Widgets::AddFill(button, name + "Bg", Style::kCard);
  background->Stretch();
  background->SetCornerRadius(Style::kRadius);
  background->SetBorder(3, Style::kPrimary);
  Scene::Label* label = button->AddLabel(text);
  label->SetFontSize(Style::kBodySize);
  label->SetBold(true);
  label->SetWrap(false);
  return button;
}

void CloseDayUI::BuildTabs(Scene::Node* row) {
  DevolutionBtn = AddTabButton(row, "DevolutionBtn", "Devoluciones", DevolutionBtnBg);
  DevolutionBtn->SetRect(0, 0, kDevolutionTabWidth, kTabHeight);
  DevolutionBtn->onClick.AddListener([this] { ShowTab(true); });
  _devolutionTabText = DevolutionBtn->GetLabel();
  InfoBtn = AddTabButton(row, "InfoBtn", "Informe", InfoBtnBg);
  InfoBtn->SetRect(kDevolutionTabWidth + kTabGap, 0, kInfoTabWidth, kTabHeight);
  InfoBtn->onClick.AddListener([this] { ShowTab(false); });
  _infoTabText = InfoBtn->GetLabel();

  // The day and the plate, beside the tabs (two lines when long).
  dayLabel = Widgets::AddLabel(row, "dayLabel", "", Style::kSecondarySize, true);
  dayLabel->SetAnchors({0, 0}, {1, 1});
  dayLabel->SetOffsets({kDevolutionTabWidth + kTabGap + kInfoTabWidth + Style::kGap, 0}, {0, 0});
  dayLabel->SetAlignment(HorizontalAlign::Right);
  dayLabel->SetElide(true);  // a plate longer than the room ends its second line
}

Scene::Node* CloseDayUI::BuildProductsTable(Scene::Node* panel) {
  auto* card = Widgets::AddCard(panel, "ProductsCard");

  const char* captions[] = {"Stock", "Pagadas", "Sin pagar", "Dañadas", "Devueltas", "Resultado"};
  auto* heading = card->AddChild<Scene::Node>("ProductsHeader");
  heading->StretchTop(0, kCaptionHeight);
  for (int i = 0; i < 6; ++i) {
    auto* caption = Widgets::AddLabel(heading, "Column" + std::to_string(i), captions[i], kCaptionSize);
    caption->SetColor(Style::kTextSecondary);
    // Centred over centred numbers: neighbouring captions keep apart.
    caption->SetAlignment(HorizontalAlign::Center, VerticalAlign::Bottom);
    caption->SetWrap(i == 2);
    const float y = 4;
    const float h = kCaptionHeight - 8;
    if (i < 4) {
      Place(caption, Counter(i), y, h);
    } else if (i == 4) {
      Place(caption, kInput, y, h);
    } else {
      PlaceResult(caption, y, h);
    }
  }

  Scene::InputField* CloseDayUI::*fields[] = {&CloseDayUI::butanoEd,     &CloseDayUI::propano11Ed,
                                              &CloseDayUI::propano35Ed,  &CloseDayUI::glpEd,
                                              &CloseDayUI::camping901Ed, &CloseDayUI::camping904Ed,
                                              &CloseDayUI::camping907Ed};
  const char* inputNames[] = {"butanoEd",     "propano11Ed",  "propano35Ed", "glpEd",
                              "camping901Ed", "camping904Ed", "camping907Ed"};
  void (CloseDayUI::*handlers[])(const std::string&) = {
      &CloseDayUI::ChangeButaEd, &CloseDayUI::ChangePr11Ed, &CloseDayUI::ChangePr35Ed, &CloseDayUI::ChangeGlpEd,
      &CloseDayUI::ChangeC901Ed, &CloseDayUI::Changec904Ed, &CloseDayUI::Changec907Ed};
  for (int row = 0; row < kRows; ++row) {
    const float y = kCaptionHeight + row * kRowHeight;
    auto* line = card->AddChild<Scene::Node>("ProductsRow" + std::to_string(row));
    line->StretchTop(y, kRowHeight);
    auto* rule = Widgets::AddFill(line, "Rule", Style::kCardBorder);
    rule->StretchTop(0, 1, kCellPad, kCellPad);

    auto* name = Widgets::AddLabel(line, "ProductName", std::string(Products::Name(Products::kPayloadOrder[row])),
                                   kProductNameSize, true);
    Place(name, kName, 0, kRowHeight);
    name->SetWrap(false);
    for (int column = 0; column < kColumns; ++column) {
      const int index = row * kColumns + column;
      // The result cells are named alike; their row tells them apart.
      const bool result = column == kResultColumn;
      auto* cell = Widgets::AddLabel(line, result ? "Result" : "ProductsTable" + std::to_string(index), "0",
                                     Style::kBodySize, true);
      cell->SetWrap(false);
      // A count of many digits (nine can be typed) shows whole, smaller.
      cell->SetShrinkToFit(true);
      if (result) {
        PlaceResult(cell, 0, kRowHeight);
        cell->SetAlignment(HorizontalAlign::Center);
      } else {
        Place(cell, Counter(column), 0, kRowHeight);
        cell->SetAlignment(HorizontalAlign::Center);
      }
      ProductsTable[index] = cell;
    }
    auto* input = Widgets::AddInput(line, inputNames[row], "", Scene::ContentType::Integer);
    Place(input, kInput, 0, kRowHeight);
    const auto handler = handlers[row];
    input->onValueChanged.AddListener([this, handler](const std::string& text) { (this->*handler)(text); });
    this->*fields[row] = input;
  }
  return card;
}

Scene::Node* CloseDayUI::BuildAmounts(Scene::Node* panel) {
  auto* row = panel->AddChild<Scene::Node>("Amounts");
  const auto add = [row](const std::string& name, const std::string& caption, float from, float to,
                         Scene::Label*& value) {
    auto* button = row->AddChild<Scene::Button>(name);
    button->SetAnchors({from, 0}, {to, 1});
    button->SetOffsets({from > 0 ? Style::kGap / 2 : 0, 0}, {to < 1 ? -Style::kGap / 2 : 0, 0});
    button->SetCornerRadius(Style::kRadius);
    auto* title = Widgets::AddLabel(button, "Caption", caption, kAmountCaptionSize);
    title->SetColor(Style::kTextSecondary);
    title->StretchTop(10, 46, Style::kGap, Style::kGap);
    title->SetWrap(false);
    value = Widgets::AddLabel(button, name == "EditCashValueBtn" ? "CashValueLabel" : "BankValueLabel", "00,00 €",
                              kAmountValueSize, true);
    value->StretchTop(56, 66, Style::kGap, Style::kGap);
    value->SetAlignment(HorizontalAlign::Right);
    value->SetWrap(false);
    value->SetShrinkToFit(true);
    return button;
  };
  // Cash first, as the payload has them.
  EditCashValueBtn = add("EditCashValueBtn", "Ingreso en efectivo", 0, 0.5f, CashValueLabel);
  EditCashValueBtn->onClick.AddListener([this] { EditCashValueClick(); });
  EditBankValueBtn = add("EditBankValueBtn", "Ingreso en banco", 0.5f, 1, BankValueLabel);
  EditBankValueBtn->onClick.AddListener([this] { EditBankValueClick(); });
  StyleAmounts();
  return row;
}

// Amounts that can be typed look like inputs; those of an existing closing
// like read-only inputs.
void CloseDayUI::StyleAmounts() {
  // Runs once when the buttons are built and again at every FillForm, since the edit mode can
  // differ from one opening to the next.
  for (Scene::Button* button : {EditCashValueBtn, EditBankValueBtn}) {
    button->SetColor(_editMode ? Style::kReadOnlyFill : Style::kCard);
    button->SetBorder(_editMode ? 0 : 2, Style::kInputBorder);
  }
}

void CloseDayUI::BuildInfoPanel(Scene::Node* body, float top) {
  InfoPanel = body->AddChild<Scene::Node>("InfoPanel");
  InfoPanel->Stretch({0, top, 0, 0});
  auto* scroll = InfoPanel->AddChild<Scene::ScrollList>("InfoSR");
  scroll->Stretch();
  auto* content = scroll->AddChild<Scene::VerticalList>("InfoContent");
  content->StretchTop(0, 0);
  content->SetPadding({Style::kMargin, Style::kGap, Style::kMargin, Style::kGap});
  content->SetSpacing(Style::kGap);
  scroll->SetContent(content);
  auto* share = content->AddChild<Scene::Node>("ShareReportRow");
  share->SetHeight(Style::kTouchTarget);
  auto* button = Widgets::AddButton(share, "ShareReportBtn", "Compartir", Widgets::ButtonKind::Secondary);
  button->SetAnchors({1, 0}, {1, 1});
  button->SetOffsets({-kShareButtonWidth, 0}, {0, 0});
  button->onClick.AddListener([this] { ShareReportBtnClick(); });
  DailyReport = DailyReportView::Build(content);
}

}  // namespace Velmora
