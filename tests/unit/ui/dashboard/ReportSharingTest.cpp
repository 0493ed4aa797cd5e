// "Compartir": the day's report written as a PDF under "informes" and handed
// to the system, from the dashboard's report and the close-day screen's
// information tab; the file names, the 60 kept, and what the driver is told
// when it cannot be made, written or opened.

#include <gmock/gmock.h>

#include <algorithm>

#include "model/User.h"
#include "model/Vehicle.h"
#include "ui/dashboard/DailyReportScene.h"
#include "ui/dashboard/ReportSharing.h"
#include "ui/forms/KitFixture.h"

namespace Velmora::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using S = ZidodAzuvuzaAppSections;

// The title of the dialog that reports a failure. The PDF's own title adds the date to the same
// words.
constexpr const char* kTitle = "Informe del día";

// Spaces, dots and slashes are dropped from the plate and hyphens stay. When nothing remains, the
// hyphen before the plate goes too, so " .. " gives the same name as an empty plate.
TEST(ReportSharingNames, TheDayAndThePlateWithoutSpaces) {
  struct Case {
    const char* day;
    const char* plate;
    const char* name;
  };
  const Case cases[] = {
      {"2027-01-03", "4821 KLM", "informe-2027-01-03-4821KLM.pdf"},
      {"2027-01-03", "1234-BCD", "informe-2027-01-03-1234-BCD.pdf"},
      {"2027-01-03", "", "informe-2027-01-03.pdf"},
      // What the server sends cannot make a path of the name.
      {"2027-01-03", "../12/AB", "informe-2027-01-03-12AB.pdf"},
      {"2027-01-03", " .. ", "informe-2027-01-03.pdf"},
  };
  for (const Case& c : cases) EXPECT_EQ(ReportSharing::FileName(c.day, c.plate), c.name) << c.plate;
}

class ReportSharingTest : public ReportScene {
 protected:
  ReportSharingTest() {
    auto user = std::make_shared<Models::User>();
    user->name = "Lucía";
    api.connectedUser = user;
    auto vehicle = std::make_shared<Models::Vehicle>();
    vehicle->plate = "4821 KLM";
    api.currentVehicle = vehicle;
    // The day in the file name comes from this beginning of the day, not from the clock.
    SetDay({BeginDay("2027-01-03 07:30:00"), Sale(1, 2, 16.5f)});
  }
  // Makes a new ReportSharing each time, so nothing passes from one call to the next except the
  // client state and the files.
  ReportSharing::Outcome Share() { return ReportSharing(api, services).Share(false); }
  // Sorted, so that the comparisons do not depend on the order in which the folder is listed. It
  // gives all the files in the folder, not just reports.
  std::vector<std::string> Reports() {
    std::vector<std::string> names = files.List("informes");
    std::sort(names.begin(), names.end());
    return names;
  }

  // Follows from the day and the plate set in the constructor, and has to change together with
  // them.
  const std::string name = "informe-2027-01-03-4821KLM.pdf";
};

TEST_F(ReportSharingTest, WritesThePdfUnderInformesAndHandsItOver) {
  const ReportSharing::Outcome outcome = Share();
  EXPECT_EQ(outcome.result, ReportSharing::Result::Shared);
  EXPECT_EQ(outcome.fileName, name);
  // The text comes from the fake painter, so finding it in the file shows that the painted content
  // was what got written.
  EXPECT_EQ(files.Read(name, "informes"), "%PDF-fake 1 pages");
  ASSERT_EQ(appServices.shared.size(), 1u);
  EXPECT_EQ(appServices.shared[0].path, "/private/informes/" + name);
  EXPECT_EQ(appServices.shared[0].mime, "application/pdf");
  EXPECT_EQ(pdf.title, "Informe del día 03/01/2027");
  EXPECT_TRUE(log.Contains("Day report written: informes/" + name + " (1 page)")) << log.All();

  // The same day and vehicle again: the file is written anew, not beside.
  api.Activities.insert(api.Activities.begin(), Sale(2, 1, 20.0f));
  EXPECT_EQ(Share().result, ReportSharing::Result::Shared);
  EXPECT_THAT(Reports(), ElementsAre(name));
  EXPECT_EQ(appServices.shared.size(), 2u);
}

TEST_F(ReportSharingTest, KeepsTheSixtyNewestReports) {
  files.MakeFolder("informes");
  std::vector<std::string> older;
  // 64 consecutive days from 1 October to 3 December 2026, all earlier than the day shared below.
  // Odd days carry a plate and even days do not, so both forms of the name have to count as
  // reports.
  for (int day = 0; day < 64; ++day) {
    const std::string date = FormatDate(DateTime::FromParts(2026, 10, 1).AddDays(day), DateFormat::IsoDate);
    older.push_back("informe-" + date + (day % 2 ? "-4821KLM" : "") + ".pdf");
    files.Write(older.back(), "old", "informes");
  }
  files.Write("notas.txt", "not a report", "informes");
  std::sort(older.begin(), older.end());

  ASSERT_EQ(Share().result, ReportSharing::Result::Shared);
  // The 59 newest and the one just written make 60, so the five oldest of the 65 must be gone.
  std::vector<std::string> kept(older.end() - 59, older.end());
  kept.push_back(name);
  std::sort(kept.begin(), kept.end());
  std::vector<std::string> reports = Reports();
  reports.erase(std::remove(reports.begin(), reports.end(), "notas.txt"), reports.end());
  EXPECT_EQ(reports, kept);
  EXPECT_TRUE(files.Exists("notas.txt", "informes")) << "only reports are deleted";

  // A report older by name than all of them is still the one kept.
  api.Activities.back()->activityDate = "2020-01-01 07:00:00";
  // By name this report is the oldest, so deleting strictly by name would remove the file about to
  // be handed over. Another one has to go in its place.
  ASSERT_EQ(Share().result, ReportSharing::Result::Shared);
  EXPECT_TRUE(files.Exists("informe-2020-01-01-4821KLM.pdf", "informes"));
  // Sixty reports and notas.txt.
  EXPECT_EQ(files.List("informes").size(), 61u);
}

TEST_F(ReportSharingTest, WhatTheDriverIsToldWhenItFails) {
  struct Case {
    const char* what;
    // The lambdas capture nothing, so they fit a plain function pointer. The fixture passes itself
    // as the device to be spoiled.
    void (*arrange)(Fakes::FakeDevice&);
    ReportSharing::Result result;
    const char* message;
  };
  const Case cases[] = {
      {"no window system", [](Fakes::FakeDevice& d) { d.pdf.canPaint = false; }, ReportSharing::Result::NoScreen,
       "No se puede crear el informe sin pantalla."},
      {"not painted", [](Fakes::FakeDevice& d) { d.pdf.fails = true; }, ReportSharing::Result::NotWritten,
       "No se ha podido crear el informe. Inténtelo de nuevo."},
      {"not written", [](Fakes::FakeDevice& d) { d.files.failWrites = true; }, ReportSharing::Result::NotWritten,
       "No se ha podido crear el informe. Inténtelo de nuevo."},
      {"not opened", [](Fakes::FakeDevice& d) { d.appServices.shareResult = false; }, ReportSharing::Result::NotOpened,
       "No se ha podido abrir el informe. Se ha guardado como informe-2027-01-03-4821KLM.pdf."},
  };
  for (const Case& c : cases) {
    // Undoes the previous case, so that each one meets a single failure. Assigning a fresh value
    // resets canPaint and fails together.
    pdf = {};
    files.failWrites = false;
    appServices.shareResult = true;
    c.arrange(*this);
    const ReportSharing::Outcome outcome = Share();
    EXPECT_EQ(outcome.result, c.result) << c.what;
    EXPECT_EQ(ReportSharing::Message(outcome), c.message) << c.what;
  }
  EXPECT_EQ(files.Exists(name, "informes"), true) << "kept from the try that was not opened";
}

// The two buttons in the whole app.
class ShareReportButtons : public KitFixture {
 protected:
  void SetUp() override {
    KitFixture::SetUp();
    auto& list = api().Activities;
    // The newest activity comes first and the beginning of the day last, the opposite of the order
    // in which SetDay() is given them.
    list = {Sale(1, 2, 16.5f), BeginDay("2024-03-12 07:15:00")};
    // The list was replaced directly, so the driver's state has to be brought into line with it
    // before a screen is opened.
    api().UpdateDriverState();
  }
  void OpenDashboardReport() {
    manager().ChangeSection(S::Dashboard, S::None);
    Run(1.0);
    ASSERT_TRUE(Find<Scene::Button>("DashboardForm/ShowDailyReportBtn")->Click());
    Run(0.2);
  }
  void OpenCloseDayReport() {
    manager().ChangeSection(S::EndDay, S::None);
    Run(1.0);
    ASSERT_TRUE(Find<Scene::Button>("CloseDayForm/InfoBtn")->Click());
    Run(0.2);
  }
  // Gives false for a button that is missing, hidden or refuses the tap; the checks run in that
  // order, so a null pointer is never used.
  bool TapShare(const std::string& screen) {
    auto* button = Find<Scene::Button>(screen + "/ShareReportBtn");
    return button != nullptr && button->ActiveInHierarchy() && button->Click();
  }
};

TEST_F(ShareReportButtons, ShareTheDayFromBothScreens) {
  const std::string file = "/private/informes/informe-2024-03-12-1234-BCD.pdf";
  OpenDashboardReport();
  ASSERT_TRUE(TapShare("DashboardForm"));
  // Success is silent: the report is handed over and no dialog appears.
  EXPECT_EQ(Said(), "<no dialog>");
  ASSERT_EQ(appServices.shared.size(), 1u);
  EXPECT_EQ(appServices.shared[0].path, file);

  OpenCloseDayReport();
  ASSERT_TRUE(TapShare("CloseDayForm"));
  EXPECT_EQ(Said(), "<no dialog>");
  ASSERT_EQ(appServices.shared.size(), 2u);
  // Both screens arrive at the same file for the same day and vehicle.
  EXPECT_EQ(appServices.shared[1].path, file);
}

TEST_F(ShareReportButtons, AFailureIsSaidInADialog) {
  appServices.shareResult = false;
  OpenDashboardReport();
  ASSERT_TRUE(TapShare("DashboardForm"));
  EXPECT_EQ(Said(), "No se ha podido abrir el informe. Se ha guardado como informe-2024-03-12-1234-BCD.pdf.");
  EXPECT_EQ(SaidTitle(), kTitle);
  // Closes the first dialog, so that the next text read belongs to the second failure.
  Answer("OkBtn");

  // Sharing is still set to fail as well. The message about the screen shows that the report is
  // stopped before it gets as far as being opened.
  pdf.canPaint = false;
  OpenCloseDayReport();
  ASSERT_TRUE(TapShare("CloseDayForm"));
  EXPECT_EQ(Said(), "No se puede crear el informe sin pantalla.");
  EXPECT_EQ(SaidTitle(), kTitle);
}

}  // namespace
}  // namespace Velmora::Testing
