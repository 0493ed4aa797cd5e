/*
 * Checks which screen each section value opens and where the controller will return to afterwards.
 * Go switches section and waits for the screens to settle, then ShownScreen reads the result from
 * the scene tree and not from the controller. The return target is kept in the controller between
 * switches, so within a test the order of the calls matters. Editing an activity takes the same
 * route, with the screen picked by the kind of operation.
 */
#include "ui/AppFixture.h"
#include "ui/shell/DialogUI.h"
#include "ui/shell/Section.h"

namespace Velmora::Testing {
namespace {

using S = ZidodAzuvuzaAppSections;

class Routing : public AppFixture {
 protected:
  void SetUp() override {
    Build();
    Run(1.1);  // the welcome asks for the application information; leave it unanswered
  }
  // Switches, then lets the screens settle past the quick-succession guard
  // (a screen shown again right after it was hidden comes back 0.95 s later).
  void Go(S gotoSection, S returnSection) {
    manager().ChangeSection(gotoSection, returnSection);
    Run(2.0);
  }
  // The one screen shown (dialogs, menus and the loading panel aside).
  std::string ShownScreen() {
    // Looks at the direct children of the root and joins the names of the active screens with "+".
    // If two were left open, the result would be something like "LoginForm+ReportForm" and match
    // no expected name.
    std::string shown;
    for (std::size_t i = 0; i < runtime.Root().ChildCount(); ++i) {
      auto* screen = dynamic_cast<Section*>(runtime.Root().Child(i));
      // Children that are not sections fail the cast and are passed over along with the hidden
      // ones.
      if (screen == nullptr || !screen->ActiveSelf()) continue;
      if (screen->Name() == "Dialog" || screen->Name() == "Loading") continue;
      shown += (shown.empty() ? "" : "+") + screen->Name();
    }
    return shown;
  }
};

// Several values share a screen: registering and editing use the same form, and History opens the
// report. RegisterTermination, UserProfile and Network have no screen of their own and end on the
// dashboard, while EditTermination opens the return form.
TEST_F(Routing, EveryValueShowsItsScreen) {
  struct Case {
    S section;
    const char* screen;
  } cases[] = {
      {S::Login, "LoginForm"},
      {S::Dashboard, "DashboardForm"},
      {S::RegisterSale, "RegisterSaleForm"},
      {S::EditSale, "RegisterSaleForm"},
      {S::RegisterDelivery, "RegisterDeliveryForm"},
      {S::EditDelivery, "RegisterDeliveryForm"},
      {S::RegisterReturn, "RegisterReturnForm"},
      {S::EditReturn, "RegisterReturnForm"},
      {S::RegisterTermination, "DashboardForm"},
      {S::EditTermination, "RegisterReturnForm"},
      {S::RegisterExpense, "RegisterExpenseForm"},
      {S::EditExpense, "RegisterExpenseForm"},
      {S::RegisterIncome, "RegisterIncomeForm"},
      {S::EditIncome, "RegisterIncomeForm"},
      {S::RegisterIncidence, "RegisterIncidenceForm"},
      {S::EditIncidence, "RegisterIncidenceForm"},
      {S::Report, "ReportForm"},
      {S::UserProfile, "DashboardForm"},
      {S::VehicleChange, "VehicleChangeForm"},
      {S::AditionalLoad, "AditionalLoadForm"},
      {S::EditAditionalLoad, "AditionalLoadForm"},
      {S::Network, "DashboardForm"},
      {S::Messages, "MessagesForm"},
      {S::History, "ReportForm"},
      {S::BeginDay, "BeginDayForm"},
      {S::EditBeginDay, "BeginDayForm"},
      {S::EndDay, "CloseDayForm"},
      {S::EditEndDay, "CloseDayForm"},
  };
  for (const auto& c : cases) {
    Go(c.section, S::None);
    EXPECT_EQ(ShownScreen(), c.screen) << ToString(c.section);
    // Passing None as the return section must leave the dashboard as target, even for Report and
    // History.
    EXPECT_EQ(manager().GoBackToThisSection, S::Dashboard) << ToString(c.section);
  }
}

TEST_F(Routing, GoBackRules) {
  // None as destination means going to the return target, which at this point is the dashboard.
  Go(S::None, S::None);
  EXPECT_EQ(ShownScreen(), "DashboardForm");

  Go(S::None, S::Messages);
  EXPECT_EQ(ShownScreen(), "MessagesForm") << "the return section is stored before None reads it";
  // Messages was the target only for that one switch; showing it puts the target back to the
  // dashboard.
  EXPECT_EQ(manager().GoBackToThisSection, S::Dashboard);

  // An edit opened from the report returns there, and the report stays the target.
  Go(S::Report, S::Report);
  EXPECT_EQ(manager().GoBackToThisSection, S::Report);
  Go(S::EditSale, S::Report);
  EXPECT_EQ(ShownScreen(), "RegisterSaleForm");
  // Goes back as a form would, by passing on the stored target. With None as return section the
  // report has to remain the target, ready for another edit.
  Go(manager().GoBackToThisSection, S::None);
  EXPECT_EQ(ShownScreen(), "ReportForm");
  EXPECT_EQ(manager().GoBackToThisSection, S::Report);

  // The default row resets the target.
  Go(S::UserProfile, S::History);
  EXPECT_EQ(ShownScreen(), "DashboardForm");
  EXPECT_EQ(manager().GoBackToThisSection, S::Dashboard);
}

TEST_F(Routing, EverySwitchClosesTheDialogAndTheLoadingPanel) {
  manager().Dialog->ShowDialog("Aviso", "Título");
  manager().Loading->Show();
  // Gives both panels time to open, so that the switch has something to close.
  Run(0.2);
  Go(S::Dashboard, S::None);
  EXPECT_FALSE(Shown("Dialog"));
  EXPECT_FALSE(Shown("Loading"));
}

TEST_F(Routing, EditActivityOpensTheScreenOfTheKind) {
  struct Case {
    Operations operation;
    const char* screen;
  } cases[] = {
      {Operations::BEGIN_DAY, "BeginDayForm"},     {Operations::END_DAY, "CloseDayForm"},
      {Operations::SALE, "RegisterSaleForm"},      {Operations::SALE_NO_PAYMENT, "RegisterDeliveryForm"},
      {Operations::TERMINATION, "RegisterReturnForm"}, {Operations::FAULTY_DEVOLUTION, "RegisterReturnForm"},
      {Operations::INCIDENCE, "RegisterIncidenceForm"}, {Operations::ADITIONAL_LOAD, "AditionalLoadForm"},
      {Operations::EXPENSE, "RegisterExpenseForm"}, {Operations::INCOME, "RegisterIncomeForm"},
  };
  int id = 100;
  for (const auto& c : cases) {
    Models::Activity activity;
    // A new id on each pass, so the check on ActivityId cannot succeed with the one stored before.
    activity.id = ++id;
    activity.operation = static_cast<int>(c.operation);
    manager().EditActivity(activity, S::History);
    Run(2.0);
    EXPECT_EQ(ShownScreen(), c.screen) << ToString(c.operation);
    EXPECT_EQ(manager().ActivityId(), id);
    EXPECT_EQ(manager().GoBackToThisSection, S::History);
  }
  // Puts the screen and the target back to the dashboard, since the loop left the target at
  // History.
  Go(S::Dashboard, S::None);
  Models::Activity change;
  change.id = 555;
  change.operation = static_cast<int>(Operations::CHANGE_VEHICLE);
  // A vehicle change has no edit screen. Its id is stored all the same, but the Report passed here
  // must not become the return target.
  manager().EditActivity(change, S::Report);
  Run(2.0);
  EXPECT_EQ(ShownScreen(), "DashboardForm") << "nothing opens";
  EXPECT_EQ(manager().ActivityId(), 555);
  EXPECT_EQ(manager().GoBackToThisSection, S::Dashboard);
}

}  // namespace
}  // namespace Velmora::Testing
