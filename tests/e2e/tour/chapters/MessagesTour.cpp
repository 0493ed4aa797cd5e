/*
 * Reads the office's answer and replies to it, then registers a new incidence with a photo. The
 * two halves share the incidence form: the first reaches it through the message list and works on
 * its thread, the second opens it empty from the dashboard. The second half runs if the dashboard
 * is showing after the first, and a last check tries to go back when a half stopped on the way.
 */
#include "Tour.h"
#include "chapters/Chapters.h"
#include "harness/SamplePhoto.h"
#include "harness/TempDir.h"

namespace Velmora::Tour {
namespace {

// Three waits in order: the form is there, the loading cover has gone, and the entrance has
// settled. A tap made before the last could meet a screen still moving.
void WaitForDashboard(Tour& tour) {
  AppSession& app = tour.App();
  tour.Expect(app.WaitFor("DashboardForm", true));
  tour.Expect(app.WaitFor("Loading", false));
  tour.Expect(app.Wait(Tour::kSettle));
}

void Thread(Tour& tour) {
  AppSession& app = tour.App();
  tour.Step("The messages: the office's unread answer stands out in red");
  if (!tour.Expect(app.Tap("DashboardForm/MessagesBtn"))) return;
  // The chapter needs at least one message waiting; without it the rest of the thread has nothing
  // to open.
  if (!tour.Expect(app.WaitFor("MessagesForm/MessageItem0", true))) return;
  tour.Shot("messages");

  tour.Step("A message opens its incidence: the text and the thread");
  tour.Expect(app.Tap("MessagesForm/MessageItem0"));
  if (!tour.Expect(app.WaitFor("RegisterIncidenceForm/ThreadPanel", true))) return;
  tour.Shot("incidence-thread");

  tour.Step("The unread message, opened: it is confirmed as read");
  // The same item name as in the list, but under the incidence form: this is the first message of
  // the thread.
  tour.Expect(app.Tap("RegisterIncidenceForm/MessageItem0"));
  tour.Expect(app.WaitFor("RegisterIncidenceForm/MessageHeaderPanel", true));
  tour.Shot("message-open");
  // Read while the message is open, and printed for the log without being compared with anything.
  Tour::Say("  read at: " + app.Text("RegisterIncidenceForm/MessageReadAt"));
  tour.Expect(app.Tap("RegisterIncidenceForm/CloseMessageBtn"));
  // The open message must be gone before the reply button beneath it is tapped.
  tour.Expect(app.WaitFor("RegisterIncidenceForm/ShowMessagePanel", false));

  tour.Step("A reply to the office");
  tour.Expect(app.Tap("RegisterIncidenceForm/ReplyBtn"));
  tour.Expect(app.WaitFor("RegisterIncidenceForm/MessageHeaderReplyPanel", true));
  tour.Expect(app.Type("RegisterIncidenceForm/MessageTA",
                       "Rueda cambiada en el taller de Sagunto. Sigo con el reparto de la tarde."));
  tour.Shot("reply");
  tour.Expect(app.Tap("RegisterIncidenceForm/SaveReplyBtn"));

  tour.Step("Sent: back at the list, with the reply on top");
  tour.Expect(app.WaitFor("RegisterIncidenceForm", false));
  if (tour.Expect(app.WaitFor("MessagesForm", true))) tour.Shot("messages-replied");
  tour.Expect(app.Wait(Tour::kSettle));
  tour.Expect(app.Tap("MessagesForm/BackBtn"));
  WaitForDashboard(tour);
}

void NewIncidence(Tour& tour) {
  AppSession& app = tour.App();
  tour.Step("A new incidence from the dashboard, with a photo");
  if (!tour.Expect(app.Tap("DashboardForm/RegisterIncidenceBtn"))) return;
  if (!tour.Expect(app.WaitFor("RegisterIncidenceForm/MessageEd", true))) return;
  tour.Expect(app.Wait(Tour::kSettle));
  tour.Expect(app.Type("RegisterIncidenceForm/MessageEd",
                       "Fuga en la válvula de una bombona de butano en el cliente de la calle Mayor, 12.\n"
                       "La he retirado del vehículo."));
  // Declared outside the branches below, so that the directory outlasts the save at the end and
  // not just the taking of the photo.
  E2e::TempDir pictures("velmora-tour-photos");
  const std::string photo = pictures.File("incidencia.jpg");
  // A photo that cannot be written is noted, and the incidence is still saved without it.
  if (!E2e::WriteSamplePhoto(photo, 2, Tour::kPhotoSide)) {
    tour.Problem("the sample photo could not be written");
  } else {
    tour.Expect(app.Request({{"cmd", "camera"}, {"mode", "file"}, {"file", photo}}));
    tour.Expect(app.Tap("RegisterIncidenceForm/AddPhotoBtn"));
    tour.Expect(app.WaitFor("RegisterIncidenceForm/ViewPhotoBtn", true));
  }
  tour.Shot("incidence-new");
  // Asks the screen instead of the write's result, which also covers a photo that was written but
  // did not reach the form.
  if (app.Active("RegisterIncidenceForm/ViewPhotoBtn")) {
    tour.Step("The incidence's photo, before it is sent");
    tour.Expect(app.Tap("RegisterIncidenceForm/ViewPhotoBtn"));
    if (tour.Expect(app.WaitFor("RegisterIncidenceForm/AttachmentImage", true))) tour.Shot("incidence-photo");
    tour.Expect(app.Tap("RegisterIncidenceForm/CloseAttachmentPanelBtn"));
    tour.Expect(app.WaitFor("RegisterIncidenceForm/ShowAttachmentPanel", false));
  }

  tour.Step("Saved: the office's acknowledgement waits unread on the dashboard");
  tour.Expect(app.Tap("RegisterIncidenceForm/SaveBtn"));
  tour.Expect(app.WaitFor("RegisterIncidenceForm", false, 20));
  WaitForDashboard(tour);
  tour.Shot("incidence-saved");
}

}  // namespace

void MessagesChapter(Tour& tour) {
  Thread(tour);
  // Thread may return early. If its very first tap failed, the dashboard is still active and the
  // new incidence runs all the same.
  if (tour.App().Active("DashboardForm")) NewIncidence(tour);
  if (!tour.App().Active("DashboardForm")) tour.Back("RegisterIncidenceForm");
}

}  // namespace Velmora::Tour
