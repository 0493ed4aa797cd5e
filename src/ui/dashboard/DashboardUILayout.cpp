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

constexpr float kStatePanelHeight = DashboardUI::kReportTopSpace - Style::kGap;
constexpr float kStateButtonWidth = 330;
constexpr float kStockHeaderHeight = 64;
constexpr float kStockRowHeight = 100;
constexpr float kStockNumberSize = 72;
constexpr float kStockNameShare = 0.22f;
constexpr float kTileHeight = Style::kTouchTarget;
constexpr int kTileColumns = 3;
constexpr float kBadgeSize = 64;
// The report's header: "Compartir" and "Cerrar" at its right.
constexpr float kHideButtonWidth = 220;
constexpr float kShareButtonWidth = 310;
constexpr float kReportButtonsWidth = 4 + kHideButtonWidth + Style::kGap + kShareButtonWidth;
constexpr float kSendNowWidth = 340;
constexpr float kPendingNoteHeight = 48;

// Cell `column` of `columns` equal columns with `gap` between them, in row
// `row` of rows `height` high (top-left anchored, width follows the parent).
void PlaceInGrid(Scene::Node* node, int column, int row, int columns, float height, float gap) {
  const float n = static_cast<float>(columns);
  node->SetAnchors({column / n, 0}, {(column + 1) / n, 0});
  const float top = row * (height + gap);
  node->SetOffsets({column * gap / n, top}, {(column + 1) * gap / n - gap, top + height});
}

// A working-day panel: the situation in words and its main action.
Scene::Image* AddStatePanel(Scene::Node* body, const std::string& name, Scene::Color fill, Scene::Color stripe,
                            const std::string& title, const std::string& detail) {
  auto* panel = Widgets::AddCard(body, name);
  panel->SetColor(fill);
  panel->StretchTop(0, kStatePanelHeight, Style::kMargin, Style::kMargin);
  auto* band = Widgets::AddFill(panel, "Stripe", stripe);
  band->SetAnchors({0, 0}, {0, 1});
  band->SetOffsets({0, 0}, {Style::kStripeWidth, 0});
  const float textLeft = Style::kStripeWidth + Style::kGap;
  const float textRight = -(kStateButtonWidth + 2 * Style::kGap);
  auto* heading = Widgets::AddLabel(panel, "StateTitle", title, Style::kBodySize, true);
  heading->SetAnchors({0, 0}, {1, 0});
  heading->SetOffsets({textLeft, Style::kGap}, {textRight, Style::kGap + 64});
  heading->SetWrap(false);
  auto* text = Widgets::AddLabel(panel, "StateDetail", detail, Style::kSecondarySize);
  text->SetAnchors({0, 0}, {1, 1});
  text->SetOffsets({textLeft, Style::kGap + 64}, {textRight, -Style::kGap / 2});
  text->SetAlignment(HorizontalAlign::Left, VerticalAlign::Top);
  text->SetColor(Style::kText);
  return panel;
}

Scene::Button* AddStateAction(Scene::Image* panel, const std::string& name, const std::string& text) {
  auto* button = Widgets::AddButton(panel, name, text);
  button->SetAnchors({1, 0.5f}, {1, 0.5f});
  button->SetOffsets({-(kStateButtonWidth + Style::kGap), -Style::kTouchTarget / 2},
                     {-Style::kGap, Style::kTouchTarget / 2});
  return button;
}

Scene::Button* AddTile(Scene::Node* grid, const std::string& name, const std::string& text,
                       std::function<void()> onClick) {
  auto* tile = Widgets::AddButton(grid, name, text, Widgets::ButtonKind::Secondary);
  tile->GetLabel()->SetFontSize(Style::kSecondarySize);
  tile->GetLabel()->SetOffsets({Style::kGap / 2, 0}, {-Style::kGap / 2, 0});
  tile->onClick.AddListener(std::move(onClick));
  return tile;
}

}  // namespace

void DashboardUI::BuildLayout() {
  ScreenFrame frame = ScreenFrame::Build(*this, "INICIO");
  SetScreenRect(frame.panel);
  header = frame.header;
  BuildStatePanels(frame.body);
  BuildStockTable(frame.body);
  BuildActivityArea(frame.body);
  BuildFooter(frame.footer);
}

void DashboardUI::BuildStatePanels(Scene::Node* body) {
  SectionDayOpen = AddStatePanel(body, "SectionDayOpen", Style::kCard, Style::kGood, "Día abierto",
                                 "Cierre el día al terminar la jornada");
  AddStateAction(SectionDayOpen, "EndDayBtn", "CERRAR DÍA")->onClick.AddListener([this] { EndDayBtnClick(); });

  SectionDayClosed = AddStatePanel(body, "SectionDayClosed", Style::kCard, Style::kPrimary, "Día sin abrir",
                                   "Ábralo para registrar operaciones");
  AddStateAction(SectionDayClosed, "BeginDayBtn", "ABRIR DÍA")->onClick.AddListener([this] { BeginDayBtnClick(); });

  SectionClosePending = AddStatePanel(body, "SectionClosePending", Style::kWarning, Style::kText,
                                      "Día sin cerrar", "Ciérrelo antes de abrir un día nuevo");
  SectionClosePending->SetBorder(0, Style::kWarning);
  AddStateAction(SectionClosePending, "EndDayBtn", "CERRAR DÍA")->onClick.AddListener([this] { EndDayBtnClick(); });
}

void DashboardUI::BuildStockTable(Scene::Node* body) {
  auto* card = Widgets::AddCard(body, "StockCard");
  const float height = 2 * Style::kGap / 1.5f + kStockHeaderHeight + 7 * kStockRowHeight;
  card->StretchTop(kReportTopSpace, height, Style::kMargin, Style::kMargin);
  PendingNote = AddPendingNote(body);
  PendingNote->StretchTop(kReportTopSpace + height + Style::kGap / 2, kPendingNoteHeight, Style::kMargin,
                          Style::kMargin);
  const float top = Style::kGap / 1.5f;
  const float columnShare = (1 - kStockNameShare) / 4;
  const auto place = [&](Scene::Label* label, int column, float y, float h) {
    const float from = column == 0 ? 0 : kStockNameShare + (column - 1) * columnShare;
    const float to = column == 0 ? kStockNameShare : from + columnShare;
    // Numbers get most of their column: a three-digit count at 72 is wide.
    const float pad = column == 0 ? Style::kGap : Style::kGap / 3;
    label->SetAnchors({from, 0}, {to, 0});
    label->SetOffsets({pad, y}, {-pad, y + h});
    label->SetAlignment(column == 0 ? HorizontalAlign::Left : HorizontalAlign::Right);
    label->SetWrap(false);
  };

  const char* captions[] = {"Producto", "Stock", "Pagadas", "Sin pagar", "Dañadas"};
  auto* heading = card->AddChild<Scene::Node>("StockHeader");
  heading->Stretch();
  for (int column = 0; column < 5; ++column) {
    auto* caption = Widgets::AddLabel(heading, "Column" + std::to_string(column), captions[column],
                                      Style::kSecondarySize);
    caption->SetColor(Style::kTextSecondary);
    place(caption, column, top, kStockHeaderHeight);
    // Two short lines rather than captions running into each other.
    caption->SetWrap(true);
    caption->SetAlignment(column == 0 ? HorizontalAlign::Left : HorizontalAlign::Right, VerticalAlign::Bottom);
  }

  int row = 0;
  for (const StockLine& line : StockLines()) {
    const float y = top + kStockHeaderHeight + row * kStockRowHeight;
    auto* rule = Widgets::AddFill(card, "StockRule" + std::to_string(row), Style::kCardBorder);
    rule->StretchTop(y, 1, Style::kGap, Style::kGap);
    auto* name = Widgets::AddLabel(card, "StockProduct" + std::to_string(row), std::string(Products::Name(line.product)),
                                   Style::kBodySize, true);
    place(name, 0, y, kStockRowHeight);
    Scene::Label* DashboardUI::*fields[] = {line.stock, line.paid, line.unpaid, line.damaged};
    const char* suffixes[] = {"Label", "PaidLabel", "UnpaidLabel", "DamagedLabel"};
    for (int column = 0; column < 4; ++column) {
      auto* number = Widgets::AddLabel(card, std::string(Products::CounterStem(line.product)) + suffixes[column], "0",
                                       kStockNumberSize, true);
      place(number, column + 1, y, kStockRowHeight);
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
  SectionActivity->SetOffsets({0, -kActivityHeight}, {0, 0});
  SectionActivity->SetPivot({0.5f, 1});

  _activityScroll = SectionActivity->AddChild<Scene::ScrollList>("ActivitySR");
  _activityScroll->Stretch();
  auto* content = _activityScroll->AddChild<Scene::VerticalList>("ActivityContent");
  content->StretchTop(0, 0);
  content->SetPadding({Style::kMargin, Style::kGap, Style::kMargin, Style::kGap});
  content->SetSpacing(Style::kGap);
  _activityScroll->SetContent(content);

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
  auto* share = Widgets::AddButton(reportHeader, "ShareReportBtn", "Compartir", Widgets::ButtonKind::Secondary);
  share->SetAnchors({1, 0}, {1, 1});
  share->SetOffsets({-kReportButtonsWidth, 2}, {-(kHideButtonWidth + 4 + Style::kGap), -2});
  share->onClick.AddListener([this] { ShareReportBtnClick(); });
  auto* hide = Widgets::AddButton(reportHeader, "HideDailyReportBtn", "Cerrar", Widgets::ButtonKind::Secondary);
  hide->SetAnchors({1, 0}, {1, 1});
  // Inset a little: the scroll area clips at its edge, border included.
  hide->SetOffsets({-(kHideButtonWidth + 4), 2}, {-4, -2});
  hide->onClick.AddListener([this] { HideDailyReport(); });
  ReportPendingNote = AddPendingNote(SectionDailyReport);
  ReportPendingNote->SetHeight(kPendingNoteHeight);
  DailyReport = DailyReportView::Build(SectionDailyReport);
  SectionDailyReport->SetActive(false);

  _operationsGrid = content->AddChild<Scene::Node>("OperationsGrid");
  // The operations of every day first: the first two rows fit the area
  // unscrolled. Each tile is offered only in the working-day states listed.
  const auto add = [this](const std::string& name, const std::string& text, unsigned offeredIn,
                          std::function<void()> onClick) {
    _operations.push_back({AddTile(_operationsGrid, name, text, std::move(onClick)), offeredIn});
  };
  add("RegisterSaleBtn", "Venta", kDayOpen, [this] { RegisterSaleBtnClick(); });
  add("RegisterDeliveryBtn", "Venta sin cobro", kDayOpen, [this] { RegisterDeliveryBtnClick(); });
  add("RegisterFaultyBtn", "Baja / Defectuosa", kDayOpen, [this] { RegisterFaultyBtnClick(); });
  add("RegisterExpenseBtn", "Gasto", kDayOpen, [this] { RegisterExpenseBtnClick(); });
  add("RegisterIncomeBtn", "Otros cobros", kDayOpen, [this] { RegisterIncomeBtnClick(); });
  add("RegisterIncidenceBtn", "Incidencia", kEveryState, [this] { RegisterIncidenceBtnClick(); });
  add("AditionalLoadBtn", "Carga adicional", kDayOpen, [this] { AditionalLoadBtnClick(); });
  add("ChangeVehicleBtn", "Cambio de vehículo", kDayOpen | kNoDay, [this] { ChangeVehicleBtnClick(); });
  add("ReportBtn", "Actividad del día", kDayOpen | kDayLeftOpen, [this] { ReportBtnClick(false); });
  add("HistoryBtn", "Histórico", kEveryState, [this] { ReportBtnClick(true); });
  add("CloseSessionBtn", "Cerrar sesión", kEveryState, [this] { CloseSessionClick(); });
  ArrangeOperations();
}

// One row above the tiles: how many operations wait on the phone, and the
// button that sends them now.
void DashboardUI::BuildPendingStrip(Scene::Node* content) {
  PendingStrip = Widgets::AddCard(content, "PendingStrip");
  PendingStrip->SetHeight(Style::kTouchTarget);
  PendingStrip->SetColor(Style::kWarning.WithAlpha(0.18f));
  PendingStrip->SetBorder(2, Style::kWarning);
  auto* stripe = Widgets::AddFill(PendingStrip, "Stripe", Style::kWarning);
  stripe->SetAnchors({0, 0}, {0, 1});
  stripe->SetOffsets({0, 0}, {Style::kStripeWidth, 0});
  PendingLabel = Widgets::AddLabel(PendingStrip, "PendingLabel", "", Style::kBodySize, true);
  PendingLabel->SetAnchors({0, 0}, {1, 1});
  PendingLabel->SetOffsets({Style::kStripeWidth + Style::kGap, 0}, {-(kSendNowWidth + 2 * Style::kGap), 0});
  PendingLabel->SetWrap(false);
  auto* send = Widgets::AddButton(PendingStrip, "SendNowBtn", "Enviar ahora");
  send->SetAnchors({1, 0}, {1, 1});
  send->SetOffsets({-(kSendNowWidth + Style::kGap / 2), Style::kGap / 2}, {-Style::kGap / 2, -Style::kGap / 2});
  send->onClick.AddListener([this] { SendNowBtnClick(); });
  PendingStrip->SetActive(false);
}

Scene::Label* DashboardUI::AddPendingNote(Scene::Node* parent) {
  auto* note = Widgets::AddLabel(parent, "PendingNote", "Incluye solo lo enviado", Style::kSecondarySize);
  note->SetColor(Style::kTextSecondary);
  note->SetWrap(false);
  note->SetActive(false);
  return note;
}

void DashboardUI::ArrangeOperations() {
  int shown = 0;
  for (const OperationTile& tile : _operations) {
    if (!tile.button->ActiveSelf()) continue;
    PlaceInGrid(tile.button, shown % kTileColumns, shown / kTileColumns, kTileColumns, kTileHeight, Style::kGap);
    ++shown;
  }
  const int rows = (shown + kTileColumns - 1) / kTileColumns;
  _operationsGrid->SetHeight(rows == 0 ? 0 : rows * kTileHeight + (rows - 1) * Style::kGap);
}

void DashboardUI::BuildFooter(Scene::Node* footer) {
  auto* buttons = footer->AddChild<Scene::Node>("FooterButtons");
  buttons->Stretch({Style::kMargin, Style::kGap, Style::kMargin, Style::kGap});
  const auto add = [buttons](const std::string& name, const std::string& text, int column) {
    auto* button = Widgets::AddButton(buttons, name, text, Widgets::ButtonKind::Secondary);
    PlaceInGrid(button, column, 0, 3, Style::kFooterButtonHeight, Style::kGap);
    return button;
  };
  add("ShowDailyReportBtn", "Informe del día", 0)->onClick.AddListener([this] { ShowDailyReport(); });

  auto* messages = add("MessagesBtn", "Mensajes", 1);
  messages->onClick.AddListener([this] { MessagesBtnClick(); });
  // The badge sits on the button's top-right corner, clear of its text.
  messages->GetLabel()->SetOffsets({0, 0}, {-kBadgeSize + 16, 0});
  auto* badge = Widgets::AddFill(messages, "MessagesBadge", Style::kDanger);
  badge->SetAnchors({1, 0}, {1, 0});
  badge->SetOffsets({-(kBadgeSize - 8), -8}, {8, kBadgeSize - 8});
  badge->SetCornerRadius(kBadgeSize / 2);
  MessagesCounter = Widgets::AddLabel(badge, "MessagesCounter", "0", Style::kSecondarySize, true);
  MessagesCounter->Stretch();
  MessagesCounter->SetAlignment(HorizontalAlign::Center);
  MessagesCounter->SetColor(Style::kOnPrimary);
  MessagesCounter->SetWrap(false);
  badge->SetActive(false);

  add("NetworkBtn", "Actualizar", 2)->onClick.AddListener([this] { NetworkBtnClick(); });
}

}  // namespace Velmora
