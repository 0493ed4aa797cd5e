/*
 * Starts the app with the server answering 503 to everything, works in it offline, then lifts the
 * fault and checks that it catches up. The app is restarted under the fault, so what it shows
 * comes from the data kept on the phone. One sale is saved offline and must wait in the strip
 * until the server answers again. Later steps build on earlier ones: the final refresh is what
 * sends that sale and clears both the banner and the strip.
 */
#include "Tour.h"
#include "chapters/Chapters.h"
#include "harness/LoopbackHttp.h"

namespace Velmora::Tour {

void OfflineChapter(Tour& tour) {
  tour.Step("Out of coverage: the app is closed and the server stops answering");
  tour.Quit();
  // Both stars match any request, and a times of 0 sets no count: the fault holds until the DELETE
  // on _faults further down.
  tour.Fault(R"({"path": "*", "method": "*", "status": 503, "times": 0})");
  tour.Launch({});
  // The app's reference is taken after this check, because the one from before Quit belongs to a
  // session that has ended.
  if (!tour.HasApp()) return;
  AppSession& app = tour.App();

  tour.Step("It opens on the last synchronised day: the stock, the day and a banner with the data's time");
  if (!tour.Expect(app.WaitFor("DashboardForm/OfflineBanner", true, 20))) return;
  tour.Expect(app.WaitFor("Loading", false));
  tour.Shot("offline-dashboard");
  Tour::Say("  banner: " + app.Text("DashboardForm/OfflineLabel"));

  tour.Step("What needs the network says so at once: the vehicle change");
  // The second wait runs if the tap worked, and the block needs both.
  if (tour.Expect(app.Tap("DashboardForm/ChangeVehicleBtn")) &&
      tour.Expect(app.WaitFor("VehicleChangeForm/VehicleItem0", true))) {
    tour.Expect(app.Wait(Tour::kSettle));
    tour.Expect(app.Request({{"cmd", "toggle"}, {"path", "VehicleChangeForm/VehicleItem0/VehicleToggle"}, {"on", true}}));
    tour.Expect(app.Tap("VehicleChangeForm/SaveBtn"));
    if (tour.Expect(app.WaitForText("Dialog/Title", "Cambiar vehículo"))) {
      tour.Shot("offline-needs-network");
      Tour::Say("  dialog: " + Tour::OneLine(app.Text("Dialog/Message")));
      tour.AnswerDialog();
    }
    tour.Back("VehicleChangeForm");
  }

  tour.Step("A sale without coverage is kept on the phone at once, with no request to wait for");
  if (tour.OpenForm("RegisterSaleBtn", "RegisterSaleForm")) {
    tour.Expect(app.Tap("RegisterSaleForm/ButtonPlus"));  // two butane at the first preset
    tour.Expect(app.Wait(Tour::kSettle));
    tour.Expect(app.Tap("RegisterSaleForm/SaveBtn"));
    // A short wait on purpose of the step: a sale that first waited for the network could miss
    // these five seconds.
    if (tour.Expect(app.WaitForText("Dialog/Title", "Registrar operación", 5))) {
      tour.Shot("offline-sale-kept");
      Tour::Say("  dialog: " + Tour::OneLine(app.Text("Dialog/Message")));
      tour.AnswerDialog();
    }
    tour.Expect(app.WaitFor("DashboardForm", true, 10));
    // The label must read exactly 1, so the chapter has to start with nothing else waiting on the
    // phone.
    tour.Expect(app.WaitForText("DashboardForm/PendingLabel", "Pendientes de enviar: 1"));
    tour.Shot("offline-pending");
  }

  tour.Step("Actualizar tries the way back: still no coverage, the banner stays");
  tour.Expect(app.Tap("DashboardForm/NetworkBtn"));
  if (tour.Expect(app.WaitForText("Dialog/Title", "Actualizar datos"))) {
    tour.Shot("offline-refresh-failed");
    tour.AnswerDialog();
  }

  tour.Step("Coverage again: Actualizar catches up, the kept sale goes, the lists are the server's and the "
            "banner goes");
  // The fault goes before the tap; otherwise this refresh would fail like the one above.
  E2e::Request(tour.ServerRoot(), "DELETE", "_faults");
  tour.Expect(app.Tap("DashboardForm/NetworkBtn"));
  // As after any "Actualizar": the dashboard goes, and comes back refreshed.
  tour.Expect(app.WaitFor("DashboardForm", false, 20));
  // Waiting for the dashboard to go comes first, since the old one, still on screen, would satisfy
  // this wait at once.
  tour.Expect(app.WaitFor("DashboardForm", true));
  tour.Expect(app.WaitFor("Loading", false));
  if (app.Active("DashboardForm/OfflineBanner")) tour.Problem("the banner is still there after catching up");
  if (app.Active("DashboardForm/PendingStrip")) tour.Problem("the kept sale still waits after catching up");
  tour.Shot("offline-caught-up");
}

}  // namespace Velmora::Tour
