// Sales and deliveries registered from the dashboard, against what the
// devserver then holds and what the dashboard shows of it.

#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "E2eTest.h"
#include "harness/LoopbackHttp.h"
#include "harness/SamplePhoto.h"
#include "harness/ServerView.h"

namespace Velmora::E2e {
namespace {

using Json = nlohmann::json;

class SaleE2e : public E2eTest {
 protected:
  void SetUp() override {
    StartServer({"--faults"});
    StartApp();
    LogIn();
    ExpectOk(app->WaitFor("Loading", false));
    view = std::make_unique<ServerView>(server->Root(), kDriver, kPassword);
  }

  Json Activities() const { return view->Data("activities")["activities"]; }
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
    ExpectOk(app->WaitFor("Loading", false));
  }
  void ExpectDailyReport(const ServerView::Day& day) {
    Tap("DashboardForm/ShowDailyReportBtn");
    ExpectOk(app->WaitForText("DashboardForm/DailyReportTotal", Money(day.TotalCents()), 20));
    EXPECT_EQ(app->Text("DashboardForm/DailyReportSalesTotal"), Money(day.salesCents));
  }

  std::unique_ptr<ServerView> view;
};

class Sale : public SaleE2e {};
class Delivery : public SaleE2e {};

TEST_F(Sale, ARegisteredSaleChangesTheStockAndTheDailyReport) {
  const Json vehicle = view->DriversVehicle();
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
  EXPECT_EQ(app->Text("RegisterSaleForm/PriceLabel"), "37,00 €");
  SaveToDashboard("RegisterSaleForm");

  const Json all = Activities();
  ASSERT_EQ(all.size(), activities + 1);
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
  EXPECT_EQ(after.salesCents, before.salesCents + 3700);
  ExpectDailyReport(after);

  // The edited price is the preset of the next sale.
  Open("RegisterSaleBtn", "RegisterSaleForm");
  EXPECT_EQ(app->Text("RegisterSaleForm/UnitPriceBtns0"), "18,50 €");
  EXPECT_EQ(QuitApp(), 0);
}

TEST_F(Sale, ASaleTheServerRefusesIsToldAndNothingIsRegistered) {
  const std::size_t activities = Activities().size();
  const int paid = Counter("butaPaid");
  ASSERT_EQ(PostJson(server->Root(), "_faults", R"({"path": "activities", "method": "POST", "status": 500})"), 201);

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

  // The server may hold it after all: the form sends nothing more until it
  // is opened again.
  ExpectOk(app->Wait(0.7));
  Tap("Dialog/OkBtn");
  ExpectOk(app->WaitFor("Dialog", false));
  Tap("RegisterSaleForm/SaveBtn");
  EXPECT_FALSE(app->Active("Loading"));
  EXPECT_FALSE(app->Active("Dialog"));
  EXPECT_EQ(Activities().size(), activities);

  Tap("RegisterSaleForm/CancelBtn");
  ExpectOk(app->WaitFor("DashboardForm", true));
  ExpectOk(app->Wait(0.7));
  Open("RegisterSaleBtn", "RegisterSaleForm");
  SaveToDashboard("RegisterSaleForm");
  EXPECT_EQ(Activities().size(), activities + 1);
  EXPECT_EQ(Counter("butaPaid"), paid + 1);
  EXPECT_EQ(QuitApp(), 0);
}

TEST_F(Delivery, ADeliveryWithItsPhotoChangesTheStockAndTheDailyReport) {
  const std::string picture = dir.File("albaran.jpg");
  ASSERT_TRUE(WriteSamplePhoto(picture, 3));
  const int unpaid = Counter("pr11Unpaid");
  const ServerView::Day before = view->CurrentDay();

  Open("RegisterDeliveryBtn", "RegisterDeliveryForm");
  EXPECT_EQ(app->Text("RegisterDeliveryForm/TitleLabel"), "VENTA SIN COBRO");
  Tap("RegisterDeliveryForm/ProductBtn1");
  Tap("RegisterDeliveryForm/ButtonPlus");
  ExpectOk(app->Type("RegisterDeliveryForm/DeliverySiteEd", "Bar Central; terraza"));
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
  const std::string attachments = delivery["attachments"].get<std::string>();
  const std::string stored = attachments.substr(attachments.find(';') + 1);
  ASSERT_NE(stored.find("photo_"), std::string::npos) << attachments;
  const HttpResult file = Request(server->Root(), "GET", "files/attachments/" + stored);
  EXPECT_EQ(file.status, 200);
  std::ifstream taken(picture, std::ios::binary);
  EXPECT_EQ(file.body, std::string(std::istreambuf_iterator<char>(taken), {}));

  EXPECT_EQ(Counter("pr11Unpaid"), unpaid + 2);
  EXPECT_EQ(app->Text("DashboardForm/pr11UnpaidLabel"), std::to_string(unpaid + 2));
  // A sale without payment adds nothing to the takings, and has its row.
  EXPECT_EQ(view->CurrentDay().TotalCents(), before.TotalCents());
  ExpectDailyReport(before);
  bool row = false;
  for (int i = 0; i < 20 && !row; ++i) {
    const std::string path = "DashboardForm/SalesWithoutPaymentList/DailySaleWithoutPayment" + std::to_string(i);
    row = app->Active(path) && app->Text(path + "/Place") == "Bar Central, terraza" &&
          app->Text(path + "/Product") == "P-11" && app->Text(path + "/Quantity") == "2";
  }
  EXPECT_TRUE(row) << "the delivery's row in the daily report";

  // The place is remembered for the next one.
  ExpectOk(app->Tap("DashboardForm/HideDailyReportBtn"));
  ExpectOk(app->Wait(0.7));
  Open("RegisterDeliveryBtn", "RegisterDeliveryForm");
  EXPECT_EQ(app->Text("RegisterDeliveryForm/DeliverySiteItem0/SiteName"), "Bar Central, terraza");
  EXPECT_EQ(QuitApp(), 0);
}

}  // namespace
}  // namespace Velmora::E2e
