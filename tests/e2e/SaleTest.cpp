// Sales and deliveries registered from the dashboard, against what the
// devserver then holds and what the dashboard shows of it.

#include <nlohmann/json.hpp>

#include "E2eTest.h"
#include "harness/LoopbackHttp.h"
#include "harness/RowFinder.h"
#include "harness/SamplePhoto.h"
#include "harness/ServerView.h"

namespace Velmora::E2e {
namespace {

using Json = nlohmann::json;

class SaleE2e : public E2eTest {
 protected:
  void SetUp() override {
    StartServer({"--faults"});
    KeepPhotosAsTaken();
    StartApp();
    LogIn();
    ExpectOk(app->WaitFor("Loading", false));
    view = std::make_unique<ServerView>(server->Root(), kDriver, kPassword);
  }

  Json Activities() const { return view->Activities(); }
  // Reads the vehicle through the view on each call, so a value needed for comparison has to be
  // saved before the action that changes it.
  int Counter(const std::string& name) const { return view->DriversVehicle()[name].get<int>(); }
  void Tap(const std::string& path) { ExpectOk(app->Tap(path)); }

  // From the dashboard to a form, settled.
  void Open(const std::string& button, const std::string& form) {
    Tap("DashboardForm/" + button);
    ExpectOk(app->WaitFor(form, true));
    ExpectOk(app->Wait(0.7));  // its entrance and the guard against taps in quick succession
  }
  // Types a price on the sale's keypad into the chosen preset.
  void SetPrice(const std::string& digits, const std::string& shown) {
    // The digits are typed as cents, so "1850" must show as "18,50 €". That text is checked before
    // accepting, which separates a keypad error from one in the preset.
    Tap("RegisterSaleForm/ButtonEdit");
    ExpectOk(app->WaitFor("RegisterSaleForm/EditPricesPanel", true));
    for (char digit : digits) Tap(std::string("RegisterSaleForm/EditPricesKey") + digit);
    EXPECT_EQ(app->Text("RegisterSaleForm/EditedPriceLabel"), shown);
    Tap("RegisterSaleForm/EditPricesKeyAccept");
    ExpectOk(app->WaitFor("RegisterSaleForm/EditPricesPanel", false));
  }
  // Saves and waits for the dashboard, refreshed.
  void SaveToDashboard(const std::string& form) {
    Tap(form + "/SaveBtn");
    ExpectOk(app->WaitFor(form, false));
    ExpectOk(app->WaitFor("DashboardForm", true));
    // Comes last because an idle Loading while the form is still open would say nothing about the
    // dashboard's refresh.
    ExpectOk(app->WaitFor("Loading", false));
  }
  // From the dashboard to the day's activity, settled.
  void OpenDayList() {
    Tap("DashboardForm/ReportBtn");
    ExpectOk(app->WaitFor("ReportForm", true));
    ExpectOk(app->Wait(0.7));
  }
  // The sale form on the row of the day's list whose title starts so.
  void OpenRow(const std::string& title) {
    const std::string edit = ButtonInRow(*app, "ReportForm", title, "EditBtn");
    // A fatal assertion leaves only this helper, not the test that called it, so callers test
    // HasFatalFailure before going on.
    ASSERT_FALSE(edit.empty()) << "the day's list shows " << title;
    Tap(edit);
    ExpectOk(app->WaitFor("RegisterSaleForm", true));
    ExpectOk(app->WaitFor("ReportForm", false));
    ExpectOk(app->Wait(0.7));
  }
  // After an update or a deletion: the day's list again, refreshed.
  void BackOnTheDayList() {
    ExpectOk(app->WaitFor("RegisterSaleForm", false));
    ExpectOk(app->WaitFor("ReportForm", true));
    ExpectOk(app->WaitFor("Loading", false));
    // The question shrinks away; an error would stay.
    EXPECT_TRUE(app->WaitFor("Dialog", false).value("ok", false)) << app->Text("Dialog/Message");
    // Lets the list settle, because a test may tap one of its rows straight away.
    ExpectOk(app->Wait(0.7));
  }
  void ExpectDailyReport(const ServerView::Day& day) {
    Tap("DashboardForm/ShowDailyReportBtn");
    // The total is waited for because the report fills in after the tap; the sales total is then
    // read without a wait of its own.
    ExpectOk(app->WaitForText("DashboardForm/DailyReportTotal", Money(day.TotalCents()), 20));
    EXPECT_EQ(app->Text("DashboardForm/DailyReportSalesTotal"), Money(day.salesCents));
  }

  std::unique_ptr<ServerView> view;
};

// Sale and Delivery add nothing to the fixture; they give the tests two suite names, so either
// group can be run by filter.
class Sale : public SaleE2e {};
class Delivery : public SaleE2e {};

TEST_F(Sale, ARegisteredSaleChangesTheStockAndTheDailyReport) {
  const Json vehicle = view->DriversVehicle();
  // Paid, unpaid and damaged cylinders are taken off the butane count, and at least two must
  // remain because the test sells two.
  ASSERT_GE(vehicle["buta"].get<int>() - vehicle["butaPaid"].get<int>() - vehicle["butaUnpaid"].get<int>() -
                vehicle["butaDamaged"].get<int>(),
            2)
      << "the demo vehicle has butane to sell";
  const ServerView::Day before = view->CurrentDay();
  const std::size_t activities = Activities().size();

  Open("RegisterSaleBtn", "RegisterSaleForm");
  EXPECT_EQ(app->Text("RegisterSaleForm/TitleLabel"), "REGISTRAR VENTA");
  SetPrice("1850", "18,50 €");
  EXPECT_EQ(app->Text("RegisterSaleForm/UnitPriceBtns0"), "18,50 €");
  Tap("RegisterSaleForm/ButtonPlus");
  // The form starts at one unit and the tap makes it two: 2 x 18,50 is 37,00.
  EXPECT_EQ(app->Text("RegisterSaleForm/PriceLabel"), "37,00 €");
  SaveToDashboard("RegisterSaleForm");

  const Json all = Activities();
  ASSERT_EQ(all.size(), activities + 1);
  // Activities come newest first, so the new sale is at index 0. This is a reference into all,
  // which has to stay alive while it is used.
  const Json& sale = all[0];
  EXPECT_EQ(sale["operation"], 3);
  EXPECT_EQ(sale["product"], 1);
  EXPECT_EQ(sale["units"], 2);
  EXPECT_EQ(sale["saleWOPickup"], 2);
  EXPECT_DOUBLE_EQ(sale["price"].get<double>(), 18.5);
  EXPECT_EQ(sale["payload"], "");
  EXPECT_EQ(Counter("butaPaid"), vehicle["butaPaid"].get<int>() + 2);
  EXPECT_EQ(app->Text("DashboardForm/butaPaidLabel"), std::to_string(Counter("butaPaid")));

  const ServerView::Day after = view->CurrentDay();
  // Two units at 1850 cents add 3700 to the day's sales.
  EXPECT_EQ(after.salesCents, before.salesCents + 3700);
  ExpectDailyReport(after);

  // The edited price is the preset of the next sale.
  Open("RegisterSaleBtn", "RegisterSaleForm");
  EXPECT_EQ(app->Text("RegisterSaleForm/UnitPriceBtns0"), "18,50 €");
  EXPECT_EQ(QuitApp(), 0);
}

TEST_F(Sale, ASaleOpenedFromTheDaysListIsChangedAndThenDeleted) {
  const int paid = Counter("butaPaid");
  Open("RegisterSaleBtn", "RegisterSaleForm");
  SetPrice("1735", "17,35 €");  // a price no sale of the demo day has
  Tap("RegisterSaleForm/ButtonPlus");
  SaveToDashboard("RegisterSaleForm");
  const Json sale = Activities()[0];
  ASSERT_EQ(sale["operation"], 3);
  ASSERT_EQ(sale["units"], 2);
  // The id follows this sale through the edit and the deletion, while its title changes with the
  // units.
  const int id = sale["id"].get<int>();
  const std::size_t count = Activities().size();
  ASSERT_EQ(Counter("butaPaid"), paid + 2);
  ExpectOk(app->Wait(0.7));

  // One unit more, saved from the form opened on its row.
  OpenDayList();
  // The row is found by its title, so the text has to repeat the units and price just saved.
  OpenRow("Butano [2x17,35 €]");
  if (HasFatalFailure()) return;
  EXPECT_EQ(app->Text("RegisterSaleForm/TitleLabel"), "EDITAR VENTA");
  EXPECT_EQ(app->Text("RegisterSaleForm/UnitsLabel"), "2");
  EXPECT_EQ(app->Text("RegisterSaleForm/UnitPriceBtns0"), "17,35 €");
  Tap("RegisterSaleForm/ButtonPlus");
  // Three units at 17,35 make 52,05.
  EXPECT_EQ(app->Text("RegisterSaleForm/PriceLabel"), "52,05 €");
  Tap("RegisterSaleForm/SaveEditBtn");
  BackOnTheDayList();
  const Json changed = view->Activity(id);
  ASSERT_TRUE(changed.is_object()) << "the same sale, changed";
  EXPECT_EQ(changed["units"], 3);
  EXPECT_EQ(changed["saleWOPickup"], 3);
  EXPECT_EQ(changed["product"], 1);
  // Converting to cents compares whole numbers and avoids rounding in the JSON's decimals: 3 x
  // 1735 is 5205.
  EXPECT_EQ(Cents(changed["price"]), 1735);
  EXPECT_EQ(Cents(changed["total"]), 5205);
  EXPECT_EQ(Activities().size(), count) << "changed, not added";
  // The edit must replace the sale's two units with three. Counting it as a new sale would give
  // paid + 5.
  EXPECT_EQ(Counter("butaPaid"), paid + 3);

  // Opened again and deleted: the question first, then the list without it.
  OpenRow("Butano [3x17,35 €]");
  if (HasFatalFailure()) return;
  Tap("RegisterSaleForm/DeleteBtn");
  ExpectOk(app->WaitFor("Dialog/AcceptBtn", true));
  EXPECT_EQ(app->Text("Dialog/Message"), "¿Desea eliminar esta VENTA?.\n\n");
  EXPECT_EQ(app->Text("Dialog/Title"), "EDITAR VENTA");
  EXPECT_TRUE(view->Activity(id).is_object()) << "nothing is deleted before the answer";
  Tap("Dialog/AcceptBtn");
  BackOnTheDayList();
  EXPECT_TRUE(view->Activity(id).is_null());
  EXPECT_EQ(Activities().size(), count - 1);
  // Deleting gives back all three units, so the counter returns to its value before the sale.
  EXPECT_EQ(Counter("butaPaid"), paid);
  EXPECT_TRUE(ButtonInRow(*app, "ReportForm", "Butano [3x17,35 €]", "EditBtn").empty());

  Tap("ReportForm/BackBtn");
  ExpectOk(app->WaitFor("DashboardForm", true));
  EXPECT_EQ(app->Text("DashboardForm/butaPaidLabel"), std::to_string(paid));
  EXPECT_EQ(QuitApp(), 0);
}

// A refusal is not kept on the phone: the driver sees the server's reason,
// the form stays as it was, and Guardar works again, so the retry registers
// the sale once.
TEST_F(Sale, ASaleTheServerRefusesIsToldAndItsRetryRegistersItOnce) {
  const std::size_t activities = Activities().size();
  const int paid = Counter("butaPaid");
  Fault({{"path", "activities"}, {"method", "POST"}, {"status", 409}});

  Open("RegisterSaleBtn", "RegisterSaleForm");
  SetPrice("1900", "19,00 €");
  Tap("RegisterSaleForm/SaveBtn");
  ExpectOk(app->WaitFor("Dialog", true));
  ExpectOk(app->WaitFor("Loading", false));
  EXPECT_EQ(app->Text("Dialog/Title"), "Registrar operación");
  EXPECT_NE(app->Text("Dialog/Message").find("Fallo simulado"), std::string::npos) << app->Text("Dialog/Message");
  EXPECT_TRUE(app->Active("RegisterSaleForm"));
  EXPECT_EQ(Activities().size(), activities);
  EXPECT_EQ(Counter("butaPaid"), paid);
  EXPECT_FALSE(app->Active("DashboardForm/PendingStrip"));

  ExpectOk(app->Wait(0.7));
  Tap("Dialog/OkBtn");
  ExpectOk(app->WaitFor("Dialog", false));
  SaveToDashboard("RegisterSaleForm");
  EXPECT_EQ(Activities().size(), activities + 1);
  EXPECT_EQ(Counter("butaPaid"), paid + 1);
  EXPECT_EQ(QuitApp(), 0);
}

TEST_F(Delivery, ADeliveryWithItsPhotoChangesTheStockAndTheDailyReport) {
  const std::string picture = dir.File("albaran.jpg");
  // The number 3 selects the sample picture, and SamplePhotoBytes has to be given the same one
  // when the stored photo is compared.
  ASSERT_TRUE(WriteSamplePhoto(picture, 3));
  const int unpaid = Counter("pr11Unpaid");
  const ServerView::Day before = view->CurrentDay();

  Open("RegisterDeliveryBtn", "RegisterDeliveryForm");
  EXPECT_EQ(app->Text("RegisterDeliveryForm/TitleLabel"), "VENTA SIN COBRO");
  // The buttons count from 0 and the server's products from 1, so button 1 registers product 2,
  // the P-11.
  Tap("RegisterDeliveryForm/ProductBtn1");
  Tap("RegisterDeliveryForm/ButtonPlus");
  // The semicolon is typed on purpose to exercise its replacement: the server, the report and the
  // remembered place all have to show a comma instead.
  ExpectOk(app->Type("RegisterDeliveryForm/DeliverySiteEd", "Bar Central; terraza"));
  // The camera must be pointed at the file before the photo button is tapped, so that the tap
  // takes this picture.
  ExpectOk(app->Request({{"cmd", "camera"}, {"mode", "file"}, {"file", picture}}));
  Tap("RegisterDeliveryForm/AddPhotoBtn");
  ExpectOk(app->WaitFor("RegisterDeliveryForm/ViewPhotoBtn", true));
  SaveToDashboard("RegisterDeliveryForm");
  EXPECT_FALSE(app->Active("Dialog")) << app->Text("Dialog/Message");

  const Json delivery = Activities()[0];
  EXPECT_EQ(delivery["operation"], 4);
  EXPECT_EQ(delivery["product"], 2);
  EXPECT_EQ(delivery["units"], 2);
  EXPECT_EQ(delivery["saleWOPickup"], 2);
  EXPECT_EQ(delivery["price"], 0);
  EXPECT_EQ(delivery["payload"], "Bar Central, terraza");
  // The photo the server keeps is the picture taken.
  EXPECT_NE(delivery["attachments"].get<std::string>().find("photo_"), std::string::npos) << delivery.dump();
  // Comparing inside EXPECT_TRUE keeps a mismatch from printing the contents of both images.
  EXPECT_TRUE(view->StoredPhoto(delivery) == SamplePhotoBytes(3));

  EXPECT_EQ(Counter("pr11Unpaid"), unpaid + 2);
  EXPECT_EQ(app->Text("DashboardForm/pr11UnpaidLabel"), std::to_string(unpaid + 2));
  // A sale without payment adds nothing to the takings, and has its row.
  EXPECT_EQ(view->CurrentDay().TotalCents(), before.TotalCents());
  // The day as it was before the delivery is passed on purpose, since both totals must be
  // unchanged.
  ExpectDailyReport(before);
  bool row = false;
  for (int i = 0; i < 20 && !row; ++i) {
    const std::string path = "DashboardForm/SalesWithoutPaymentList/DailySaleWithoutPayment" + std::to_string(i);
    // Looks through the first 20 rows, as the demo day may hold other unpaid sales. Active is
    // tested first, so texts are read only from rows that exist.
    row = app->Active(path) && app->Text(path + "/Place") == "Bar Central, terraza" &&
          app->Text(path + "/Product") == "P-11" && app->Text(path + "/Quantity") == "2";
  }
  EXPECT_TRUE(row) << "the delivery's row in the daily report";

  // The place is remembered for the next one.
  ExpectOk(app->Tap("DashboardForm/HideDailyReportBtn"));
  ExpectOk(app->Wait(0.7));
  Open("RegisterDeliveryBtn", "RegisterDeliveryForm");
  // The place just used must be offered first, in the form in which it was stored.
  EXPECT_EQ(app->Text("RegisterDeliveryForm/DeliverySiteItem0/SiteName"), "Bar Central, terraza");
  EXPECT_EQ(QuitApp(), 0);
}

}  // namespace
}  // namespace Velmora::E2e
