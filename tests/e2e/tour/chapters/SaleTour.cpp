#include "Tour.h"
#include "chapters/Chapters.h"
#include "harness/SamplePhoto.h"
#include "harness/TempDir.h"

namespace Velmora::Tour {
namespace {

constexpr const char* kSale = "RegisterSaleForm";
constexpr const char* kDelivery = "RegisterDeliveryForm";

bool Tap(Tour& tour, const std::string& path) { return tour.Expect(tour.App().Tap(path)); }

// From the dashboard to a form, once it has come in; false when the
// dashboard does not offer it now.
bool OpenForm(Tour& tour, const std::string& button, const std::string& form) {
  AppSession& app = tour.App();
  if (!app.Active("DashboardForm/" + button)) {
    Tour::Say("  (no " + button + " on the dashboard now: skipped)");
    return false;
  }
  Tap(tour, "DashboardForm/" + button);
  return tour.Expect(app.WaitFor(form, true)) && tour.Expect(app.Wait(Tour::kSettle));
}

// Types a unit price on the sale's keypad into the chosen preset; with
// `shot`, the keypad's picture before it is accepted.
void TypePrice(Tour& tour, const std::string& digits, const std::string& shot = {}) {
  const std::string form = kSale;
  Tap(tour, form + "/ButtonEdit");
  tour.Expect(tour.App().WaitFor(form + "/EditPricesPanel", true));
  for (char digit : digits) Tap(tour, form + "/EditPricesKey" + digit);
  if (!shot.empty()) tour.Shot(shot);
  Tap(tour, form + "/EditPricesKeyAccept");
  tour.Expect(tour.App().WaitFor(form + "/EditPricesPanel", false));
}

// Saves and waits for the dashboard, refreshed.
void Save(Tour& tour, const std::string& form) {
  AppSession& app = tour.App();
  Tap(tour, form + "/SaveBtn");
  tour.Expect(app.WaitFor(form, false));
  tour.Expect(app.WaitFor("DashboardForm", true));
  tour.Expect(app.WaitFor("Loading", false));
  if (app.Active("Dialog")) tour.Problem("a dialog after the save: " + Tour::OneLine(app.Text("Dialog/Message")));
  tour.Expect(app.Wait(Tour::kSettle));
}

void SaleForm(Tour& tour) {
  tour.Step("From the dashboard to the sale form");
  if (!OpenForm(tour, "RegisterSaleBtn", kSale)) return;
  const std::string form = kSale;
  tour.Step("The sale's price keypad: 18,50 € typed as cents for the first preset");
  TypePrice(tour, "1850", "sale-price-keypad");
  Tap(tour, form + "/UnitPriceBtns1");
  TypePrice(tour, "1900");
  Tap(tour, form + "/UnitPriceBtns0");
  Tap(tour, form + "/ButtonPlus");
  Tap(tour, form + "/ButtonPlus");
  tour.Step("A sale of three butane at the first preset, its presets stored for the next sales");
  tour.Shot("sale");
  Save(tour, form);
}

void DeliveryForm(Tour& tour) {
  tour.Step("From the dashboard to the sale without payment");
  if (!OpenForm(tour, "RegisterDeliveryBtn", kDelivery)) return;
  AppSession& app = tour.App();
  const std::string form = kDelivery;
  Tap(tour, form + "/ProductBtn1");
  Tap(tour, form + "/ButtonPlus");
  tour.Expect(app.Type(form + "/DeliverySiteEd", "Bar Central; terraza"));
  // The scripted camera hands over a picture of a delivery note.
  const E2e::TempDir pictures("velmora-tour");
  const std::string picture = pictures.File("albaran.jpg");
  if (!E2e::WriteSamplePhoto(picture, 2)) tour.Problem("could not write the sample picture " + picture);
  tour.Expect(app.Request({{"cmd", "camera"}, {"mode", "file"}, {"file", picture}}));
  Tap(tour, form + "/AddPhotoBtn");
  tour.Expect(app.WaitFor(form + "/ViewPhotoBtn", true));
  tour.Step("Two P-11 delivered at a place typed with a \";\", and the photo of the receipt");
  tour.Shot("delivery");
  tour.Step("The receipt's photo");
  Tap(tour, form + "/ViewPhotoBtn");
  tour.Expect(app.WaitFor(form + "/AttachmentImage", true));
  tour.Shot("delivery-photo");
  Tap(tour, form + "/CloseAttachmentPanelBtn");
  tour.Expect(app.WaitFor(form + "/ShowAttachmentPanel", false));
  Save(tour, form);
}

void ReportAfterThem(Tour& tour) {
  AppSession& app = tour.App();
  if (!app.Active("DashboardForm/ShowDailyReportBtn")) return;
  tour.Step("The daily report with the sale and the sale without payment (its place with a \",\")");
  Tap(tour, "DashboardForm/ShowDailyReportBtn");
  tour.Expect(app.WaitFor("DashboardForm/SalesWithoutPaymentList", true));
  tour.Expect(app.Wait(2.0));  // a row a frame
  tour.Shot("sale-report");
  if (app.Active("DashboardForm/HideDailyReportBtn")) {
    Tap(tour, "DashboardForm/HideDailyReportBtn");
    tour.Expect(app.Wait(Tour::kSettle));
  }
}

}  // namespace

void SaleChapter(Tour& tour) {
  SaleForm(tour);
  DeliveryForm(tour);
  ReportAfterThem(tour);
}

}  // namespace Velmora::Tour
