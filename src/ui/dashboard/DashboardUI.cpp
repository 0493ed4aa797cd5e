/*
 * Keeps the dashboard in step with the driver's state, the stock, the messages, the outbox and the
 * link to the server. Show goes through UpdateInfo, which closes the daily report and then calls
 * Refresh; Refresh on its own leaves an open report open and builds it again. Refresh reads the
 * state from VelmoraApi each time and writes the labels through the smaller Show methods,
 * arranging the column again when parts appear or go. The report is filled by a task that writes
 * into DailyReport, and the navigation buttons hand over to the Manager.
 */
#include "ui/dashboard/DashboardUI.h"


#include "api/Outbox.h"
#include "api/VelmoraApi.h"
#include "model/Products.h"
#include "scene/Runtime.h"
#include "ui/dashboard/DailyReportBuild.h"
#include "ui/dashboard/DataTimeText.h"
#include "ui/dashboard/ReportSharing.h"
#include "ui/shell/HeaderUI.h"
#include "ui/shell/Instance.h"
#include "ui/shell/Manager.h"
#include "ui/shell/Style.h"

namespace Velmora {

using Sections = ZidodAzuvuzaAppSections;
using Models::Vehicle;

// Refresh and the methods it calls use the labels and sections without a null check, except for
// header, so the layout has to exist before they run.
DashboardUI::DashboardUI() { BuildLayout(); }

// Ties each product number to its four counter labels. The entries are pointers to members, not to
// labels, so one static table serves every DashboardUI; ShowStock applies them to its own object.
// Product 7 may stand before 6 there, as each line carries its own number.
const std::array<DashboardUI::StockLine, 7>& DashboardUI::StockLines() {
  static const std::array<StockLine, 7> lines = {{
      {1, &DashboardUI::butaLabel, &DashboardUI::butaPaidLabel, &DashboardUI::butaUnpaidLabel,
       &DashboardUI::butaDamagedLabel},
      {2, &DashboardUI::pr11Label, &DashboardUI::pr11PaidLabel, &DashboardUI::pr11UnpaidLabel,
       &DashboardUI::pr11DamagedLabel},
      {3, &DashboardUI::pr35Label, &DashboardUI::pr35PaidLabel, &DashboardUI::pr35UnpaidLabel,
       &DashboardUI::pr35DamagedLabel},
      {4, &DashboardUI::glpLabel, &DashboardUI::glpPaidLabel, &DashboardUI::glpUnpaidLabel,
       &DashboardUI::glpDamagedLabel},
      {5, &DashboardUI::c901Label, &DashboardUI::c901PaidLabel, &DashboardUI::c901UnpaidLabel,
       &DashboardUI::c901DamagedLabel},
      {7, &DashboardUI::c904Label, &DashboardUI::c904PaidLabel, &DashboardUI::c904UnpaidLabel,
       &DashboardUI::c904DamagedLabel},
      {6, &DashboardUI::c907Label, &DashboardUI::c907PaidLabel, &DashboardUI::c907UnpaidLabel,
       &DashboardUI::c907DamagedLabel},
  }};
  return lines;
}

Manager& DashboardUI::Controller() { return Instance::Controller(*this); }

void DashboardUI::Start() {
  Section::Start();
  // A change while the screen is hidden is skipped: Show leads to Refresh, which calls ShowPending
  // and catches up. The callback holds this, so it must not run after the screen is gone.
  Instance::Outbox(*this).OnChange([this] {
    if (IsShown()) ShowPending();
  });
}

void DashboardUI::Show() {
  Section::Show();
  UpdateInfo();
}

void DashboardUI::UpdateInfo() {
  // Hiding comes first: Refresh starts a report build when the section is active, and here that
  // build would be for nothing.
  HideDailyReport();
  Refresh();
}

void DashboardUI::Refresh() {
  if (header != nullptr) header->UpdateInfo();
  // All three go off before one comes on, so a change of state cannot leave two showing. A state
  // not listed below leaves all three hidden.
  SectionDayClosed->SetActive(false);
  SectionClosePending->SetActive(false);
  SectionDayOpen->SetActive(false);
  const VelmoraApi& api = Instance::Api(*this);
  switch (api.currentDriverState) {
    case DriverState::DAY_NOT_CLOSED: SectionClosePending->SetActive(true); break;
    case DriverState::DAY_ACTIVE: SectionDayOpen->SetActive(true); break;
    case DriverState::READY_TO_OPEN: SectionDayClosed->SetActive(true); break;
    default: break;
  }
  ShowOperations(api.currentDriverState);
  ShowLastUpdate();
  ShowOfflineState();
  // ShowOfflineState arranges the column only when its banner changes; the sections above may have
  // changed without it.
  ArrangeColumn();
  const int unread = UnreadMessages();
  if (unread > 0) {
    MessagesCounter->SetText(std::to_string(unread));
    MessagesCounter->Parent()->SetActive(true);
  } else {
    // The count stays as it was: only the badge goes.
    MessagesCounter->Parent()->SetActive(false);
  }
  ShowStock();
  ShowPending();
  // A report left open is built anew from the current data. An earlier build may still be running;
  // it ends once the new one has taken over the lists.
  if (SectionDailyReport->ActiveSelf()) StartTask(UpdateDailyReport());
}

void DashboardUI::ShowOfflineState() {
  const VelmoraApi& api = Instance::Api(*this);
  // The text needs the time of the last synchronisation, so without one the banner stays hidden
  // even when offline.
  const bool offline = api.IsOffline() && api.LastSynchronised.has_value();
  if (offline) {
    OfflineLabel->SetText(DataTimeText::Offline(*api.LastSynchronised, Instance::Services(*this).clock.Now()));
  }
  // The text above is renewed on each call made while offline, as it depends on the present time;
  // the layout is redone only when the banner appears or goes.
  if (OfflineBanner->ActiveSelf() == offline) return;
  OfflineBanner->SetActive(offline);
  ArrangeColumn();
}

void DashboardUI::ShowPending() {
  const Velmora::Outbox& queue = Instance::Outbox(*this);
  // Without an open session the count is taken as 0, which hides the strip and both notes.
  const int waiting = queue.SessionOpen() ? queue.WaitingCount() : 0;
  PendingStrip->SetActive(waiting > 0);
  PendingLabel->SetText("Pendientes de enviar: " + std::to_string(waiting));
  ReportPendingNote->SetActive(waiting > 0);
  // Compared before it is set, so the column is arranged only when the note appears or goes, not
  // when the count moves from 3 to 2.
  if (PendingNote->ActiveSelf() != (waiting > 0)) {
    PendingNote->SetActive(waiting > 0);
    ArrangeColumn();
  }
}

void DashboardUI::ShowOperations(DriverState state) {
  unsigned current = kOtherState;
  switch (state) {
    case DriverState::DAY_ACTIVE: current = kDayOpen; break;
    case DriverState::DAY_NOT_CLOSED: current = kDayLeftOpen; break;
    case DriverState::READY_TO_OPEN: current = kNoDay; break;
    default: break;
  }
  // offeredIn is a set of state bits, so a tile can belong to several states: one marked kDayOpen
  // | kDayLeftOpen passes the test in both and is hidden with kNoDay.
  for (const OperationTile& tile : _operations) tile.button->SetActive((tile.offeredIn & current) != 0);
  ArrangeOperations();
}

int DashboardUI::UnreadMessages() const {
  const VelmoraApi& api = Instance::Api(*this);
  int unread = 0;
  for (const auto& message : api.Messages) {
    if (message && api.UnreadForDriver(*message)) ++unread;
  }
  return unread;
}

void DashboardUI::ShowStock() {
  const std::shared_ptr<Vehicle>& vehicle = Instance::Api(*this).currentVehicle;
  // Red only where it means something: damaged cylinders, or a counter gone
  // below zero.
  const auto show = [&vehicle](Scene::Label* label, int product, Models::StockGroup group) {
    // Without a vehicle every counter shows 0. With one, 2 damaged is red, 2 on board is not, and
    // -1 is red in any group.
    const std::int32_t count = vehicle ? Products::Counter(*vehicle, group, product) : 0;
    label->SetText(std::to_string(count));
    const bool damaged = group == Models::StockGroup::Damaged;
    label->SetColor(count < 0 || (damaged && count > 0) ? Style::kDanger : Style::kText);
  };
  for (const StockLine& line : StockLines()) {
    show(this->*line.stock, line.product, Models::StockGroup::OnBoard);
    show(this->*line.paid, line.product, Models::StockGroup::Paid);
    show(this->*line.unpaid, line.product, Models::StockGroup::Unpaid);
    show(this->*line.damaged, line.product, Models::StockGroup::Damaged);
  }
}

void DashboardUI::ShowLastUpdate() {
  const std::optional<DateTime>& when = Instance::Api(*this).LastSynchronised;
  LastUpdateLabel->SetActive(when.has_value());
  if (when) LastUpdateLabel->SetText(DataTimeText::LastUpdate(*when, Instance::Services(*this).clock.Now()));
}

// ---- The daily report -------------------------------------------------------

void DashboardUI::ShowDailyReport() {
  // When the report is already open, a second call neither restarts the build nor moves the
  // scroll.
  if (SectionDailyReport->ActiveSelf()) return;
  SectionDailyReport->SetActive(true);
  ArrangeColumn();
  _activityScroll->ScrollToTop();
  StartTask(UpdateDailyReport());
}

void DashboardUI::HideDailyReport() {
  SectionDailyReport->SetActive(false);
  ArrangeColumn();
  _activityScroll->ScrollToTop();
  // Nobody sees the lists now; the next show builds them again.
  DailyReport.StopBuilds();
}

void DashboardUI::ShareReportBtnClick() { ReportSharing::ShareFrom(*this); }

Task DashboardUI::UpdateDailyReport() { return DailyReportBuild::Create(*this); }

// This and the next five methods only pass the row on: DailyReport reuses a hidden row of the list
// or makes a new one.
void DashboardUI::AddDailySale(const std::string& productName, std::int64_t quantity, const Decimal& price,
                               const Decimal& total) {
  DailyReport.AddSale(productName, quantity, price, total);
}

void DashboardUI::AddDailySaleWithoutPayment(const std::string& productName, std::int64_t quantity,
                                             const std::string& place) {
  DailyReport.AddSaleWithoutPayment(productName, quantity, place);
}

void DashboardUI::AddDailyTermination(const std::string& productName, std::int64_t quantity,
                                      const std::string& place) {
  DailyReport.AddTermination(productName, quantity, place);
}

void DashboardUI::AddDailyFaulty(const std::string& productName, std::int64_t quantity, const std::string& place) {
  DailyReport.AddFaulty(productName, quantity, place);
}

void DashboardUI::AddDailyExpense(const std::string& conceptText, const Decimal& total) {
  DailyReport.AddExpense(conceptText, total);
}

void DashboardUI::AddDailyIncome(const std::string& conceptText, const Decimal& total) {
  DailyReport.AddIncome(conceptText, total);
}

// ---- Buttons ---------------------------------------------------------------

void DashboardUI::RegisterSaleBtnClick() { Controller().ChangeSection(Sections::RegisterSale, Sections::None); }
// The second argument is the return section; None names no section to come back to.
void DashboardUI::RegisterDeliveryBtnClick() {
  Controller().ChangeSection(Sections::RegisterDelivery, Sections::None);
}
void DashboardUI::RegisterExpenseBtnClick() { Controller().ChangeSection(Sections::RegisterExpense, Sections::None); }
void DashboardUI::RegisterIncomeBtnClick() { Controller().ChangeSection(Sections::RegisterIncome, Sections::None); }
void DashboardUI::RegisterFaultyBtnClick() { Controller().ChangeSection(Sections::RegisterReturn, Sections::None); }
void DashboardUI::RegisterIncidenceBtnClick() {
  Controller().ChangeSection(Sections::RegisterIncidence, Sections::None);
}

// The report screen is its own return section, so an activity edited from it
// comes back to it.
void DashboardUI::ReportBtnClick(bool Historic) {
  if (Historic) {
    // History, like the report, is given as its own return section.
    Controller().ChangeSection(Sections::History, Sections::History);
  } else {
    Controller().ChangeSection(Sections::Report, Sections::Report);
  }
}

void DashboardUI::BeginDayBtnClick() { Controller().ChangeSection(Sections::BeginDay, Sections::None); }
void DashboardUI::EndDayBtnClick() { Controller().ChangeSection(Sections::EndDay, Sections::None); }
void DashboardUI::ProfileBtnClick() { Controller().ChangeSection(Sections::UserProfile, Sections::None); }
void DashboardUI::ChangeVehicleBtnClick() { Controller().ChangeSection(Sections::VehicleChange, Sections::None); }
void DashboardUI::AditionalLoadBtnClick() { Controller().ChangeSection(Sections::AditionalLoad, Sections::None); }
void DashboardUI::MessagesBtnClick() { Controller().ChangeSection(Sections::Messages, Sections::None); }
void DashboardUI::CloseSessionClick() { Controller().CloseSession(); }
void DashboardUI::NetworkBtnClick() { Controller().UpdateData(); }
void DashboardUI::SendNowBtnClick() { Controller().SendPendingNow(); }

}  // namespace Velmora
