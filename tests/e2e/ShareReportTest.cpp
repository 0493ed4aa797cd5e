// "Compartir" on the dashboard's daily report against the devserver: the app
// with its window (offscreen) writes the day's PDF, which reads back with
// the server's totals and the driver; without a window it cannot be made.

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>

#include <nlohmann/json.hpp>

#include "E2eTest.h"
#include "harness/PdfTools.h"
#include "harness/ServerView.h"

namespace Velmora::E2e {
namespace {

using Json = nlohmann::json;

class ShareReport : public E2eTest {
 protected:
  // The report of today's open day is named after its begin of day and the
  // vehicle's plate.
  std::string ReportPath(const ServerView& view) const {
    std::string day;
    for (const auto& activity : view.Activities()) {
      if (activity.value("operation", 0) == 1) {
        day = activity["activityDate"].get<std::string>().substr(0, 10);
        break;
      }
    }
    std::string plate = view.DriversVehicle()["plate"].get<std::string>();
    plate.erase(std::remove(plate.begin(), plate.end(), ' '), plate.end());
    return dataDir + "/informes/informe-" + day + "-" + plate + ".pdf";
  }
  // A line of the PDF's text with a caption and, further on, an amount.
  static bool HasLine(const std::string& text, const std::string& caption, const std::string& amount) {
    return std::regex_search(text, std::regex(caption + " +" + amount));
  }
};

TEST_F(ShareReport, TheDaysPdfReadsBackWithTheTotalsAndTheDriver) {
  StartServer();
  StartApp({}, /*window=*/true);
  LogIn();
  ExpectOk(app->WaitFor("Loading", false));
  const ServerView view(server->Root(), kDriver, kPassword);
  const Json user = view.Data("users/me")["users"][0];
  const ServerView::Day day = view.CurrentDay();
  const std::string path = ReportPath(view);

  ExpectOk(app->Tap("DashboardForm/ShowDailyReportBtn"));
  ExpectOk(app->WaitForText("DashboardForm/DailyReportTotal", Money(day.TotalCents()), 20));
  ExpectOk(app->Tap("DashboardForm/ShareReportBtn"));
  // Under automation the file is only handed over in the log: no dialog.
  EXPECT_FALSE(app->Active("Dialog"));
  ASSERT_TRUE(std::filesystem::exists(path)) << AppLog();

  const std::string text = PdfTools::Text(path);
  ASSERT_FALSE(text.empty()) << "pdftotext (poppler-utils) read nothing of " << path;
  EXPECT_NE(text.find(user["name"].get<std::string>() + " " + user["surname"].get<std::string>()), std::string::npos)
      << text;
  EXPECT_NE(text.find(user["email"].get<std::string>()), std::string::npos);
  EXPECT_NE(text.find(view.DriversVehicle()["plate"].get<std::string>()), std::string::npos);
  EXPECT_TRUE(HasLine(text, "Total ventas", Money(day.salesCents))) << text;
  EXPECT_TRUE(HasLine(text, "Total gastos", Money(day.expensesCents))) << text;
  EXPECT_TRUE(HasLine(text, "Total otros cobros", Money(day.incomesCents))) << text;
  EXPECT_TRUE(HasLine(text, "Total del día", Money(day.TotalCents()))) << text;
  EXPECT_TRUE(std::regex_search(text, std::regex("Página 1 de [0-9]+ · Generado el [0-9/]{10} [0-9:]{5}"))) << text;
  EXPECT_EQ(QuitApp(), 0);
  EXPECT_NE(AppLog().find("File to share (application/pdf): " + path), std::string::npos) << AppLog();
}

TEST_F(ShareReport, WithoutAWindowTheDriverIsToldItCannotBeMade) {
  StartServer();
  StartApp();  // --headless
  LogIn();
  ExpectOk(app->WaitFor("Loading", false));
  ExpectOk(app->Tap("DashboardForm/ShowDailyReportBtn"));
  ExpectOk(app->WaitFor("DashboardForm/ShareReportBtn", true));
  ExpectOk(app->Tap("DashboardForm/ShareReportBtn"));
  ExpectOk(app->WaitForText("Dialog/Message", "No se puede crear el informe sin pantalla."));
  EXPECT_EQ(app->Text("Dialog/Title"), "Informe del día");
  EXPECT_FALSE(std::filesystem::exists(dataDir + "/informes"));
  EXPECT_EQ(QuitApp(), 0);
}

}  // namespace
}  // namespace Velmora::E2e
