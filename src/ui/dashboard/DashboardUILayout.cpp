/*
 * Builds the home screen's node tree once and works out where its pieces stand. BuildLayout runs
 * the Build methods, which create the nodes, store those the screen updates later in its fields
 * and record each stackable piece in _column and each tile in _operations. ArrangeColumn and
 * ArrangeOperations then walk those two lists, skip inactive nodes and set positions and heights,
 * so they have to run again after a piece or tile is shown or hidden. Button listeners only
 * forward to the screen's own click handlers.
 */
#include <functional>

#include "model/Products.h"
#include "scene/Button.h"
#include "ui/dashboard/DashboardUI.h"
#include "ui/shell/HeaderUI.h"
#include "ui/shell/ScreenFrame.h"
#include "ui/shell/Style.h"
#include "ui/shell/Widgets.h"

namespace Velmora {
namespace {

using Scene::HorizontalAlign;
using Scene::VerticalAlign;

// The body's column, top to bottom, in the units of the 9:16 screen (the
// body is 1424 high). Everything that may show at once fits with the
// eleven tiles of an open day, none of them scrolled away:
//
//   offline banner, one line                       56 + 16
//   state panel (its button a touch target)        150 + 24
//   stock card: captions, seven product rows       456 + 8
//   LastUpdateLabel, one line of secondary text     44
//   pending note, one line of secondary text        44
//   activity area: 16, pending strip 130, 16,
//     tiles 3 rows of 130 with 16 between, 16      600
//                                                 -----
//                                                  1398
//
// Pieces that are hidden take no room (ArrangeColumn); the activity area
// takes what is left, and scrolls where a screen has less.
constexpr float kStatePanelHeight = 150;
constexpr float kStateButtonWidth = 330;
constexpr float kStockPadding = 12;
constexpr float kStockHeaderHeight = 40;
constexpr float kStockRowHeight = 56;
constexpr float kStockCaptionSize = 32;
constexpr float kStockNameSize = 40;
constexpr float kStockNumberSize = 48;
constexpr float kStockNameShare = 0.22f;
// Two paddings, the caption row and seven product rows: 24 + 40 + 392 = 456. The 7 must match the
// number of entries in StockLines(), or the last rows leave the card.
constexpr float kStockHeight = 2 * kStockPadding + kStockHeaderHeight + 7 * kStockRowHeight;
constexpr float kNoteHeight = 44;
constexpr float kActivityPadding = 16;
constexpr float kTileHeight = Style::kTouchTarget;
constexpr float kTileGap = 16;
constexpr int kTileColumns = 4;
constexpr float kTileTextSize = 32;
constexpr float kBadgeSize = 64;
// The report's header: "Compartir" and "Cerrar" at its right.
constexpr float kHideButtonWidth = 220;
constexpr float kShareButtonWidth = 310;
// Measured from the header's right edge: a 4 inset, "Cerrar", a gap, then "Compartir". The title's
// right offset and the left edge of "Compartir" both use this sum, so widening either button moves
// them together.
constexpr float kReportButtonsWidth = 4 + kHideButtonWidth + Style::kGap + kShareButtonWidth;
constexpr float kSendNowWidth = 340;

// Cell `column` of `columns` equal columns with `gap` between them, in row
// `row` of rows `height` high (top-left anchored, width follows the parent).
void PlaceInGrid(Scene::Node* node, int column, int row, int columns, float height, float gap) {
  // The division has to be done in float: with two integers column / columns would be 0 for every
  // cell and the anchors would collapse.
  const float n = static_cast<float>(columns);
  node->SetAnchors({column / n, 0}, {(column + 1) / n, 0});
  const float top = row * (height + gap);
  // The offsets share the gaps out so that all cells are equally wide and the outer edges stay
  // flush. With 4 columns, a gap of 16 and a parent 1000 wide, column 1 runs from 250 + 4 = 254 to
  // 500 + 8 - 16 = 492: it is 238 wide and starts 16 after column 0 ends at 238.
  node->SetOffsets({column * gap / n, top}, {(column + 1) * gap / n - gap, top + height});
}

// A working-day panel: the situation in words and its main action.
Scene::Image* AddStatePanel(Scene::Node* body, const std::string& name, Scene::Color fill, Scene::Color stripe,
                            const std::string& title, const std::string& detail) {
  auto* panel = Widgets::AddCard(body, name);
  panel->SetColor(fill);
  // The top of 0 is provisional; ArrangeColumn sets the real one once the panel is in _column.
  panel->StretchTop(0, kStatePanelHeight, Style::kMargin, Style::kMargin);
  auto* band = Widgets::AddFill(panel, "Stripe", stripe);
  band->SetAnchors({0, 0}, {0, 1});
  band->SetOffsets({0, 0}, {Style::kStripeWidth, 0});
  const float textLeft = Style::kStripeWidth + Style::kGap;
  // Leaves room for the button of AddStateAction: its width, the gap to its right and one more gap
  // between it and the text. Changing the button's offsets means changing this too.
  const float textRight = -(kStateButtonWidth + 2 * Style::kGap);
  constexpr float kTitleBottom = 66;
  auto* heading = Widgets::AddLabel(panel, "StateTitle", title, Style::kBodySize, true);
  heading->SetAnchors({0, 0}, {1, 0});
  heading->SetOffsets({textLeft, 12}, {textRight, kTitleBottom});
  heading->SetWrap(false);
  // Two lines of room.
  auto* text = Widgets::AddLabel(panel, "StateDetail", detail, Style::kSecondarySize);
  text->SetAnchors({0, 0}, {1, 1});
  text->SetOffsets({textLeft, kTitleBottom}, {textRight, -4});
  text->SetAlignment(HorizontalAlign::Left, VerticalAlign::Top);
  text->SetColor(Style::kText);
  return panel;
}

// Pins the button to the panel's right edge, centred vertically: both anchors are the same point,
// so its size comes from the offsets alone, kStateButtonWidth by one touch target, whatever the
// panel's width.
Scene::Button* AddStateAction(Scene::Image* panel, const std::string& name, const std::string& text) {
  auto* button = Widgets::AddButton(panel, name, text);
  button->SetAnchors({1, 0.5f}, {1, 0.5f});
  button->SetOffsets({-(kStateButtonWidth + Style::kGap), -Style::kTouchTarget / 2},
                     {-Style::kGap, Style::kTouchTarget / 2});
  return button;
}

// Creates a tile without a position; PlaceInGrid gives it one when ArrangeOperations runs. The
// caption gets smaller text and half a gap at each side, because a tile has only a quarter of the
// grid's width.
Scene::Button* AddTile(Scene::Node* grid, const std::string& name, const std::string& text,
                       std::function<void()> onClick) {
  auto* tile = Widgets::AddButton(grid, name, text, Widgets::ButtonKind::Secondary);
  tile->GetLabel()->SetFontSize(kTileTextSize);
  tile->GetLabel()->SetOffsets({Style::kGap / 2, 0}, {-Style::kGap / 2, 0});
  tile->onClick.AddListener(std::move(onClick));
  return tile;
}

}  // namespace

// The order of the calls matters. Pieces join _column in the order they are built, which is their
// order on screen, and ArrangeColumn comes last because it reads SectionActivity and
// SectionDailyReport. Call it once per screen: _column and _operations are appended to and never
// cleared here.
void DashboardUI::BuildLayout() {
  ScreenFrame frame = ScreenFrame::Build(*this, "INICIO");
  SetScreenRect(frame.panel);
  header = frame.header;
  BuildStatePanels(frame.body);
  BuildStockTable(frame.body);
  LastUpdateLabel = Widgets::AddLabel(frame.body, "LastUpdateLabel", "", Style::kSecondarySize);
  LastUpdateLabel->SetColor(Style::kTextSecondary);
  LastUpdateLabel->SetWrap(false);
  LastUpdateLabel->SetActive(false);
  // No gap follows this line or the pending note, so the two sit directly under each other. The
  // side margin is half a gap more than the cards' margin, which sets the text in from their edge.
  _column.push_back({LastUpdateLabel, kNoteHeight, Style::kMargin + Style::kGap / 2, 0});
  PendingNote = AddPendingNote(frame.body);
  _column.push_back({PendingNote, kNoteHeight, Style::kMargin + Style::kGap / 2, 0});
  BuildActivityArea(frame.body);
  BuildFooter(frame.footer);
  BuildOfflineBanner(frame.body);
  ArrangeColumn();
}

void DashboardUI::BuildOfflineBanner(Scene::Node* body) {
  OfflineBanner = Widgets::AddFill(body, "OfflineBanner", Style::kTextSecondary);
  // Half the height, 28, rounds the ends into full half circles.
  OfflineBanner->SetCornerRadius(kOfflineBannerHeight / 2);
  OfflineLabel = Widgets::AddLabel(OfflineBanner, "OfflineLabel", "", Style::kSecondarySize, true);
  OfflineLabel->Stretch({Style::kGap, 0, Style::kGap, 0});
  OfflineLabel->SetAlignment(HorizontalAlign::Center);
  OfflineLabel->SetColor(Style::kOnPrimary);
  OfflineLabel->SetWrap(false);
  OfflineBanner->SetActive(false);
  // One line at the top of the column, above the state panel.
  _column.insert(_column.begin(), {OfflineBanner, kOfflineBannerHeight, Style::kMargin, 16});
}

void DashboardUI::BuildStatePanels(Scene::Node* body) {
  SectionDayOpen = AddStatePanel(body, "SectionDayOpen", Style::kCard, Style::kGood, "Día abierto",
                                 "Cierre el día al terminar la jornada");
  // Both this panel and SectionClosePending have a button named "EndDayBtn" with the same handler,
  // so a lookup by name has to start from the right panel.
  AddStateAction(SectionDayOpen, "EndDayBtn", "CERRAR DÍA")->onClick.AddListener([this] { EndDayBtnClick(); });

  SectionDayClosed = AddStatePanel(body, "SectionDayClosed", Style::kCard, Style::kPrimary, "Día sin abrir",
                                   "Ábralo para registrar operaciones");
  AddStateAction(SectionDayClosed, "BeginDayBtn", "ABRIR DÍA")->onClick.AddListener([this] { BeginDayBtnClick(); });

  SectionClosePending = AddStatePanel(body, "SectionClosePending", Style::kWarning, Style::kText,
                                      "Día sin cerrar", "Ciérrelo antes de abrir un día nuevo");
  // The panel's fill is already the warning colour, so the border is reduced to zero width.
  SectionClosePending->SetBorder(0, Style::kWarning);
  AddStateAction(SectionClosePending, "EndDayBtn", "CERRAR DÍA")->onClick.AddListener([this] { EndDayBtnClick(); });
  // One slot: a single panel shows at a time.
  for (Scene::Node* panel : {SectionDayOpen, SectionDayClosed, SectionClosePending}) {
    // ArrangeColumn places every active piece, so the single slot depends on whoever sets the
    // panels' visibility. Two active panels would be stacked and push the stock card down.
    _column.push_back({panel, kStatePanelHeight, Style::kMargin, Style::kGap});
  }
}

void DashboardUI::BuildStockTable(Scene::Node* body) {
  StockCard = Widgets::AddCard(body, "StockCard");
  _column.push_back({StockCard, kStockHeight, Style::kMargin, 8});
  // The four number columns split what the product name leaves: (1 - 0.22) / 4 = 0.195 of the card
  // each.
  const float columnShare = (1 - kStockNameShare) / 4;
  // Puts a label in a table column; column 0 is the name and 1 to 4 are the counts. Column 1 spans
  // 0.22 to 0.415 of the width and column 4 ends at 1. Captions and numbers both go through here,
  // which keeps them aligned.
  const auto place = [&](Scene::Label* label, int column, float y, float h) {
    const float from = column == 0 ? 0 : kStockNameShare + (column - 1) * columnShare;
    const float to = column == 0 ? kStockNameShare : from + columnShare;
    const float pad = column == 0 ? Style::kGap : Style::kGap / 3;
    label->SetAnchors({from, 0}, {to, 0});
    label->SetOffsets({pad, y}, {-pad, y + h});
    label->SetAlignment(column == 0 ? HorizontalAlign::Left : HorizontalAlign::Right);
    label->SetWrap(false);
  };

  const char* captions[] = {"Producto", "Stock", "Pagadas", "Sin pagar", "Dañadas"};
  auto* heading = StockCard->AddChild<Scene::Node>("StockHeader");
  // The heading node fills the whole card so that the captions' fractional anchors refer to the
  // same width as those of the numbers, which are direct children of the card.
  heading->Stretch();
  for (int column = 0; column < 5; ++column) {
    auto* caption =
        Widgets::AddLabel(heading, "Column" + std::to_string(column), captions[column], kStockCaptionSize);
    caption->SetColor(Style::kTextSecondary);
    place(caption, column, kStockPadding, kStockHeaderHeight);
  }

  // One row per product with its four counts.
  int row = 0;
  for (const StockLine& line : StockLines()) {
    // Row 0 starts at 12 + 40 = 52 and row 6 at 388; the latter ends at 444, leaving the bottom
    // padding of 12.
    const float y = kStockPadding + kStockHeaderHeight + row * kStockRowHeight;
    auto* rule = Widgets::AddFill(StockCard, "StockRule" + std::to_string(row), Style::kCardBorder);
    rule->StretchTop(y, 1, Style::kGap, Style::kGap);
    auto* name = Widgets::AddLabel(StockCard, "StockProduct" + std::to_string(row),
                                   std::string(Products::Name(line.product)), kStockNameSize, true);
    place(name, 0, y, kStockRowHeight);
    // These members, the suffixes below and captions 1 to 4 are parallel lists: index 2 is
    // line.unpaid, "UnpaidLabel" and "Sin pagar". Reorder one and the counts appear under the
    // wrong caption.
    Scene::Label* DashboardUI::*fields[] = {line.stock, line.paid, line.unpaid, line.damaged};
    const char* suffixes[] = {"Label", "PaidLabel", "UnpaidLabel", "DamagedLabel"};
    for (int column = 0; column < 4; ++column) {
      auto* number = Widgets::AddLabel(StockCard, std::string(Products::CounterStem(line.product)) + suffixes[column],
                                       "0", kStockNumberSize, true);
      place(number, column + 1, y, kStockRowHeight);
      number->SetShrinkToFit(true);
      // Stores the label in the public field the table entry points to, so a product's four fields
      // are filled from its StockLines() entry with no code of their own.
      this->*fields[column] = number;
    }
    ++row;
  }
}

void DashboardUI::BuildActivityArea(Scene::Node* body) {
  // Anchored at the bottom edge, so that a taller area grows upwards over the
  // stock table and leaves the state panel in sight.
  SectionActivity = Widgets::AddFill(body, "SectionActivity", Style::kBackground);
  SectionActivity->SetAnchors({0, 1}, {1, 1});
  // A starting height only; ArrangeColumn replaces it at the end of BuildLayout.
  SectionActivity->SetOffsets({0, -Style::kTouchTarget}, {0, 0});
  SectionActivity->SetPivot({0.5f, 1});

  _activityScroll = SectionActivity->AddChild<Scene::ScrollList>("ActivitySR");
  _activityScroll->Stretch();
  auto* content = _activityScroll->AddChild<Scene::VerticalList>("ActivityContent");
  content->StretchTop(0, 0);
  content->SetPadding({Style::kMargin, kActivityPadding, Style::kMargin, kActivityPadding});
  content->SetSpacing(kActivityPadding);
  _activityScroll->SetContent(content);

  // The list shows its children in the order they are added: the strip, then the report, then the
  // tiles.
  BuildPendingStrip(content);

  SectionDailyReport = content->AddChild<Scene::VerticalList>("SectionDailyReport");
  SectionDailyReport->SetSpacing(Style::kGap);
  auto* reportHeader = SectionDailyReport->AddChild<Scene::Node>("DailyReportHeader");
  reportHeader->SetHeight(Style::kTouchTarget);
  // The title in body size: the two buttons beside it take half the row.
  auto* reportTitle = Widgets::AddLabel(reportHeader, "DailyReportTitle", "Informe del día", Style::kBodySize, true);
  reportTitle->SetAnchors({0, 0}, {1, 1});
  reportTitle->SetOffsets({0, 0}, {-(kReportButtonsWidth + Style::kGap), 0});
  reportTitle->SetWrap(false);
  // A wider title gives way rather than run under the buttons.
  reportTitle->SetShrinkToFit(true);
  auto* share = Widgets::AddButton(reportHeader, "ShareReportBtn", "Compartir", Widgets::ButtonKind::Secondary);
  share->SetAnchors({1, 0}, {1, 1});
  // Runs from the far end of the reserved width to one gap before "Cerrar", which leaves exactly
  // kShareButtonWidth.
  share->SetOffsets({-kReportButtonsWidth, 2}, {-(kHideButtonWidth + 4 + Style::kGap), -2});
  share->onClick.AddListener([this] { ShareReportBtnClick(); });
  auto* hide = Widgets::AddButton(reportHeader, "HideDailyReportBtn", "Cerrar", Widgets::ButtonKind::Secondary);
  hide->SetAnchors({1, 0}, {1, 1});
  // Inset a little: the scroll area clips at its edge, border included.
  hide->SetOffsets({-(kHideButtonWidth + 4), 2}, {-4, -2});
  hide->onClick.AddListener([this] { HideDailyReport(); });
  ReportPendingNote = AddPendingNote(SectionDailyReport);
  ReportPendingNote->SetHeight(kNoteHeight);
  DailyReport = DailyReportView::Build(SectionDailyReport);
  // ArrangeColumn reads this flag to decide how tall the activity area is, so opening or closing
  // the report calls for a new arrangement.
  SectionDailyReport->SetActive(false);

  _operationsGrid = content->AddChild<Scene::Node>("OperationsGrid");
  // Each tile is offered only in the working-day states listed.
  const auto add = [this](const std::string& name, const std::string& text, unsigned offeredIn,
                          std::function<void()> onClick) {
    // The order of the add calls is the order in the grid. The mask is only recorded here; nothing
    // is hidden yet.
    _operations.push_back({AddTile(_operationsGrid, name, text, std::move(onClick)), offeredIn});
  };
  add("RegisterSaleBtn", "Venta", kDayOpen, [this] { RegisterSaleBtnClick(); });
  add("RegisterDeliveryBtn", "Venta sin cobro", kDayOpen, [this] { RegisterDeliveryBtnClick(); });
  add("RegisterFaultyBtn", "Baja / Defectuosa", kDayOpen, [this] { RegisterFaultyBtnClick(); });
  add("RegisterExpenseBtn", "Gasto", kDayOpen, [this] { RegisterExpenseBtnClick(); });
  add("RegisterIncomeBtn", "Otros cobros", kDayOpen, [this] { RegisterIncomeBtnClick(); });
  // kEveryState includes kOtherState, so this tile, the history and the log-out remain on offer
  // for a state that has no bit of its own.
  add("RegisterIncidenceBtn", "Incidencia", kEveryState, [this] { RegisterIncidenceBtnClick(); });
  add("AditionalLoadBtn", "Carga adicional", kDayOpen, [this] { AditionalLoadBtnClick(); });
  add("ChangeVehicleBtn", "Cambio de vehículo", kDayOpen | kNoDay, [this] { ChangeVehicleBtnClick(); });
  add("ReportBtn", "Actividad del día", kDayOpen | kDayLeftOpen, [this] { ReportBtnClick(false); });
  // Shares its handler with "ReportBtn"; the argument alone tells the history (true) from the
  // day's activity (false).
  add("HistoryBtn", "Histórico", kEveryState, [this] { ReportBtnClick(true); });
  add("CloseSessionBtn", "Cerrar sesión", kEveryState, [this] { CloseSessionClick(); });
  // Every mask includes kDayOpen, so this first pass lays out the fullest case: eleven tiles in
  // three rows.
  ArrangeOperations();
}

// One row above the tiles: how many operations wait on the phone, and the
// button that sends them now.
void DashboardUI::BuildPendingStrip(Scene::Node* content) {
  PendingStrip = Widgets::AddCard(content, "PendingStrip");
  PendingStrip->SetHeight(Style::kTouchTarget);
  // A faint tint of the warning colour, so that the text stays readable while the border and
  // stripe carry it at full strength.
  PendingStrip->SetColor(Style::kWarning.WithAlpha(0.18f));
  PendingStrip->SetBorder(2, Style::kWarning);
  auto* stripe = Widgets::AddFill(PendingStrip, "Stripe", Style::kWarning);
  stripe->SetAnchors({0, 0}, {0, 1});
  stripe->SetOffsets({0, 0}, {Style::kStripeWidth, 0});
  PendingLabel = Widgets::AddLabel(PendingStrip, "PendingLabel", "", Style::kBodySize, true);
  PendingLabel->SetAnchors({0, 0}, {1, 1});
  PendingLabel->SetOffsets({Style::kStripeWidth + Style::kGap, 0}, {-(kSendNowWidth + 2 * Style::kGap), 0});
  PendingLabel->SetWrap(false);
  // The count must stay in sight: the text gives way rather than be cut.
  PendingLabel->SetShrinkToFit(true);
  auto* send = Widgets::AddButton(PendingStrip, "SendNowBtn", "Enviar ahora");
  send->SetAnchors({1, 0}, {1, 1});
  // The button keeps half a gap from the top, bottom and right edges of the strip and is
  // kSendNowWidth wide. The label's right offset above reserves that width plus two gaps.
  send->SetOffsets({-(kSendNowWidth + Style::kGap / 2), Style::kGap / 2}, {-Style::kGap / 2, -Style::kGap / 2});
  send->onClick.AddListener([this] { SendNowBtnClick(); });
  PendingStrip->SetActive(false);
}

// Makes the hidden note used in two places, and leaves its placement to the caller: the one under
// the stock becomes a _column piece, while the one in the report is given a height for its list.
Scene::Label* DashboardUI::AddPendingNote(Scene::Node* parent) {
  auto* note = Widgets::AddLabel(parent, "PendingNote", "Incluye solo lo enviado", Style::kSecondarySize);
  note->SetColor(Style::kTextSecondary);
  note->SetWrap(false);
  note->SetActive(false);
  return note;
}

// `shown` counts only active tiles, so it doubles as the next free cell: the sixth active tile has
// index 5 and goes to column 1, row 1, whatever is hidden before it.
void DashboardUI::ArrangeOperations() {
  int shown = 0;
  for (const OperationTile& tile : _operations) {
    if (!tile.button->ActiveSelf()) continue;
    PlaceInGrid(tile.button, shown % kTileColumns, shown / kTileColumns, kTileColumns, kTileHeight, kTileGap);
    ++shown;
  }
  // Division rounded up: 4 tiles give (4 + 3) / 4 = 1 row, 5 give 2.
  const int rows = (shown + kTileColumns - 1) / kTileColumns;
  // Gaps lie only between rows, so three rows of 130 need 390 + 32 = 422. With no tiles the
  // formula would give a negative height, hence the separate case.
  _operationsGrid->SetHeight(rows == 0 ? 0 : rows * kTileHeight + (rows - 1) * kTileGap);
}

// With only the open-day panel and the stock card active, the panel is at 0, the card at 150 + 24
// = 174 and the column ends at 174 + 456 + 8 = 638. In a body 1424 high the activity area then
// gets 786, or 1424 - 174 = 1250 with the report open, which covers the stock card.
void DashboardUI::ArrangeColumn() {
  float y = 0;
  // Cleared on each pass: if the stock card is hidden, an open report takes the full height of the
  // body and not a top left from an earlier pass.
  _stockTop = 0;
  for (const ColumnPiece& piece : _column) {
    if (!piece.node->ActiveSelf()) continue;
    if (piece.node == StockCard) _stockTop = y;
    piece.node->StretchTop(y, piece.height, piece.sideMargin, piece.sideMargin);
    y += piece.height + piece.gapAfter;
  }
  _columnBottom = y;
  // Read from the laid-out body on every call, so a change in its height takes effect only when
  // this runs again.
  const float body = SectionActivity->Parent()->Size().y;
  SectionActivity->SetHeight(body - (SectionDailyReport->ActiveSelf() ? _stockTop : _columnBottom));
}

void DashboardUI::BuildFooter(Scene::Node* footer) {
  auto* buttons = footer->AddChild<Scene::Node>("FooterButtons");
  buttons->Stretch({Style::kMargin, Style::kGap, Style::kMargin, Style::kGap});
  const auto add = [buttons](const std::string& name, const std::string& text, int column) {
    auto* button = Widgets::AddButton(buttons, name, text, Widgets::ButtonKind::Secondary);
    // Three equal cells in a single row; since the row is 0, the gap acts only between columns.
    PlaceInGrid(button, column, 0, 3, Style::kFooterButtonHeight, Style::kGap);
    return button;
  };
  add("ShowDailyReportBtn", "Informe del día", 0)->onClick.AddListener([this] { ShowDailyReport(); });

  auto* messages = add("MessagesBtn", "Mensajes", 1);
  messages->onClick.AddListener([this] { MessagesBtnClick(); });
  // The badge sits in the button's top-right corner, clear of its text.
  messages->GetLabel()->SetOffsets({0, 0}, {-(kBadgeSize + 8), 0});
  auto* badge = Widgets::AddFill(messages, "MessagesBadge", Style::kDanger);
  badge->SetAnchors({1, 0}, {1, 0});
  badge->SetOffsets({-(kBadgeSize + 6), 6}, {-6, kBadgeSize + 6});
  // Half the side of the 64 square, which makes the badge a circle.
  badge->SetCornerRadius(kBadgeSize / 2);
  MessagesCounter = Widgets::AddLabel(badge, "MessagesCounter", "0", Style::kSecondarySize, true);
  MessagesCounter->Stretch();
  MessagesCounter->SetAlignment(HorizontalAlign::Center);
  MessagesCounter->SetColor(Style::kOnPrimary);
  MessagesCounter->SetWrap(false);
  // The badge has no field of its own and is reached as MessagesCounter's parent, so the counter
  // has to remain its direct child.
  badge->SetActive(false);

  add("NetworkBtn", "Actualizar", 2)->onClick.AddListener([this] { NetworkBtnClick(); });
}

}  // namespace Velmora
