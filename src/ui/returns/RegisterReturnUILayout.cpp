#include "ui/forms/KeyboardAdjust.h"
#include "ui/returns/RegisterReturnUI.h"
#include "ui/shell/Style.h"
#include "ui/shell/Widgets.h"

namespace Velmora {
namespace {

// Top to bottom in the body: the two types, the seven products (two rows),
// the units, then the note area, which moves up over the rest while the
// soft keyboard shows.
constexpr float kTypeHeight = 160;
constexpr float kProductsTop = kTypeHeight + Style::kGap;
constexpr float kProductsHeight = 2 * 150;
constexpr float kUnitsTop = kProductsTop + kProductsHeight + Style::kGap;
constexpr float kUnitsHeight = 250;
constexpr float kProductNoteTop = kUnitsTop + kUnitsHeight + Style::kGap / 2;
constexpr float kCommentsTop = 850;
constexpr float kCommentsTopWithKeyboard = 150;
constexpr float kCaptionHeight = 50;

// The choice buttons keep half a gap around each button: the row reaches
// out by that much so that the buttons line up with the margins.
constexpr float kChoiceInset = Style::kMargin - Style::kGap / 2;

}  // namespace

void RegisterReturnUI::BuildLayout() {
  Scene::Node* body = Body();

  TypeButtons = body->AddChild<ChoiceButtons>("TypeButtons", "TypeBtn", "TypeBtnBg",
                                              std::vector<std::string>{"DEFECTUOSA", "BAJA"}, 2);
  TypeButtons->StretchTop(0, kTypeHeight, kChoiceInset, kChoiceInset);
  TypeButtons->SetOnChoose([this](int idx) { SelectTypeBtnClick(idx); });

  ProductButtons = body->AddChild<ProductPicker>("ProductButtons");
  ProductButtons->StretchTop(kProductsTop, kProductsHeight, kChoiceInset, kChoiceInset);
  ProductButtons->SetOnChoose([this](int idx) { SelectProductBtnClick(idx); });

  UnitsPanel = body->AddChild<UnitStepper>("UnitsPanel");
  UnitsPanel->StretchTop(kUnitsTop, kUnitsHeight, Style::kMargin, Style::kMargin);
  UnitsPanel->SetOnChanged([this](int) { UpdateInfo(); });

  ProductNoteLabel = Widgets::AddLabel(body, "ProductNoteLabel", "", Style::kSecondarySize, true);
  ProductNoteLabel->StretchTop(kProductNoteTop, kCommentsTop - kProductNoteTop, Style::kMargin, Style::kMargin);
  ProductNoteLabel->SetColor(Style::kDanger);
  ProductNoteLabel->SetActive(false);

  // Opaque, so that it covers what it moves up over.
  CommentsRT = Widgets::AddFill(body, "CommentsRT", Style::kBackground);
  CommentsRT->Stretch({0, kCommentsTop, 0, Style::kGap});
  auto* caption = Widgets::AddLabel(CommentsRT, "NoteCaption", "Nota (opcional)", Style::kSecondarySize);
  caption->StretchTop(0, kCaptionHeight, Style::kMargin, Style::kMargin);
  caption->SetColor(Style::kTextSecondary);
  caption->SetWrap(false);
  NoteEd = Widgets::AddInput(CommentsRT, "NoteEd", "Escriba aquí una nota");
  NoteEd->Stretch({Style::kMargin, kCaptionHeight + Style::kGap / 2, Style::kMargin, 0});
  NoteEd->SetMultiLine(true);
  AddChild<KeyboardAdjust>("KeyboardAdjust", TitleLabel, CommentsRT, kCommentsTopWithKeyboard, kCommentsTop);
}

}  // namespace Velmora
