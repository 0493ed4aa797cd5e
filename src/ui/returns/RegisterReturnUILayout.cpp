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
constexpr float kProductsHeight = 2 * 150;
constexpr float kUnitsHeight = 250;
constexpr float kCommentsTop = 850;
constexpr float kCommentsTopWithKeyboard = 150;

// The choice buttons keep half a gap around each button: the row reaches
// out by that much so that the buttons line up with the margins.
constexpr float kChoiceInset = Style::kMargin - Style::kGap / 2;

}  // namespace

void RegisterReturnUI::BuildLayout() {
  Scene::Node* body = Body();
  Widgets::Stack column(body);

  TypeButtons = body->AddChild<ChoiceButtons>("TypeButtons", "TypeBtn", "TypeBtnBg",
                                              std::vector<std::string>{"DEFECTUOSA", "BAJA"}, 2);
  column.Add(TypeButtons, kTypeHeight, Style::kGap, kChoiceInset);
  TypeButtons->SetOnChoose([this](int idx) { SelectTypeBtnClick(idx); });

  BuildProducts(body);
  column.Add(ProductButtons, kProductsHeight, Style::kGap, kChoiceInset);
  BuildUnits(body);
  column.Add(UnitsPanel, kUnitsHeight, Style::kGap / 2);

  // Down to the note area.
  ProductNoteLabel = Widgets::AddLabel(body, "ProductNoteLabel", "", Style::kSecondarySize, true);
  column.Add(ProductNoteLabel, kCommentsTop - column.Top());
  ProductNoteLabel->SetColor(Style::kDanger);
  ProductNoteLabel->SetActive(false);

  // Opaque, so that it covers what it moves up over.
  CommentsRT = Widgets::AddFill(body, "CommentsRT", Style::kBackground);
  CommentsRT->Stretch({0, kCommentsTop, 0, Style::kGap});
  Widgets::Stack comments(CommentsRT);
  auto* caption = comments.Add(Widgets::AddLabel(CommentsRT, "NoteCaption", "Nota (opcional)", Style::kSecondarySize),
                               Style::kCaptionHeight, Style::kGap / 2);
  caption->SetColor(Style::kTextSecondary);
  caption->SetWrap(false);
  NoteEd = comments.Fill(Widgets::AddInput(CommentsRT, "NoteEd", "Escriba aquí una nota"));
  NoteEd->SetMultiLine(true);
  AddChild<KeyboardAdjust>("KeyboardAdjust", TitleLabel, CommentsRT, kCommentsTopWithKeyboard, kCommentsTop);
}

}  // namespace Velmora
