/*
 * Registers a faulty return, a termination and an additional load, looking at the dashboard after
 * them. The entries share two helpers, one that opens a form when the dashboard offers it and one
 * that saves and waits for the refreshed dashboard, so each entry begins where the last one ended.
 * The report and the remembered type depend on the two returns saved before them. A failure to
 * open a return form ends that part, but the additional load is still tried.
 */
#include "Tour.h"
#include "chapters/Chapters.h"
#include "harness/SamplePhoto.h"
#include "harness/TempDir.h"

namespace Velmora::Tour {
namespace {

const std::string kReturn = "RegisterReturnForm";
const std::string kLoad = "AditionalLoadForm";

// Taps the dashboard's `button` and waits for `form`; false (and said so)
// when the dashboard does not offer it now.
bool OpenFromDashboard(Tour& tour, const std::string& button, const std::string& form) {
  AppSession& app = tour.App();
  if (!app.Active("DashboardForm/" + button)) {
    Tour::Say("  (no " + button + " on the dashboard now: skipped)");
    return false;
  }
  tour.Expect(app.Tap("DashboardForm/" + button));
  // The loading wait is made if the form appeared; false from either one tells the caller to leave
  // the form's steps out.
  return tour.Expect(app.WaitFor(form, true, 10)) && tour.Expect(app.WaitFor("Loading", false));
}

// Saves a new entry and waits for the dashboard to come back refreshed.
void SaveNew(Tour& tour, const std::string& form) {
  AppSession& app = tour.App();
  tour.Expect(app.Tap(form + "/SaveBtn"));
  // Waiting for the form to leave comes first: a save that was turned down leaves it open, and
  // this is where that shows.
  tour.Expect(app.WaitFor(form, false, 15));
  tour.Expect(app.WaitFor("DashboardForm", true, 15));
  tour.Expect(app.WaitFor("Loading", false, 15));
  tour.Expect(app.Wait(Tour::kSettle));
}

void Tap(Tour& tour, const std::string& path, int times = 1) {
  for (int i = 0; i < times; ++i) tour.Expect(tour.App().Tap(path));
}

void Returns(Tour& tour) {
  AppSession& app = tour.App();
  tour.Step("From the dashboard to the return form: a faulty cylinder or a termination");
  if (!OpenFromDashboard(tour, "RegisterFaultyBtn", kReturn)) return;
  tour.Shot("return");

  tour.Step("A faulty P-11: no more than the van has left of it, with a note");
  // TypeBtn0 is the faulty return and TypeBtn1 the termination, here and in the outbox chapter.
  Tap(tour, kReturn + "/TypeBtn0");
  Tap(tour, kReturn + "/ProductBtn1");
  // The form counts one unit once a product is chosen, so this tap makes it two.
  Tap(tour, kReturn + "/ButtonPlus");
  tour.Expect(app.Type(kReturn + "/NoteEd", "Válvula dañada, pierde gas al abrirla"));
  tour.Shot("return-faulty");
  Tour::Say("  units title: " + app.Text(kReturn + "/UnitsTitleLabel"));
  SaveNew(tour, kReturn);

  tour.Step("A termination: 12 butane cylinders withdrawn, as many as 99 whatever the van holds");
  if (!OpenFromDashboard(tour, "RegisterFaultyBtn", kReturn)) return;
  Tap(tour, kReturn + "/TypeBtn1");
  Tap(tour, kReturn + "/ProductBtn0");
  // 1 from choosing the product, 10 from this button and 1 from the next tap make the 12 of the
  // step.
  Tap(tour, kReturn + "/ButtonPlus10");
  Tap(tour, kReturn + "/ButtonPlus");
  tour.Expect(app.Type(kReturn + "/NoteEd", "Baja de contrato, el cliente cierra el local"));
  tour.Shot("return-termination");
  SaveNew(tour, kReturn);

  tour.Step("The return form again: it starts on the type used last, the termination");
  // Nothing is saved this time; Back returns to the dashboard that the report below needs.
  if (OpenFromDashboard(tour, "RegisterFaultyBtn", kReturn)) {
    tour.Shot("return-remembered");
    tour.Back(kReturn);
  }

  tour.Step("The daily report after them: the termination and the faulty return at its foot");
  if (app.Active("DashboardForm/ShowDailyReportBtn")) {
    tour.Expect(app.Tap("DashboardForm/ShowDailyReportBtn"));
    // The faulty return is among the report's last rows, so once it is there the scroll to the
    // foot has something to show.
    tour.Expect(app.WaitFor("DashboardForm/DailyFaulty0", true, 20));
    tour.Expect(app.Wait(Tour::kSettle));
    // Position 0 is the foot of the report and 1 its top, where it is put back before it is
    // hidden.
    tour.Expect(app.Request({{"cmd", "scroll"}, {"path", "DashboardForm/ActivitySR"}, {"position", 0}}));
    tour.Shot("returns-report");
    tour.Expect(app.Request({{"cmd", "scroll"}, {"path", "DashboardForm/ActivitySR"}, {"position", 1}}));
    if (app.Active("DashboardForm/HideDailyReportBtn")) {
      tour.Expect(app.Tap("DashboardForm/HideDailyReportBtn"));
      tour.Expect(app.Wait(Tour::kSettle));
    }
  }
}

void AdditionalLoad(Tour& tour) {
  AppSession& app = tour.App();
  // Kept for the whole function, so that the photo's file is still there while the form is open
  // and being saved.
  E2e::TempDir pictures("velmora-tour-load");
  const std::string note = pictures.File("carta-de-porte.jpg");
  // Noted without stopping: the load's quantities can still be typed and the other steps show what
  // fails.
  if (!E2e::WriteSamplePhoto(note, 0, Tour::kPhotoSide)) {
    tour.Problem("the sample consignment note could not be written");
  }

  tour.Step("From the dashboard to the additional load: the day, the van and its depot, seven quantities");
  if (!OpenFromDashboard(tour, "AditionalLoadBtn", kLoad)) return;
  tour.Shot("additional-load");

  tour.Step("The load taken on at midday, and the photo of its consignment note");
  // Three of the seven quantities are typed; the other four stay as the form opened them.
  tour.Expect(app.Type(kLoad + "/butanoEd", "12"));
  tour.Expect(app.Type(kLoad + "/propano11Ed", "4"));
  tour.Expect(app.Type(kLoad + "/camping904Ed", "2"));
  // The camera is told which file to hand over before the button is tapped, as the tap is what
  // takes the photo.
  tour.Expect(app.Request({{"cmd", "camera"}, {"mode", "file"}, {"file", note}}));
  tour.Expect(app.Tap(kLoad + "/AddPhotoBtn"));
  tour.Expect(app.WaitFor(kLoad + "/ViewPhotoBtn", true));
  tour.Shot("additional-load-filled");

  tour.Step("The photo as it will be sent");
  tour.Expect(app.Tap(kLoad + "/ViewPhotoBtn"));
  if (tour.Expect(app.WaitFor(kLoad + "/AttachmentImage", true, 10))) tour.Shot("additional-load-photo");
  tour.Expect(app.Tap(kLoad + "/CloseAttachmentPanelBtn"));
  // The photo's panel must be gone before the save button is tapped.
  tour.Expect(app.WaitFor(kLoad + "/ShowAttachmentPanel", false));

  tour.Step("Saved: the van's stock on the dashboard has grown by the load");
  SaveNew(tour, kLoad);
  tour.Shot("additional-load-stock");
  // Printed for whoever reads the log; the growth by 12 is not checked against the earlier stock.
  Tour::Say("  butane on board: " + app.Text("DashboardForm/butaLabel"));
}

}  // namespace

void ReturnsChapter(Tour& tour) {
  // The returns go first, so the stock pictured after the load already reflects them.
  Returns(tour);
  AdditionalLoad(tour);
}

}  // namespace Velmora::Tour
