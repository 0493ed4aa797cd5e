// Every screen of the demo tour, reached as a driver reaches it, checked for
// what a driver would see wrong on the phone: a node outside the screen or
// its card, a control over another, a text cut without "…" (LayoutCheck).
// Long texts on purpose where the app takes them: the demo's long vehicle
// description and places, a 99999,99 € expense, long incidence texts.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "E2eTest.h"
#include "harness/LayoutCheck.h"
#include "harness/SamplePhoto.h"

namespace Velmora::E2e {
namespace {

using Json = nlohmann::json;

// Tap and the helpers after it only build a command as JSON; nothing runs until Check sends it
// through app->Request. That lets the table hold whole walks as plain data. The nested braces
// become a JSON object because each inner pair starts with a string.
Json Tap(const std::string& path) { return {{"cmd", "tap"}, {"path", path}}; }
Json Type(const std::string& path, const std::string& text) {
  return {{"cmd", "type"}, {"path", path}, {"text", text}};
}
// Shows and Gone are the table's waits, both with a timeout of 15. Put one after a tap that
// changes the screen, or the next step may look for a node that is not there yet.
Json Shows(const std::string& path) { return {{"cmd", "waitFor"}, {"path", path}, {"active", true}, {"timeout", 15}}; }
Json Gone(const std::string& path) { return {{"cmd", "waitFor"}, {"path", path}, {"active", false}, {"timeout", 15}}; }
// Sets which file the scripted camera hands over and takes no picture itself, so it has to come
// before the tap on the form's AddPhotoBtn.
Json Photo(const std::string& file) { return {{"cmd", "camera"}, {"mode", "file"}, {"file", file}}; }
// Past the screens' quick-succession guard: a show or hide that came too
// soon after the last one runs again 0.95 s later.
Json Settle() { return {{"cmd", "wait"}, {"seconds", 1.0}}; }
// Names the state wanted, on, where a tap names none.
Json Toggle(const std::string& path) { return {{"cmd", "toggle"}, {"path", path}, {"on", true}}; }

// The walks of the table, each in an app of its own.
enum class Walk {
  Account,      // the demo driver's login, dashboard and menus
  Forms,        // sale, delivery, returns and additional load
  Expenses,     // expenses, incomes and messages
  Reports,      // the day's activity and the history
  CloseDay,     // the close-day screen
  DayClosed,    // the other driver, whose day is closed: begin day, vehicle change
  Maintenance,  // the update and maintenance dialogs
};

// One screen: the steps from the screen before it in its walk.
struct Screen {
  // Check skips the rows of other walks, so what counts is the order of the rows within one walk.
  Walk walk;
  // Goes into SCOPED_TRACE, so a failure says on which screen it happened.
  const char* name;
  // These start from whatever the previous row of the same walk left open. A row moved, removed or
  // run alone breaks the rows after it.
  std::vector<Json> steps;
};

// `photo`: a picture the scripted camera hands over.
std::vector<Screen> Screens(const std::string& photo) {
  // Node paths start with the form's name, so these serve both as the node to wait for and as the
  // prefix of its controls.
  const std::string sale = "RegisterSaleForm", delivery = "RegisterDeliveryForm", ret = "RegisterReturnForm";
  const std::string load = "AditionalLoadForm", expense = "RegisterExpenseForm", income = "RegisterIncomeForm";
  const std::string incidence = "RegisterIncidenceForm", report = "ReportForm", close = "CloseDayForm";
  const std::string begin = "BeginDayForm", vehicle = "VehicleChangeForm";
  // One tap per digit, as on the real keypad, with the last two digits as cents: "9999999" on the
  // expense form gives seven taps on EditPricesKey9 and the amount 99999,99 €. The keypad has to
  // be open before these steps run.
  const auto keys = [](const std::string& form, const std::string& digits) {
    std::vector<Json> steps;
    for (char digit : digits) steps.push_back(Tap(form + "/EditPricesKey" + std::string(1, digit)));
    return steps;
  };
  // Appends the taps of `keys` to a row's opening steps, since a braced list cannot take in the
  // contents of another vector. `a` is a copy, so it can be extended and returned.
  const auto join = [](std::vector<Json> a, const std::vector<Json>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  using W = Walk;
  // Most rows begin by closing what the row before opened: "sale of many units" first accepts the
  // price typed in "sale price keypad", and "delivery" first closes the picked-up keypad and
  // cancels the sale. Typed text carries over as well: "dashboard, day open" enters just the
  // password, because the user name from "wrong password" is still in its field. Where a walk goes
  // back to a screen and on to another form, Settle stands between the two, or the next form's
  // show could fall under the quick-succession guard.
  return {
      {W::Account, "login", {Shows("LoginForm")}},
      {W::Account,
       "wrong password",
       {Type("LoginForm/LoginInput", "conductor1@demo.velmora.es"), Type("LoginForm/PasswordInput", "no-es-esta"),
        Tap("LoginForm/SaveBtn"), Shows("Dialog/OkBtn")}},
      {W::Account,
       "dashboard, day open",
       {Tap("Dialog/OkBtn"), Gone("Dialog"), Type("LoginForm/PasswordInput", "velmora-demo"),
        Tap("LoginForm/SaveBtn"), Shows("DashboardForm/SectionDayOpen"), Gone("Loading")}},
      {W::Account, "daily report", {Tap("DashboardForm/ShowDailyReportBtn"), Shows("DashboardForm/SalesList")}},
      {W::Account,
       "main menu",
       {Tap("DashboardForm/HideDailyReportBtn"), Tap("Menus/MenuBtn"), Shows("Menus/MenuOption_closedialog")}},
      {W::Account, "profile menu", {Tap("Menus/MenuOption_profile"), Shows("Menus/ProfileMainRect")}},
      {W::Account,
       "personal data",
       {Tap("Menus/ProfileMainRect/MenuOption_profiledata"), Shows("Menus/ProfileDataRect")}},
      {W::Account,
       "change of password",
       {Tap("Menus/ProfileDataCloseBtn"), Gone("Menus/ProfileMenuRect"), Tap("Menus/MenuBtn"),
        Shows("Menus/MenuOption_profile"), Tap("Menus/MenuOption_profile"),
        Shows("Menus/ProfileMainRect"), Tap("Menus/ProfileMainRect/MenuOption_changepwd"),
        Shows("Menus/ProfileChangePwdRect")}},

      {W::Forms, "sale", {Tap("DashboardForm/RegisterSaleBtn"), Shows(sale)}},
      {W::Forms,
       "sale price keypad",
       join({Tap(sale + "/ButtonEdit"), Shows(sale + "/EditPricesPanel")}, keys(sale, "9999"))},
      {W::Forms,
       "sale of many units",
       {Tap(sale + "/EditPricesKeyAccept"), Tap(sale + "/ButtonPlus10"), Tap(sale + "/ButtonPlus10")}},
      {W::Forms, "picked-up keypad", {Tap(sale + "/ButtonPickedUpUnits"), Shows(sale + "/EditPickedUpPanel")}},
      {W::Forms,
       "delivery",
       {Tap(sale + "/EditPickedUpCloseBtn"), Tap(sale + "/CancelBtn"), Shows("DashboardForm"), Settle(),
        Tap("DashboardForm/RegisterDeliveryBtn"), Shows(delivery),
        Type(delivery + "/DeliverySiteEd", "Panadería Hermanos Gil, entrada por la calle de atrás"), Photo(photo),
        Tap(delivery + "/AddPhotoBtn"), Shows(delivery + "/ViewPhotoBtn")}},
      {W::Forms,
       "delivery photo",
       {Tap(delivery + "/ViewPhotoBtn"), Shows(delivery + "/AttachmentImage")}},
      {W::Forms,
       "return",
       {Tap(delivery + "/CloseAttachmentPanelBtn"), Tap(delivery + "/CancelBtn"), Shows("DashboardForm"), Settle(),
        Tap("DashboardForm/RegisterFaultyBtn"), Shows(ret), Tap(ret + "/TypeBtn1"),
        Type(ret + "/NoteEd", "Baja de contrato, el cliente cierra el local a final de mes")}},
      {W::Forms,
       "additional load",
       {Tap(ret + "/CancelBtn"), Shows("DashboardForm"), Settle(), Tap("DashboardForm/AditionalLoadBtn"), Shows(load),
        Type(load + "/butanoEd", "120")}},

      {W::Expenses,
       "expense keypad",
       join({Tap("DashboardForm/RegisterExpenseBtn"), Shows(expense), Tap(expense + "/ButtonEdit"),
             Shows(expense + "/EditPricesPanel")},
            keys(expense, "9999999"))},
      {W::Expenses,
       "expense of 99999,99 €",
       {Tap(expense + "/EditPricesKeyAccept"), Gone(expense + "/EditPricesPanel"),
        Type(expense + "/ConceptDescriptionEd", "Reparación de la puerta trasera de la caja, taller")}},
      {W::Expenses,
       "income keypad",
       join({Tap(expense + "/CancelBtn"), Shows("DashboardForm"), Settle(), Tap("DashboardForm/RegisterIncomeBtn"),
             Shows(income), Tap(income + "/ButtonEdit"), Shows(income + "/EditPricesPanel")},
            keys(income, "12345678"))},
      {W::Expenses, "messages", {Tap(income + "/EditPricesCloseBtn"), Tap(income + "/CancelBtn"),
                                 Shows("DashboardForm"), Settle(), Tap("DashboardForm/MessagesBtn"),
                                 Shows("MessagesForm/MessageItem0")}},
      {W::Expenses, "incidence thread", {Tap("MessagesForm/MessageItem0"), Shows(incidence + "/ThreadPanel")}},
      {W::Expenses, "message open", {Tap(incidence + "/MessageItem0"), Shows(incidence + "/MessageHeaderPanel")}},
      {W::Expenses,
       "reply",
       {Tap(incidence + "/CloseMessageBtn"), Gone(incidence + "/ShowMessagePanel"), Tap(incidence + "/ReplyBtn"),
        Shows(incidence + "/MessageHeaderReplyPanel"), Type(incidence + "/MessageTA", "De acuerdo, paso mañana.")}},
      {W::Expenses,
       "new incidence",
       {Tap(incidence + "/CancelReplyBtn"), Tap(incidence + "/CancelEditBtn"), Shows("MessagesForm"), Settle(),
        Tap("MessagesForm/BackBtn"), Shows("DashboardForm"), Settle(), Tap("DashboardForm/RegisterIncidenceBtn"),
        Shows(incidence + "/MessageEd"),
        Type(incidence + "/MessageEd", "Fuga en la válvula de una bombona de butano del cliente de la calle Mayor")}},

      {W::Reports, "day's activity", {Tap("DashboardForm/ReportBtn"), Shows(report + "/ActivityItem0")}},
      // The second newest of the demo day is its expense.
      {W::Reports, "a row opened", {Tap(report + "/ActivityItem1/EditBtn"), Shows(expense + "/CancelEditBtn")}},
      {W::Reports,
       "history",
       {Tap(expense + "/CancelEditBtn"), Shows(report + "/BackBtn"), Settle(), Tap(report + "/BackBtn"), Shows("DashboardForm"), Settle(),
        Tap("DashboardForm/HistoryBtn"), Shows(report + "/Navigator")}},
      {W::Reports, "month picker", {Tap(report + "/NavigatorMonthBtn"), Shows(report + "/NavigatorMonthPanel")}},
      {W::Reports,
       "day picker",
       {Tap(report + "/NavigatorMonthPanel/NavigatorCloseBtn"), Gone(report + "/NavigatorMonthPanel"),
        Tap(report + "/NavigatorDayBtn"), Shows(report + "/NavigatorDayPanel")}},
      {W::Reports,
       "year picker",
       {Tap(report + "/NavigatorDayPanel/NavigatorCloseBtn"), Gone(report + "/NavigatorDayPanel"),
        Tap(report + "/NavigatorYearBtn"), Shows(report + "/NavigatorYearPanel")}},
      {W::Reports,
       "the day before",
       {Tap(report + "/NavigatorYearPanel/NavigatorCloseBtn"), Gone(report + "/NavigatorYearPanel"),
        Tap(report + "/NavigatorPrevBtn")}},

      {W::CloseDay,
       "close day",
       {Tap("DashboardForm/SectionDayOpen/EndDayBtn"), Shows(close + "/SaveBtn"), Gone("Loading"),
        Type(close + "/butanoEd", "999999999"), Type(close + "/propano11Ed", "0")}},
      {W::CloseDay, "close-day report", {Tap(close + "/InfoBtn"), Shows(close + "/InfoPanel")}},
      {W::CloseDay,
       "close-day keypad",
       join({Tap(close + "/DevolutionBtn"), Shows(close + "/DevolutionPanel"), Tap(close + "/EditCashValueBtn"),
             Shows(close + "/EditPricesPanel")},
            keys(close, "123456789"))},
      {W::CloseDay, "close-day amounts", {Tap(close + "/EditPricesKeyAccept"), Gone(close + "/EditPricesPanel")}},

      {W::DayClosed, "dashboard, day closed", {Shows("DashboardForm/SectionDayClosed"), Gone("Loading")}},
      {W::DayClosed, "begin day", {Tap("DashboardForm/SectionDayClosed/BeginDayBtn"), Shows(begin + "/DayCard")}},
      {W::DayClosed,
       "vehicle change",
       {Tap(begin + "/ChangeVehicleBtn"), Shows(vehicle + "/VehicleItem0"),
        Toggle(vehicle + "/VehicleItem0/VehicleToggle")}},
      {W::DayClosed, "vehicle change question", {Tap(vehicle + "/SaveBtn"), Shows("Dialog/AcceptBtn")}},

      {W::Maintenance, "maintenance", {Shows("UpdateDialogForm/Maintenance")}},
  };
}

class Layout : public E2eTest {
 protected:
  // Walks the table's screens of `walk` in order, checking each once it has
  // settled.
  void Check(Walk walk) {
    // The whole table is built for any walk and needs the path, so the picture is written even
    // where no step uses it; the delivery rows of Forms do.
    const std::string photo = dir.File("photo.jpg");
    ASSERT_TRUE(WriteSamplePhoto(photo));
    for (const Screen& screen : Screens(photo)) {
      if (screen.walk != walk) continue;
      SCOPED_TRACE(screen.name);
      for (const Json& step : screen.steps) {
        // A failed step ends the walk, since the later rows count on the state it should have
        // left. An answer without "ok" counts as failed. The assertion returns from Check alone:
        // the test that called it carries on with its next line.
        const Json answer = app->Request(step);
        ASSERT_TRUE(answer.value("ok", false)) << step.dump() << " -> " << answer.dump();
      }
      // Nodes still moving would be measured at places they merely pass through. The wait also
      // covers rows that end in a tap with nothing to wait for, such as "sale of many units".
      ExpectOk(app->Wait(0.8));  // past the screens' entrance
      // Problems are added without stopping, so one run lists those of all the screens it reaches.
      for (const std::string& problem : LayoutProblems(*app)) ADD_FAILURE() << problem;
    }
  }
  // Brings a walk to its starting point, the dashboard with its data loaded. The Loading node has
  // to be gone before the first tap of the table.
  void LoggedIn(const std::string& driver = kDriver) {
    StartServer();
    StartApp();
    LogIn(driver);
    ExpectOk(app->WaitFor("Loading", false));
  }
};

// Starts without LoggedIn because the login screen and the refused password are themselves rows of
// this walk; the table does the logging in.
TEST_F(Layout, LoginDashboardAndMenus) {
  StartServer();
  StartApp();
  Check(Walk::Account);
}

// The forms are filled in and then left through their CancelBtn, and the last one stays open
// unsaved, so the walk registers no operation.
TEST_F(Layout, SaleDeliveryReturnAndLoad) {
  LoggedIn();
  Check(Walk::Forms);
}

// The income keypad gets eight digits and is closed without accepting them, so their display is
// checked but no amount is taken over. The expense and the reply are cancelled too, and the new
// incidence is typed but not saved.
TEST_F(Layout, ExpensesIncomesAndMessages) {
  LoggedIn();
  Check(Walk::Expenses);
}

// Depends on the demo day's order of activities: ActivityItem1 has to be the expense, because the
// row's edit button is expected to open RegisterExpenseForm. The three pickers have close buttons
// of the same name, so the steps name the panel in the path.
TEST_F(Layout, ActivityAndHistory) {
  LoggedIn();
  Check(Walk::Reports);
}

// Puts nine digits in one quantity and in the cash keypad, and a plain 0 in another. SaveBtn is
// waited for but not tapped, so the day is not closed by the walk.
TEST_F(Layout, CloseDay) {
  LoggedIn();
  Check(Walk::CloseDay);
}

// Needs the second driver: the walk starts at SectionDayClosed, which the first driver, whose day
// is open, does not get. It stops at the question and does not accept the change.
TEST_F(Layout, BeginDayAndVehicleChange) {
  LoggedIn("conductor2@demo.velmora.es");
  Check(Walk::DayClosed);
}

// Two servers and two apps in one test, as each dialog depends on how they are started. Neither
// part logs in.
TEST_F(Layout, UpdateAndMaintenanceDialogs) {
  StartServer({"--maintenance", "Estamos actualizando el servidor. Vuelva a intentarlo en unos minutos."});
  StartApp();
  Check(Walk::Maintenance);
  // The first app has to end properly before the second server and app are started; otherwise the
  // test stops here.
  ASSERT_EQ(QuitApp(), 0);
  StartServer();
  // Makes the app give 0.9.0 as its version, which is what brings up the update dialog against an
  // ordinary server.
  StartApp({"--version-text", "0.9.0"});
  ExpectOk(app->WaitFor("UpdateDialogForm/UpdateAppBtn", true, 15));
  // Repeats by hand what Check does for a table row, because this app is started with arguments of
  // its own. The text in the failure stands in for the trace with the screen's name.
  ExpectOk(app->Wait(0.8));
  for (const std::string& problem : LayoutProblems(*app)) ADD_FAILURE() << "update dialog: " << problem;
}

}  // namespace
}  // namespace Velmora::E2e
