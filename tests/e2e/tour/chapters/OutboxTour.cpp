/*
 * Saves two terminations while the server refuses registrations, then follows them through the
 * dashboard's strip and the day's list until neither is waiting. The server's answers are scripted
 * with counted faults, so each step relies on the earlier ones having used up exactly their share.
 * After the first send one operation is refused and the other still pending, which puts both kinds
 * of row in the list. The refused one is then discarded and the other sent.
 */
#include "Tour.h"
#include "chapters/Chapters.h"

namespace Velmora::Tour {
namespace {

const std::string kReturn = "RegisterReturnForm";

// A termination of `units` P-11 saved while the server cannot take it: the
// dialog says it stays on the phone.
void KeepTermination(Tour& tour, int units, const std::string& shot = {}) {
  AppSession& app = tour.App();
  if (!tour.OpenForm("RegisterFaultyBtn", kReturn)) return;
  tour.Expect(app.Tap(kReturn + "/TypeBtn1"));
  tour.Expect(app.Tap(kReturn + "/ProductBtn1"));
  // Choosing the product already counts one unit, so the loop starts at 1: three units take two
  // taps.
  for (int i = 1; i < units; ++i) tour.Expect(app.Tap(kReturn + "/ButtonPlus"));
  tour.Expect(app.Type(kReturn + "/NoteEd", "Recogida sin cobertura"));
  tour.Expect(app.Wait(Tour::kSettle));  // the form's entrance, so that it can leave at once
  tour.Expect(app.Tap(kReturn + "/SaveBtn"));
  if (!tour.Expect(app.WaitFor("Dialog/OkBtn", true, 15))) return;
  if (!shot.empty()) tour.Shot(shot);
  // The message is read before the answer, which closes the dialog.
  Tour::Say("  " + Tour::OneLine(app.Text("Dialog/Message")));
  tour.AnswerDialog();
  tour.Expect(app.WaitFor("DashboardForm", true, 10));
  tour.Expect(app.Wait(Tour::kSettle));
}

}  // namespace

void OutboxChapter(Tour& tour) {
  AppSession& app = tour.App();
  if (!app.Active("DashboardForm/RegisterFaultyBtn")) {
    Tour::Say("  (no day open now: the operations kept on the phone skipped)");
    return;
  }
  tour.Step("Without coverage: a termination is kept on the phone, and the form routes as saved");
  // The server is unavailable (503) for the next two registrations.
  tour.Fault(R"({"path": "activities", "method": "POST", "status": 503, "times": 2})");
  // Each save uses up one of the two 503s. The different quantities, 2 and 3, keep the two rows
  // apart in the list.
  KeepTermination(tour, 2, "outbox-kept");
  KeepTermination(tour, 3);
  tour.Step("The dashboard counts what waits, offers to send it now, and says the stock is only what was sent");
  tour.Expect(app.WaitForText("DashboardForm/PendingLabel", "Pendientes de enviar: 2"));
  tour.Shot("outbox-strip");

  tour.Step("Sent now: the server refuses the first, the second still cannot go");
  // The two faults are added in the order the operations go out: the older termination meets the
  // 409, the next one the 503.
  tour.Fault(R"({"path": "activities", "method": "POST", "status": 409, "times": 1,
                 "body": "{\"statusCode\":409,\"success\":false,\"messages\":[\"La oficina ya registró esta baja\"]}"})");
  tour.Fault(R"({"path": "activities", "method": "POST", "status": 503, "times": 1})");
  tour.Expect(app.Tap("DashboardForm/SendNowBtn"));
  if (tour.Expect(app.WaitFor("Dialog/OkBtn", true, 15))) tour.AnswerDialog();
  // The count falls from 2 to 1 although nothing was accepted: a refused operation is no longer
  // one to send.
  tour.Expect(app.WaitForText("DashboardForm/PendingLabel", "Pendientes de enviar: 1"));

  tour.Step("The day's list: what waits on the phone first, pending and refused, each with its discard button");
  tour.Expect(app.Tap("DashboardForm/ReportBtn"));
  // Item 0 is the one still pending and item 1 the refused one, so the discard below must aim at
  // 1.
  tour.Expect(app.WaitForText("ReportForm/ActivityItem1/StatusMark", "RECHAZADA", 10));
  tour.Shot("outbox-rows");

  tour.Step("The refused one discarded; the other sent now");
  tour.Expect(app.Tap("ReportForm/ActivityItem1/DiscardBtn"));
  if (tour.Expect(app.WaitFor("Dialog/AcceptBtn", true, 10))) {
    tour.Expect(app.Wait(Tour::kSettle));
    // This dialog asks a question and is answered with its accept button, unlike the notices
    // above, which have an OK button.
    tour.AnswerDialog("AcceptBtn");
  }
  tour.Back("ReportForm");
  // The 409 and the 503s are spent by now, so this send gets through and the strip can go.
  tour.Expect(app.Tap("DashboardForm/SendNowBtn"));
  tour.Expect(app.WaitFor("DashboardForm/PendingStrip", false, 15));
  tour.Expect(app.WaitFor("Loading", false, 15));
  tour.Expect(app.Wait(Tour::kSettle));
}

}  // namespace Velmora::Tour
