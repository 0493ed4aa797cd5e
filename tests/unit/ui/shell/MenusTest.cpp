/*
 * Drives the app's menus the way a tap does, by passing option strings to MenuOptionClick, then
 * advances simulated time with Run and reads which scene nodes are active. The same UIManager also
 * holds the menu bar and the back stack for detail screens, so those are exercised here together
 * with the section changes made through manager(). Opening and closing are animated: a check made
 * right after a click sees the start of the animation, and one made about 0.6 s later sees its
 * result. The last tests cover the bar's visibility and the header's texts, which come from the
 * user, vehicle and state held by api().
 */
#include "ui/AppFixture.h"
#include "ui/profile/ChangePwdFormUI.h"
#include "ui/shell/DialogUI.h"
#include "ui/shell/HeaderUI.h"
#include "ui/messages/MessagesUI.h"
#include "ui/vehicle/VehicleChangeUI.h"
#include "ui/profile/ProfileFormUI.h"
#include "ui/shell/UIManager.h"

namespace Velmora::Testing {
namespace {

using S = ZidodAzuvuzaAppSections;

// Each test gets a freshly built app of its own; menus() is the object that receives the clicks
// and owns the nodes being checked.
class Menus : public AppFixture {
 protected:
  // The 1.1 s after Build let the start-up get going, so that a test's first click does not land
  // in the app's very first frames.
  void SetUp() override {
    Build();
    Run(1.1);
  }
  UIManager& menus() { return app->Menus(); }
};

TEST_F(Menus, ShowMenuTwiceOpensThenClosesAtTheEndOfTheAnimation) {
  menus().MenuOptionClick("showmenu");
  EXPECT_TRUE(menus().MainMenuRect->ActiveSelf());
  EXPECT_TRUE(menus().MainMenuBGRect->ActiveSelf());
  // The menu is active from the click itself but starts at zero scale, so it is invisible until
  // the animation grows it to 1.
  EXPECT_EQ(menus().MainMenuRect->Scale().x, 0.0f);
  Run(0.6);
  EXPECT_EQ(menus().MainMenuRect->Scale(), (Scene::Vec3{1, 1, 1}));
  menus().MenuOptionClick("showmenu");
  // Closing keeps the node active until its animation ends: 0.4 s after the click it is still
  // there, and at 0.4 + 0.2 = 0.6 s it is gone.
  Run(0.4);
  EXPECT_TRUE(menus().MainMenuRect->ActiveSelf()) << "still animating out";
  Run(0.2);
  EXPECT_FALSE(menus().MainMenuRect->ActiveSelf());
  EXPECT_FALSE(menus().MainMenuBGRect->ActiveSelf());
}

TEST_F(Menus, ProfileWhileTheMainMenuIsOpenLeavesBothOpenAndHomeClosesBoth) {
  menus().MenuOptionClick("showmenu");
  menus().MenuOptionClick("profile");
  Run(0.6);
  EXPECT_TRUE(menus().MainMenuRect->ActiveSelf());
  EXPECT_TRUE(menus().ProfileMenuRect->ActiveSelf());
  EXPECT_TRUE(menus().ProfileMainRect->ActiveSelf());
  // One click on home has to close two menus that were opened by separate clicks, the profile menu
  // and the main menu under it.
  menus().MenuOptionClick("home");
  Run(0.6);
  EXPECT_FALSE(menus().MainMenuRect->ActiveSelf());
  EXPECT_FALSE(menus().ProfileMenuRect->ActiveSelf());
}

// Opened over the main menu, the profile menu covers it whole: none of the
// main menu's entries shows cut beside it.
TEST_F(Menus, TheProfileMenuCoversTheMainMenu) {
  menus().MenuOptionClick("showmenu");
  menus().MenuOptionClick("profile");
  Run(0.6);
  const Scene::Rect main = menus().MainMenuRect->ComputedRect();
  const Scene::Rect profile = menus().ProfileMenuRect->ComputedRect();
  EXPECT_LE(profile.x, main.x);
  EXPECT_GE(profile.Right(), main.Right());
  EXPECT_LE(profile.Top(), main.Top());
  EXPECT_GE(profile.Bottom(), main.Bottom());
  // Position of a node among the direct children of the menus, where a later child is drawn over
  // an earlier one. A node that is not a direct child yields ChildCount().
  const auto order = [this](const Scene::Node* node) {
    for (std::size_t i = 0; i < menus().ChildCount(); ++i) {
      if (menus().Child(i) == node) return i;
    }
    return menus().ChildCount();
  };
  EXPECT_GT(order(menus().ProfileMenuRect), order(menus().MainMenuRect)) << "drawn over it";
}

// The main menu names who is connected: name and surname, nobody without a
// driver.
TEST_F(Menus, TheMainMenuNamesTheConnectedDriver) {
  auto user = std::make_shared<Models::User>();
  user->name = "María de los Ángeles";
  user->surname = "Fernández-Villaverde";
  api().connectedUser = user;
  menus().MenuOptionClick("showmenu");
  EXPECT_EQ(menus().UserName->Text(), "María de los Ángeles Fernández-Villaverde");
  EXPECT_TRUE(menus().UserName->Elide()) << "a long name ends in an ellipsis on its line";
  // The showmenu option toggles, so the menu has to be closed and its animation finished before
  // the next click can count as an opening, which is when the name is read again.
  menus().MenuOptionClick("closedialog");
  Run(0.6);
  // The api holds the same shared user, so this edit reaches the menu without assigning it again.
  // With no surname the text must also carry no trailing space.
  user->surname.clear();
  menus().MenuOptionClick("showmenu");
  EXPECT_EQ(menus().UserName->Text(), "María de los Ángeles");
  menus().MenuOptionClick("closedialog");
  Run(0.6);
  api().connectedUser.reset();
  menus().MenuOptionClick("showmenu");
  EXPECT_EQ(menus().UserName->Text(), "");
}

TEST_F(Menus, ProfilePagesOpenEmptyForms) {
  menus().MenuOptionClick("profile");
  // Text is left in the form before its page opens, to show that opening clears it. The password
  // form below is checked the same way.
  menus().ProfileForm->NameInput->SetText("Lucía");
  menus().MenuOptionClick("profiledata");
  EXPECT_EQ(menus().ProfileForm->NameInput->Text(), "");
  EXPECT_TRUE(menus().ProfileDataRect->ActiveSelf());
  EXPECT_FALSE(menus().ProfileMainRect->ActiveSelf());
  menus().ChangePwdForm->NewPwdInput->SetText("x");
  menus().MenuOptionClick("changepwd");
  EXPECT_EQ(menus().ChangePwdForm->NewPwdInput->Text(), "");
  EXPECT_TRUE(menus().ProfileChangePwdRect->ActiveSelf());
  EXPECT_TRUE(menus().ProfileMenuRect->ActiveSelf()) << "the menu stays open";
}

TEST_F(Menus, AnUnknownOptionSaysSoAndClosesTheMenus) {
  menus().MenuOptionClick("showmenu");
  Run(1.0);
  // An option string without a handler of its own ends in a dialog that quotes it, and the open
  // menu is closed as well.
  menus().MenuOptionClick("pendingtickets");
  EXPECT_TRUE(Shown("Dialog"));
  EXPECT_EQ(manager().Dialog->Title->Text(), "Se ha pulsado en...");
  EXPECT_EQ(manager().Dialog->Message->Text(), "Menu option: pendingtickets");
  Run(0.6);
  EXPECT_FALSE(menus().MainMenuRect->ActiveSelf());
}

TEST_F(Menus, SessionOptionsReachTheController) {
  menus().MenuOptionClick("login");
  Run(1.5);
  EXPECT_TRUE(Shown("LoginForm"));
  // The fake services only count the quit, so the app keeps running and the next option can still
  // be tried.
  menus().MenuOptionClick("exit");
  EXPECT_EQ(appServices.quitCount, 1);
  menus().MenuOptionClick("closesession");
  EXPECT_EQ(http.Last().request.method, "DELETE");
}

TEST_F(Menus, TheDetailStackWalksBackInReverseOrder) {
  // Going back with nothing on the stack must do no harm: the menu button stays.
  menus().Back();
  EXPECT_TRUE(menus().MenuBtn->ActiveSelf());
  auto* first = manager().MessagesForm;
  auto* second = manager().VehicleChangeForm;
  manager().ChangeSection(S::Messages, S::None);
  Run(1.0);
  second->Show();
  Run(1.0);
  // Showing a screen does not put it on the stack; these calls do. With first pushed before
  // second, Back hides second and keeps the back button, since first remains, and the next Back
  // hides first and brings the menu button back.
  menus().SetMenuBarForDetailSection(first);
  menus().SetMenuBarForDetailSection(second);
  EXPECT_TRUE(menus().BackBtn->ActiveSelf());
  EXPECT_FALSE(menus().MenuBtn->ActiveSelf());
  menus().Back();
  Run(0.7);
  EXPECT_FALSE(second->ActiveSelf());
  EXPECT_TRUE(first->ActiveSelf());
  EXPECT_TRUE(menus().BackBtn->ActiveSelf());
  menus().Back();
  Run(0.7);
  EXPECT_FALSE(first->ActiveSelf());
  EXPECT_TRUE(menus().MenuBtn->ActiveSelf());
  EXPECT_FALSE(menus().BackBtn->ActiveSelf());
}

TEST_F(Menus, TheMenuBarShowsWithScreensThatHaveAHeader) {
  EXPECT_FALSE(Shown("Menus/MenuBar"));
  manager().ChangeSection(S::Dashboard, S::None);
  Run(1.0);
  EXPECT_TRUE(Shown("Menus/MenuBar"));
  manager().ChangeSection(S::Login, S::None);
  Run(1.0);
  EXPECT_FALSE(Shown("Menus/MenuBar"));
}

// The bar depends on the panel as well as on the screen: opening the panel hides it and closing
// the panel restores it, without a section change. The last part leaves the panel open while
// changing screen, where a cover that was not released would keep the bar hidden on the dashboard.
TEST_F(Menus, APanelOverTheWholeScreenHidesTheMenuBarWhileItIsOpen) {
  manager().ChangeSection(S::RegisterIncome, S::None);
  Run(1.0);
  ASSERT_TRUE(Shown("Menus/MenuBar"));
  Find<Scene::Button>("RegisterIncomeForm/ButtonEdit")->Click();
  Run(0.1);
  ASSERT_TRUE(Shown("RegisterIncomeForm/EditPricesPanel"));
  EXPECT_FALSE(Shown("Menus/MenuBar"));
  Find<Scene::Button>("RegisterIncomeForm/EditPricesCloseBtn")->Click();
  Run(0.1);
  EXPECT_TRUE(Shown("Menus/MenuBar"));
  // A screen that goes with its panel open takes the panel's cover with it.
  Find<Scene::Button>("RegisterIncomeForm/ButtonEdit")->Click();
  Run(0.1);
  manager().ChangeSection(S::Dashboard, S::None);
  Run(2.0);
  EXPECT_TRUE(Shown("Menus/MenuBar"));
}

TEST_F(Menus, TheHeaderShowsTheDriverAndTheDayState) {
  auto user = std::make_shared<Models::User>();
  user->name = "Lucía";
  user->surname = "Martín";
  api().connectedUser = user;
  auto vehicle = std::make_shared<Models::Vehicle>();
  vehicle->plate = "1234-BCD";
  api().currentVehicle = vehicle;
  manager().ChangeSection(S::Messages, S::None);
  Run(1.0);
  auto* header = Find<HeaderUI>("MessagesForm/header");
  ASSERT_NE(header, nullptr);
  // The driver's state decides before the vehicle does: a plate is shown only during an active
  // day, a day not closed shows its warning with or without a vehicle, and a day ready to open
  // shows dashes even though a vehicle is set.
  struct Case {
    DriverState state;
    bool withVehicle;
    const char* vehicleText;
  } cases[] = {
      {DriverState::READY_TO_OPEN, true, "---"},
      {DriverState::DAY_ACTIVE, true, "1234-BCD"},
      {DriverState::DAY_ACTIVE, false, ""},
      {DriverState::DAY_NOT_CLOSED, true, "DIA NO CERRADO"},
      {DriverState::DAY_NOT_CLOSED, false, "DIA NO CERRADO"},
  };
  for (const auto& c : cases) {
    api().currentDriverState = c.state;
    api().currentVehicle = c.withVehicle ? vehicle : nullptr;
    // The header does not have to notice the new state by itself here; UpdateInfo reads the api
    // again.
    header->UpdateInfo();
    EXPECT_EQ(header->DriverLabel->Text(), "Lucía Martín");
    EXPECT_EQ(header->VehicleLabel->Text(), c.vehicleText) << ToString(c.state) << " " << c.withVehicle;
  }
  // The time label follows the clock on the next frame, without UpdateInfo, and drops the seconds:
  // 08:15:42 reads 08:15.
  clock.SetNow(DateTime::FromParts(2024, 3, 5, 8, 15, 42));
  Frame();
  EXPECT_EQ(header->TimeLabel->Text(), "05/03/2024 08:15");

  // The development server's strip along the top edge leaves the header's
  // texts in sight, and they keep apart.
  manager().DevelopmentServerLabel->SetActive(true);
  // Coordinates grow downwards, so a label clears the strip when its top is at or below the
  // strip's bottom edge.
  const float strip = manager().DevelopmentServerLabel->ComputedRect().Bottom();
  for (Scene::Label* label : {header->TimeLabel, header->DriverLabel, header->VehicleLabel}) {
    EXPECT_GE(label->ComputedRect().Top(), strip) << label->Name();
  }
  EXPECT_LE(header->TimeLabel->ComputedRect().Right(), header->DriverLabel->ComputedRect().x);
  EXPECT_LE(header->DriverLabel->ComputedRect().Bottom(), header->VehicleLabel->ComputedRect().Top());
}

}  // namespace
}  // namespace Velmora::Testing
