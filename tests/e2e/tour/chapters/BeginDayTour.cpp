/*
 * Opens a new day with a load, a depot and a photo, then opens the saved begin-day twice more to
 * show what can be changed before and after a sale. The chapter needs a driver whose day is
 * closed, and changes to the second demo driver when the first one's is not. FillLoad types the
 * form, and OpenFromReport reaches the saved begin-day through the activity list. The steps build
 * on each other: the reopening needs the save, and the second one needs the sale between them.
 */
#include "Tour.h"
#include "chapters/Chapters.h"
#include "harness/RowFinder.h"
#include "harness/SamplePhoto.h"
#include "harness/TempDir.h"

namespace Velmora::Tour {
namespace {

// This button being active is also the chapter's test for a closed day.
constexpr const char* kBeginDayBtn = "DashboardForm/SectionDayClosed/BeginDayBtn";

// The form's load as a driver types it, and the depot by its place in the list.
void FillLoad(Tour& tour) {
  AppSession& app = tour.App();
  // The counts are text because they are typed like a driver's input; the zero is typed too.
  const std::pair<const char*, const char*> load[] = {{"butanoEd", "40"},    {"propano11Ed", "12"},
                                                      {"propano35Ed", "4"},  {"glpEd", "0"},
                                                      {"camping901Ed", "6"}, {"camping904Ed", "2"},
                                                      {"camping907Ed", "3"}};
  for (const auto& [input, count] : load) tour.Expect(app.Type(std::string("BeginDayForm/") + input, count));
  // The depot is picked by its index, so which one it is depends on the order of the list.
  tour.Expect(app.Request({{"cmd", "select"}, {"path", "BeginDayForm/siteEd"}, {"index", 2}}));
}

// Opens the day's begin-day from the row of the day's activity list.
bool OpenFromReport(Tour& tour) {
  AppSession& app = tour.App();
  tour.Expect(app.Tap("DashboardForm/ReportBtn"));
  if (!tour.Expect(app.WaitFor("ReportForm", true))) return false;
  tour.Expect(app.Wait(Tour::kSettle));
  // The result is the path of the EditBtn in the row that reads "INICIO DÍA", or empty when there
  // is no such row. It is looked up at run time because the row's place depends on what else the
  // day holds.
  const std::string edit = E2e::ButtonInRow(app, "ReportForm", "INICIO DÍA", "EditBtn");
  if (edit.empty()) {
    tour.Problem("the day's activity lists no begin-day");
    // Returns to the dashboard, where the caller goes on.
    tour.Back("ReportForm");
    return false;
  }
  tour.Expect(app.Tap(edit));
  if (!tour.Expect(app.WaitFor("BeginDayForm", true))) return false;
  tour.Expect(app.WaitFor("Loading", false));
  return true;
}

}  // namespace

void BeginDayChapter(Tour& tour) {
  AppSession& app = tour.App();
  // The close-day chapter closed the demo driver's day; if it could not,
  // the second demo driver's day is closed anyway.
  std::string driver = Tour::kDriver;
  if (!app.Active(kBeginDayBtn)) {
    Tour::Say("  (the demo driver's day is still open: the begin-day chapter runs as " +
              std::string(Tour::kOtherDriver) + ")");
    tour.LogOut();
    tour.LogInAs(Tour::kOtherDriver);
    // Remembered so that the end of the chapter knows whether to change back.
    driver = Tour::kOtherDriver;
  }
  if (!app.Active(kBeginDayBtn)) {
    tour.Problem("no dashboard with a closed day to open one from");
    return;
  }

  tour.Step("From the dashboard to the begin-day form: a new day, on the driver's vehicle");
  tour.Expect(app.Tap(kBeginDayBtn));
  if (!tour.Expect(app.WaitFor("BeginDayForm", true))) return;
  tour.Shot("begin-day-new");

  tour.Step("The vehicle change from the form: the free vehicles");
  tour.Expect(app.Tap("BeginDayForm/ChangeVehicleBtn"));
  if (tour.Expect(app.WaitFor("VehicleChangeForm", true))) {
    tour.Shot("vehicle-change");
    if (app.Active("VehicleChangeForm/VehicleItem0")) {
      tour.Step("A free vehicle chosen: the question names its plate");
      // Read before the change is saved, while the list is still shown; the question and the new
      // form are checked after it has gone.
      const std::string plate = app.Text("VehicleChangeForm/VehicleItem0/VehiclePlate");
      tour.Expect(app.Request(
          {{"cmd", "toggle"}, {"path", "VehicleChangeForm/VehicleItem0/VehicleToggle"}, {"on", true}}));
      tour.Expect(app.Tap("VehicleChangeForm/SaveBtn"));
      if (tour.Expect(app.WaitFor("Dialog/Message", true))) tour.Shot("vehicle-change-question");
      tour.AnswerDialog("AcceptBtn");
      tour.Step("Back on a fresh begin-day form, on " + plate);
      // Waits for the plate and not just for the form, so that the picture shows the chosen
      // vehicle.
      if (tour.Expect(app.WaitForText("BeginDayForm/PlateLabel", plate, 15))) tour.Shot("begin-day-new-vehicle");
    } else {
      Tour::Say("  (no free vehicle: back to the form)");
      // Back ends at the dashboard and not at the form, so the form has to be opened again for the
      // steps below.
      tour.Back("VehicleChangeForm");
      tour.Expect(app.Tap(kBeginDayBtn));
      tour.Expect(app.WaitFor("BeginDayForm", true));
    }
  }

  tour.Step("The load and the depot typed in, and the consignment note photographed");
  // The folder lives until the chapter returns, so the picture is still there when AddPhotoBtn
  // makes the camera use it.
  const E2e::TempDir pictures("velmora-tour");
  if (!E2e::WriteSamplePhoto(pictures.File("carta-de-porte.jpg"), 2, Tour::kPhotoSide)) {
    tour.Problem("the sample photo could not be written");
  }
  tour.Expect(app.Request({{"cmd", "camera"}, {"mode", "file"}, {"file", pictures.File("carta-de-porte.jpg")}}));
  FillLoad(tour);
  tour.Expect(app.Tap("BeginDayForm/AddPhotoBtn"));
  tour.Expect(app.WaitFor("BeginDayForm/ViewPhotoBtn", true));
  tour.Shot("begin-day-filled");
  tour.Step("The photo of the consignment note, shown");
  tour.Expect(app.Tap("BeginDayForm/ViewPhotoBtn"));
  if (tour.Expect(app.WaitFor("BeginDayForm/AttachmentImage", true))) tour.Shot("begin-day-photo");
  tour.Expect(app.Tap("BeginDayForm/CloseAttachmentPanelBtn"));
  // The footer showing again tells that the photo panel has closed; SaveBtn is tapped next.
  tour.Expect(app.WaitFor("BeginDayForm/FooterPanel", true));

  tour.Step("Saved: the day is open and the vehicle carries the load");
  tour.Expect(app.Wait(Tour::kSettle));
  tour.Expect(app.Tap("BeginDayForm/SaveBtn"));
  if (tour.Expect(app.WaitFor("DashboardForm/SectionDayOpen", true, 20))) {
    tour.Expect(app.WaitFor("Loading", false));
    tour.Shot("begin-day-saved");
  }

  tour.Step("The begin-day opened again while nothing followed it: only its photo can change");
  // Both reopenings hang on this one: if the begin-day cannot be reached now, no sale is
  // registered for the second.
  if (OpenFromReport(tour)) {
    tour.Shot("begin-day-photo-only");
    tour.Back("BeginDayForm");
    tour.Step("A sale registered after it: the begin-day opens with its load and depot to correct");
    // The sale is saved just as the form opens, with nothing typed in; it only has to exist after
    // the begin-day.
    if (tour.OpenForm("RegisterSaleBtn", "RegisterSaleForm")) tour.SaveForm("RegisterSaleForm");
    if (OpenFromReport(tour)) {
      tour.Shot("begin-day-edit");
      tour.Back("BeginDayForm");
    }
  }

  // The steps after this chapter go on as the first demo driver, whose session the restart is to
  // restore.
  if (driver != Tour::kDriver) {
    tour.LogOut();
    tour.LogInAs(Tour::kDriver);
  }
}

}  // namespace Velmora::Tour
