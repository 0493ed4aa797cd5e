/*
 * Registers a paid sale and a delivery without payment, then shows them in the daily report and
 * opens the delivery form once more. The sale sets two price presets on the keypad and goes out
 * with the first; the delivery adds a place and a photo of its receipt. The last two steps depend
 * on the saves: the report lists both entries, and the reopened form offers the place just used.
 * Each part returns by itself when its form does not open, so the parts after it still run.
 */
#include "Tour.h"
#include "chapters/Chapters.h"
#include "harness/SamplePhoto.h"
#include "harness/TempDir.h"

namespace Velmora::Tour {
namespace {

constexpr const char* kSale = "RegisterSaleForm";
constexpr const char* kDelivery = "RegisterDeliveryForm";

// Types a unit price on the sale's keypad into the chosen preset; with
// `shot`, the keypad's picture before it is accepted.
void TypePrice(Tour& tour, const std::string& digits, const std::string& shot = {}) {
  // Copied into a string because kSale is a plain pointer, which cannot be joined to a literal
  // with +.
  const std::string form = kSale;
  tour.Expect(tour.App().Tap(form + "/ButtonEdit"));
  tour.Expect(tour.App().WaitFor(form + "/EditPricesPanel", true));
  tour.TypeAmount(form, digits);
  if (!shot.empty()) tour.Shot(shot);
  tour.Expect(tour.App().Tap(form + "/EditPricesKeyAccept"));
  tour.Expect(tour.App().WaitFor(form + "/EditPricesPanel", false));
}

void SaleForm(Tour& tour) {
  tour.Step("From the dashboard to the sale form");
  if (!tour.OpenForm("RegisterSaleBtn", kSale)) return;
  const std::string form = kSale;
  AppSession& app = tour.App();
  tour.Step("The sale's price keypad: 18,50 € typed as cents for the first preset");
  // The digits are cents, 1850 for 18,50 €, and go to the preset that is chosen when the form
  // opens, the first.
  TypePrice(tour, "1850", "sale-price-keypad");
  tour.Expect(app.Tap(form + "/UnitPriceBtns1"));
  TypePrice(tour, "1900");
  // Back to the first preset after giving the second 19,00 €, since the sale is made at whichever
  // is chosen when it is saved.
  tour.Expect(app.Tap(form + "/UnitPriceBtns0"));
  // The form starts at one unit, so two taps make three: 3 x 18,50 = 55,50 €.
  tour.Expect(app.Tap(form + "/ButtonPlus"));
  tour.Expect(app.Tap(form + "/ButtonPlus"));
  tour.Step("A sale of three butane at the first preset, the presets kept for the next sales");
  tour.Shot("sale");
  tour.SaveForm(form);
}

void DeliveryForm(Tour& tour) {
  tour.Step("From the dashboard to the sale without payment");
  if (!tour.OpenForm("RegisterDeliveryBtn", kDelivery)) return;
  AppSession& app = tour.App();
  const std::string form = kDelivery;
  tour.Expect(app.Tap(form + "/ProductBtn1"));
  // One unit from choosing the product and one from this tap make the two P-11 of the step.
  tour.Expect(app.Tap(form + "/ButtonPlus"));
  tour.Expect(app.Type(form + "/DeliverySiteEd", "Bar Central; terraza"));
  // Lives to the end of the function, past the save, so that the photo's file is not gone while
  // the form may still need it.
  const E2e::TempDir pictures("velmora-tour-photos");
  const std::string receipt = pictures.File("albaran.jpg");
  // A receipt that cannot be written is noted, and the delivery goes on.
  if (!E2e::WriteSamplePhoto(receipt, 2, Tour::kPhotoSide)) tour.Problem("the sample receipt could not be written");
  tour.TakePhoto(form, receipt);
  tour.Step("Two P-11 delivered at a place typed with a \";\", and the photo of the receipt");
  tour.Shot("delivery");
  tour.Step("The receipt's photo");
  tour.Expect(app.Tap(form + "/ViewPhotoBtn"));
  tour.Expect(app.WaitFor(form + "/AttachmentImage", true));
  tour.Shot("delivery-photo");
  tour.Expect(app.Tap(form + "/CloseAttachmentPanelBtn"));
  // The photo covers the form; its panel has to go before the form is saved.
  tour.Expect(app.WaitFor(form + "/ShowAttachmentPanel", false));
  tour.SaveForm(form);
}

void PlaceRemembered(Tour& tour) {
  tour.Step("The sale without payment again: the place used before is offered");
  if (!tour.OpenForm("RegisterDeliveryBtn", kDelivery)) return;
  // Checks that a first suggestion exists, not what it says: the picture shows the place itself.
  tour.Expect(tour.App().WaitFor(std::string(kDelivery) + "/DeliverySiteItem0", true));
  tour.Shot("delivery-remembered");
  tour.Back(kDelivery);
}

void ReportAfterThem(Tour& tour) {
  AppSession& app = tour.App();
  // Without the button there is no report to open, and the part is left out without a message.
  if (!app.Active("DashboardForm/ShowDailyReportBtn")) return;
  tour.Step("The daily report after them: the sales, and the sale without payment with its place");
  tour.Expect(app.Tap("DashboardForm/ShowDailyReportBtn"));
  tour.Expect(app.WaitFor("DashboardForm/SalesWithoutPaymentList", true));
  tour.Expect(app.Wait(2.0));  // a row a frame
  tour.Shot("sale-report");
  // The first picture is taken before this scroll, so the sales and the deliveries each get their
  // own.
  tour.ScrollTo("DashboardForm/ActivitySR", "DashboardForm/ActivityContent",
                "DashboardForm/SalesWithoutPaymentList");
  tour.Shot("delivery-report");
  // Scrolled back to the top before hiding, so that the report is not left at the deliveries.
  tour.Expect(app.Request({{"cmd", "scroll"}, {"path", "DashboardForm/ActivitySR"}, {"position", 1}}));
  if (app.Active("DashboardForm/HideDailyReportBtn")) {
    tour.Expect(app.Tap("DashboardForm/HideDailyReportBtn"));
    tour.Expect(app.Wait(Tour::kSettle));
  }
}

}  // namespace

void SaleChapter(Tour& tour) {
  // The delivery has to come before the last two calls, which look for its place in the report and
  // among the suggestions.
  SaleForm(tour);
  DeliveryForm(tour);
  ReportAfterThem(tour);
  PlaceRemembered(tour);
}

}  // namespace Velmora::Tour
