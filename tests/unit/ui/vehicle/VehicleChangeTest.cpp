/*
 * Tests the screen where a driver swaps vehicles, from the offered list to the server's reply. The
 * cached vehicles are filtered into reusable grid rows, one row can be switched on, and saving
 * asks for confirmation before posting the assignment. The tests fill the cache, open the screen
 * through the controller and act by node path. They then compare rows, dialogs and the requests
 * sent.
 */
#include <nlohmann/json.hpp>

#include "scene/Toggle.h"
#include "ui/shell/DialogUI.h"
#include "ui/vehicle/VehicleChangeUI.h"
#include "ui/vehicle/VehicleFixture.h"
#include "ui/vehicle/VehicleItemUI.h"

namespace Velmora::Testing {
namespace {

using S = ZidodAzuvuzaAppSections;

class VehicleChange : public VehicleFixture {
 protected:
  VehicleChangeUI& Screen() { return *manager().VehicleChangeForm; }
  // The shown rows as "plate/description" in order.
  std::vector<std::string> Rows() {
    // Reads only the active rows, because the grid keeps surplus rows hidden for reuse and those
    // still hold toggles and texts.
    std::vector<std::string> rows;
    for (VehicleItemUI* row : Screen().grid->ActiveRowsAs<VehicleItemUI>()) {
      rows.push_back(row->VehiclePlate->Text() + "/" + row->VehicleDescription->Text());
    }
    return rows;
  }
  int RowsOn() {
    int on = 0;
    for (VehicleItemUI* row : Screen().grid->ActiveRowsAs<VehicleItemUI>()) on += row->IsChosen() ? 1 : 0;
    return on;
  }
  // The index is the row's place in the grid, not a vehicle id: a rebuilt list can put another
  // vehicle behind the same path.
  static std::string Row(int index) { return "VehicleChangeForm/VehicleItem" + std::to_string(index) + "/VehicleToggle"; }
};

TEST_F(VehicleChange, OnlyVehiclesWithoutADriverAreOfferedInListOrder) {
  // Driver 0 and driver -1 both mean a free vehicle. The cache also gets the driver's own vehicle
  // and one of driver 3, and neither may appear in the list.
  CacheVehicles({MakeVehicle(9, "1567 LPR", 0, "Furgoneta libre"), MakeVehicle(11, "2222-BBB", -1, "Camión pluma")});
  Go(S::VehicleChange, S::None);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"1567 LPR/Furgoneta libre", "2222-BBB/Camión pluma"}));
  EXPECT_EQ(Screen().CurrentVehicleLabel->Text(), "1234-BCD");
  EXPECT_FALSE(Shown("VehicleChangeForm/EmptyLabel"));
  EXPECT_EQ(RowsOn(), 0);
  EXPECT_EQ(Screen().TitleLabel->Text(), "CAMBIAR VEHÍCULO");

  // One on at a time.
  ASSERT_TRUE(SwitchOn(Row(0)));
  ASSERT_TRUE(SwitchOn(Row(1)));
  EXPECT_EQ(RowsOn(), 1);
  EXPECT_TRUE(Find<Scene::Toggle>(Row(1))->IsOn());
  EXPECT_FALSE(Find<Scene::Toggle>(Row(1))->Switch(false)) << "the chosen row stays chosen until another is";
}

TEST_F(VehicleChange, WithoutAChosenVehicleSavingOnlySaysSo) {
  CacheVehicles({});
  Go(S::VehicleChange, S::None);
  EXPECT_TRUE(Rows().empty());
  EXPECT_TRUE(Shown("VehicleChangeForm/EmptyLabel"));
  // Counted before the first attempt and compared after the second, so neither the empty list nor
  // the list without a choice may cause a request.
  const std::size_t sent = http.SentCount();
  ASSERT_TRUE(Press("VehicleChangeForm/SaveBtn"));
  EXPECT_EQ(Said(), "Debes seleccionar un vehículo disponible de la lista");
  EXPECT_EQ(SaidTitle(), "Cambiar vehículo");
  Answer("OkBtn");

  // Free vehicles, none chosen: the same.
  CacheVehicles({MakeVehicle(9, "1567 LPR", 0)});
  Go(S::VehicleChange, S::None);
  ASSERT_TRUE(Press("VehicleChangeForm/SaveBtn"));
  EXPECT_EQ(Said(), "Debes seleccionar un vehículo disponible de la lista");
  Answer("OkBtn");
  EXPECT_EQ(http.SentCount(), sent);
}

TEST_F(VehicleChange, EveryBuildStartsUnchosenAndRowsLeftOverAreNeverTheChoice) {
  CacheVehicles({MakeVehicle(9, "1567 LPR", 0), MakeVehicle(11, "2222-BBB", 0), MakeVehicle(12, "3333-CCC", 0)});
  Go(S::VehicleChange, S::None);
  // Remembers the node itself, to show later that a rebuild reuses the first row and does not
  // create a new one.
  Scene::Node* first = Find(Row(0))->Parent();
  ASSERT_TRUE(SwitchOn(Row(2)));
  Go(S::Dashboard, S::None);
  Go(S::VehicleChange, S::None);
  EXPECT_EQ(RowsOn(), 0) << "reopened, no earlier choice shows";

  // A shorter list takes the first rows again; the others stay hidden.
  ASSERT_TRUE(SwitchOn(Row(2)));
  // Vehicle 12 moves from row 2 to row 0. The earlier choice must not follow it, and the grid
  // keeps its three children with only one shown.
  CacheVehicles({MakeVehicle(12, "3333-CCC", 0)});
  Screen().UpdateInfo();
  EXPECT_EQ(Rows(), std::vector<std::string>{"3333-CCC/"});
  EXPECT_EQ(Find(Row(0))->Parent(), first);
  EXPECT_EQ(Screen().grid->ChildCount(), 3u);
  EXPECT_FALSE(Shown(Row(2)));
  // Even a hidden row left on is not taken.
  Find<Scene::Toggle>(Row(2))->SetIsOn(true);
  ASSERT_TRUE(Press("VehicleChangeForm/SaveBtn"));
  EXPECT_EQ(Said(), "Debes seleccionar un vehículo disponible de la lista");
}

TEST_F(VehicleChange, TheQuestionNamesThePlateAndOnlyOkAsksTheServer) {
  CacheVehicles({MakeVehicle(9, "1567 LPR", 0), MakeVehicle(11, "2222-BBB", 0)});
  Go(S::VehicleChange, S::None);
  ASSERT_TRUE(SwitchOn(Row(1)));
  // Cancelling must leave this count as it is, and accepting must raise it by exactly one.
  const std::size_t sent = http.SentCount();
  ASSERT_TRUE(Press("VehicleChangeForm/SaveBtn"));
  EXPECT_EQ(Said(), "¿Quieres cambiar tu vehículo actual al vehículo 2222-BBB?\n\n");
  EXPECT_EQ(SaidTitle(), "Cambiar vehículo");
  Answer("CancelBtn");
  EXPECT_EQ(http.SentCount(), sent);
  EXPECT_TRUE(Shown("VehicleChangeForm"));
  EXPECT_TRUE(Find<Scene::Toggle>(Row(1))->IsOn()) << "the choice stays after a cancel";

  ASSERT_TRUE(Press("VehicleChangeForm/SaveBtn"));
  Answer("AcceptBtn");
  ASSERT_EQ(http.SentCount(), sent + 1);
  EXPECT_EQ(http.Last().request.method, "POST");
  // The 11 is the id of the vehicle in row 1; the row index plays no part in the address.
  EXPECT_EQ(http.Last().request.url, "https://prod.test/api/v1/vehicles/11/assign");
  EXPECT_EQ(http.Last().request.body, "");
  EXPECT_TRUE(Shown("Loading"));

  // Refused: the flow's dialog over this screen, and the driver can try again.
  http.RespondNext(409, Refusal(409, "El vehículo ya tiene conductor"));
  Run(1.0);
  EXPECT_EQ(SaidTitle(), "Cambiar vehículo");
  EXPECT_NE(Said().find("El vehículo ya tiene conductor"), std::string::npos) << Said();
  EXPECT_TRUE(Shown("VehicleChangeForm"));
  EXPECT_FALSE(Shown("Loading"));
}

TEST_F(VehicleChange, AChangeReturnsWhereTheScreenWasOpenedFromAndBackAlwaysToTheDashboard) {
  auto free = MakeVehicle(9, "1567 LPR", 0);
  CacheVehicles({free});
  RouteEmptySync();
  // Back from the screen the begin-day form opened: the dashboard.
  Go(S::VehicleChange, S::BeginDay);
  ASSERT_TRUE(Press("VehicleChangeForm/BackBtn"));
  Run(1.0);
  EXPECT_TRUE(Shown("DashboardForm"));
  EXPECT_FALSE(Shown("BeginDayForm"));
  EXPECT_EQ(manager().GoBackToThisSection, S::Dashboard);

  // A change opened from the dashboard comes back to it, on the new vehicle.
  Go(S::VehicleChange, S::None);
  ASSERT_TRUE(SwitchOn(Row(0)));
  ASSERT_TRUE(Press("VehicleChangeForm/SaveBtn"));
  Answer("AcceptBtn");
  auto assigned = MakeVehicle(9, "1567 LPR", 7);
  // Answers the assignment. The app then asks for the whole list again, and that second reply has
  // to be given too before the screen closes.
  http.RespondNext(200, VehiclesReply({assigned}));
  Run(0.1);
  EXPECT_EQ(http.Last().request.url, "https://prod.test/api/v1/vehicles");
  // The reloaded list shows both sides of the change: vehicle 4 is free and vehicle 9 belongs to
  // driver 7, which makes it the current one.
  http.RespondNext(200, VehiclesReply({MakeVehicle(4, "1234-BCD", 0), assigned}));
  Run(1.5);
  EXPECT_TRUE(Shown("DashboardForm"));
  ASSERT_TRUE(api().currentVehicle);
  EXPECT_EQ(api().currentVehicle->plate, "1567 LPR");
}

}  // namespace
}  // namespace Velmora::Testing
