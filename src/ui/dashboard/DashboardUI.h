#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/Decimal.h"
#include "core/Task.h"
#include "model/Enumerations.h"
#include "model/Vehicle.h"
#include "scene/Button.h"
#include "scene/Image.h"
#include "scene/Label.h"
#include "scene/ScrollList.h"
#include "scene/VerticalList.h"
#include "ui/dashboard/DailyReportOwner.h"
#include "ui/dashboard/DailyReportView.h"
#include "ui/shell/Section.h"

namespace Velmora {

class HeaderUI;
class Manager;

// The home screen: the working-day situation with its main action, the
// vehicle's stock, the unread-message badge, the entry to every operation,
// and the daily report on request. It changes no state itself: every button
// routes through the controller.
class DashboardUI : public Section, public DailyReportOwner {
 public:
  // The offline banner's line, at the top of the body's column.
  static constexpr float kOfflineBannerHeight = 56;

  DashboardUI();

  using Section::Show;
  // Shows the screen, then refreshes it (even when the show was deferred).
  void Show() override;
  void UpdateInfo();
  // The data changed while the screen is in sight: the same, with the daily
  // report left open when it is.
  void Refresh();
  // The banner that says the data is the phone's, not the server's of now.
  void ShowOfflineState();

  void ShowDailyReport();
  void HideDailyReport();
  // "Compartir": the day's report as a PDF, handed to the system.
  void ShareReportBtnClick();
  // A new report build bound to this screen, not started.
  Task UpdateDailyReport();
  DailyReportView& ReportView() override { return DailyReport; }

  // Row operations of the report, on this screen's lists.
  void AddDailySale(const std::string& productName, std::int64_t quantity, const Decimal& price,
                    const Decimal& total);
  void AddDailySaleWithoutPayment(const std::string& productName, std::int64_t quantity, const std::string& place);
  void AddDailyTermination(const std::string& productName, std::int64_t quantity, const std::string& place);
  void AddDailyFaulty(const std::string& productName, std::int64_t quantity, const std::string& place);
  void AddDailyExpense(const std::string& conceptText, const Decimal& total);
  void AddDailyIncome(const std::string& conceptText, const Decimal& total);

  // Button handlers.
  void RegisterSaleBtnClick();
  void RegisterDeliveryBtnClick();
  void RegisterExpenseBtnClick();
  void RegisterIncomeBtnClick();
  void RegisterFaultyBtnClick();
  void RegisterIncidenceBtnClick();
  void ReportBtnClick(bool Historic);
  void BeginDayBtnClick();
  void EndDayBtnClick();
  void ProfileBtnClick();
  void ChangeVehicleBtnClick();
  void AditionalLoadBtnClick();
  void MessagesBtnClick();
  void CloseSessionClick();
  void NetworkBtnClick();
  void SendNowBtnClick();

  HeaderUI* header = nullptr;

  Scene::Label* butaLabel = nullptr;
  Scene::Label* butaDamagedLabel = nullptr;
  Scene::Label* butaPaidLabel = nullptr;
  Scene::Label* butaUnpaidLabel = nullptr;
  Scene::Label* pr11Label = nullptr;
  Scene::Label* pr11DamagedLabel = nullptr;
  Scene::Label* pr11PaidLabel = nullptr;
  Scene::Label* pr11UnpaidLabel = nullptr;
  Scene::Label* pr35Label = nullptr;
  Scene::Label* pr35DamagedLabel = nullptr;
  Scene::Label* pr35PaidLabel = nullptr;
  Scene::Label* pr35UnpaidLabel = nullptr;
  Scene::Label* glpLabel = nullptr;
  Scene::Label* glpDamagedLabel = nullptr;
  Scene::Label* glpPaidLabel = nullptr;
  Scene::Label* glpUnpaidLabel = nullptr;
  Scene::Label* c901Label = nullptr;
  Scene::Label* c901DamagedLabel = nullptr;
  Scene::Label* c901PaidLabel = nullptr;
  Scene::Label* c901UnpaidLabel = nullptr;
  Scene::Label* c904Label = nullptr;
  Scene::Label* c904DamagedLabel = nullptr;
  Scene::Label* c904PaidLabel = nullptr;
  Scene::Label* c904UnpaidLabel = nullptr;
  Scene::Label* c907Label = nullptr;
  Scene::Label* c907DamagedLabel = nullptr;
  Scene::Label* c907PaidLabel = nullptr;
  Scene::Label* c907UnpaidLabel = nullptr;

  // The number of unread messages; its parent is the badge.
  Scene::Label* MessagesCounter = nullptr;

  Scene::Image* SectionDayOpen = nullptr;
  Scene::Image* SectionDayClosed = nullptr;
  Scene::Image* SectionClosePending = nullptr;
  Scene::Image* StockCard = nullptr;
  // When the data were last brought from the server: "Actualizado a las HH:mm".
  Scene::Label* LastUpdateLabel = nullptr;
  Scene::Image* SectionActivity = nullptr;
  Scene::VerticalList* SectionDailyReport = nullptr;
  DailyReportView DailyReport;

  // While operations wait on the phone: how many, and the button that sends
  // them now; and, under the stock and the report's title, that both count
  // only what the server has.
  // One line above the state panel while the app is offline.
  Scene::Image* OfflineBanner = nullptr;
  Scene::Label* OfflineLabel = nullptr;
  Scene::Image* PendingStrip = nullptr;
  Scene::Label* PendingLabel = nullptr;
  Scene::Label* PendingNote = nullptr;
  Scene::Label* ReportPendingNote = nullptr;

 protected:
  void Start() override;

 private:
  // One product's four stock labels; the counters come from the product
  // table of model/Products.
  struct StockLine {
    int product;
    Scene::Label* DashboardUI::*stock;
    Scene::Label* DashboardUI::*paid;
    Scene::Label* DashboardUI::*unpaid;
    Scene::Label* DashboardUI::*damaged;
  };
  // In the order of the day payloads: Butano, P-11, P-35, GLP, 901, 904, 907.
  static const std::array<StockLine, 7>& StockLines();

  // The working-day states in which an operation tile is offered.
  enum OfferedIn : unsigned {
    kDayOpen = 1u << 0,      // DAY_ACTIVE
    kDayLeftOpen = 1u << 1,  // DAY_NOT_CLOSED
    kNoDay = 1u << 2,        // READY_TO_OPEN
    kOtherState = 1u << 3,   // any other value
    kEveryState = kDayOpen | kDayLeftOpen | kNoDay | kOtherState,
  };
  struct OperationTile {
    Scene::Button* button;
    unsigned offeredIn;
  };

  void BuildLayout();
  void BuildStatePanels(Scene::Node* body);
  void BuildStockTable(Scene::Node* body);
  void BuildActivityArea(Scene::Node* body);
  void BuildFooter(Scene::Node* footer);
  void BuildOfflineBanner(Scene::Node* body);
  void BuildPendingStrip(Scene::Node* content);
  Scene::Label* AddPendingNote(Scene::Node* parent);
  // The strip and the notes as the outbox stands.
  void ShowPending();
  Manager& Controller();
  int UnreadMessages() const;
  void ShowStock();
  // Only what the working day allows: no sale without an open day.
  void ShowOperations(DriverState state);
  // Packs the shown tiles into the grid, in their order, with no gaps.
  void ArrangeOperations();
  // Stacks the shown pieces of the column from the top of the body and gives
  // the activity area the rest: below them all, or from the stock card down
  // while the report is open.
  void ArrangeColumn();
  void ShowLastUpdate();

  // One piece of the body's column, placed top-anchored with its margins.
  struct ColumnPiece {
    Scene::Node* node;
    float height;
    float sideMargin;
    float gapAfter;
  };
  std::vector<ColumnPiece> _column;
  float _stockTop = 0;
  float _columnBottom = 0;

  Scene::ScrollList* _activityScroll = nullptr;
  Scene::Node* _operationsGrid = nullptr;
  std::vector<OperationTile> _operations;
};

}  // namespace Velmora
